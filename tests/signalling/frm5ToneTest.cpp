// The five-tone dialog: its load, the writes at once, the own ID, OK's store, Cancel and the
// close box, and the opener.
#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <functional>

#include "FiveToneFixture.h"
#include "core/FiveTone.h"
#include "core/FiveToneFields.h"
#include "core/FiveToneRegions.h"
#include "core/Regions.h"
#include "core/StringTable.h"
#include "platform/Twips.h"
#include "signalling/SignallingWindows.h"
#include "support/ListKeys.h"
#include "support/PasteRoutesTesting.h"
#include "ui/BoundedLineEdit.h"

namespace torvane::signalling {
namespace {

using test::FiveToneTest;
using namespace fivetone;

// Converts core strings so expectations compare as QString. QString::fromStdString reads the bytes
// as UTF-8, which the Chinese face in the last test depends on.
QString Str(const std::string& text) {
    return QString::fromStdString(text);
}

// Builds the expected tone-table text for a standard and a language. Its CRLF breaks become LF
// because the panel's plain text uses LF, so the two can be compared whole.
QString Panel(int standard, std::uint8_t language) {
    return Str(*ShowToneTable(standard, language)).replace(QStringLiteral("\r\n"), "\n");
}

// Every control and row against what the image holds.
void ExpectShows(frm5Tone& d, const Image& image, int group) {
    // The expected state comes from the same core decode that the dialog uses. These checks
    // therefore test the wiring of each control and row, not the decoding.
    const FiveToneData want = Refresh5ToneData(image, 0, group);
    EXPECT_EQ(d.TxtID()->text(), Str(want.selfId));
    for (int i = 0; i < frm5Tone::kComboCount; ++i) {
        // Lists 11 and 12 are the current group's function and response. Their values live in
        // want.info, not want.combo, so they are checked on their own below.
        if (i != 11 && i != 12) {
            EXPECT_EQ(d.Combo1(i)->currentIndex(), want.combo[static_cast<std::size_t>(i)]) << i;
        }
    }
    EXPECT_EQ(d.Combo1(11)->currentIndex(), want.info.function);
    EXPECT_EQ(d.Combo1(12)->currentIndex(), want.info.response);
    // The response list's length depends on the function. In the tests below, Call ALL and Group
    // Call offer 2 entries and Remotely Stun offers 3.
    EXPECT_EQ(d.Combo1(12)->count(), static_cast<int>(want.info.responses.size()));
    EXPECT_EQ(d.Text4()->text(), Str(want.info.id));
    EXPECT_EQ(d.Text3()->text(), Str(want.info.name));
    EXPECT_EQ(d.Check1()->isChecked(), want.sideTone);
    EXPECT_EQ(d.Text5()->text(), Str(want.bot));
    EXPECT_EQ(d.Text6()->text(), Str(want.eot));
    // Row 0 of the grid is its header, so code entry k sits in row k+1. Column 0 of that row shows
    // k itself.
    for (int k = 0; k < 100; ++k) {
        const FiveToneGridRow& row = want.grid[static_cast<std::size_t>(k)];
        EXPECT_EQ(d.CodeGrid().cellText(k + 1, 0), QString::number(k));
        EXPECT_EQ(d.CodeGrid().cellText(k + 1, 1), Str(row.specialCall)) << k;
        EXPECT_EQ(d.CodeGrid().cellText(k + 1, 2), Str(row.encodeId)) << k;
        EXPECT_EQ(d.CodeGrid().cellText(k + 1, 3), Str(row.standard)) << k;
        EXPECT_EQ(d.CodeGrid().cellText(k + 1, 4), Str(row.toneLength)) << k;
        EXPECT_EQ(d.CodeGrid().cellText(k + 1, 5), Str(row.name)) << k;
    }
    // The panel follows list 0, the tone standard, so it must match the table for that standard.
    EXPECT_EQ(d.Text7()->toPlainText(), Panel(want.combo[0], 0));
}

TEST_F(FiveToneTest, LoadsTheDefaultImageWithoutChangingAByte) {
    // Non-default values, so the checks below can see the load put both back to 1.
    ui::Shared().curChannel = 7;
    ui::Shared().curCol = 4;
    const Image before = image();
    frm5Tone& d = Open();
    ExpectShows(d, before, 0);
    // Opening a valid default image must write nothing: the image stays byte-equal.
    EXPECT_EQ(image(), before);
    EXPECT_EQ(ui::Shared().curChannel, 1);
    EXPECT_EQ(ui::Shared().curCol, 1);
    EXPECT_EQ(d.CodeGrid().currentRow(), 1);
    EXPECT_EQ(d.CodeGrid().currentCol(), 1);
    EXPECT_EQ(d.windowTitle(), "5 Tone");
    EXPECT_EQ(d.CodeGrid().cellText(0, 2), "Encode ID");
    EXPECT_EQ(d.Label1(0)->text(), "Self ID");
    EXPECT_FALSE(d.CodeGrid().textEditorOpen());
    EXPECT_FALSE(d.CodeGrid().listEditorOpen());
    EXPECT_EQ(d.Text7()->font().pointSizeF(), 10.5);
    // The design's "宋体", in English letters for an English tone table.
    EXPECT_EQ(QFontInfo(d.Text7()->font()).family(), QStringLiteral("Liberation Sans"));
    // The panel's size is given in twips and converted to pixels for this dialog, so the test
    // holds at any screen resolution.
    EXPECT_EQ(d.Text7()->size(),
              QSize(platform::TwipsToPixels(2175, &d), platform::TwipsToPixels(8655, &d)));
}

// The auto reset time is written with the locale's separator; the list stores its position
// as ever.
TEST_F(FiveToneTest, TimesWithADecimalShowTheLocaleSeparator) {
    // A format whose decimal separator is a comma. The shared format outlives this test, so it is
    // restored at the end.
    ui::Shared().numberFormat = NumberFormat{",", "."};
    const Image before = image();
    frm5Tone& d = Open();
    // Entry text is the index divided by ten, with one decimal: index 25 shows "2,5" and index 250
    // shows "25,0".
    EXPECT_EQ(d.Combo1(4)->itemText(25), "2,5");
    EXPECT_EQ(d.Combo1(4)->itemText(250), "25,0");
    d.CmdOK_Click();
    // OK stores the list position, not the text, so a comma-formatted entry leaves the byte as
    // loaded.
    EXPECT_EQ(image()[fivetone::AutoReset], before[fivetone::AutoReset]);
    ui::Shared().numberFormat = NumberFormat{};
}

// The tone-table panel only shows: an assistive technology reads it, and its set-text,
// insert, replace and delete leave it as it was.
TEST_F(FiveToneTest, TheToneTablePanelTakesNoTextFromTheAccessibilityInterface) {
    frm5Tone& d = Open();
    const QString panel = d.Text7()->toPlainText();
    // An empty panel would make the equality checks below pass vacuously.
    ASSERT_FALSE(panel.isEmpty());
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(d.Text7());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Value), panel);
    EXPECT_TRUE(a->state().readOnly);
    EXPECT_FALSE(a->state().editable);
    ASSERT_NE(a->textInterface(), nullptr);
    // Characters 1 to 5 of the default panel name the standard shown.
    EXPECT_EQ(a->textInterface()->text(1, 6), "ZVEI1");
    // No editable-text interface: set-text and insert-text fail where they are asked for, and
    // the value set by the fallback of the platform's bridge changes nothing either.
    EXPECT_EQ(a->editableTextInterface(), nullptr);
    // The panel's text must survive this set-text call.
    a->setText(QAccessible::Value, QStringLiteral("lie"));
    EXPECT_EQ(d.Text7()->toPlainText(), panel);
}

