// The channel editor's layout, captions and fixed lists, its load from the grid row and the
// record, and its opening from the grid's column 10.
#include "channels/frmEdit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <functional>
#include <span>

#include "EditFixture.h"
#include "core/Regions.h"
#include "platform/Twips.h"

namespace torvane::channels {
namespace {

// ---------------------------------------------------------------------------------------
// Layout, captions and lists

TEST_F(EditTest, LayoutCaptionsAndButtonsInBothLanguages) {
    for (const std::uint8_t language : {0, 1}) {
        // Model 3 is loaded under each language code in turn, and language 1 is the Chinese one;
        // each pass opens a fresh dialog on the empty slot 100.
        Load(3, language);
        frmEdit& e = Open(100);
        const bool zh = language == 1;
        EXPECT_EQ(e.windowTitle(), zh ? Q("信道编辑") : Q("Channel Edit"));
        const char* english[] = {"RX Frequency",     "TX Frequency",
                                 "CH.Name",          "Step",
                                 "CH.Interval",      "TX Power",
                                 "QT/DQT Deconde",   "QT/DQT Encode",
                                 "Opt.Signal",       "Squelch Mode",
                                 "DTMF PTT ID",      "5Tone PTT ID",
                                 "Scrambler Switch", "Busy Channel Lock-out"};
        const char* chinese[] = {"接收频率", "发射频率", "信道名称",    "步进",
                                 "信道间隔", "发射功率", "QT/DQT解码",  "QT/DQT编码",
                                 "可选信令", "静噪模式", "DTMF PTT ID", "5Tone PTT ID",
                                 "扰频开关", "遇忙锁定"};
        // Each label must sit right-aligned and end left of twips 2520, where the receive box
        // starts, so no caption runs under a box in either language.
        for (int i = 0; i < frmEdit::kLabelCount; ++i) {
            EXPECT_EQ(e.Label1(i)->text(), Q(zh ? chinese[i] : english[i])) << i;
            EXPECT_TRUE(e.Label1(i)->alignment() & Qt::AlignRight) << i;
            EXPECT_LT(e.Label1(i)->geometry().right(), platform::TwipsToPixels(2520, &e)) << i;
        }
        // The check-box captions are compared exactly, so the trailing space in "Reverse " belongs
        // to the expected text.
        const char* checksEn[] = {"TX Off", "Compander", "Scan Skip", "Reverse ", "Talk Around"};
        const char* checksZh[] = {"发射禁止", "压扩器", "扫描跳过", "倒频", "脱网"};
        for (int i = 0; i < frmEdit::kCheckCount; ++i) {
            EXPECT_EQ(e.Check1(i)->text(), Q(zh ? checksZh[i] : checksEn[i])) << i;
        }
        EXPECT_EQ(e.CmdOK()->text(), zh ? Q("确定") : Q("OK"));
        EXPECT_EQ(e.CmdCannel()->text(), zh ? Q("取消") : Q("Cancel"));
        // The editor is closed before the next language loads; otherwise the next Open would not
        // build a dialog with the new captions.
        CloseEditor();
    }

    frmEdit& e = Open(100);
    const auto tw = [&e](int twips) { return platform::TwipsToPixels(twips, &e); };
    // Each tw(x) passes a twips value through TwipsToPixels for this dialog, so the expected sizes
    // follow the screen's scale; these checks run on the Chinese dialog, the last language the
    // loop loaded.
    EXPECT_EQ(e.size(), QSize(tw(8160), tw(6930)));
    EXPECT_EQ(e.txtRXFreq()->x(), tw(2520));
    EXPECT_EQ(e.txtRXFreq()->width(), tw(1335));
    EXPECT_EQ(e.Combo1(kSquelch)->width(), tw(2775));
    EXPECT_EQ(e.Combo1(kCode)->geometry().left(), tw(3840));
    // The talk-around check box's parent is the group that holds the check boxes; its whole
    // rectangle is checked at once.
    EXPECT_EQ(e.Check1(kTalkAround)->parentWidget()->geometry(),
              QRect(tw(4320), tw(1920), tw(3135), tw(1335)));
    // A box keeps its place and width; it grows about its middle where the style needs it.
    EXPECT_EQ(e.CmdOK()->x(), tw(4560));
    EXPECT_EQ(e.CmdOK()->width(), tw(1335));
    // The centre is compared, not the top: a control whose style makes it taller than its nominal
    // 375 twips must grow about its middle. The one-pixel slack covers rounding of the halved
    // height.
    EXPECT_NEAR(e.CmdOK()->geometry().center().y(), tw(6240) + tw(375) / 2, 1);
    EXPECT_NEAR(e.Combo1(kStep)->geometry().center().y(), tw(1585) + tw(300) / 2, 1);
    // Neither button is default or auto-default, so Enter in a field never presses OK by itself; a
    // button is pressed by Enter only while it has the focus.
    for (QPushButton* button : {e.CmdOK(), e.CmdCannel()}) {
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
        EXPECT_DOUBLE_EQ(button->font().pointSizeF(), 10.5);
    }
    EXPECT_TRUE(e.Combo1(kDecode)->isEditable());
    EXPECT_TRUE(e.Combo1(kEncode)->isEditable());
    EXPECT_FALSE(e.Combo1(kStep)->isEditable());
    EXPECT_TRUE(e.isModal());
}

TEST_F(EditTest, FixedListsByModelCodeAndLanguage) {
    // Ten steps for model 3; model 49 takes mid(1), the same list without "2.5K", so nine entries.
    const QStringList steps10 =
        L({"2.5K", "5K", "6.25K", "8.33K", "10K", "12.5K", "20K", "25K", "30K", "50K"});
    const struct {
        std::uint8_t model;
        std::uint8_t language;
        QStringList steps;
        QStringList power;
        QStringList signalling;
        QStringList ptt;
        QStringList scrambler;
        QStringList busy;
    } cases[] = {
        {3, 0, steps10, L({"High", "Mid", "Low"}), L({"Off", "DTMF", "2Tone", "5Tone"}),
         L({"Off", "Begin", "End", "Begin/End"}), L({"Off", "On"}), L({"Off", "Repeater", "Busy"})},
        {49, 1, steps10.mid(1), L({"高", "中", "低"}), L({"无", "DTMF", "2Tone", "5Tone"}),
         L({"关", "开始", "结束", "开始/结束"}), L({"关", "开"}), L({"关", "Repeater", "Busy"})},
    };
    // The bandwidth list is the same for both models and languages; the power, signalling and
    // Off/On texts follow the language, and "Repeater" and "Busy" stay English in Chinese.
    for (const auto& c : cases) {
        Load(c.model, c.language);
        frmEdit& e = Open(100);
        EXPECT_EQ(Items(e.Combo1(kStep)), c.steps);
        EXPECT_EQ(Items(e.Combo1(kBandwidth)), L({"25K", "20K", "12.5K"}));
        EXPECT_EQ(Items(e.Combo1(kPower)), c.power);
        EXPECT_EQ(Items(e.Combo1(kSignalling)), c.signalling);
        EXPECT_EQ(Items(e.Combo1(kDtmfPtt)), c.ptt);
        EXPECT_EQ(Items(e.Combo1(kFiveTonePtt)), c.ptt);
        EXPECT_EQ(Items(e.Combo1(kScrambler)), c.scrambler);
        EXPECT_EQ(Items(e.Combo1(kBusy)), c.busy);
        for (const int i : {kDecode, kEncode}) {
            // Both tone boxes hold 1076 entries: index 0 is the language's "None", index 2 is
            // "67.0" and the last, index 1075, is "D777I".
            ASSERT_EQ(e.Combo1(i)->count(), 1076);
            EXPECT_EQ(e.Combo1(i)->itemText(0), c.language == 1 ? Q("无") : Q("None"));
            EXPECT_EQ(e.Combo1(i)->itemText(2), "67.0");
            EXPECT_EQ(e.Combo1(i)->itemText(1075), "D777I");
        }
        CloseEditor();
    }
}

// ---------------------------------------------------------------------------------------
// Load

TEST_F(EditTest, EmptySlotShowsEmptyEnabledFields) {
    // Slot 100 is opened with nothing put into it, so every control shows the empty record.
    frmEdit& e = Open(100);
    EXPECT_EQ(e.txtRXFreq()->text(), "");
    EXPECT_EQ(e.txtTxFreq()->text(), "");
    EXPECT_EQ(e.txtAlias()->text(), "");
    for (const int i : {kStep, kBandwidth, kPower}) {
        // Index -1 means no entry is selected, which leaves the text empty rather than showing the
        // list's first item.
        EXPECT_EQ(e.Combo1(i)->currentIndex(), -1) << i;
        EXPECT_EQ(e.Combo1(i)->currentText(), "") << i;
    }
    EXPECT_EQ(e.Combo1(kDecode)->currentText(), "");
    EXPECT_EQ(e.Combo1(kEncode)->currentText(), "");
    EXPECT_EQ(e.Combo1(kSignalling)->currentText(), "Off");
    // The code box stays hidden while the signalling shows "Off".
    EXPECT_TRUE(e.Combo1(kCode)->isHidden());
    EXPECT_EQ(Items(e.Combo1(kSquelch)), L({"Carrier", "CTCSS/DCS"}));
    EXPECT_EQ(e.Combo1(kSquelch)->currentText(), "Carrier");
    for (const int i : {kDtmfPtt, kFiveTonePtt, kScrambler, kBusy}) {
        EXPECT_EQ(e.Combo1(i)->currentText(), "Off") << i;
    }
    EXPECT_TRUE(e.Check1(kScanSkip)->isChecked());  // the default image skips every slot
    // Unlike a channel emptied through its receive box, an empty slot opens with every child
    // widget enabled.
    for (QWidget* w : e.findChildren<QWidget*>()) {
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    }
}

// The load examples: record bytes in, what the controls show.
TEST_F(EditTest, LoadShowsTheRecordThroughEachList) {
    struct Case {
        const char* what;
        ChannelSlot slot;
        std::function<void(std::span<std::uint8_t, 32>)> setup;
        std::function<void(frmEdit&)> check;
    };
    // Several cases store bytes beyond their list, such as signalling 7, squelch 9, scrambler 2
    // and lock-out 3; each falls back to the list's first entry, "Off" or "Carrier".
    const Case cases[] = {
        {"signalling byte 7", 10, [](auto r) { r[rec::OptSignal] = 7; },
         [](frmEdit& e) {
             EXPECT_EQ(e.Combo1(kSignalling)->currentText(), "Off");
             EXPECT_TRUE(e.Combo1(kCode)->isHidden());
         }},
        {"no decode tone, DTMF, squelch 1", 11,
         [](auto r) {
             r[rec::OptSignal] = 1;
             r[rec::SquelchMode] = 1;
         },
         [](frmEdit& e) {
             // Without a decode tone but with DTMF signalling the squelch list has only two
             // entries, and squelch byte 1 still shows "Carrier".
             EXPECT_EQ(Items(e.Combo1(kSquelch)), L({"Carrier", "Opt.Signal"}));
             EXPECT_EQ(e.Combo1(kSquelch)->currentText(), "Carrier");
             EXPECT_FALSE(e.Combo1(kCode)->isHidden());
         }},
        {"squelch 9", 12, [](auto r) { r[rec::SquelchMode] = 9; },
         [](frmEdit& e) { EXPECT_EQ(e.Combo1(kSquelch)->currentText(), "Carrier"); }},
        {"tone, 2Tone, squelch OR", 13,
         [](auto r) {
             r[rec::ToneTypes] = 0x04;  // decode QT number 0: 62.5
             r[rec::OptSignal] = 2;
             r[rec::SquelchMode] = 4;
         },
         [](frmEdit& e) {
             EXPECT_EQ(e.Combo1(kDecode)->currentText(), "62.5");
             // With a decode tone and 2Tone signalling all five squelch entries appear, and byte 4
             // picks the fifth, whose English text is joined without spaces.
             EXPECT_EQ(Items(e.Combo1(kSquelch)).size(), 5);
             EXPECT_EQ(e.Combo1(kSquelch)->currentText(), "CTCSS/DCSOROpt.Signal");
         }},
        {"PTT IDs 0x23", 14, [](auto r) { r[rec::PttId] = 0x23; },
         [](frmEdit& e) {
             // These PTT ID cases fix what each byte value shows: 0x23 gives DTMF "Off" and 5Tone
             // "End", 0x04 gives "Off" in both, 0x03 gives DTMF "Begin/End".
             EXPECT_EQ(e.Combo1(kDtmfPtt)->currentText(), "Off");
             EXPECT_EQ(e.Combo1(kFiveTonePtt)->currentText(), "End");
         }},
        {"PTT IDs 0x04", 15, [](auto r) { r[rec::PttId] = 0x04; },
         [](frmEdit& e) {
             EXPECT_EQ(e.Combo1(kDtmfPtt)->currentText(), "Off");
             EXPECT_EQ(e.Combo1(kFiveTonePtt)->currentText(), "Off");
         }},
        {"PTT ID DTMF only", 16, [](auto r) { r[rec::PttId] = 0x03; },
         [](frmEdit& e) { EXPECT_EQ(e.Combo1(kDtmfPtt)->currentText(), "Begin/End"); }},
        {"scrambler and lock-out", 17,
         [](auto r) {
             r[rec::Scrambler] = 1;
             r[rec::BusyLockout] = 1;
         },
         [](frmEdit& e) {
             // Byte 1 shows "On" and "Repeater", the second entry of each list.
             EXPECT_EQ(e.Combo1(kScrambler)->currentText(), "On");
             EXPECT_EQ(e.Combo1(kBusy)->currentText(), "Repeater");
         }},
        {"scrambler 2 and lock-out 3", 18,
         [](auto r) {
             r[rec::Scrambler] = 2;
             r[rec::BusyLockout] = 3;
         },
         [](frmEdit& e) {
             EXPECT_EQ(e.Combo1(kScrambler)->currentText(), "Off");
             EXPECT_EQ(e.Combo1(kBusy)->currentText(), "Off");
         }},
        {"reverse and talk around both set", 19,
         [](auto r) {
             r[rec::Flags09] |= 0x03;
             r[rec::Flags0A] |= 0xC0;
         },
         [](frmEdit& e) {
             // With both the reverse and the talk-around bits set, only talk around shows checked;
             // the other set bits check TX Off and Compander.
             EXPECT_TRUE(e.Check1(kTxOff)->isChecked());
             EXPECT_TRUE(e.Check1(kCompander)->isChecked());
             EXPECT_TRUE(e.Check1(kTalkAround)->isChecked());
             EXPECT_FALSE(e.Check1(kReverse)->isChecked());
         }},
        {"VFO has no scan-skip bit", kSlotVFO, [](auto) {},
         [](frmEdit& e) { EXPECT_FALSE(e.Check1(kScanSkip)->isChecked()); }},
    };
    // Every scan-skip bit is set first, so an unchecked box can only come from a slot that has no
    // such bit, as in the VFO case.
    std::ranges::fill(Bytes(image(), region::ScanSkipBits), 0xFF);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutChannel(c.slot, "150.00000");
        c.setup(Rec(c.slot));
        c.check(Open(c.slot));
        CloseEditor();
    }

