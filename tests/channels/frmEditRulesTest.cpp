// The channel editor's rules while the user edits: the lists that follow each other, the leave
// rules of the frequency and tone boxes, and the key filters.
#include "channels/frmEdit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <string>

#include "EditFixture.h"
#include "ReentrantMessages.h"
#include "core/Regions.h"
#include "platform/MessageBox.h"

namespace torvane::channels {
namespace {

using test::ReentrantMessages;

// ---------------------------------------------------------------------------------------
// Lists and their rules

TEST_F(EditTest, SquelchListRebuildsWithItsDefaultWhenDecodeOrSignallingChanges) {
    PutChannel(22, "150.00000");
    frmEdit& e = Open(22);
    QComboBox* squelch = e.Combo1(kSquelch);
    ASSERT_EQ(Items(squelch), L({"Carrier"}));

    Pick(e.Combo1(kSignalling), "DTMF");
    EXPECT_EQ(Items(squelch), L({"Carrier", "Opt.Signal"}));
    EXPECT_EQ(squelch->currentText(), "Opt.Signal");
    EXPECT_FALSE(e.Combo1(kCode)->isHidden());

    // Typing a tone changes nothing; picking it from the list rebuilds with the AND text.
    e.Combo1(kDecode)->setEditText("67.0");
    EXPECT_EQ(Items(squelch).size(), 2);
    Pick(e.Combo1(kDecode), "67.0");
    EXPECT_EQ(Items(squelch).size(), 5);
    EXPECT_EQ(squelch->currentText(), "CTCSS/DCSANDOpt.Signal");

    // Choosing the entry already chosen runs the rule too: the mode chosen since is lost.
    Pick(squelch, "CTCSS/DCSOROpt.Signal");
    Pick(e.Combo1(kSignalling), "DTMF");
    EXPECT_EQ(squelch->currentText(), "CTCSS/DCSANDOpt.Signal");

    Pick(e.Combo1(kSignalling), "Off");
    EXPECT_EQ(Items(squelch), L({"Carrier", "CTCSS/DCS"}));
    EXPECT_EQ(squelch->currentText(), "CTCSS/DCS");
    EXPECT_TRUE(e.Combo1(kCode)->isHidden());

    Pick(e.Combo1(kDecode), 0);  // "None"
    EXPECT_EQ(Items(squelch), L({"Carrier"}));
    EXPECT_EQ(squelch->currentText(), "Carrier");
}

// A decode tone typed in the box that comes or goes rebuilds the squelch list with its default
// when the box is left, as a pick from the list does; a tone typed over a tone keeps the mode.
TEST_F(EditTest, ATypedDecodeToneThatComesOrGoesRebuildsTheSquelchList) {
    const struct {
        const char* decode;  // the record's decode tone
        std::uint8_t signalling;
        std::uint8_t squelch;  // +1D
        const char* typed;
        int entries;  // of the squelch list after the leave
        const char* shown;
        std::uint8_t stored;  // +1D after OK
    } cases[] = {
        {"None", 0, 0, "100", 2, "CTCSS/DCS", 1},
        {"None", 1, 2, "67", 5, "CTCSS/DCSANDOpt.Signal", 3},
        {"None", 0, 0, "D23", 2, "CTCSS/DCS", 1},
        {"67.0", 0, 0, "100", 2, "Carrier", 0},
        {"67.0", 1, 4, "D023N", 5, "CTCSS/DCSOROpt.Signal", 4},
        {"67.0", 0, 1, "", 1, "Carrier", 0},
        {"67.0", 1, 3, "", 2, "Opt.Signal", 2},
        {"None", 0, 0, "", 1, "Carrier", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.decode) + " " + c.typed);
        PutChannel(54, "150.00000");
        SetChannelTone(ui::Shared(), FreqKind::Rx, 54, c.decode);
        Rec(54)[rec::OptSignal] = c.signalling;
        Rec(54)[rec::SquelchMode] = c.squelch;
        frmEdit& e = Open(54, true);
        QComboBox* decode = e.Combo1(kDecode);
        Focus(decode);
        decode->lineEdit()->setText(Q(c.typed));
        Focus(e.txtAlias());
        EXPECT_EQ(Items(e.Combo1(kSquelch)).size(), c.entries);
        EXPECT_EQ(e.Combo1(kSquelch)->currentText(), Q(c.shown));
        e.CmdOK_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Rec(54)[rec::SquelchMode], c.stored);
    }
}