// The lists take no typed text: "3" typed on "Auto Reset Time" or into its open list chooses
// nothing, and OK stores the entry shown.
TEST_F(FiveToneTest, AKeyTypedIntoAListChangesNothing) {
    ui::Shared().numberFormat = NumberFormat{",", "."};
    const Image before = image();
    frm5Tone& d = Open();
    QComboBox* reset = d.Combo1(4);
    const int shown = reset->currentIndex();
    reset->setFocus();
    // The key goes both to the closed list and to its popup, so neither road may pick an entry.
    test::TypeOnListAndItsPopup(reset, Qt::Key_3);
    EXPECT_EQ(reset->currentIndex(), shown);
    d.CmdOK_Click();
    EXPECT_EQ(image()[fivetone::AutoReset], before[fivetone::AutoReset]);
    // Restores the shared default. EXPECT failures do not stop the test, so this line always runs.
    ui::Shared().numberFormat = NumberFormat{};
}

TEST_F(FiveToneTest, LoadsACraftedImageAndWritesTheGroupItShows) {
    Image& im = image();
    im[SelfId.offset] = 12;  // a six-character ID, kept whole for OK to refuse
    im[DecodeStandard] = 14;
    im[DecodeToneLength] = 11;
    im[PttIdPause] = 80;
    im[StopCode] = 14;
    im[StopTime] = 255;
    im[DecodeTime] = 201;
    // A count of 255 for the PTT begin code, beyond any real code length, to test the load's
    // handling of it.
    im[region::PttIdBeginCode.offset + ptt::Count] = 255;
    const Region g0 = InfoCodeGroup(0);
    im[g0.offset + grp::Function] = 9;
    im[g0.offset + grp::Response] = 1;
    const Region g1 = InfoCodeGroup(1);
    im[g1.offset + grp::Function] = 1;  // Call ALL with a response it does not offer
    im[g1.offset + grp::Response] = 2;
    // Entry 3: a Send entry of count 255.
    const Region e3 = FiveToneCodeEntry(3);
    // Clearing entry 3's bit in the free map makes the load treat the entry as used, so its bytes
    // reach row 4.
    SetMapBit(Bytes(im, region::CodeTableFreeMap), 3, false);
    im[e3.offset + entry::Count] = 255;
    im[e3.offset + entry::Digits] = 0xE1;
    im[e3.offset + entry::Digits + 1] = 0x23;
    im[e3.offset + entry::Digits + 2] = 0x45;
    im[e3.offset + entry::Digits + 3] = 0x6E;
    // Fills the whole message field with 'A' upward, so the expected text below is
    // "ABCDEFGHIJKLMNOP".
    for (std::size_t i = 0; i < entry::MessageSize; ++i) {
        im[e3.offset + entry::Message + i] = static_cast<std::uint8_t>('A' + i);
    }
    const Image before = im;

    frm5Tone& d = Open();
    ExpectShows(d, before, 0);
    EXPECT_EQ(d.TxtID()->text().size(), 6);
    // The crafted stop-time byte 255 selects entry 255, whose text is ten times the index.
    EXPECT_EQ(d.Combo1(9)->currentText(), "2550");
    EXPECT_EQ(d.Combo1(11)->currentIndex(), 0);  // function 9 shows Squelch Off ...
    EXPECT_EQ(d.Combo1(12)->currentText(), "Beep Tone");
    // im is a reference to the live image, so this sees the load's own write of the corrected
    // function.
    EXPECT_EQ(im[g0.offset + grp::Function], 0);  // ... and stores it at once
    EXPECT_EQ(im[g0.offset + grp::Response], 1);
    EXPECT_EQ(d.CodeGrid().cellText(4, 1), "Send");
    // The expected encode-ID text comes from the core formatter, not a literal, so a formatting
    // change is caught in one place.
    EXPECT_EQ(d.CodeGrid().cellText(4, 2), Str(SendEncodeIdText("23456", "ABCDEFGHIJKLMNOP", 0)));

    d.Combo1(10)->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt sends only for user choices. The test
    // emits it itself to act as the user.
    emit d.Combo1(10)->activated(1);
    EXPECT_EQ(d.InfoGroup(), 1);
    EXPECT_EQ(d.Combo1(12)->count(), 2);
    EXPECT_EQ(d.Combo1(12)->currentText(), "None");
    // Group 1's stored response 2 is not among Call ALL's two responses, so None is shown and 0 is
    // written.
    EXPECT_EQ(im[g1.offset + grp::Response], 0);  // shown, so stored as shown
    EXPECT_EQ(im[g1.offset + grp::Function], 1);

    // OK refuses the six-character ID.
    d.CmdOK_Click();
    // boxes_ records each message box in place of showing it, so its text and title can be
    // checked.
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, "ID Length shonld be 5");
    EXPECT_EQ(boxes_.shown()[0].title, "Caution");
    // A refused OK leaves the dialog open for correction.
    EXPECT_TRUE(d.isVisible());
}

