#include "channels/frmEdit.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "ChannelFixture.h"
#include "ReentrantMessages.h"
#include "channels/frmChannel.h"
#include "core/ChannelFields.h"
#include "core/DefaultImage.h"
#include "core/ModelTable.h"
#include "core/Regions.h"
#include "core/ToneTable.h"
#include "platform/Form.h"
#include "platform/MessageBox.h"
#include "platform/Twips.h"
#include "support/PasteRoutesTesting.h"
#include "support/QtText.h"
#include "ui/AppState.h"

namespace torvane::channels {
namespace {

using EditForm = platform::Form<frmEdit>;
using GridForm = platform::Form<frmChannel>;
using test::Q;

// Combo1 and Check1 by role.
constexpr int kStep = 0, kBandwidth = 1, kPower = 2, kDecode = 3, kEncode = 4, kSignalling = 5,
              kSquelch = 6, kDtmfPtt = 7, kFiveTonePtt = 8, kScrambler = 9, kBusy = 10, kCode = 11;
constexpr int kTxOff = 0, kCompander = 1, kScanSkip = 2, kReverse = 3, kTalkAround = 4;

QStringList Items(const QComboBox* box) {
    QStringList list;
    for (int i = 0; i < box->count(); ++i) {
        list << box->itemText(i);
    }
    return list;
}

QStringList L(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* t : texts) {
        list << Q(t);
    }
    return list;
}

// A user's choice of a list entry.
void Pick(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
}

void Pick(QComboBox* box, const char* text) {
    const int index = box->findText(Q(text));
    ASSERT_GE(index, 0) << text;
    Pick(box, index);
}

using test::ChannelTest;
using test::kPoint;
using test::ReentrantMessages;

// The editor over the grid and the default image of a model code. The shared state is put
// back afterwards, and every window closed.
class EditTest : public ChannelTest {
protected:
    static std::size_t At(ChannelSlot slot, std::size_t field) {
        return ChannelRow(slot) * kImageCols + field;
    }

    frmChannel& Grid() { return GridForm::Get(host_); }

    // Opens the editor as column 10 does: the grid refreshed from the image and stored, then
    // CurChannel set. `shown`: on screen and active, so the focus moves as a user sees it.
    // `refresh`: the grid first reads what the test wrote into the image.
    frmEdit& Open(ChannelSlot slot, bool shown = false, bool refresh = true) {
        frmChannel& g = Grid();
        if (refresh) {
            g.RefreshChannel();
        }
        g.SaveData();
        ui::Shared().curChannel = slot;
        frmEdit& e = EditForm::Get(host_);
        if (shown) {
            e.show();
            e.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&e));
        }
        return e;
    }

    static void CloseEditor() {
        if (frmEdit* e = EditForm::IfLoaded()) {
            e->reject();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::array<QString, kGridColumns> Cells(ChannelSlot slot) {
        std::array<QString, kGridColumns> cells;
        for (int col = kColRx; col <= kColSignalling; ++col) {
            cells[col] = Grid().cellText(slot, col);
        }
        return cells;
    }

    // The focus moves to `w`, as a click there would move it.
    static void Focus(QWidget* w) { w->setFocus(Qt::MouseFocusReason); }
    static void Type(QWidget* w, const char* text) { QTest::keyClicks(w, Q(text)); }
    static void Key(QWidget* w, Qt::Key key) { QTest::keyClick(w, key); }
    // A character that no key of the test's keyboard types (a Chinese one, say).
    static void TypeChar(QWidget* w, const char* character) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, Q(character));
        QCoreApplication::sendEvent(w, &press);
    }
    // Enters a text box and types over its whole text.
    static void Retype(QLineEdit* box, const char* text) {
        Focus(box);
        box->selectAll();
        Type(box, text);
    }
};

// ---------------------------------------------------------------------------------------
// Layout, captions and lists