TEST_F(EditTest, CodeListOffersTheDefinedCodesAndShowsTheStoredOneOfEachType) {
    PutChannel(23, "150.00000");
    auto r = Rec(23);
    r[rec::ToneTypes] = 0x30;  // DTMF memory 3: "M4"
    r[rec::TwoToneCode] = 1;
    r[rec::FiveToneCode] = 2;
    r[rec::OptSignal] = 2;
    std::ranges::fill(Bytes(image(), region::TwoToneFreeMap), 0xFF);
    std::ranges::fill(Bytes(image(), region::CodeTableFreeMap), 0xFF);
    SetMapBit(Bytes(image(), region::TwoToneFreeMap), 3, false);
    SetMapBit(Bytes(image(), region::TwoToneFreeMap), 7, false);
    for (const std::size_t k : {0, 5, 99}) {
        SetMapBit(Bytes(image(), region::CodeTableFreeMap), k, false);
    }
    frmEdit& e = Open(23);
    QComboBox* code = e.Combo1(kCode);
    EXPECT_EQ(Items(code), L({"3", "7"}));
    EXPECT_EQ(code->currentText(), "7");

    Pick(code, "3");
    Pick(e.Combo1(kSignalling), "5Tone");
    EXPECT_EQ(Items(code), L({"0", "5", "99"}));
    EXPECT_EQ(code->currentText(), "99");
    Pick(e.Combo1(kSignalling), "DTMF");
    EXPECT_EQ(code->count(), 16);
    EXPECT_EQ(code->itemText(15), "M16");
    EXPECT_EQ(code->currentText(), "M4");
    // Back to two-tone: the stored code again, not the one chosen earlier.
    Pick(e.Combo1(kSignalling), "2Tone");
    EXPECT_EQ(code->currentText(), "7");
    CloseEditor();

    // None defined: the single entry "0", selected.
    std::ranges::fill(Bytes(image(), region::TwoToneFreeMap), 0xFF);
    EXPECT_EQ(Items(Open(23).Combo1(kCode)), L({"0"}));
    EXPECT_EQ(EditForm::Get(host_).Combo1(kCode)->currentIndex(), 0);
}

TEST_F(EditTest, PttIdsAndReverseWithTalkAroundExcludeEachOther) {
    PutChannel(24, "150.00000");
    Rec(24)[rec::PttId] = 0x20;  // 5Tone "End"
    frmEdit& e = Open(24);
    ASSERT_EQ(e.Combo1(kFiveTonePtt)->currentText(), "End");
    Pick(e.Combo1(kDtmfPtt), "Begin");
    EXPECT_EQ(e.Combo1(kFiveTonePtt)->currentText(), "Off");
    Pick(e.Combo1(kFiveTonePtt), "Begin/End");
    EXPECT_EQ(e.Combo1(kDtmfPtt)->currentText(), "Off");
    Pick(e.Combo1(kDtmfPtt), "Off");
    EXPECT_EQ(e.Combo1(kFiveTonePtt)->currentText(), "Begin/End");

    e.Check1(kReverse)->click();
    e.Check1(kTalkAround)->click();
    EXPECT_TRUE(e.Check1(kTalkAround)->isChecked());
    EXPECT_FALSE(e.Check1(kReverse)->isChecked());
    e.Check1(kReverse)->click();
    EXPECT_FALSE(e.Check1(kTalkAround)->isChecked());
}

// ---------------------------------------------------------------------------------------
// Field rules, with the focus moving as a user moves it

