/*
 * Tests of the function setup dialog that check it against the core's own load and save. Each test
 * crafts bytes in the shared image, opens frmOption through OpenFunctionSetup, works its controls
 * inside the callback, and then compares the image with what it expects. ExpectShowsCoreLoad
 * compares captions, lists, current entries and visibility with InitOptionLists and
 * ShowOptionData, so the load cases only add their own extra checks. The OK test builds its
 * expected image from ShowOptionData, the same edits and SaveData, and diffs it byte by byte.
 * Other tests cover Cancel and close, the display mode rule, the key and paste filters of both
 * text boxes, the opening selection and Enter's focus order.
 */
#include "functions/frmOption.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

#include "DialogFixture.h"
#include "core/FunctionSetup.h"
#include "core/StringTable.h"
#include "functions/FunctionWindows.h"
#include "platform/Twips.h"
#include "ui/BoundedLineEdit.h"

namespace torvane::test {
namespace {

using functions::frmOption;
using functions::OpenFunctionSetup;

// Copies `bytes` to the start of region `r`. Unlike a zero-filling put, the rest of the region
// keeps its bytes. There is no bound check, so `bytes` must fit in the region.
void Put(Image& img, Region r, std::initializer_list<std::uint8_t> bytes) {
    std::copy(bytes.begin(), bytes.end(), img.begin() + static_cast<std::ptrdiff_t>(r.offset));
}

class FunctionSetupDialog : public DialogFixture {
protected:
    // The window shows what the core's load gives: captions, lists, positions, rules.
    void ExpectShowsCoreLoad(frmOption& d) {
        // One value holds the texts and lists for the language in effect, the other the values
        // read from the image. The window must match both.
        const OptionTexts t = InitOptionLists(image(), EffectiveLanguage(Shared().language));
        const OptionData x = ShowOptionData(image());
        EXPECT_EQ(d.windowTitle().toStdString(), t.caption);
        for (int i = 0; i < opt::kLabelCount; ++i) {
            EXPECT_EQ(d.Label1(i)->text().toStdString(), t.label[static_cast<std::size_t>(i)]);
            // Label1 14 depends on the password being shown. The other labels must always be
            // visible.
            EXPECT_EQ(d.Label1(i)->isVisible(), i != 14 || x.passwordShown) << "Label1 " << i;
        }
        for (int i = 0; i < opt::kCheckCount; ++i) {
            const auto k = static_cast<std::size_t>(i);
            EXPECT_EQ(d.Check1(i)->text().toStdString(), t.check[k]);
            EXPECT_EQ(d.Check1(i)->isChecked(), x.check[k]) << "Check1 " << i;
        }
        EXPECT_EQ(d.CmdOK()->text().toStdString(), t.ok);
        EXPECT_EQ(d.CmdCannel()->text().toStdString(), t.cancel);
        for (int i = 0; i < opt::kComboCount; ++i) {
            SCOPED_TRACE(i);
            const auto k = static_cast<std::size_t>(i);
            // Each list must show exactly the core's entries, in order, with the entry the core
            // chose current.
            EXPECT_EQ(Entries(d.Combo1(i)), Entries(t.lists[k]));
            EXPECT_EQ(d.Combo1(i)->currentIndex(), x.combo[k]);
        }
        EXPECT_EQ(d.Text1()->text().toStdString(), x.powerOnText);
        EXPECT_EQ(d.Text2()->text().toStdString(), x.password);
        EXPECT_EQ(d.Text2()->echoMode(), QLineEdit::Normal);  // the digits stay readable
        EXPECT_EQ(d.Combo1(opt::kDisplayLock)->isVisible(), x.lockShown);
        EXPECT_EQ(d.Combo1(opt::kVfoMr)->isEnabled(), x.vfoMrEnabled);
        EXPECT_EQ(d.Text2()->isVisible(), x.passwordShown);
        EXPECT_EQ(d.Label1(14)->isVisible(), x.passwordShown);
    }
};

TEST_F(FunctionSetupDialog, LoadsAsTheCoreSaysInBothLanguages) {
    struct Case {
        const char* what;
        std::uint8_t language;
        // `craft` changes the freshly built image before the dialog opens, and `also` adds checks
        // of its own. An empty function means none.
        std::function<void(Image&)> craft;
        std::function<void(frmOption&)> also;
    };
    const Case cases[] = {
        {"default image", 0, {}, {}},
        {"default image, Chinese",
         1,
         {},
         [](frmOption& d) { EXPECT_EQ(d.CmdOK()->text().toStdString(), Text(1093, 1)); }},
        {"mode Channel, VFO stored: VFO shown disabled", 0,
         [](Image& img) {
             // With display mode 1, the VFO/MR list shows the stored 0 but is disabled, and the
             // lock list appears.
             img[field::DisplayMode] = 1;
             img[field::VfoMr] = 0;
         },
         [](frmOption& d) {
             EXPECT_EQ(d.Combo1(opt::kVfoMr)->currentIndex(), 0);
             EXPECT_FALSE(d.Combo1(opt::kVfoMr)->isEnabled());
             EXPECT_TRUE(d.Combo1(opt::kDisplayLock)->isVisible());
         }},
        {"a stored 0 still runs the mode rule", 1,
         [](Image& img) {
             // Even a stored 0 must apply the mode rule at load: the lock list is hidden and the
             // VFO/MR list is enabled.
             img[field::DisplayMode] = 0;
             img[field::VfoMr] = 1;
         },
         [](frmOption& d) {
             EXPECT_FALSE(d.Combo1(opt::kDisplayLock)->isVisible());
             EXPECT_TRUE(d.Combo1(opt::kVfoMr)->isEnabled());
             EXPECT_EQ(d.Combo1(opt::kVfoMr)->currentIndex(), 1);
         }},
        {"0xFF and 0x80 in the texts", 0,
         [](Image& img) {
             // Bytes at and above 0x80 show as the characters of the same value, and trailing
             // spaces stay in both texts.
             Put(img, region::PowerOnText, {'A', 0xFF, 0x80, 'z', ' ', 0xE9, ' '});
             Put(img, region::PowerOnPassword, {'1', '2', '3', '4', ' ', ' '});
             img[field::PasswordOn] = 1;
         },
         [](frmOption& d) {
             EXPECT_EQ(d.Text1()->text(), QString::fromUtf8("A\u00FF\u0080z \u00E9 "));
             EXPECT_EQ(d.Text2()->text(), QStringLiteral("1234  "));
             EXPECT_TRUE(d.Text2()->isVisible());
         }},
        {"a 0 among the text bytes reads as empty; password byte 2 is off", 0,
         [](Image& img) {
             // A zero anywhere among the text bytes makes the whole box empty, not "AB".
             Put(img, region::PowerOnText, {'A', 'B', 0, 'C', 'D', 'E', 'F'});
             // A PasswordOn value of 2 leaves the check box clear and the password box hidden,
             // while 1 checks it.
             img[field::PasswordOn] = 2;
         },
         [](frmOption& d) {
             EXPECT_TRUE(d.Text1()->text().isEmpty());
             EXPECT_FALSE(d.Check1(opt::kPasswordOn)->isChecked());
             EXPECT_FALSE(d.Text2()->isVisible());
         }},
        {"out-of-range bytes", 0,
         [](Image& img) {
             // Every option byte is set out of range before two get values of their own. Each list
             // must still land on an entry rather than fail.
             for (std::size_t i = region::OptionBytes.offset; i < region::OptionBytes.end(); ++i) {
                 img[i] = 0xFF;
             }
             img[field::BacklightLamp] = 15;
             img[field::MrChannel] = 250;
         },
         [](frmOption& d) {
             EXPECT_EQ(d.Combo1(opt::kBacklightLamp)->currentIndex(), 1);
             EXPECT_EQ(d.Combo1(opt::kMrChannel)->currentText(), QStringLiteral("0"));
         }},
        {"PA and PB in the channel list", 0,
         [](Image& img) {
             // Once the PA and PB bytes are set, PB is listed among the channels, and the stored
             // channel selects it.
             MarkInUse(img, 3);
             img[region::PaChannel.offset] = 1;
             img[region::PbChannel.offset] = 1;
             img[field::MrChannel] = 201;
         },
         [](frmOption& d) {
             EXPECT_EQ(d.Combo1(opt::kMrChannel)->currentText(), QStringLiteral("PB"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case rebuilds the image, so one case's bytes never carry into the next.
        InitImage(Shared());
        Shared().language = c.language;
        if (c.craft) {
            c.craft(image());
        }
        Open<frmOption>(OpenFunctionSetup, [&](frmOption& d) {
            ExpectShowsCoreLoad(d);
            if (c.also) {
                c.also(d);
            }
            // Cancel closes the dialog so that the next case can open it again.
            d.CmdCannel()->click();
        });
    }
}

TEST_F(FunctionSetupDialog, OkWritesExactlyTheCoresBytesAndBits) {
    // Pattern gives bytes that differ from their defaults, so any write the core does not expect
    // shows in the diff.
    Pattern(image());
    // All 200 channels are freed, and then only 8 and 30 are marked in use, so the channel list
    // holds few entries.
    for (std::size_t n = 0; n < 200; ++n) {
        MarkFree(image(), n);
    }
    MarkInUse(image(), 8);
    MarkInUse(image(), 30);
    image()[field::SquelchFlags] = 0x04;  // the DTMF bit
    image()[field::InhibitFlags] = 0xF5;
    image()[field::MrChannel] = 30;
    const Image before = image();

    // The expected image comes from the core alone: the dialog's edits are applied to the
    // OptionData read from `before`, and SaveData writes them onto a copy of `before`.
    Image expected = before;
    OptionData x = ShowOptionData(before);
    x.powerOnText = "HELLO";
    PickDisplayMode(x, opt::kModeChannel);
    x.combo[opt::kDisplayLock] = 1;
    x.combo[opt::kMrChannel] = 0;
    x.combo[opt::kBacklightLamp] = 25;
    x.combo[opt::kTimeOutTimer] = 30;
    x.combo[opt::kAutoPowerOff] = 3;
    x.combo[opt::kSqlKey] = 1;
    x.check[opt::kTailNoTone] = true;
    x.check[opt::kInhibitBackground] = !x.check[opt::kInhibitBackground];
    x.check[opt::kInhibitInit] = !x.check[opt::kInhibitInit];
    PickPasswordOn(x, true);
    x.password = "1234";
    SaveData(expected, x);

    Open<frmOption>(OpenFunctionSetup, [](frmOption& d) {
        d.Text1()->clear();
        QTest::keyClicks(d.Text1(), "HELLO");
        Choose(d.Combo1(opt::kDisplayMode), opt::kModeChannel);
        Choose(d.Combo1(opt::kDisplayLock), 1);
        Choose(d.Combo1(opt::kMrChannel), 0);
        Choose(d.Combo1(opt::kBacklightLamp), 25);
        Choose(d.Combo1(opt::kTimeOutTimer), 30);
        Choose(d.Combo1(opt::kAutoPowerOff), 3);
        Choose(d.Combo1(opt::kSqlKey), 1);
        d.Check1(opt::kTailNoTone)->click();
        d.Check1(opt::kInhibitBackground)->click();
        d.Check1(opt::kInhibitInit)->click();
        // click toggles the box, so it runs only when the box is clear, leaving the password check
        // set either way.
        if (!d.Check1(opt::kPasswordOn)->isChecked()) {
            d.Check1(opt::kPasswordOn)->click();
        }
        EXPECT_TRUE(d.Text2()->isVisible());
        d.Text2()->clear();
        QTest::keyClicks(d.Text2(), "1234");
        d.CmdOK()->click();
    });
    // An empty list of differing offsets means the dialog wrote exactly what SaveData writes.
    EXPECT_EQ(Diff(image(), expected), std::vector<std::size_t>{});
    // What the dialog does not own keeps its value, bit by bit in the shared bytes.
    for (const std::size_t kept : {0x224, 0x229, 0x22A, 0x22D, 0x231, 0x232, 0x236, 0x237, 0x239,
                                   0x23A, 0x23B, 0x23C, 0x23D, 0x23E, 0x23F}) {
        EXPECT_EQ(image()[kept], before[kept]) << kept;
    }
    // The DTMF bit 0x04 stays, and the dialog's choices add bits 0x01 and 0x02.
    EXPECT_EQ(image()[field::SquelchFlags], 0x07);
    // Of the inhibit byte, only the bits in mask 0x0A may change. The other bits of 0xF5 must come
    // back as they were.
    EXPECT_EQ(image()[field::InhibitFlags] & ~0x0A, before[field::InhibitFlags] & ~0x0A);
    // Entry 25 of the backlight list is stored as 250, not as its index.
    EXPECT_EQ(image()[field::BacklightLamp], 250);
    // Picking entry 0 of the channel list, with only channels 8 and 30 in use, is expected to
    // store 8.
    EXPECT_EQ(image()[field::MrChannel], 8);
    // The four-digit password is padded with spaces across its region.
    EXPECT_EQ(image()[region::PowerOnPassword.offset + 4], ' ');
}

TEST_F(FunctionSetupDialog, UntouchedOkChangesNoByteAndCancelOrCloseChangeNone) {
    const Image defaults = image();
    // OK with nothing touched must write back exactly the bytes it loaded.
    Open<frmOption>(OpenFunctionSetup, [](frmOption& d) { d.CmdOK()->click(); });
    EXPECT_EQ(Diff(image(), defaults), std::vector<std::size_t>{});

    // Bytes that read as Latin-1 characters go back as they came.
    Put(image(), region::PowerOnText, {0xFF, 0x80, 'a', ' ', ' ', 0xA0, 0x7F});
    const Image crafted = image();
    Open<frmOption>(OpenFunctionSetup, [](frmOption& d) { d.CmdOK()->click(); });
    EXPECT_EQ(Diff(image(), crafted), std::vector<std::size_t>{});

    // The pattern makes any write by Cancel or close visible, even after the controls were
    // changed.
    Pattern(image());
    const Image before = image();
    const std::function<void(frmOption&)> closes[] = {
        [](frmOption& d) { d.CmdCannel()->click(); },
        [](frmOption& d) { d.close(); },
    };
    for (const auto& close : closes) {
        Open<frmOption>(OpenFunctionSetup, [&](frmOption& d) {
            // The window's size is given in twips and converted to pixels for the dialog's screen.
            EXPECT_EQ(d.size(),
                      QSize(platform::TwipsToPixels(9960, &d), platform::TwipsToPixels(7155, &d)));
            Choose(d.Combo1(opt::kDisplayMode), opt::kModeName);
            d.Check1(opt::kTailNoTone)->click();
            d.Text1()->setText(QStringLiteral("X"));
            close(d);
        });
        EXPECT_EQ(Diff(image(), before), std::vector<std::size_t>{});
    }
}

TEST_F(FunctionSetupDialog, DisplayModeRuleOnEveryPickAndPasswordBoxFollowsItsCheck) {
    // The dialog opens in mode 1 with VFO stored and the password off. Nothing written before the
    // second opening changes this.
    image()[field::DisplayMode] = 1;
    image()[field::VfoMr] = 0;
    image()[field::PasswordOn] = 0;
    Open<frmOption>(OpenFunctionSetup, [](frmOption& d) {
        QComboBox* mode = d.Combo1(opt::kDisplayMode);
        QComboBox* vfo = d.Combo1(opt::kVfoMr);
        const struct {
            int mode;
            bool lockShown;
            int vfoMr;
            bool enabled;
        } steps[] = {
            {opt::kModeFrequency, false, opt::kVfo, true},
            {opt::kModeChannel, true, opt::kMr, false},
            {opt::kModeName, false, opt::kMr, true},
            {opt::kModeName, false, opt::kMr, true},  // the same entry again runs the rule too
        };
        for (const auto& s : steps) {
            SCOPED_TRACE(s.mode);
            if (s.mode == opt::kModeName) {
                // Choosing VFO first shows that picking Name switches the list to MR even from
                // VFO.
                Choose(vfo, opt::kVfo);
            }
            // Choose is expected to run the display mode rule on every pick, including a pick of
            // the entry already current.
            Choose(mode, s.mode);
            EXPECT_EQ(d.Combo1(opt::kDisplayLock)->isVisible(), s.lockShown);
            EXPECT_EQ(vfo->currentIndex(), s.vfoMr);
            EXPECT_EQ(vfo->isEnabled(), s.enabled);
        }
        EXPECT_FALSE(d.Text2()->isVisible());
        d.Check1(opt::kPasswordOn)->click();
        EXPECT_TRUE(d.Text2()->isVisible());
        EXPECT_TRUE(d.Label1(14)->isVisible());
        d.Check1(opt::kPasswordOn)->click();
        EXPECT_FALSE(d.Text2()->isVisible());
        d.CmdCannel()->click();
    });
    // The disabled list is written with the entry it shows.
    Open<frmOption>(OpenFunctionSetup, [](frmOption& d) { d.CmdOK()->click(); });
    EXPECT_EQ(image()[field::VfoMr], 0);
}

TEST_F(FunctionSetupDialog, TextFiltersForKeysAndPastes) {
    struct Case {
        bool password;
        QString before;
        int selStart, selLength;
        QString typed;   // typed key by key
        QString pasted;  // or pasted in one piece
        QString after;
    };
    const QString twenty = QStringLiteral("ABCDEFGHIJ0123456789");
    const Case cases[] = {
        {false, {}, 0, 0, QStringLiteral("Hello World"), {}, QStringLiteral("Hello W")},
        {false, QStringLiteral("ABCDEFG"), 2, 3, QStringLiteral("x"), {}, QStringLiteral("ABxFG")},
        {false,
         QStringLiteral("ABCDEFG"),
         7,
         0,
         QStringLiteral("x"),
         {},
         QStringLiteral("ABCDEFG")},
        {false, {}, 0, 0, QString::fromUtf8("中文a\u00E9"), {}, QStringLiteral("a")},
        {false, {}, 0, 0, {}, twenty, QStringLiteral("ABCDEFG")},
        {false,
         QStringLiteral("AB"),
         2,
         0,
         {},
         QString::fromUtf8("中文 x\tY"),
         QStringLiteral("AB xY")},
        {true, {}, 0, 0, QStringLiteral("12a3.4567"), {}, QStringLiteral("123456")},
        {true, {}, 0, 0, {}, twenty, QStringLiteral("012345")},
        {true,
         QStringLiteral("123456"),
         0,
         6,
         {},
         QString::fromUtf8("九9八8"),
         QStringLiteral("98")},
        {true, QStringLiteral("12"), 2, 0, QStringLiteral("\b"), {}, QStringLiteral("1")},
    };
    Open<frmOption>(OpenFunctionSetup, [&](frmOption& d) {
        // The password box is shown only while its box is checked, and it must be shown to take
        // focus.
        d.Check1(opt::kPasswordOn)->setChecked(true);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.after.toStdString());
            ui::BoundedLineEdit* box = c.password ? d.Text2() : d.Text1();
            // Focus comes first so that the keys and the paste reach this box.
            box->setFocus(Qt::TabFocusReason);
            // setText and setSelection set the starting text and selection directly, so they
            // bypass the filters under test.
            box->setText(c.before);
            box->setSelection(c.selStart, c.selLength);
            if (!c.typed.isEmpty()) {
                for (const QChar ch : c.typed) {
                    if (ch == QLatin1Char('\b')) {
                        QTest::keyClick(box, Qt::Key_Backspace);
                    } else {
                        TypeChar(box, ch);
                    }
                }
            } else {
                QGuiApplication::clipboard()->setText(c.pasted);
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            }
            EXPECT_EQ(box->text(), c.after);
        }
        d.CmdCannel()->click();
    });
}

TEST_F(FunctionSetupDialog, OpensOnThePowerOnTextWhollySelectedSoTypingReplacesIt) {
    // A stored text always has seven characters: a box that opened unselected takes no key.
    Put(image(), region::PowerOnText, {'T', 'O', 'R', 'V', 'A', 'N', 'E'});
    Open<frmOption>(OpenFunctionSetup, [](frmOption& d) {
        // The dialog opens with focus in the power-on text.
        ASSERT_EQ(QApplication::focusWidget(), d.Text1());
        EXPECT_EQ(d.Text1()->selectedText(), QStringLiteral("TORVANE"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("NEW"));
        EXPECT_EQ(d.Text1()->text(), QStringLiteral("NEW"));
        d.CmdOK()->click();
    });
    const std::vector<std::uint8_t> stored(
        image().begin() + static_cast<std::ptrdiff_t>(region::PowerOnText.offset),
        image().begin() +
            static_cast<std::ptrdiff_t>(region::PowerOnText.offset + region::PowerOnText.size));
    // The power-on text is padded with spaces to seven bytes.
    EXPECT_EQ(stored, (std::vector<std::uint8_t>{'N', 'E', 'W', ' ', ' ', ' ', ' '}));
}

TEST_F(FunctionSetupDialog, EnterGoesDownTheLeftColumnThenTheRightAndNeverPressesOk) {
    image()[field::DisplayMode] = 1;  // the lock list is shown and on the way
    // Password on makes the password box visible, so Enter's path passes through it.
    image()[field::PasswordOn] = 1;
    const Image before = image();
    Open<frmOption>(OpenFunctionSetup, [](frmOption& d) {
        const QWidget* order[] = {
            d.Text1(),
            d.Combo1(opt::kDisplayMode),
            d.Combo1(opt::kDisplayLock),
            // Combo1(1) is disabled in mode "Channel" and skipped
            d.Combo1(opt::kMrChannel),
            d.Combo1(opt::kSquelchLevel),
            d.Combo1(opt::kFrequencyScan),
            d.Combo1(opt::kBrightness),
            d.Combo1(opt::kBacklightLamp),
            d.Combo1(opt::kTbst),
            d.Combo1(opt::kTimeOutTimer),
            d.Combo1(opt::kAutoPowerOff),
            d.Combo1(opt::kVoicePrompt),
            d.Combo1(opt::kSqlKey),
            d.Combo1(opt::kTailEliminator),
            d.Combo1(opt::kTxPower),
            d.Check1(opt::kPasswordOn),
            d.Text2(),
            d.Check1(opt::kInhibitBackground),
            d.Check1(opt::kInhibitInit),
            d.Check1(opt::kTailNoTone),
            d.CmdOK(),
        };
        // The walk starts from the power-on text. Each Enter must move focus to the next control
        // in the list.
        d.Text1()->setFocus(Qt::TabFocusReason);
        for (const QWidget* w : order) {
            ASSERT_EQ(QApplication::focusWidget(), w) << w->objectName().toStdString();
            // The walk stops at OK without pressing Enter on it. Enter on OK would press it and
            // close the dialog.
            if (w == d.CmdOK()) {
                break;
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.Check1(opt::kPasswordOn)->isChecked());  // Enter toggles no box
        // Tab from OK reaches Cancel.
        QTest::keyClick(d.CmdOK(), Qt::Key_Tab);
        EXPECT_TRUE(d.CmdCannel()->hasFocus());
        // Enter on Cancel closes the dialog and writes nothing, so the image must match `before`.
        QTest::keyClick(d.CmdCannel(), Qt::Key_Return);  // Enter on a focused button presses it
    });
    EXPECT_EQ(Diff(image(), before), std::vector<std::size_t>{});
}

}  // namespace
}  // namespace torvane::test