TEST_F(EditTest, LayoutCaptionsAndButtonsInBothLanguages) {
    for (const std::uint8_t language : {0, 1}) {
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
        for (int i = 0; i < frmEdit::kLabelCount; ++i) {
            EXPECT_EQ(e.Label1(i)->text(), Q(zh ? chinese[i] : english[i])) << i;
            EXPECT_TRUE(e.Label1(i)->alignment() & Qt::AlignRight) << i;
            EXPECT_LT(e.Label1(i)->geometry().right(), platform::TwipsToPixels(2520, &e)) << i;
        }
        const char* checksEn[] = {"TX Off", "Compander", "Scan Skip", "Reverse ", "Talk Around"};
        const char* checksZh[] = {"发射禁止", "压扩器", "扫描跳过", "倒频", "脱网"};
        for (int i = 0; i < frmEdit::kCheckCount; ++i) {
            EXPECT_EQ(e.Check1(i)->text(), Q(zh ? checksZh[i] : checksEn[i])) << i;
        }
        EXPECT_EQ(e.CmdOK()->text(), zh ? Q("确定") : Q("OK"));
        EXPECT_EQ(e.CmdCannel()->text(), zh ? Q("取消") : Q("Cancel"));
        CloseEditor();
    }

    frmEdit& e = Open(100);
    const auto tw = [&e](int twips) { return platform::TwipsToPixels(twips, &e); };
    EXPECT_EQ(e.size(), QSize(tw(8160), tw(6930)));
    EXPECT_EQ(e.txtRXFreq()->x(), tw(2520));
    EXPECT_EQ(e.txtRXFreq()->width(), tw(1335));
    EXPECT_EQ(e.Combo1(kSquelch)->width(), tw(2775));
    EXPECT_EQ(e.Combo1(kCode)->geometry().left(), tw(3840));
    EXPECT_EQ(e.Check1(kTalkAround)->parentWidget()->geometry(),
              QRect(tw(4320), tw(1920), tw(3135), tw(1335)));
    // A box keeps its place and width; it grows about its middle where the style needs it.
    EXPECT_EQ(e.CmdOK()->x(), tw(4560));
    EXPECT_EQ(e.CmdOK()->width(), tw(1335));
    EXPECT_NEAR(e.CmdOK()->geometry().center().y(), tw(6240) + tw(375) / 2, 1);
    EXPECT_NEAR(e.Combo1(kStep)->geometry().center().y(), tw(1585) + tw(300) / 2, 1);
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
    frmEdit& e = Open(100);
    EXPECT_EQ(e.txtRXFreq()->text(), "");
    EXPECT_EQ(e.txtTxFreq()->text(), "");
    EXPECT_EQ(e.txtAlias()->text(), "");
    for (const int i : {kStep, kBandwidth, kPower}) {
        EXPECT_EQ(e.Combo1(i)->currentIndex(), -1) << i;
        EXPECT_EQ(e.Combo1(i)->currentText(), "") << i;
    }
    EXPECT_EQ(e.Combo1(kDecode)->currentText(), "");
    EXPECT_EQ(e.Combo1(kEncode)->currentText(), "");
    EXPECT_EQ(e.Combo1(kSignalling)->currentText(), "Off");
    EXPECT_TRUE(e.Combo1(kCode)->isHidden());
    EXPECT_EQ(Items(e.Combo1(kSquelch)), L({"Carrier", "CTCSS/DCS"}));
    EXPECT_EQ(e.Combo1(kSquelch)->currentText(), "Carrier");
    for (const int i : {kDtmfPtt, kFiveTonePtt, kScrambler, kBusy}) {
        EXPECT_EQ(e.Combo1(i)->currentText(), "Off") << i;
    }
    EXPECT_TRUE(e.Check1(kScanSkip)->isChecked());  // the default image skips every slot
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
             EXPECT_EQ(Items(e.Combo1(kSquelch)).size(), 5);
             EXPECT_EQ(e.Combo1(kSquelch)->currentText(), "CTCSS/DCSOROpt.Signal");
         }},
        {"PTT IDs 0x23", 14, [](auto r) { r[rec::PttId] = 0x23; },
         [](frmEdit& e) {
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
             EXPECT_TRUE(e.Check1(kTxOff)->isChecked());
             EXPECT_TRUE(e.Check1(kCompander)->isChecked());
             EXPECT_TRUE(e.Check1(kTalkAround)->isChecked());
             EXPECT_FALSE(e.Check1(kReverse)->isChecked());
         }},
        {"VFO has no scan-skip bit", kSlotVFO, [](auto) {},
         [](frmEdit& e) { EXPECT_FALSE(e.Check1(kScanSkip)->isChecked()); }},
    };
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
    image()[0x139] = 0x02;
    EXPECT_FALSE(Open(kSlotPA).Check1(kScanSkip)->isChecked());
    CloseEditor();
    EXPECT_TRUE(Open(kSlotPB).Check1(kScanSkip)->isChecked());
}

TEST_F(EditTest, LoadTakesTheGridCellsOfTheRow) {
    PutChannel(20, "150.00000", "155.00000");
    frmChannel& g = Grid();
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
    Rec(21)[rec::ToneTypes] = 0x04;
    Rec(21)[rec::OptSignal] = 1;
    Rec(21)[rec::SquelchMode] = 3;
    frmEdit& e = Open(21);
    EXPECT_EQ(Items(e.Combo1(kSquelch)),
              L({"载波", "CTCSS/DCS", "可选信令", "CTCSS/DCS与可选信令", "CTCSS/DCS或可选信令"}));
    EXPECT_EQ(e.Combo1(kSquelch)->currentText(), Q("CTCSS/DCS与可选信令"));
    EXPECT_EQ(e.Label1(10)->text(), "DTMF PTT ID");
}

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
// OK