TEST_F(FiveToneTest, TheGroupListsAndBoxesWriteAtOnce) {
    frm5Tone& d = Open();
    // Sets the entry and emits activated, as a user choice would; the dialog writes on activated
    // only.
    const auto choose = [&d](int combo, int index) {
        d.Combo1(combo)->setCurrentIndex(index);
        emit d.Combo1(combo)->activated(index);
    };
    choose(10, 2);  // group 3
    choose(11, 6);  // Group Call
    // Groups start at 0x500 and are 0x20 bytes apart, with the function at +0 and the response at
    // +1. Group 3 (index 2) therefore writes at 0x540.
    EXPECT_EQ(image()[0x540], 6);
    // Group Call forces response 0 and greys both the name and the response.
    EXPECT_EQ(image()[0x541], 0);
    EXPECT_FALSE(d.Text3()->isEnabled());
    EXPECT_TRUE(d.Text3()->text().isEmpty());
    EXPECT_FALSE(d.Combo1(12)->isEnabled());
    EXPECT_EQ(d.Combo1(12)->count(), 2);
    EXPECT_EQ(d.Combo1(12)->currentText(), "None");

    choose(10, 0);
    choose(11, 4);  // Remotely Stun
    EXPECT_EQ(image()[0x500], 4);
    // Remotely Stun forces response 2, shown as "Beep Tone & Respond", with the list greyed.
    EXPECT_EQ(image()[0x501], 2);
    EXPECT_EQ(d.Combo1(12)->count(), 3);
    EXPECT_EQ(d.Combo1(12)->currentText(), "Beep Tone & Respond");
    EXPECT_FALSE(d.Combo1(12)->isEnabled());

    choose(11, 1);  // Call ALL: the response is the user's
    choose(12, 1);
    EXPECT_EQ(image()[0x501], 1);

    TypeInto(d.Text3(), "AB");
    Leave();
    const std::uint8_t ab[7] = {0x41, 0x42, 0x20, 0x20, 0x20, 0x20, 0x20};
    // The name at +0x10 takes 7 bytes, padded with spaces: "AB" becomes 41 42 and five 0x20.
    EXPECT_TRUE(std::equal(ab, ab + 7, image().begin() + 0x510));
    TypeInto(d.Text3(), "");
    Leave();
    // An empty name is stored as seven zeros, not seven spaces.
    EXPECT_TRUE(std::all_of(image().begin() + 0x510, image().begin() + 0x517,
                            [](std::uint8_t b) { return b == 0; }));

    choose(10, 4);  // group 5
    TypeInto(d.Text4(), "1a");
    Leave();
    // The ID is uppercased. Group 5 (0x580) stores the length 2 at +2 and then one value per
    // digit, with A as 10; the rest of the field up to 0x58E is zeroed.
    EXPECT_EQ(d.Text4()->text(), "1A");
    EXPECT_EQ(image()[0x582], 2);
    EXPECT_EQ(image()[0x583], 1);
    EXPECT_EQ(image()[0x584], 10);
    EXPECT_TRUE(std::all_of(image().begin() + 0x585, image().begin() + 0x58F,
                            [](std::uint8_t b) { return b == 0; }));
}