    // "PA" and "PB" read bits 0 and 1 of byte 0x139.
    PutChannel(kSlotPA, "150.00000");
    PutChannel(kSlotPB, "150.00000");
    // 0x02 sets bit 1 only, so PA, on bit 0, shows unchecked and PB, on bit 1, shows checked.
    image()[0x139] = 0x02;
    EXPECT_FALSE(Open(kSlotPA).Check1(kScanSkip)->isChecked());
    CloseEditor();
    EXPECT_TRUE(Open(kSlotPB).Check1(kScanSkip)->isChecked());
}

TEST_F(EditTest, LoadTakesTheGridCellsOfTheRow) {
    PutChannel(20, "150.00000", "155.00000");
    frmChannel& g = Grid();
    // The cells are rewritten after the refresh, so the dialog can only show "ROW20", "12.5K" and
    // the rest if it reads the row and not the record.
    g.RefreshChannel();
    g.setCellText(20, kColName, "ROW20");
    g.setCellText(20, kColStep, "12.5K");
    g.setCellText(20, kColBandwidth, "20K");
    g.setCellText(20, kColPower, "Low");
    g.setCellText(20, kColDecode, "D023N");
    g.setCellText(20, kColEncode, "88.5");
    g.setCellText(20, kColSignalling, "5Tone");
    frmEdit& e = Open(20, false, false);
    EXPECT_EQ(e.txtRXFreq()->text(), "150.00000");
    EXPECT_EQ(e.txtTxFreq()->text(), "155.00000");
    EXPECT_EQ(e.txtAlias()->text(), "ROW20");
    EXPECT_EQ(e.Combo1(kStep)->currentText(), "12.5K");
    EXPECT_EQ(e.Combo1(kBandwidth)->currentText(), "20K");
    EXPECT_EQ(e.Combo1(kPower)->currentText(), "Low");
    EXPECT_EQ(e.Combo1(kDecode)->currentText(), "D023N");
    EXPECT_EQ(e.Combo1(kEncode)->currentText(), "88.5");
    EXPECT_EQ(e.Combo1(kSignalling)->currentText(), "5Tone");
    EXPECT_EQ(e.Combo1(kSquelch)->currentText(), "Carrier");  // +1D 0 is in every list
    EXPECT_EQ(Items(e.Combo1(kCode)), L({"0"}));              // the default: entry 0 defined
}

TEST_F(EditTest, ChineseSquelchTextsJoinWithoutSeparators) {
    Load(3, 1);
    PutChannel(21, "150.00000");
    // A decode tone together with DTMF signalling gives the full five-entry squelch list, and byte
    // 3 selects the fourth entry, the one joined with "与".
    Rec(21)[rec::ToneTypes] = 0x04;
    Rec(21)[rec::OptSignal] = 1;
    Rec(21)[rec::SquelchMode] = 3;
    frmEdit& e = Open(21);
    EXPECT_EQ(Items(e.Combo1(kSquelch)),
              L({"载波", "CTCSS/DCS", "可选信令", "CTCSS/DCS与可选信令", "CTCSS/DCS或可选信令"}));
    EXPECT_EQ(e.Combo1(kSquelch)->currentText(), Q("CTCSS/DCS与可选信令"));
    // Label 10 keeps its English caption "DTMF PTT ID" under Chinese too.
    EXPECT_EQ(e.Label1(10)->text(), "DTMF PTT ID");
}

// ---------------------------------------------------------------------------------------
// The modal dialog from the grid's column 10

TEST_F(EditTest, ColumnTenOpensTheDialogModallyForItsRow) {
    PutChannel(60, "150.00000");
    frmChannel& g = Grid();
    g.RefreshChannel();
    g.setCellText(60, kColName, "STORED");
    // With the current cell in the more column, the key press on the table below opens the dialog
    // for row 60.
    g.setCurrentCell(60, kColMore);
    bool modal = false;
    QTableWidget* table = g.ChannelGrid();
    // The handler runs while the modal dialog is open, so every check on the dialog happens inside
    // it, before the key press returns.
    modals_.expect(QStringLiteral("torvane::channels::frmEdit"), [&](QDialog& d) {
        auto* e = static_cast<frmEdit*>(&d);
        modal = e->isVisible() && e->isModal() && ui::Shared().curChannel == 60;
        // The grid was stored before the dialog opened.
        EXPECT_EQ(GetChannelName(image(), 60), "STORED ");
        EXPECT_EQ(e->txtAlias()->text(), "STORED");
        e->txtAlias()->setText("MODAL");
        Pick(e->Combo1(kScrambler), "On");
        // The OK click ends the modal dialog; sending the deferred deletes afterwards destroys it,
        // so IsLoaded then turns false.
        QTest::mouseClick(e->CmdOK(), Qt::LeftButton);
    });
    QTest::keyClick(table, Qt::Key_Q);
    EXPECT_TRUE(modal);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(EditForm::IsLoaded());
    EXPECT_EQ(g.cellText(60, kColName), "MODAL");
    EXPECT_EQ(GetChannelName(image(), 60), "MODAL  ");
    // Scrambler "On" is stored as byte 1, the same value the load case reads back as "On".
    EXPECT_EQ(Rec(60)[rec::Scrambler], 1);
}

}  // namespace
}  // namespace torvane::channels