// The OK examples, byte for byte: every image byte that is not listed stays as it was.
TEST_F(EditTest, OkWritesTheRecordFieldsAndNothingElse) {
    struct Write {
        std::size_t field;  // offset in the record
        std::uint8_t value;
    };
    struct Case {
        const char* what;
        ChannelSlot slot;
        std::function<void(std::span<std::uint8_t, 32>)> setup;
        std::function<void(frmEdit&)> act;
        std::vector<Write> writes;
        std::vector<std::pair<std::size_t, std::uint8_t>> imageWrites = {};
    };
    const Case cases[] = {
        {"DTMF M2 over +0B 0x26",
         30,
         [](auto r) {
             r[rec::ToneTypes] = 0x26;
             r[rec::OptSignal] = 1;
         },
         [](frmEdit& e) { Pick(e.Combo1(kCode), "M2"); },
         {{rec::ToneTypes, 0x16}}},
        {"signalling off clears +11 only",
         31,
         [](auto r) {
             r[rec::ToneTypes] = 0x26;
             r[rec::TwoToneCode] = 5;
             r[rec::FiveToneCode] = 7;
             r[rec::OptSignal] = 2;
         },
         [](frmEdit& e) { Pick(e.Combo1(kSignalling), "Off"); },
         // The rebuild selects "CTCSS/DCS": the decode tone is 62.5.
         {{rec::TwoToneCode, 0}, {rec::OptSignal, 0}, {rec::SquelchMode, 1}}},
        {"DTMF PTT ID End, 5Tone Off",
         32,
         [](auto r) { r[rec::PttId] = 0x10; },
         [](frmEdit& e) { Pick(e.Combo1(kDtmfPtt), "End"); },
         {{rec::PttId, 0x02}}},
        {"squelch OR",
         33,
         [](auto r) {
             r[rec::ToneTypes] = 0x04;
             r[rec::OptSignal] = 3;
         },
         [](frmEdit& e) { Pick(e.Combo1(kSquelch), "CTCSS/DCSOROpt.Signal"); },
         {{rec::SquelchMode, 4}}},
        {"scrambler and lock-out",
         34,
         [](auto) {},
         [](frmEdit& e) {
             Pick(e.Combo1(kScrambler), "On");
             Pick(e.Combo1(kBusy), "Busy");
         },
         {{rec::Scrambler, 1}, {rec::BusyLockout, 2}}},
        {"three flags",
         35,
         [](auto r) { r[rec::Flags09] = 0x08; },
         [](frmEdit& e) {
             e.Check1(kTxOff)->click();
             e.Check1(kCompander)->click();
             e.Check1(kTalkAround)->click();
         },
         {{rec::Flags09, 0x09}, {rec::Flags0A, 0xC3}}},  // +0A bits 1-0: the plus offset
        {"name and step through the grid",
         36,
         [](auto) {},
         [](frmEdit& e) {
             e.txtAlias()->setText("AB");
             Pick(e.Combo1(kStep), "12.5K");
         },
         {{rec::Name, 'A'},
          {rec::Name + 1, 'B'},
          {rec::Name + 2, ' '},
          {rec::Name + 3, ' '},
          {rec::Name + 4, ' '},
          {rec::Name + 5, ' '},
          {rec::Name + 6, ' '},
          {rec::Step, 5}}},
        {"VFO writes no scan-skip bit",
         kSlotVFO,
         [](auto) {},
         [](frmEdit& e) { e.Check1(kScanSkip)->click(); },
         {}},
        {"PB scan skip",
         kSlotPB,
         [](auto) {},
         [](frmEdit& e) { e.Check1(kScanSkip)->click(); },
         {},
         {{0x139, 0x02}}},
    };
    std::ranges::fill(Bytes(image(), region::ScanSkipBits), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutChannel(c.slot, "150.00000", "155.00000");
        c.setup(Rec(c.slot));
        frmEdit& e = Open(c.slot);
        Image expected = image();
        for (const Write& w : c.writes) {
            expected[At(c.slot, w.field)] = w.value;
        }
        for (const auto& [offset, value] : c.imageWrites) {
            expected[offset] = value;
        }
        c.act(e);
        e.CmdOK_Click();
        EXPECT_EQ(image(), expected);
        for (std::size_t i = 0; i < kImageSize; ++i) {
            if (image()[i] != expected[i]) {
                ADD_FAILURE() << "byte 0x" << std::hex << i << " is " << int(image()[i]) << ", not "
                              << int(expected[i]);
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(EditForm::IsLoaded());
    }
}

TEST_F(EditTest, OkPutsTheFieldsIntoTheGridRow) {
    PutChannel(37, "150.00000");
    frmEdit& e = Open(37);
    e.txtAlias()->setText("GRID");
    Pick(e.Combo1(kPower), "Mid");
    Pick(e.Combo1(kSignalling), "2Tone");
    e.Combo1(kEncode)->setEditText("D023N");
    e.CmdOK_Click();
    const auto cells = Cells(37);
    EXPECT_EQ(cells[kColName], "GRID");
    EXPECT_EQ(cells[kColPower], "Mid");
    EXPECT_EQ(cells[kColEncode], "D023N");
    EXPECT_EQ(cells[kColSignalling], "2Tone");
    EXPECT_EQ(GetChannelTone(ui::Shared(), FreqKind::Tx, 37), "D023N");
    EXPECT_EQ(Rec(37)[rec::OptSignal], 2);
    EXPECT_EQ(Rec(37)[rec::SquelchMode], 2);  // "Opt.Signal", the rebuild's default
}

TEST_F(EditTest, EmptiedReceiveBoxEmptiesTheDialogAndOkZeroesTheRecord) {
    PutChannel(40, "150.00000", "155.00000");
    Rec(40)[rec::Scrambler] = 1;
    frmEdit& e = Open(40, true);
    const auto gridBefore = Cells(40);
    const Image before = image();

    Retype(e.txtRXFreq(), "");
    Key(e.txtRXFreq(), Qt::Key_Backspace);
    Focus(e.txtAlias());  // leaving the box runs InitNullChannel
    EXPECT_EQ(e.txtTxFreq()->text(), "");
    EXPECT_FALSE(e.txtTxFreq()->isEnabled());
    EXPECT_FALSE(e.txtAlias()->isEnabled());
    for (int i = 0; i < kCode; ++i) {
        EXPECT_FALSE(e.Combo1(i)->isEnabled()) << i;
        EXPECT_EQ(e.Combo1(i)->currentText(), "") << i;
    }
    for (int i = 0; i < frmEdit::kCheckCount; ++i) {
        EXPECT_FALSE(e.Check1(i)->isEnabled()) << i;
        EXPECT_FALSE(e.Check1(i)->isChecked()) << i;
    }
    EXPECT_TRUE(e.txtRXFreq()->isEnabled());
    EXPECT_TRUE(e.CmdOK()->isEnabled());
    for (int col = kColRx; col <= kColSignalling; ++col) {
        EXPECT_EQ(e.RowCells()[col], "") << col;
    }
    // The grid and the image hear of it only on OK.
    EXPECT_EQ(Cells(40), gridBefore);
    EXPECT_EQ(image(), before);

    e.CmdOK_Click();
    EXPECT_TRUE(std::ranges::all_of(Rec(40), [](std::uint8_t b) { return b == 0; }));
    for (int col = kColRx; col <= kColSignalling; ++col) {
        EXPECT_EQ(Grid().cellText(40, col), "") << col;
    }
    Image expected = before;
    std::ranges::fill(Record(expected, 40), 0);
    EXPECT_EQ(image(), expected);  // the empty bit waits for the grid's next store
    Grid().SaveData();
    EXPECT_TRUE(ChannelEmptyBit(image(), 40));
}

TEST_F(EditTest, ReceiveFrequencyOnAnEmptySlotMakesANewChannel) {
    Load(49, 0);                  // 400 to 489.995 both ways; steps from "5K"
    Rec(41)[rec::Scrambler] = 1;  // left over in an empty slot: the store zeroes it first
    frmEdit& e = Open(41, true);
    ASSERT_TRUE(e.txtRXFreq()->hasFocus());
    Type(e.txtRXFreq(), "438.0125");
    Key(e.txtRXFreq(), Qt::Key_Return);  // moves on: the receive rule runs
    EXPECT_TRUE(e.txtTxFreq()->hasFocus());
    EXPECT_EQ(e.txtRXFreq()->text(), "438.01250");
    EXPECT_EQ(e.txtTxFreq()->text(), "438.01250");
    EXPECT_EQ(e.txtAlias()->text(), "");
    EXPECT_EQ(e.Combo1(kStep)->currentText(), "5K");
    EXPECT_EQ(e.Combo1(kBandwidth)->currentText(), "25K");
    EXPECT_EQ(e.Combo1(kPower)->currentText(), "High");
    EXPECT_EQ(e.Combo1(kDecode)->currentText(), "None");
    EXPECT_EQ(e.Combo1(kEncode)->currentText(), "None");
    EXPECT_EQ(e.Combo1(kSignalling)->currentText(), "Off");
    EXPECT_TRUE(e.Combo1(kCode)->isHidden());
    EXPECT_EQ(Items(e.Combo1(kSquelch)), L({"Carrier"}));
    for (const int i : {kDtmfPtt, kFiveTonePtt, kScrambler, kBusy}) {
        EXPECT_EQ(e.Combo1(i)->currentText(), "Off") << i;
    }
    for (int i = 0; i < frmEdit::kCheckCount; ++i) {
        EXPECT_FALSE(e.Check1(i)->isChecked()) << i;
    }
    EXPECT_TRUE(boxes_.shown().empty());

    e.CmdOK_Click();
    EXPECT_EQ(Grid().cellText(41, kColRx), "438.01250");
    EXPECT_EQ(Grid().cellText(41, kColStep), "5K");
    const auto r = Rec(41);
    const std::uint8_t freq[] = {0x04, 0x38, 0x01, 0x25};
    EXPECT_TRUE(std::equal(std::begin(freq), std::end(freq), r.begin()));
    for (const std::size_t field : {rec::Flags09, rec::Flags0A, rec::OptSignal, rec::PttId,
                                    rec::SquelchMode, rec::Scrambler, rec::BusyLockout}) {
        EXPECT_EQ(r[field], 0) << field;
    }
    EXPECT_FALSE(ChannelEmptyBit(image(), 41));
    EXPECT_FALSE(ScanSkipBit(image(), 41));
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

// ---------------------------------------------------------------------------------------
// Real mouse and key events

// A click where the user's pointer would land: through the window, so that an open list
// takes it first, as it does on screen.
void ClickAt(QWidget* w, QPoint at = {}) {
    QWidget* window = w->window();
    if (at.isNull()) {
        at = w->rect().center();
    }
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(window, at));
}

// Keys go where the application sends them: the open list, else the focused control.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
}
void PressKeys(const char* text) {
    for (const char* c = text; *c != '\0'; ++c) {
        QTest::keyClick(static_cast<QWidget*>(nullptr), *c);
    }
}

// Every way out of a tone box with its list open normalises the typed tone once, and OK
// stores what the box then shows, in the grid and in the record alike: also the first leave
// after the dialog opened, when the list takes the focus for the first time.
TEST_F(EditTest, ATypedToneIsNormalisedAndSavedHoweverTheBoxIsLeft) {
    // Tab and Enter move on to the encode box, as Tab does everywhere.
    constexpr auto Next = [](frmEdit& e) -> QWidget* { return e.Combo1(kEncode); };
    const struct {
        const char* how;
        std::function<void(frmEdit&)> leave;
        QWidget* (*focusAfter)(frmEdit&);  // where the focus stands before OK is pressed
    } ways[] = {
        {"two clicks on the name box",
         [](frmEdit& e) {
             ClickAt(e.txtAlias());  // only closes the list
             ClickAt(e.txtAlias());
         },
         [](frmEdit& e) -> QWidget* { return e.txtAlias(); }},
        {"Tab in the open list", [](frmEdit&) { Press(Qt::Key_Tab); }, Next},
        {"Shift+Tab in the open list", [](frmEdit&) { Press(Qt::Key_Backtab, Qt::ShiftModifier); },
         [](frmEdit& e) -> QWidget* { return e.Combo1(kPower); }},
        {"Enter in the open list", [](frmEdit&) { Press(Qt::Key_Return); }, Next},
        {"the list closed, then Tab",
         [](frmEdit& e) {
             ClickAt(e.txtAlias());
             Press(Qt::Key_Tab);
         },
         Next},
        // OK takes the focus, and so leaves the box, before it saves.
        {"a click on OK closing the list, then OK", [](frmEdit& e) { ClickAt(e.CmdOK()); },
         [](frmEdit& e) -> QWidget* { return e.Combo1(kDecode); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        PutChannel(70, "150.00000");
        SetChannelTone(ui::Shared(), FreqKind::Rx, 70, "67.0");
        frmEdit& e = Open(70, true);
        QComboBox* decode = e.Combo1(kDecode);
        ASSERT_EQ(decode->currentText(), "67.0");
        QLineEdit* edit = decode->lineEdit();
        ClickAt(edit, QPoint(edit->width() - 2, edit->height() / 2));  // selects the text
        ASSERT_TRUE(decode->hasFocus());
        ASSERT_EQ(edit->selectedText(), "67.0");
        PressKeys("D12");
        ASSERT_TRUE(decode->view()->isVisible());
        ASSERT_EQ(decode->currentText(), "D12");

        way.leave(e);
        EXPECT_FALSE(decode->view()->isVisible());
        QWidget* focus = way.focusAfter(e);
        EXPECT_TRUE(focus->hasFocus());
        if (focus != decode) {
            EXPECT_EQ(decode->currentText(), "D012N");
        }
        ClickAt(e.CmdOK());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(EditForm::IsLoaded());
        EXPECT_EQ(Grid().cellText(70, kColDecode), "D012N");
        EXPECT_EQ(GetChannelTone(ui::Shared(), FreqKind::Rx, 70), "D012N");
    }
}

// A click into a text box or a tone box selects its whole text, so typing replaces a full
// stored frequency, name or tone instead of being refused at the box's length.
TEST_F(EditTest, AClickIntoATextBoxSelectsItsWholeText) {
    PutChannel(71, "150.00000", "155.00000");
    SetChannelName(image(), 71, "ABCDEFG");
    frmEdit& e = Open(71, true);
    const struct {
        QLineEdit* box;
        const char* typed;
    } cases[] = {
        {e.txtTxFreq(), "44"}, {e.txtAlias(), "XY"}, {e.txtRXFreq(), "44"},  // each from another
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        const QString stored = c.box->text();
        ASSERT_FALSE(c.box->hasFocus());
        ClickAt(c.box, QPoint(c.box->width() / 2, c.box->height() / 2));
        ASSERT_TRUE(c.box->hasFocus());
        EXPECT_EQ(c.box->selectedText(), stored);
        PressKeys(c.typed);
        EXPECT_EQ(c.box->text(), Q(c.typed));
    }
    // The tone boxes alike, by a click on the text, or on the arrow, which opens the list, also
    // in a box that has the focus with the caret behind its text: "D" goes in only over the
    // whole text, and a digit replaces it.
    for (const bool arrow : {false, true}) {
        for (const int i : {kDecode, kEncode}) {
            SCOPED_TRACE(std::to_string(i) + (arrow ? " arrow" : " text"));
            QComboBox* tone = e.Combo1(i);
            tone->setEditText(QStringLiteral("67.0"));
            QLineEdit* edit = tone->lineEdit();
            if (arrow) {
                tone->setFocus(Qt::TabFocusReason);
                edit->end(false);
                ClickAt(tone, QPoint(tone->width() - 4, tone->height() / 2));
                EXPECT_TRUE(tone->view()->isVisible());
            } else {
                ClickAt(edit, QPoint(edit->width() / 2, edit->height() / 2));
            }
            ASSERT_EQ(e.focusWidget(), tone);  // the open list has the keys
            EXPECT_EQ(edit->selectedText(), "67.0");
            PressKeys(arrow ? "7" : "D1");
            EXPECT_EQ(tone->currentText(), arrow ? "7" : "D1");
            tone->hidePopup();
            ClickAt(e.txtAlias());
        }
    }
}

// A channel emptied by its receive box greys its other boxes; none of them takes a paste by
// any road, and OK still stores the empty record.
TEST_F(EditTest, GreyedBoxesOfAnEmptiedChannelTakeNoPaste) {
    PutChannel(49, "150.00000", "155.00000");
    frmEdit& e = Open(49, true);
    Retype(e.txtRXFreq(), "");
    Key(e.txtRXFreq(), Qt::Key_Backspace);
    Focus(e.txtAlias());  // leaving the box runs InitNullChannel
    ASSERT_FALSE(e.txtTxFreq()->isEnabled());
    QGuiApplication::clipboard()->setText(QStringLiteral("1"));
    const struct {
        const char* what;
        QLineEdit* edit;
        QWidget* keys;
    } boxes[] = {{"transmit", e.txtTxFreq(), e.txtTxFreq()},
                 {"name", e.txtAlias(), e.txtAlias()},
                 {"decode tone", e.Combo1(kDecode)->lineEdit(), e.Combo1(kDecode)},
                 {"encode tone", e.Combo1(kEncode)->lineEdit(), e.Combo1(kEncode)}};
    for (const auto& b : boxes) {
        EXPECT_FALSE(test::PasteByEveryRoad(b.edit, b.keys)) << b.what;
        EXPECT_EQ(b.edit->text(), "") << b.what;
    }
    e.CmdOK_Click();
    EXPECT_TRUE(std::ranges::all_of(Rec(49), [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(Grid().cellText(49, kColName), "");
}

// Text that an assistive technology sets into a box passes the box's rule, as a paste does:
// a name keeps its printable ASCII characters only, and what OK stores is what the box shows;
// a greyed box takes none.
TEST_F(EditTest, TextSetByAnAssistiveTechnologyPassesTheBoxRule) {
    PutChannel(50, "150.00000", "155.00000");
    frmEdit& e = Open(50, true);
    QAccessibleInterface* name = QAccessible::queryAccessibleInterface(e.txtAlias());
    ASSERT_NE(name, nullptr);
    name->setText(QAccessible::Value, Q("\u00e9\u4e2d~\u00ff"));
    EXPECT_EQ(e.txtAlias()->text(), "~");
    e.txtTxFreq()->setEnabled(false);
    QAccessible::queryAccessibleInterface(e.txtTxFreq())->setText(QAccessible::Value, Q("1"));
    EXPECT_EQ(e.txtTxFreq()->text(), "155.00000");
    e.txtTxFreq()->setEnabled(true);
    e.CmdOK_Click();
    EXPECT_EQ(Grid().cellText(50, kColName), "~");
    EXPECT_EQ(GetChannelName(image(), 50), "~      ");
    EXPECT_EQ(Grid().cellText(50, kColTx), "155.00000");
}

// A tone set into a box that does not have the focus (by an assistive technology) is
// normalised at OK as a leave would normalise it: the grid shows what the image holds.
TEST_F(EditTest, ToneSetWithoutTheFocusIsNormalisedAtOk) {
    const struct {
        const char* decode;  // set into the decode box, over "88.5"
        const char* encode;  // set into the encode box, over "D023N"
        const char* decodeAfter;
        const char* encodeAfter;
    } cases[] = {
        {"300", "67.05", "88.5", "D023N"},  // no table entry: the tone it had
        {"d23", "67", "D023N", "67.0"},
        {"D999i", "254.1", "D777I", "254.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decode);
        PutChannel(56, "150.00000", "150.00000");
        SetChannelTone(ui::Shared(), FreqKind::Rx, 56, "88.5");
        SetChannelTone(ui::Shared(), FreqKind::Tx, 56, "D023N");
        frmEdit& e = Open(56, true);
        Focus(e.txtAlias());
        for (const auto& [box, text] :
             {std::pair{e.Combo1(kDecode), c.decode}, std::pair{e.Combo1(kEncode), c.encode}}) {
            QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(box->lineEdit());
            ASSERT_NE(edit, nullptr);
            edit->setText(QAccessible::Value, Q(text));
            EXPECT_EQ(box->currentText(), Q(text).toUpper());
        }
        EXPECT_EQ(QApplication::focusWidget(), e.txtAlias());
        e.CmdOK_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Grid().cellText(56, kColDecode), c.decodeAfter);
        EXPECT_EQ(Grid().cellText(56, kColEncode), c.encodeAfter);
        EXPECT_EQ(GetChannelTone(ui::Shared(), FreqKind::Rx, 56), c.decodeAfter);
        EXPECT_EQ(GetChannelTone(ui::Shared(), FreqKind::Tx, 56), c.encodeAfter);
        CloseEditor();
    }
}

// In a decimal-comma locale the number boxes take "," as they take "."; the record holds the
// same tone and frequency as in a "." locale.
TEST_F(EditTest, DecimalCommaLocaleTakesPointAndCommaInTheNumberBoxes) {
    Load(52, 0);  // 350 to 511.995 MHz
    SharedState& s = ui::Shared();
    s.numberFormat = {",", "."};
    s.toneTable = BuildToneTable(0, s.numberFormat);
    const struct {
        const char* text;
        bool pasted;
        const char* tone;  // as the "." locale reads the record
    } cases[] = {
        {"67.0", false, "67.0"}, {"67,0", false, "67.0"}, {"88.5", false, "88.5"},
        {"88,5", false, "88.5"}, {"67.0", true, "67.0"},  {"67,0", true, "67.0"},
        {"88.5", true, "88.5"},  {"88,5", true, "88.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.pasted ? " pasted" : " typed"));
        s.numberFormat = {",", "."};
        s.toneTable = BuildToneTable(0, s.numberFormat);
        PutChannel(51, "430,00000");
        frmEdit& e = Open(51, true);
        Retype(e.txtRXFreq(), "438,125");
        EXPECT_EQ(e.txtRXFreq()->text(), "438,125");
        QComboBox* decode = e.Combo1(kDecode);
        Focus(decode);
        decode->lineEdit()->selectAll();
        if (c.pasted) {
            QGuiApplication::clipboard()->setText(Q(c.text));
            QTest::keyClick(decode, Qt::Key_V, Qt::ControlModifier);
        } else {
            Type(decode, c.text);
        }
        decode->hidePopup();
        EXPECT_EQ(decode->currentText(), Q(c.text));
        e.CmdOK_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        s.numberFormat = kPoint;
        s.toneTable = BuildToneTable(0, kPoint);
        EXPECT_EQ(GetChannelTone(s, FreqKind::Rx, 51), c.tone);
        EXPECT_EQ(GetChannelFreq(s, FreqKind::Rx, 51), "438.12500");
        CloseEditor();
    }
}

// Under a locale whose decimal mark is neither "." nor "," (U+066B, Arabic) the number boxes
// take that mark too: a frequency and a tone typed, pasted, or copied from what a box shows
// are stored as they read.
TEST_F(EditTest, TheLocaleOwnMarkIsTypedAndPastedBackAsTheBoxesShowIt) {
    Load(49, 0);  // 400 to 489.995 MHz
    SharedState& s = ui::Shared();
    const NumberFormat arabic{"\u066b", "\u066c"};
    const QString mark = QString(QChar(0x066B));
    enum class Road { Typed, Pasted, CopiedFromTx };
    const struct {
        Road road;
        const char* what;
    } roads[] = {{Road::Typed, "typed"}, {Road::Pasted, "pasted"}, {Road::CopiedFromTx, "copied"}};
    for (const auto& r : roads) {
        SCOPED_TRACE(r.what);
        s.numberFormat = arabic;
        s.toneTable = BuildToneTable(0, arabic);
        PutChannel(54, "430\u066b00000", "438\u066b12500");
        frmEdit& e = Open(54, true);
        QLineEdit* rx = e.txtRXFreq();
        if (r.road == Road::CopiedFromTx) {
            e.txtTxFreq()->selectAll();
            e.txtTxFreq()->copy();
        } else {
            QGuiApplication::clipboard()->setText("438" + mark + "125");
        }
        Focus(rx);
        rx->selectAll();
        if (r.road == Road::Typed) {
            Type(rx, "438");
            TypeChar(rx, "\u066b");
            Type(rx, "125");
        } else {
            QTest::keyClick(rx, Qt::Key_V, Qt::ControlModifier);
        }
        QComboBox* decode = e.Combo1(kDecode);
        Focus(decode);
        decode->lineEdit()->selectAll();
        if (r.road == Road::Typed) {
            Type(decode, "67");
            TypeChar(decode, "\u066b");
            Type(decode, "0");
        } else {
            QGuiApplication::clipboard()->setText("67" + mark + "0");
            QTest::keyClick(decode, Qt::Key_V, Qt::ControlModifier);
        }
        decode->hidePopup();
        Focus(e.txtAlias());
        EXPECT_EQ(e.txtRXFreq()->text(), "438" + mark + "12500");
        EXPECT_EQ(decode->currentText(), "67" + mark + "0");
        EXPECT_TRUE(boxes_.shown().empty());
        e.CmdOK_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Grid().cellText(54, kColRx), "438" + mark + "12500");
        s.numberFormat = kPoint;
        s.toneTable = BuildToneTable(0, kPoint);
        EXPECT_EQ(GetChannelFreq(s, FreqKind::Rx, 54), "438.12500");
        EXPECT_EQ(GetChannelTone(s, FreqKind::Rx, 54), "67.0");
        CloseEditor();
    }
}

// Under a "." locale the number boxes take "," as the decimal point too, as the grid does.
TEST_F(EditTest, APointLocaleTakesACommaAsTheDecimalPointInTheNumberBoxes) {
    Load(49, 0);  // 400 to 489.995 MHz
    PutChannel(53, "430.00000", "430.00000");
    frmEdit& e = Open(53, true);
    Retype(e.txtRXFreq(), "438,125");
    EXPECT_EQ(e.txtRXFreq()->text(), "438,125");
    Retype(e.txtTxFreq(), "439,1");
    QComboBox* decode = e.Combo1(kDecode);
    Focus(decode);
    decode->lineEdit()->selectAll();
    Type(decode, "88,5");
    decode->hidePopup();
    Focus(e.txtAlias());
    EXPECT_EQ(e.txtRXFreq()->text(), "438.12500");
    EXPECT_EQ(e.txtTxFreq()->text(), "439.10000");
    EXPECT_EQ(decode->currentText(), "88.5");
    EXPECT_TRUE(boxes_.shown().empty());
    e.CmdOK_Click();
    EXPECT_EQ(GetChannelFreq(ui::Shared(), FreqKind::Rx, 53), "438.12500");
    EXPECT_EQ(GetChannelTone(ui::Shared(), FreqKind::Rx, 53), "88.5");
}

// Enter on a focused button presses it; in a field it moves on (KeyFiltersOfTheBoxes).
TEST_F(EditTest, EnterOnAFocusedButtonPressesIt) {
    PutChannel(52, "150.00000");
    const struct {
        QPushButton* (frmEdit::*button)() const;
        const char* name;  // in the grid after the dialog closed
    } cases[] = {{&frmEdit::CmdCannel, ""}, {&frmEdit::CmdOK, "KEPT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmEdit& e = Open(52, true);
        Retype(e.txtAlias(), "KEPT");
        QPushButton* button = (e.*c.button)();
        Focus(button);
        Key(button, Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(EditForm::IsLoaded());
        EXPECT_EQ(Grid().cellText(52, kColName), c.name);
    }
}

// ---------------------------------------------------------------------------------------
// Cancel and the close box

TEST_F(EditTest, CancelAndTheCloseBoxLeaveGridAndImageAsTheyWere) {
    const struct {
        const char* what;
        std::function<void(frmEdit&)> edit;
    } edits[] = {
        {"name", [](frmEdit& e) { Retype(e.txtAlias(), "CHANGED"); }},
        {"receive emptied",
         [](frmEdit& e) {
             Retype(e.txtRXFreq(), "");
             Key(e.txtRXFreq(), Qt::Key_Backspace);
         }},
        {"receive retyped", [](frmEdit& e) { Retype(e.txtRXFreq(), "160"); }},
        {"transmit", [](frmEdit& e) { Retype(e.txtTxFreq(), "165"); }},
        {"tone", [](frmEdit& e) { Pick(e.Combo1(kDecode), "D023N"); }},
        {"signalling and code",
         [](frmEdit& e) {
             Pick(e.Combo1(kSignalling), "DTMF");
             Pick(e.Combo1(kCode), "M5");
         }},
        {"lists",
         [](frmEdit& e) {
             Pick(e.Combo1(kSquelch), 0);
             Pick(e.Combo1(kDtmfPtt), "End");
             Pick(e.Combo1(kScrambler), "On");
             Pick(e.Combo1(kBusy), "Busy");
             Pick(e.Combo1(kStep), "50K");
         }},
        {"checks",
         [](frmEdit& e) {
             for (int i = 0; i < frmEdit::kCheckCount; ++i) {
                 e.Check1(i)->click();
             }
         }},
    };
    PutChannel(50, "150.00000", "155.00000");
    for (const bool closeBox : {false, true}) {
        for (const auto& c : edits) {
            SCOPED_TRACE(std::string(c.what) + (closeBox ? " / close box" : " / Cancel"));
            frmEdit& e = Open(50, true);
            const auto cells = Cells(50);
            const Image before = image();
            c.edit(e);
            Focus(e.txtAlias() == QApplication::focusWidget() ? static_cast<QWidget*>(e.CmdOK())
                                                              : e.txtAlias());
            if (closeBox) {
                e.close();
            } else {
                QTest::mouseClick(e.CmdCannel(), Qt::LeftButton);
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(EditForm::IsLoaded());
            EXPECT_EQ(Cells(50), cells);
            EXPECT_EQ(image(), before);
        }
    }
}

// ---------------------------------------------------------------------------------------
// The modal dialog from the grid's column 10

TEST_F(EditTest, ColumnTenOpensTheDialogModallyForItsRow) {
    PutChannel(60, "150.00000");
    frmChannel& g = Grid();
    g.RefreshChannel();
    g.setCellText(60, kColName, "STORED");
    g.setCurrentCell(60, kColMore);
    bool modal = false;
    QTableWidget* table = g.ChannelGrid();
    modals_.expect(QStringLiteral("torvane::channels::frmEdit"), [&](QDialog& d) {
        auto* e = static_cast<frmEdit*>(&d);
        modal = e->isVisible() && e->isModal() && ui::Shared().curChannel == 60;
        // The grid was stored before the dialog opened.
        EXPECT_EQ(GetChannelName(image(), 60), "STORED ");
        EXPECT_EQ(e->txtAlias()->text(), "STORED");
        e->txtAlias()->setText("MODAL");
        Pick(e->Combo1(kScrambler), "On");
        QTest::mouseClick(e->CmdOK(), Qt::LeftButton);
    });
    QTest::keyClick(table, Qt::Key_Q);
    EXPECT_TRUE(modal);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(EditForm::IsLoaded());
    EXPECT_EQ(g.cellText(60, kColName), "MODAL");
    EXPECT_EQ(GetChannelName(image(), 60), "MODAL  ");
    EXPECT_EQ(Rec(60)[rec::Scrambler], 1);
}

}  // namespace
}  // namespace torvane::channels