// The function name greyed by "Squelch Off" takes no paste by any road, and OK stores the
// empty name: seven 0 bytes.
TEST_F(FiveToneTest, AGreyedFunctionNameTakesNoPaste) {
    frm5Tone& d = Open();
    d.Combo1(11)->setCurrentIndex(0);
    emit d.Combo1(11)->activated(0);
    ASSERT_FALSE(d.Text3()->isEnabled());
    QGuiApplication::clipboard()->setText(QStringLiteral("QR"));
    // The helper tries each paste route on the greyed box. The expectation is that none of them
    // changes the text.
    EXPECT_FALSE(test::PasteByEveryRoad(d.Text3(), d.Text3()));
    EXPECT_EQ(d.Text3()->text(), "");
    d.CmdOK_Click();
    EXPECT_TRUE(std::all_of(image().begin() + 0x510, image().begin() + 0x517,
                            [](std::uint8_t b) { return b == 0; }));
}

TEST_F(FiveToneTest, CodeBoxesTakeTheRepeatToneWhenLeft) {
    frm5Tone& d = Open();
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"4444", "4E4E"}, {"E154321E4444", "E154321E4444"}, {"e112345e", "E1E2345E"}};
    for (const auto& c : cases) {
        for (ui::BoundedLineEdit* box : {d.Text5(), d.Text6()}) {
            TypeInto(box, c.typed);
            Leave();
            EXPECT_EQ(box->text(), c.shown) << c.typed;
        }
    }
    TypeInto(d.Text5(), "g 1");
    // Characters the box does not accept are dropped as typed: of "g 1" only "1" stays.
    EXPECT_EQ(d.Text5()->text(), "1");
}