TEST_F(EditTest, ReceiveAndTransmitLeaveRules) {
    PutChannel(42, "150.00000", "155.00000");
    Rec(42)[rec::Scrambler] = 1;
    frmEdit& e = Open(42, true);

    // A channel in use keeps everything but its receive frequency.
    Retype(e.txtRXFreq(), "151.0074");
    Focus(e.txtAlias());
    EXPECT_EQ(e.txtRXFreq()->text(), "151.00625");
    EXPECT_EQ(e.txtTxFreq()->text(), "155.00000");
    EXPECT_EQ(e.Combo1(kScrambler)->currentText(), "On");

    // Emptying the transmit box empties the encode tone; a transmit frequency typed again
    // brings "None" back.
    Retype(e.txtTxFreq(), "");
    Key(e.txtTxFreq(), Qt::Key_Backspace);
    Focus(e.txtAlias());
    EXPECT_EQ(e.txtTxFreq()->text(), "");
    EXPECT_EQ(e.Combo1(kEncode)->currentText(), "");
    Retype(e.txtTxFreq(), "140");
    Focus(e.txtAlias());
    EXPECT_EQ(e.txtTxFreq()->text(), "140.00000");
    EXPECT_EQ(e.Combo1(kEncode)->currentText(), "None");

    // Above the maximum: the maximum and one message.
    Retype(e.txtTxFreq(), "180");
    Focus(e.txtAlias());
    EXPECT_EQ(e.txtTxFreq()->text(), "173.99750");
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, "Frequency is out of range");
    EXPECT_EQ(boxes_.shown()[0].title, "Caution");
    EXPECT_EQ(boxes_.shown()[0].icon, platform::MsgIcon::Exclamation);

    // A box left as it was is not checked again (the maximum would snap down).
    boxes_.clear();
    Focus(e.txtTxFreq());
    Focus(e.txtAlias());
    EXPECT_EQ(e.txtTxFreq()->text(), "173.99750");
    Focus(e.txtRXFreq());
    Focus(e.txtAlias());
    EXPECT_EQ(e.txtRXFreq()->text(), "151.00625");
    EXPECT_TRUE(boxes_.shown().empty());
}

// A transmit frequency 100 MHz or more from the receive frequency cannot be stored: either
// entry is out of range, with one message at most, and the box keeps its previous text.
TEST_F(EditTest, FrequenciesTooFarApartAreOutOfRange) {
    Load(52, 0);  // receive 350 to 511.995, transmit 400 to 489.995
    PutChannel(43, "450.00000", "450.00000");
    frmEdit& e = Open(43, true);
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* rxAfter;
        const char* txAfter;
        int messages;
    } cases[] = {
        {e.txtRXFreq(), "350", "450.00000", "450.00000", 1},  // 100 MHz below
        {e.txtRXFreq(), "355", "355.00000", "450.00000", 0},
        {e.txtTxFreq(), "455", "355.00000", "450.00000", 1},
        {e.txtTxFreq(), "600", "355.00000", "450.00000", 1},  // above the maximum too: one
        {e.txtTxFreq(), "454.995", "355.00000", "454.99500", 0},
        {e.txtRXFreq(), "600", "511.99500", "454.99500", 1},  // clamped, then near enough
        {e.txtTxFreq(), "400", "511.99500", "454.99500", 1},
        {e.txtTxFreq(), "412", "511.99500", "412.00000", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes_.clear();
        Retype(c.box, c.typed);
        Focus(e.txtAlias());
        EXPECT_EQ(e.txtRXFreq()->text(), Q(c.rxAfter));
        EXPECT_EQ(e.txtTxFreq()->text(), Q(c.txAfter));
        EXPECT_EQ(static_cast<int>(boxes_.shown().size()), c.messages);
    }
}

