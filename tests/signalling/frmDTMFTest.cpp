// The DTMF dialog: load and save against whole images, Cancel and the close box, the own-ID
// rules and the key filters of its boxes.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "DtmfFixture.h"
#include "core/DtmfMemory.h"
#include "support/ListKeys.h"

namespace torvane::signalling {
namespace {

using test::DtmfTest;
namespace r = region;

// Every byte of the image different from its neighbours, so a stray write shows.
void FillPattern(Image& image) {
    for (std::size_t i = 0; i < image.size(); ++i) {
        image[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
}

// The rows of the DTMF fields: 35, 46, 47, 52, 53 and 64 to 79.
constexpr Region kDtmfRows[] = {r::OptionFlags, r::DtmfSettings, r::DtmfInhibitCodes,
                                r::DtmfPttIdCodes, r::DtmfMemories};

void ExpectSameImage(const Image& actual, const Image& expected) {
    std::vector<std::size_t> differ;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (actual[i] != expected[i]) {
            differ.push_back(i);
        }
    }
    // Gtest streams the message only when the check fails, so differ.front() is read only when at
    // least one byte differs. The loop walks actual's length, so expected must be at least as
    // long.
    EXPECT_TRUE(differ.empty()) << differ.size() << " bytes differ, first at " << std::hex
                                << differ.front() << ": " << int(actual[differ.front()])
                                << " instead of " << int(expected[differ.front()]);
}

// toStdString gives UTF-8, so the texts below can be compared with plain literals, including the
// translated ones.
std::string Shown(const QComboBox* box) {
    return box->currentText().toStdString();
}

// On the default image, OK with no edits must write back the exact bytes read, and closing selects
// the tree item once. The list sizes (251, 250, 72) are pinned so that a longer or shorter list
// fails here.
TEST_F(DtmfTest, DefaultImageLoadsAsStoredAndOkWithoutEditsKeepsEveryByte) {
    const Image before = image();
    RunDtmf([](frmDTMF& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("DTMF"));
        EXPECT_EQ(Shown(d.Combo1(1)), "50(ms)");
        EXPECT_EQ(Shown(d.Combo1(3)), "*");
        EXPECT_EQ(Shown(d.Combo1(4)), "A");
        EXPECT_EQ(Shown(d.Combo1(5)), "None");
        EXPECT_EQ(Shown(d.Combo1(6)), "200");
        EXPECT_EQ(Shown(d.Combo1(7)), "500");
        EXPECT_EQ(Shown(d.Combo1(8)), "10.0");
        EXPECT_EQ(Shown(d.Combo1(9)), "200");
        EXPECT_EQ(Shown(d.Combo1(10)), "Off");
        EXPECT_EQ(Str(d.TxtID()), "001");
        EXPECT_TRUE(d.Check1()->isChecked());
        EXPECT_EQ(d.Combo1(6)->count(), 251);
        EXPECT_EQ(d.Combo1(7)->count(), 250);
        EXPECT_EQ(d.Combo1(10)->count(), 72);
        d.CmdOK()->click();
    });
    ExpectSameImage(image(), before);
    // SelectTreeItem1 is counted on the host; one call per dialog that closes.
    EXPECT_EQ(host_.Count("SelectTreeItem1"), 1);
}

// A time with a decimal is written with the locale's separator; the list stores its position
// as ever.
TEST_F(DtmfTest, TimesWithADecimalShowTheLocaleSeparator) {
    // Sets the decimal separator to a comma. It is reset at the end of the test so later tests see
    // the default format.
    ui::Shared().numberFormat = NumberFormat{",", "."};
    const Image before = image();
    RunDtmf([](frmDTMF& d) {
        EXPECT_EQ(Shown(d.Combo1(8)), "10,0");
        EXPECT_EQ(d.Combo1(8)->itemText(1), QStringLiteral("0,1"));
        d.CmdOK()->click();
    });
    // The image is unchanged, which proves the list position, not the shown text, decides the
    // stored byte.
    ExpectSameImage(image(), before);
    ui::Shared().numberFormat = NumberFormat{};
}

// The lists take no typed text: a digit typed on "Auto Reset Time" or into its open list
// chooses nothing, and OK stores the entry shown.
TEST_F(DtmfTest, AKeyTypedIntoAListChangesNothing) {
    ui::Shared().numberFormat = NumberFormat{",", "."};
    const Image before = image();
    RunDtmf([](frmDTMF& d) {
        QComboBox* reset = d.Combo1(8);
        const int shown = reset->currentIndex();
        reset->setFocus();
        // The key goes both to the closed list and to its open popup. Neither may select an entry
        // that starts with the typed digit.
        test::TypeOnListAndItsPopup(reset, Qt::Key_3);
        EXPECT_EQ(reset->currentIndex(), shown);
        d.CmdOK()->click();
    });
    // OK then stores the entry that was shown, so the image equals the one before.
    ExpectSameImage(image(), before);
    ui::Shared().numberFormat = NumberFormat{};
}

// Fills each DTMF row with 0xFF, a value no list offers. Each field must then show a first entry,
// and OK writes that entry's value while the rest of the pattern survives.
TEST_F(DtmfTest, AllOnesRowsShowFirstEntriesAndOkStoresTheirValuesOnly) {
    FillPattern(image());
    for (const Region row : kDtmfRows) {
        std::ranges::fill(Bytes(image(), row), 0xFF);
    }
    // Bytes not overwritten below keep 0xFF. The group code is one of them: it shows "Off", which
    // saves 255, as in the GroupZero case.
    Image expected = image();
    expected[r::DtmfTxTime] = 0;
    expected[r::DtmfIntervalChar] = 10;
    expected[r::DtmfDecodeResponse] = 0;
    expected[r::DtmfPretime] = 1;
    expected[r::DtmfFirstDigitTime] = 0;
    expected[r::DtmfAutoReset] = 0;
    // The own ID is three bytes, each printed in decimal and joined: 255, 255, 255 gives
    // "255255255". Only the first three characters are kept, so the stored digits are 2, 5, 5.
    expected[r::DtmfOwnId.offset] = 2;  // "255255255" cut to 255
    expected[r::DtmfOwnId.offset + 1] = 5;
    expected[r::DtmfOwnId.offset + 2] = 5;
    expected[r::DtmfSideTone] = 0;
    expected[r::DtmfTimeLapse] = 1;
    expected[r::DtmfPttIdPause] = 0;
    // Lengths above the capacity read every character and are stored as the capacity.
    expected[r::DtmfInhibitTx.end()] = 14;
    expected[r::DtmfInhibitTxRx.end()] = 14;
    expected[r::DtmfBotCode.end()] = 24;
    expected[r::DtmfEotCode.end()] = 24;
    // Every memory has its own length byte at the end of its code region.
    for (std::size_t k = 0; k < kDtmfMemoryCount; ++k) {
        expected[DtmfMemoryCode(k).end()] = 24;
    }
    RunDtmf([](frmDTMF& d) {
        EXPECT_EQ(Shown(d.Combo1(0)), "On");
        EXPECT_EQ(Shown(d.Combo1(1)), "30(ms)");
        EXPECT_EQ(Shown(d.Combo1(3)), "A");
        EXPECT_EQ(Shown(d.Combo1(4)), "Off");
        EXPECT_EQ(Shown(d.Combo1(6)), "0");
        EXPECT_EQ(Shown(d.Combo1(7)), "10");
        EXPECT_EQ(Shown(d.Combo1(10)), "Off");
        EXPECT_FALSE(d.Check1()->isChecked());
        // Per these checks, each 0xFF code byte shows as '#', one per character of capacity.
        EXPECT_EQ(Str(d.Txtbi()), std::string(14, '#'));
        EXPECT_EQ(Str(d.Txtdtmf(15)), std::string(24, '#'));
        d.CmdOK()->click();
    });
    ExpectSameImage(image(), expected);
}

// An image whose DTMF fields all hold values the lists offer, with one field set to an edge.
struct EdgeCase {
    // Test name, shown by PrintTo and used as the instance name.
    const char* name;
    // Offset of the single byte this case overrides.
    std::size_t offset;
    // Byte written there before opening.
    std::uint8_t stored;
    int combo;  // the list that shows it, -1 for the check box
    // Text the list must show; unused for the check box.
    const char* shown;
    // Byte expected at offset after OK.
    std::uint8_t saved;
};

// Gtest prints parameters through PrintTo, so failure messages carry the case name instead of a
// byte dump.
void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

class DtmfEdgeTest : public DtmfTest, public ::testing::WithParamInterface<EdgeCase> {};

// Every field is set to a value that survives a load and OK unchanged. The one byte at c.offset is
// therefore the only one OK may alter.
TEST_P(DtmfEdgeTest, ShowsTheEntryAndOkChangesOnlyItsByte) {
    const EdgeCase& c = GetParam();
    FillPattern(image());
    // In-range values everywhere, codes that read back as stored.
    image()[r::DtmfTxTime] = 3;
    image()[r::DtmfIntervalChar] = 15;
    image()[r::DtmfGroupCode] = 13;
    image()[r::DtmfDecodeResponse] = 2;
    image()[r::DtmfPretime] = 250;
    image()[r::DtmfFirstDigitTime] = 250;
    image()[r::DtmfAutoReset] = 250;
    // Own ID digits 9, 8, 7, shown as "987".
    std::ranges::copy(std::array<std::uint8_t, 3>{9, 8, 7}, Bytes(image(), r::DtmfOwnId).begin());
    image()[r::DtmfSideTone] = 1;
    image()[r::DtmfTimeLapse] = 250;
    image()[r::DtmfPttIdPause] = 5;
    // The BOT code fills its full 24 characters, so a round trip at capacity is covered.
    WriteDtmfCode(image(), r::DtmfBotCode, "0123456789ABCD*#01234567");
    WriteDtmfCode(image(), r::DtmfEotCode, "");
    WriteDtmfCode(image(), r::DtmfInhibitTx, "1*#");
    WriteDtmfCode(image(), r::DtmfInhibitTxRx, "ABCD0123456789");
    for (std::size_t k = 0; k < kDtmfMemoryCount; ++k) {
        // Memory k holds k 'D's followed by "*987": lengths 4 to 19, all ending in the own ID.
        // Since the ID is not edited, none of them may be rewritten.
        WriteDtmfCode(image(), DtmfMemoryCode(k), std::string(k, 'D') + "*987");
    }
    // Applied after the defaults above, so it overrides whichever of them shares the offset.
    image()[c.offset] = c.stored;
    Image expected = image();
    expected[c.offset] = c.saved;

    RunDtmf([&c](frmDTMF& d) {
        if (c.combo < 0) {
            EXPECT_FALSE(d.Check1()->isChecked());
        } else {
            EXPECT_EQ(Shown(d.Combo1(c.combo)), c.shown);
        }
        d.CmdOK()->click();
    });
    ExpectSameImage(image(), expected);
}

// Examples: a pause of 4 or 76 shows "Off" and saves 0, while 75 is kept as 75. An interval byte
// of 9 shows "A" and saves 10. A side tone byte of 2 clears the check box and saves 0.
INSTANTIATE_TEST_SUITE_P(
    EdgeValues, DtmfEdgeTest,
    ::testing::Values(EdgeCase{"PretimeZero", r::DtmfPretime, 0, 7, "10", 1},
                      EdgeCase{"TimeLapseZero", r::DtmfTimeLapse, 0, 9, "10", 1},
                      EdgeCase{"PauseFour", r::DtmfPttIdPause, 4, 10, "Off", 0},
                      EdgeCase{"PauseLast", r::DtmfPttIdPause, 75, 10, "75", 75},
                      EdgeCase{"PauseAboveLast", r::DtmfPttIdPause, 76, 10, "Off", 0},
                      EdgeCase{"GroupZero", r::DtmfGroupCode, 0, 4, "Off", 255},
                      EdgeCase{"IntervalNine", r::DtmfIntervalChar, 9, 3, "A", 10},
                      EdgeCase{"TxTimeSix", r::DtmfTxTime, 6, 1, "30(ms)", 0},
                      EdgeCase{"SideToneTwo", r::DtmfSideTone, 2, -1, "", 0}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

// The bytes 12, 3, 4 print as "1234". That is cut to "123", and OK stores the digits 1, 2, 3 one
// per byte.
TEST_F(DtmfTest, OwnIdOfFourDigitsShowsThreeAndOkStoresThem) {
    std::ranges::copy(std::array<std::uint8_t, 3>{12, 3, 4}, Bytes(image(), r::DtmfOwnId).begin());
    RunDtmf([](frmDTMF& d) {
        EXPECT_EQ(Str(d.TxtID()), "123");
        d.CmdOK()->click();
    });
    const auto id = Bytes(image(), r::DtmfOwnId);
    EXPECT_EQ(std::vector<int>(id.begin(), id.end()), (std::vector<int>{1, 2, 3}));
}

// Edits of every kind, then a way of closing without saving.
TEST_F(DtmfTest, CancelAndCloseBoxAfterEditsLeaveTheImageAsItWas) {
    // The Cancel button, then the window's close box.
    const std::function<void(frmDTMF&)> closes[] = {
        [](frmDTMF& d) { d.CmdCannel()->click(); },
        [](frmDTMF& d) { d.close(); },
    };
    for (const auto& close : closes) {
        const Image before = image();
        // savedImage is the shared snapshot. Neither way of closing may update it.
        const Image snapshot = ui::Shared().savedImage;
        // Queues the composer that opens when Special Call is clicked below; it answers with OK.
        ExpectComposer([](frmSpecialDTMF& c) { c.CmdOK()->click(); });
        RunDtmf([&close](frmDTMF& d) {
            for (const int i : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10}) {
                // Moves the listed combos to their last entry so each one differs from the stored
                // value.
                d.Combo1(i)->setCurrentIndex(d.Combo1(i)->count() - 1);
            }
            d.Check1()->setChecked(!d.Check1()->isChecked());
            // Retype enters the text and then moves focus to the third widget, so the box's
            // on-leave handling runs as it would for a user.
            Retype(d.TxtID(), "42", d.TxtBot());
            Retype(d.TxtBot(), "123", d.TxtEot());
            Retype(d.Txtbi(), "*#", d.Txtyun());
            Retype(d.Txtdtmf(3), "9001", d.Txtdtmf(4));
            // The composed code lands in a memory box, one more edit that closing must discard.
            d.Command1()->click();
            close(d);
        });
        ExpectSameImage(image(), before);
        ExpectSameImage(ui::Shared().savedImage, snapshot);
    }
    // Two dialog runs give two selections. The composer's OK adds none.
    EXPECT_EQ(host_.Count("SelectTreeItem1"), 2);  // each dialog; a composer leaves it alone
}

TEST_F(DtmfTest, OkTakesNoSnapshot) {
    const Image snapshot = ui::Shared().savedImage;
    RunDtmf([](frmDTMF& d) {
        // Entry 2 of the decode-response list stores the value 2, which the check below reads
        // back.
        d.Combo1(5)->setCurrentIndex(2);
        d.CmdOK()->click();
    });
    EXPECT_EQ(image()[r::DtmfDecodeResponse], 2);
    // OK writes the edit into the image but leaves the shared snapshot as it was.
    ExpectSameImage(ui::Shared().savedImage, snapshot);
}

TEST_F(DtmfTest, LeavingTheOwnIdFillsItWithZerosOnTheRight) {
    const struct {
        const char* typed;
        const char* filled;
    } cases[] = {{"", "000"}, {"7", "700"}, {"12", "120"}, {"345", "345"}};
    RunDtmf([&cases](frmDTMF& d) {
        for (const auto& c : cases) {
            // All cases run in one dialog. Each Retype leaves the box, which triggers the padding.
            Retype(d.TxtID(), c.typed, d.TxtBot());
            EXPECT_EQ(Str(d.TxtID()), c.filled) << c.typed;
        }
    });
}

// Changing the own ID from 001 to 120 rewrites only memory boxes whose code has the old ID after
// another character. A memory that is the bare ID, one ending in another ID, and the BOT, EOT and
// inhibit boxes all stay.
TEST_F(DtmfTest, ChangedOwnIdRewritesTheMemoriesEndingInItOnly) {
    RunDtmf([](frmDTMF& d) {
        d.Txtdtmf(0)->setText("123#001");
        d.Txtdtmf(1)->setText("001");
        d.Txtdtmf(2)->setText("123#002");
        d.TxtBot()->setText("5*001");
        d.TxtEot()->setText("6*001");
        d.Txtbi()->setText("7*001");
        d.Txtyun()->setText("8*001");
        Retype(d.TxtID(), "12", d.Combo1(3));
        EXPECT_EQ(Str(d.Txtdtmf(0)), "123#120");
        EXPECT_EQ(Str(d.Txtdtmf(1)), "001");
        EXPECT_EQ(Str(d.Txtdtmf(2)), "123#002");
        for (const QLineEdit* box : {d.TxtBot(), d.TxtEot(), d.Txtbi(), d.Txtyun()}) {
            EXPECT_TRUE(box->text().endsWith("*001")) << Str(box);
        }
        // Left again unchanged: the old ID is now 120, and a memory ending in 001 stays.
        d.Txtdtmf(3)->setText("9*001");
        // Entering and leaving without an edit must not rewrite anything. The comparison is
        // against the ID as it last was (120), not the stored 001.
        FocusIn(d.TxtID());
        FocusIn(d.Combo1(3));
        EXPECT_EQ(Str(d.Txtdtmf(3)), "9*001");
        EXPECT_EQ(Str(d.Txtdtmf(0)), "123#120");
        // Cancel, so none of these edits reach the image.
        d.CmdCannel()->click();
    });
}

// A click sent from code leaves the focus in the own-ID box, so no leave event runs. OK itself
// must pad "7" to "700" and rewrite memory 7's "9*001" before it saves.
TEST_F(DtmfTest, OkWithTheOwnIdFocusedPadsAndRewritesBeforeSaving) {
    RunDtmf([](frmDTMF& d) {
        d.Txtdtmf(6)->setText("9*001");
        FocusIn(d.TxtID());
        d.TxtID()->selectAll();
        QTest::keyClick(d.TxtID(), Qt::Key_7);
        ASSERT_TRUE(d.TxtID()->hasFocus());
        d.CmdOK()->click();  // a click from code: the box keeps the focus
    });
    const auto id = Bytes(image(), r::DtmfOwnId);
    EXPECT_EQ(std::vector<int>(id.begin(), id.end()), (std::vector<int>{7, 0, 0}));
    // Memory index 6 followed the new ID.
    EXPECT_EQ(ReadDtmfCode(image(), DtmfMemoryCode(6)), "9*700");
}

TEST_F(DtmfTest, ClickingOkAfterEditingTheOwnIdSavesThePaddedId) {
    RunDtmf([](frmDTMF& d) {
        d.Txtdtmf(2)->setText("3#001");
        FocusIn(d.TxtID());
        d.TxtID()->selectAll();
        QTest::keyClicks(d.TxtID(), "45");
        // A real mouse click moves the focus first, so the leave handling pads "45" to "450" and
        // rewrites "3#001" before OK saves.
        QTest::mouseClick(d.CmdOK(), Qt::LeftButton);
    });
    const auto id = Bytes(image(), r::DtmfOwnId);
    EXPECT_EQ(std::vector<int>(id.begin(), id.end()), (std::vector<int>{4, 5, 0}));
    EXPECT_EQ(ReadDtmfCode(image(), DtmfMemoryCode(2)), "3#450");
}

// Keys typed into a box holding `start`, all of it selected or none; what the box then holds.
struct KeyCase {
    // Object name looked up with findChild.
    const char* box;
    const char* start;
    // True selects the whole start text so the keys replace it; false puts the cursor at the end.
    bool selected;
    const char* keys;
    const char* result;
};

TEST_F(DtmfTest, BoxesAdmitTheirKeysOnly) {
    // Examples: the own ID takes only digits, up to three, unless a selection is being replaced.
    // Code boxes take 0-9, A-D, * and #, raise a-d to upper case, drop anything else and stop at
    // 24 characters (14 for inhibit). Backspace still works.
    const KeyCase cases[] = {
        {"TxtID", "", false, "1a*# 2", "12"},
        {"TxtID", "123", false, "4", "123"},
        {"TxtID", "123", true, "4", "4"},
        {"TxtBot", "", false, "0123456789abcdABCD*#efE +", "0123456789ABCDABCD*#"},
        {"TxtBot", "", false, "1234567890123456789012345", "123456789012345678901234"},
        {"Txtbi", "", false, "123456789012345", "12345678901234"},
        {"Txtyun", "", false, "d#", "D#"},
        {"Txtdtmf_0", "", false, "a e", "A"},
        {"Txtdtmf_15", "12", false, "\b3", "13"},
    };
    RunDtmf([&cases](frmDTMF& d) {
        for (const KeyCase& c : cases) {
            auto* box = d.findChild<QLineEdit*>(QString::fromLatin1(c.box));
            ASSERT_NE(box, nullptr) << c.box;
            box->setText(QString::fromLatin1(c.start));
            if (c.selected) {
                box->selectAll();
            } else {
                box->deselect();
                // end(false) moves the cursor to the end without extending a selection.
                box->end(false);
            }
            for (const char* k = c.keys; *k != '\0'; ++k) {
                // '\b' stands for Backspace, which is sent as its key code rather than as a
                // character.
                if (*k == '\b') {
                    QTest::keyClick(box, Qt::Key_Backspace);
                } else {
                    QTest::keyClick(box, *k);
                }
            }
            EXPECT_EQ(Str(box), c.result) << c.box << " <- " << c.keys;
        }
        d.CmdCannel()->click();
    });
}

// Pasting bypasses the key filter, yet "9a8-7654" must still become digits only, cut to the three
// that fit: "987".
TEST_F(DtmfTest, PastedTextKeepsTheOwnIdToDigitsWithinItsRoom) {
    RunDtmf([](frmDTMF& d) {
        QGuiApplication::clipboard()->setText(QStringLiteral("9a8-7654"));
        FocusIn(d.TxtID());
        d.TxtID()->selectAll();
        QTest::keySequence(d.TxtID(), QKeySequence::Paste);
        EXPECT_EQ(Str(d.TxtID()), "987");
        d.CmdOK()->click();
    });
    const auto id = Bytes(image(), r::DtmfOwnId);
    EXPECT_EQ(std::vector<int>(id.begin(), id.end()), (std::vector<int>{9, 8, 7}));
}

TEST_F(DtmfTest, TextBoxesSelectTheirWholeTextWhenAClickGivesTheFocus) {
    RunDtmf([](frmDTMF& d) {
        d.Txtdtmf(7)->setText("1234");
        FocusIn(d.TxtBot());
        // The click moves the focus from the BOT box into memory 8. Gaining focus this way selects
        // the whole text.
        QTest::mouseClick(d.Txtdtmf(7), Qt::LeftButton, {}, QPoint(4, 4));
        ASSERT_TRUE(d.Txtdtmf(7)->hasFocus());
        EXPECT_EQ(d.Txtdtmf(7)->selectedText(), QStringLiteral("1234"));
        // A second click into the focused box places the cursor as usual.
        QTest::mouseClick(d.Txtdtmf(7), Qt::LeftButton, {}, QPoint(4, 4));
        // This click finds the box already focused, so it only places the cursor and clears the
        // selection.
        EXPECT_FALSE(d.Txtdtmf(7)->hasSelectedText());
    });
}

TEST_F(DtmfTest, EnterMovesOn) {
    RunDtmf([](frmDTMF& d) {
        FocusIn(d.Combo1(1));
        // Return on a list moves the focus to the next field instead of pressing a default button.
        QTest::keyClick(d.Combo1(1), Qt::Key_Return);
        EXPECT_TRUE(d.TxtID()->hasFocus());
        QTest::keyClick(d.TxtID(), Qt::Key_Return);
        EXPECT_TRUE(d.Combo1(3)->hasFocus());
        // The dialog is still open after two Returns, so Return never triggers OK.
        EXPECT_TRUE(d.isVisible());
        d.CmdCannel()->click();
    });
}

// Language 1 switches the captions, labels and list texts. The window title stays the same.
TEST_F(DtmfTest, CaptionsFollowTheLanguage) {
    ui::Shared().language = 1;
    RunDtmf([](frmDTMF& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("DTMF"));
        EXPECT_EQ(d.Label1(0)->text(), QStringLiteral("DTMF ANI"));
        EXPECT_EQ(d.Label1(15)->text(), QStringLiteral("M1"));
        EXPECT_EQ(d.Label1(31)->text(), QStringLiteral("请输入0\uFF5E9,A,B,C,D,*,#"));
        EXPECT_EQ(d.Frame2()->title(), QStringLiteral("DTMF编码"));
        EXPECT_EQ(d.Command1()->text(), QStringLiteral("特殊呼叫"));
        // List entries with units are translated as well, not only labels.
        EXPECT_EQ(Shown(d.Combo1(1)), "50(毫秒)");
        d.CmdCannel()->click();
    });
}

}  // namespace
}  // namespace torvane::signalling