TEST_F(FiveToneTest, PastesPassEachBoxsCharactersAndEnterMovesOn) {
    frm5Tone& d = Open();
    d.Combo1(11)->setCurrentIndex(1);  // Call ALL: the name is editable
    emit d.Combo1(11)->activated(1);
    // One clipboard text for all boxes. Each box keeps only its own characters, up to its own
    // length.
    QGuiApplication::clipboard()->setText("1a2-b3G4c5d6e7f8");
    const struct {
        QLineEdit* box;
        const char* taken;
    } cases[] = {
        {d.TxtID(), "12345"},
        {d.Text4(), "1A2B34C5D6E7"},
        {d.Text5(), "1A2B34C5D6E7F8"},
        {d.Text3(), "1a2-b3G"},
    };
    for (const auto& c : cases) {
        c.box->setFocus(Qt::TabFocusReason);
        c.box->clear();
        QTest::keyClick(c.box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(c.box->text(), c.taken) << c.box->objectName().toStdString();
    }
    // Return in a list or a box moves the focus on; it must not accept or close the dialog.
    for (QWidget* field : {static_cast<QWidget*>(d.Combo1(3)), static_cast<QWidget*>(d.Text4())}) {
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_FALSE(field->hasFocus());
        EXPECT_TRUE(dialog_->isVisible());
    }
}

TEST_F(FiveToneTest, OwnIdChangesRewriteTheCodesAndAWrongLengthRewritesNothing) {
    frm5Tone& d = Open();
    d.TxtID()->setText("12345");
    d.Text5()->setText("67890A12345");
    d.Text6()->setText("E612345");

    // A digit deleted: the message, the focus back, no code touched.
    d.TxtID()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(d.TxtID(), Qt::Key_End);
    QTest::keyClick(d.TxtID(), Qt::Key_Backspace);
    // Four digits on leaving: the length message shows and the focus is sent back to the ID box.
    Leave();
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, "ID Length shonld be 5");
    EXPECT_EQ(boxes_.shown()[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_TRUE(d.TxtID()->hasFocus());
    EXPECT_EQ(d.TxtID()->text(), "1234");
    EXPECT_EQ(d.Text5()->text(), "67890A12345");
    EXPECT_EQ(d.Text6()->text(), "E612345");

    // Corrected: the codes follow from the ID the box held when entered.
    QTest::keyClicks(d.TxtID(), "9x");
    EXPECT_EQ(d.TxtID()->text(), "12349");
    Leave();
    EXPECT_EQ(boxes_.shown().size(), 1u);
    // Codes that ended in the old ID 12345 now end in 12349.
    EXPECT_EQ(d.Text5()->text(), "67890A12349");
    EXPECT_EQ(d.Text6()->text(), "E612349");

    const struct {
        const char* oldBot;
        const char* newId;
        const char* bot;
    } cases[] = {
        {"E612349", "12345", "E612345"},
        {"1234512345", "54321", "12345E4321"},
        {"12345E4321", "11111", "12345E4321"},  // no longer ends in the own ID
        {"998877", "22222", "9E8E7E"},
    };
    // Each case starts from the ID left by the one before: 12349, then 12345, then 54321, then
    // 11111. Any rewritten code then takes the repeat rule, as in "1234512345" becoming
    // "12345E4321".
    for (const auto& c : cases) {
        d.Text5()->setText(c.oldBot);
        TypeInto(d.TxtID(), c.newId);
        Leave();
        EXPECT_EQ(d.Text5()->text(), c.bot) << c.oldBot;
    }
    // Left unchanged: no rule runs.
    d.Text5()->setText("998877");
    d.TxtID()->setFocus(Qt::TabFocusReason);
    Leave();
    EXPECT_EQ(d.Text5()->text(), "998877");
}

// Every byte of the image set to a pattern, so a write outside the named fields shows.
Image Patterned() {
    // Byte i holds (i*7+3)&0xFF, for example 3, 10, 17 for bytes 0 to 2. Neighbouring bytes
    // differ, so a misplaced write shows.
    Image im{};
    for (std::size_t i = 0; i < im.size(); ++i) {
        im[i] = static_cast<std::uint8_t>((i * 7 + 3) & 0xFF);
    }
    return im;
}

TEST_F(FiveToneTest, OkWritesExactlyTheFieldsOfEveryControlAndRow) {
    image() = Patterned();
    // A valid self ID and groups, so the load's own writes are known.
    StoreSelfId(image(), "12345");
    const Image opened = image();
    const Image snapshot = ui::Shared().savedImage;
    frm5Tone& d = Open();
    // The load may write, for example to correct a group, so the expected image starts from
    // afterLoad and not from opened.
    const Image afterLoad = image();

    // Every control edited.
    TypeInto(d.TxtID(), "54321");
    Leave();
    // Lists 10 to 12 (group, function and response) are left out; every other list is set to its
    // last entry.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 14, 15, 16, 17}) {
        d.Combo1(i)->setCurrentIndex(d.Combo1(i)->count() - 1);
    }
    d.Check1()->setChecked(!d.Check1()->isChecked());
    TypeInto(d.Text4(), "ABC123");
    TypeInto(d.Text5(), "1234");
    TypeInto(d.Text6(), "E11234");
    Leave();
    for (int r = 1; r <= 100; ++r) {
        d.CodeGrid().setCellText(r, 1, {});
        // Encode IDs "10", "20" up to "90", then "00" for rows 10, 20 and so on.
        d.CodeGrid().setCellText(r, 2, QString::number(r % 10) + "0");
        d.CodeGrid().setCellText(r, 3, "CCITT");
        d.CodeGrid().setCellText(r, 4, "100");
        d.CodeGrid().setCellText(r, 5, r % 2 ? "N" + QString::number(r) : QString());
    }
    d.CmdOK_Click();
    EXPECT_TRUE(boxes_.shown().empty());
    // What OK stores is unsaved work until a file holds it.
    EXPECT_EQ(ui::Shared().savedImage, snapshot);

    // The expected image: the load's writes, then the store of what the controls held.
    Image want = afterLoad;
    StoreInfoId(want, 0, "ABC123");
    FiveToneData data;
    data.selfId = "54321";
    // Each list's last index, which is what OK must store for it.
    const int lasts[] = {13, 2, 7, 254, 250, 254, 71, 254, 4, 255};
    for (int i = 0; i <= 9; ++i) {
        data.combo[static_cast<std::size_t>(i)] = lasts[i];
    }
    data.combo[13] = 200;
    data.combo[14] = 13;
    data.combo[15] = 7;
    data.combo[16] = 13;
    data.combo[17] = 7;
    // The stored side-tone flag is the opposite of the loaded one, because the box was toggled.
    data.sideTone = !(afterLoad[SideTone] != 0);
    data.info = RefreshInfoData(afterLoad, 0, 0);
    data.info.id = "ABC123";
    data.bot = "1234";
    // "E11234" was left as "E1E234": the second 1 repeats the first and becomes E.
    data.eot = "E1E234";
    for (int r = 1; r <= 100; ++r) {
        FiveToneGridRow& row = data.grid[static_cast<std::size_t>(r - 1)];
        row.encodeId = std::to_string(r % 10) + "0";
        row.standard = "CCITT";
        row.toneLength = "100";
        row.name = r % 2 ? "N" + std::to_string(r) : "";
    }
    SaveData(want, data, 0);
    EXPECT_EQ(image(), want);
    // Nothing outside the five-tone regions, and no reserved byte of them, moved.
    for (std::size_t i = 0; i < image().size(); ++i) {
        const bool decode = i >= 0x320 && i < 0x340;
        const bool ptt = i >= 0x360 && i < 0x380;
        const bool map = i >= 0x390 && i < 0x39D;
        const bool groups = i >= 0x500 && i < 0x600;
        // The code table runs for 100 entries of 32 bytes: 0xD00 + 0xC80 = 0x1980.
        const bool table = i >= 0xD00 && i < 0x1980;
        if (!(decode || ptt || map || groups || table)) {
            ASSERT_EQ(image()[i], opened[i]) << i;
        }
    }
    for (const std::size_t reserved : {0x320, 0x323, 0x32A, 0x331, 0x335, 0x33F, 0x360, 0x370}) {
        EXPECT_EQ(image()[reserved], opened[reserved]) << reserved;
    }
    for (std::size_t k = 0; k < 100; ++k) {
        // The first and last byte of every 32-byte entry lie outside its fields and must keep
        // their pattern.
        EXPECT_EQ(image()[0xD00 + 32 * k], opened[0xD00 + 32 * k]);
        EXPECT_EQ(image()[0xD00 + 32 * k + 31], opened[0xD00 + 32 * k + 31]);
    }
    // The free map's 13 bytes hold 104 bits, of which 100 are entries. Only the low nibble of
    // 0x39C (entries 96 to 99) may change.
    EXPECT_EQ(image()[0x39C] & 0xF0, opened[0x39C] & 0xF0);
}

TEST_F(FiveToneTest, OkWithoutAnEditChangesNoByteAndSelectsItem1) {
    const Image before = image();
    frm5Tone& d = Open();
    d.CmdOK_Click();
    EXPECT_EQ(image(), before);
    // Closing with OK asks the host, once, to select the first tree item.
    EXPECT_EQ(host_.Count("SelectTreeItem1"), 1);
}

TEST_F(FiveToneTest, CancelAndTheCloseBoxPutBackTheImageAsOpened) {
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        Load(49, 0);
        // The snapshot is older than the image: another dialog stored since, and byte 0x17
        // holds 0 in the snapshot only.
        ui::Shared().savedImage[0x17] = 0;
        // Byte 0x510 is group 0's first name byte. It and a flipped code-table byte make the
        // opened image differ from both the default and the snapshot.
        image()[0x500 + 16] = 'Q';
        image()[0x1000] ^= 0xFF;
        const Image opened = image();
        const Image snapshot = ui::Shared().savedImage;
        host_.ClearCalls();

        frm5Tone& d = Open();
        d.Combo1(11)->setCurrentIndex(4);
        emit d.Combo1(11)->activated(4);
        TypeInto(d.Text3(), "XY");
        Leave();
        d.CodeGrid().setCellText(5, 2, "777");
        ASSERT_NE(image(), opened);
        if (closeBox) {
            d.close();
        } else {
            QTest::mouseClick(d.CmdCannel(), Qt::LeftButton);
        }
        // The dialog is deleted later, so posted deletes are run before checking that the pointer
        // is null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialog_.isNull());
        // The image goes back to what it held at opening, not to the older snapshot, which itself
        // stays untouched.
        EXPECT_EQ(image(), opened);
        EXPECT_EQ(ui::Shared().savedImage, snapshot);
        EXPECT_EQ(host_.Count("SelectTreeItem1"), 1);
    }
}