TEST_F(EditTest, ToneBoxesNormaliseWhenLeft) {
    PutChannel(44, "150.00000");
    frmEdit& e = Open(44, true);
    QComboBox* decode = e.Combo1(kDecode);
    const struct {
        const char* before;
        const char* typed;
        const char* after;
    } cases[] = {
        {"67.0", "D", "D000N"},     {"67.0", "D23", "D023N"},   {"67.0", "D078", "D077N"},
        {"67.0", "D999", "D777N"},  {"67.0", "D023I", "D023I"}, {"None", "67", "67.0"},
        {"D023N", "67.5", "D023N"}, {"71.9", "300", "71.9"},    {"67.0", "", "None"},
        {"67.0", "062.5", "62.5"},
    };
    for (const auto& c : cases) {
        decode->setEditText(Q(c.before));
        Focus(decode);
        decode->lineEdit()->setText(Q(c.typed));
        Focus(e.txtAlias());
        EXPECT_EQ(decode->currentText(), Q(c.after)) << c.typed;
    }
}

TEST_F(EditTest, KeyFiltersOfTheBoxes) {
    PutChannel(45, "150.00000");
    frmEdit& e = Open(45, true);

    // Frequency: no letters, nine characters unless a part is selected.
    Retype(e.txtRXFreq(), "1a5b0.0-0125");
    EXPECT_EQ(e.txtRXFreq()->text(), "150.00125");
    e.txtRXFreq()->setSelection(0, 3);
    Type(e.txtRXFreq(), "4");
    EXPECT_EQ(e.txtRXFreq()->text(), "4.00125");
    // Enter in an empty receive box does nothing; in the transmit box it moves on.
    e.txtRXFreq()->clear();
    Key(e.txtRXFreq(), Qt::Key_Return);
    EXPECT_TRUE(e.txtRXFreq()->hasFocus());
    e.txtRXFreq()->setText("150.00000");  // as it was: leaving changes nothing
    Focus(e.txtTxFreq());
    e.txtTxFreq()->clear();
    Key(e.txtTxFreq(), Qt::Key_Return);
    EXPECT_TRUE(e.txtAlias()->hasFocus());

    // Name: seven printable ASCII characters, Esc puts back the text it had.
    Type(e.txtAlias(), "ABCDEFGH");
    EXPECT_EQ(e.txtAlias()->text(), "ABCDEFG");
    e.txtAlias()->clear();
    TypeChar(e.txtAlias(), "中");
    TypeChar(e.txtAlias(), "é");
    Type(e.txtAlias(), "~ x");
    EXPECT_EQ(e.txtAlias()->text(), "~ x");
    Key(e.txtAlias(), Qt::Key_Escape);
    EXPECT_EQ(e.txtAlias()->text(), "");
    EXPECT_TRUE(e.isVisible());  // Esc does not close the dialog

    // Tone: d, 0, 2, 3, i gives "D023I"; after D12 the key N is rejected.
    QComboBox* tone = e.Combo1(kDecode);
    Focus(tone);
    tone->lineEdit()->selectAll();
    Type(tone, "d023i");
    EXPECT_EQ(tone->currentText(), "D023I");
    tone->hidePopup();
    tone->lineEdit()->selectAll();
    Type(tone, "D12N");
    EXPECT_EQ(tone->currentText(), "D12");
    tone->hidePopup();
    Key(tone, Qt::Key_Escape);
    EXPECT_EQ(tone->currentText(), "None");  // the text it had when it got the focus

    // A list box ignores typing; Enter moves on and never presses OK.
    Focus(e.Combo1(kStep));
    const int step = e.Combo1(kStep)->currentIndex();
    Type(e.Combo1(kStep), "1 5");
    EXPECT_EQ(e.Combo1(kStep)->currentIndex(), step);
    Key(e.Combo1(kStep), Qt::Key_Return);
    EXPECT_TRUE(e.Combo1(kBandwidth)->hasFocus());
    Focus(e.Check1(kTxOff));
    Key(e.Check1(kTxOff), Qt::Key_Return);
    EXPECT_TRUE(e.Check1(kCompander)->hasFocus());
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(e.result(), QDialog::Rejected);
    EXPECT_TRUE(EditForm::IsLoaded());
}