TEST_F(FiveToneTest, CancelAfterAShortOwnIdRaisesNoMessage) {
    frm5Tone& d = Open();
    const Image before = image();
    TypeInto(d.TxtID(), "123");
    QTest::mouseClick(d.CmdCannel(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Focus leaves a three-digit ID box by Cancel, yet no length message is shown.
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_TRUE(dialog_.isNull());
    EXPECT_EQ(image(), before);
}

TEST_F(FiveToneTest, TheOpenerShowsTheDialogModally) {
    bool seen = false;
    // modals_ takes the modal run of the named dialog class and hands it to this callback, which
    // checks it and then closes it with OK.
    modals_.expect("torvane::signalling::frm5Tone", [&seen](QDialog& shown) {
        auto& d = static_cast<frm5Tone&>(shown);
        // The default image's self ID is 12345.
        seen = d.isModal() && d.TxtID()->text() == "12345";
        d.CmdOK_Click();
    });
    OpenFiveTone(host_);
    EXPECT_TRUE(seen);
    EXPECT_EQ(host_.Count("SelectTreeItem1"), 1);
}

TEST_F(FiveToneTest, ChineseFaceAndToneTable) {
    Load(49, 1);
    frm5Tone& d = Open();
    // With language 1 the labels come from the string table's Chinese column.
    EXPECT_EQ(d.Label1(0)->text(), Str(std::string(Text(1587, 1))));
    EXPECT_EQ(d.Text7()->toPlainText(), Panel(0, 1));
    EXPECT_EQ(QFontInfo(d.Text7()->font()).family(), QStringLiteral("AR PL UMing CN"));
    d.Combo1(0)->setCurrentIndex(6);
    emit d.Combo1(0)->activated(6);
    // Choosing a standard updates the dialog's tone standard and rebuilds the panel in the current
    // language.
    EXPECT_EQ(d.ToneStandard(), 6);
    EXPECT_EQ(d.Text7()->toPlainText(), Panel(6, 1));
}

}  // namespace
}  // namespace torvane::signalling