// A paste into a tone box is a whole entry or typed through its filter, then the box's leave
// rule runs on it.
TEST_F(EditTest, PasteIntoAToneBoxPassesItsFilter) {
    PutChannel(47, "150.00000");
    frmEdit& e = Open(47, true);
    const struct {
        int box;
        const char* before;
        bool selected;  // the whole text, else the caret at its end
        const char* pasted;
        const char* typed;  // what the box holds after the paste
        const char* left;   // and after its leave rule
    } cases[] = {
        {kDecode, "67.0", true, "D12", "D12", "D012N"},
        {kDecode, "None", true, "d 0-2-3 i", "D023I", "D023I"},
        {kEncode, "None", true, "71.9 Hz", "71.9", "71.9"},
        {kEncode, "D023N", true, "xyz", "D023N", "D023N"},
        {kEncode, "D02", false, "3N5", "D023N", "D023N"},
        // A whole entry is that entry, the no-tone text of either language included.
        {kDecode, "88.5", false, "None", "None", "None"},
        {kEncode, "88.5", false, "无", "None", "None"},
        {kEncode, "D02", false, "D023N", "D023N", "D023N"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        QComboBox* tone = e.Combo1(c.box);
        tone->setEditText(Q(c.before));
        Focus(tone);
        if (c.selected) {
            tone->lineEdit()->selectAll();
        } else {
            tone->lineEdit()->end(false);
        }
        QGuiApplication::clipboard()->setText(Q(c.pasted));
        QTest::keyClick(tone, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(tone->currentText(), Q(c.typed));
        Focus(e.txtAlias());
        EXPECT_EQ(tone->currentText(), Q(c.left));
    }
}

TEST_F(EditTest, OkRunsTheLeaveRuleOfTheFieldWithTheFocus) {
    frmEdit& e = Open(46, true);
    Type(e.txtRXFreq(), "145.5");
    e.CmdOK_Click();
    EXPECT_EQ(Grid().cellText(46, kColRx), "145.50000");
    EXPECT_EQ(Grid().cellText(46, kColTx), "145.50000");
    EXPECT_EQ(Grid().cellText(46, kColStep), "2.5K");
    EXPECT_EQ(GetChannelFreq(ui::Shared(), FreqKind::Rx, 46), "145.50000");

    PutChannel(47, "150.00000");
    frmEdit& again = Open(47, true);
    Focus(again.Combo1(kDecode));
    again.Combo1(kDecode)->lineEdit()->setText("67");
    again.CmdOK_Click();
    EXPECT_EQ(Grid().cellText(47, kColDecode), "67.0");
    EXPECT_EQ(GetChannelTone(ui::Shared(), FreqKind::Rx, 47), "67.0");
}

// One leave, one rule: the message box taking the focus, the focus leaving again while it is
// open, or OK pressed meanwhile, neither runs the rule again nor saves.
TEST_F(EditTest, EachLeaveRunsItsRuleOnce) {
    ReentrantMessages messages;
    platform::SetMessageBoxService(&messages);
    PutChannel(48, "150.00000");
    frmEdit& e = Open(48, true);
    messages.whileOpen = [&] {
        QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(e.txtRXFreq(), &out);
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(e.txtRXFreq(), &in);
        e.CmdOK_Click();
    };
    Retype(e.txtRXFreq(), "180");
    Focus(e.txtAlias());
    EXPECT_EQ(messages.shown, 1);
    EXPECT_EQ(e.txtRXFreq()->text(), "173.99750");
    EXPECT_TRUE(EditForm::IsLoaded());
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(GetChannelFreq(ui::Shared(), FreqKind::Rx, 48), "150.00000");

    messages.whileOpen = nullptr;
    e.CmdOK_Click();  // the name box has the focus; its rule runs, no message
    EXPECT_EQ(messages.shown, 1);
    EXPECT_EQ(Grid().cellText(48, kColRx), "173.99750");
    platform::SetMessageBoxService(&boxes_);
}

}  // namespace
}  // namespace torvane::channels
