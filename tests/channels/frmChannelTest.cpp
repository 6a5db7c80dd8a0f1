#include "channels/frmChannel.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <functional>

#include "ChannelFixture.h"
#include "ReentrantMessages.h"
#include "channels/frmEdit.h"
#include "core/ChannelFields.h"
#include "core/DataFile.h"
#include "core/DefaultImage.h"
#include "core/ModelTable.h"
#include "core/Regions.h"
#include "core/ToneTable.h"
#include "platform/Form.h"
#include "platform/MessageBox.h"
#include "platform/Twips.h"
#include "support/QtText.h"
#include "ui/AppState.h"

namespace torvane::channels {
namespace {

using Form = platform::Form<frmChannel>;

using test::ChannelTest;
using test::kPoint;
using test::Q;
using test::ReentrantMessages;

// The grid over the default image of a model code, with its window active so the focus
// moves as a user sees it. The shared state is put back afterwards.
class GridTest : public ChannelTest {
protected:
    frmChannel& Grid() {
        frmChannel& w = Form::Get(host_);
        if (!w.isActiveWindow()) {
            w.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        }
        return w;
    }
    QTableWidget& Table() { return *Grid().ChannelGrid(); }
    QLineEdit& Txt() { return *Grid().TxtChannel(); }
    QComboBox& Cbo(int i) { return *Grid().CboChannel(i); }
    // Which editor is open: "txt", "tone", "list" or "".
    std::string OpenEditor() {
        if (Grid().textEditorVisible()) {
            return "txt";
        }
        if (Grid().comboEditorVisible(0)) {
            return "tone";
        }
        return Grid().comboEditorVisible(1) ? "list" : "";
    }

    void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(target, key, mods);
    }
    void Type(QWidget* target, const char* text) {
        QTest::keyClicks(target, QString::fromUtf8(text));
    }

    void Click(int row, int col, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTableWidget& t = Table();
        QTableWidgetItem* item = t.item(row - 1, col - 1);
        t.scrollToItem(item);
        QTest::mouseClick(t.viewport(), button, mods, t.visualItemRect(item).center());
    }

    // Opens the editor of a cell by a click and types into it.
    void Edit(int row, int col, const char* text) {
        Click(row, col);
        QWidget* editor = Grid().textEditorVisible() ? static_cast<QWidget*>(&Txt())
                                                     : static_cast<QWidget*>(&Cbo(0));
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->selectAll();
        } else {
            Cbo(0).lineEdit()->selectAll();
        }
        Type(editor, text);
    }
};

// ---------------------------------------------------------------------------------------
// Layout

TEST_F(GridTest, LayoutHeadersLabelsAndWidths) {
    frmChannel& g = Grid();
    QTableWidget& t = Table();
    EXPECT_EQ(t.rowCount() + 1, 204);
    EXPECT_EQ(t.columnCount() + 1, 11);
    const struct {
        int col;
        const char* english;
        const char* chinese;
        int width;
    } columns[] = {
        {0, "CH.", "信道", 750},
        {1, "Rx Freq", "接收频率", 1250},
        {2, "Tx Freq", "发射频率", 1250},
        {3, "CH.Name", "信道名称", 1250},
        {4, "Step", "步进", 900},
        {5, "CH.Interval", "信道间隔", 1100},
        {6, "TX Power", "发射功率", 1100},
        {7, "QT/DQT Dec", "QT/DQT 解码", 1450},
        {8, "QT/DQT Enc", "QT/DQT 编码", 1450},
        {9, "Opt.Signal", "可选信令", 1050},
        {10, "More..", "更多..", 1100},
    };
    for (const auto& c : columns) {
        EXPECT_EQ(g.cellText(0, c.col), Q(c.english)) << c.col;
        const int width = c.col == 0 ? t.verticalHeader()->width() : t.columnWidth(c.col - 1);
        EXPECT_EQ(width, platform::TwipsToPixels(c.width, &g)) << c.col;
    }
    EXPECT_EQ(t.horizontalHeader()->height(), platform::TwipsToPixels(500, &g));

    const struct {
        int row;
        const char* label;
    } labels[] = {{1, "0"},    {2, "1"},    {129, "128"}, {200, "199"},
                  {201, "PA"}, {202, "PB"}, {203, "VFO"}};
    for (const auto& l : labels) {
        EXPECT_EQ(g.cellText(l.row, 0), Q(l.label));
        EXPECT_EQ(g.cellText(l.row, 10), ">>");
        const QBrush back = t.item(l.row - 1, 4)->background();
        EXPECT_EQ(back.style() != Qt::NoBrush && back.color() == QColor(254, 252, 248),
                  l.row % 2 == 0)
            << l.row;
    }
    // The headers' text colours, from their palettes (the corner paints with its own).
    EXPECT_EQ(t.verticalHeader()->palette().color(QPalette::ButtonText), QColor(0, 0, 255));
    EXPECT_EQ(t.horizontalHeader()->palette().color(QPalette::ButtonText), QColor(19, 58, 149));
    ASSERT_NE(t.findChild<QAbstractButton*>(), nullptr);
    EXPECT_EQ(t.findChild<QAbstractButton*>()->palette().color(QPalette::ButtonText),
              QColor(19, 58, 149));
    EXPECT_EQ(t.horizontalHeaderItem(0)->font().pointSize(), 10);
    EXPECT_EQ(t.item(0, 0)->textAlignment(), Qt::AlignCenter);
    EXPECT_EQ(g.windowTitle(), "Channel Information(CH. 0)");
    EXPECT_EQ(g.currentRow(), 1);
    EXPECT_EQ(g.currentCol(), 1);
    EXPECT_EQ(ui::Shared().curChannel, 1);
    EXPECT_EQ(ui::Shared().curCol, 1);
    EXPECT_EQ(OpenEditor(), "");
    EXPECT_EQ(Cbo(0).count(), 1076);

    ui::Shared().language = 1;
    ui::Shared().toneTable[0] = "无";
    g.RefreshChannel();
    for (const auto& c : columns) {
        EXPECT_EQ(g.cellText(0, c.col), Q(c.chinese)) << c.col;
    }
    EXPECT_EQ(g.windowTitle(), Q("信道信息(信道 0)"));
}

TEST_F(GridTest, OpeningSetsTheFormFlagAndClosingStoresAndClearsIt) {
    ui::Shared().formFlags = 0;
    PutChannel(4, "150.00000");
    frmChannel& g = Grid();
    EXPECT_EQ(ui::Shared().formFlags & 1, 1);
    g.setCellText(4, kColName, "NEW");
    g.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Form::IsLoaded());
    EXPECT_EQ(ui::Shared().formFlags & 1, 0);
    EXPECT_EQ(GetChannelName(image(), 4), "NEW    ");
    // A later use loads it again from the image.
    EXPECT_EQ(Grid().cellText(4, kColName), "NEW    ");
}

// ---------------------------------------------------------------------------------------
// Load and store

TEST_F(GridTest, LoadDropsSlotsOutsideTheBandAndSetsTheirEmptyBit) {
    PutChannel(1, "136.00000");  // at the minimum
    PutChannel(2, "173.99750");  // at the maximum, read 50 Hz above
    PutChannel(3, "135.99500");  // a step below
    PutChannel(4, "174.00000");  // a step above
    PutChannel(kSlotPB, "150.00000");
    Rec(kSlotVFO)[rec::RxFreq] = 0x04;  // 400 MHz: outside, and "VFO" has no bit
    const Image before = image();
    frmChannel& g = Grid();
    const struct {
        int row;
        const char* rx;
    } rows[] = {{1, "136.00000"}, {2, "173.99755"},       {3, ""},       {4, ""},
                {5, ""},          {kSlotPB, "150.00000"}, {kSlotVFO, ""}};
    for (const auto& r : rows) {
        EXPECT_EQ(g.cellText(r.row, kColRx), Q(r.rx)) << r.row;
    }
    for (int col = kColRx; col <= kColSignalling; ++col) {
        EXPECT_EQ(g.cellText(3, col), "") << col;
    }
    EXPECT_TRUE(ChannelEmptyBit(image(), 3));
    EXPECT_TRUE(ChannelEmptyBit(image(), 4));
    EXPECT_FALSE(ChannelEmptyBit(image(), 2));
    // Only the empty bits changed; the dropped records go at the next store.
    Image expected = before;
    SetChannelEmptyBit(expected, 3, true);
    SetChannelEmptyBit(expected, 4, true);
    EXPECT_EQ(image(), expected);
    g.SaveData();
    for (const ChannelSlot slot : {ChannelSlot{3}, ChannelSlot{4}, kSlotVFO}) {
        EXPECT_TRUE(std::ranges::all_of(Rec(slot), [](std::uint8_t b) { return b == 0; }));
    }
    EXPECT_EQ(g.cellText(2, kColRx), "173.99755");
}

TEST_F(GridTest, LoadReadsEachColumnThroughItsTableByModelCode) {
    const struct {
        std::uint8_t model;
        std::uint8_t step;
        const char* stepText;
        std::uint8_t storedBack;
    } steps[] = {{3, 5, "12.5K", 5}, {3, 9, "50K", 9}, {49, 4, "12.5K", 4},
                 {49, 9, "5K", 0},   {3, 10, "5K", 1}, {49, 255, "5K", 0}};
    for (const auto& c : steps) {
        Load(c.model, 0);
        const char* rx = c.model == 3 ? "150.00000" : "430.00000";
        PutChannel(6, rx);
        Rec(6)[rec::Step] = c.step;
        Rec(6)[rec::Flags09] = 0x0C;
        Rec(6)[rec::Flags0A] = 0x0C;
        Rec(6)[rec::OptSignal] = 4;
        frmChannel& g = Form::Get(host_);
        g.RefreshChannel();
        EXPECT_EQ(g.cellText(6, kColStep), Q(c.stepText)) << int(c.model) << "/" << int(c.step);
        EXPECT_EQ(g.cellText(6, kColBandwidth), "25K");
        EXPECT_EQ(g.cellText(6, kColPower), "High");
        EXPECT_EQ(g.cellText(6, kColSignalling), "None");
        EXPECT_EQ(g.cellText(6, kColDecode), "None");
        EXPECT_EQ(g.cellText(6, kColTx), Q(rx));
        g.SaveData();
        EXPECT_EQ(Rec(6)[rec::Step], c.storedBack);
        EXPECT_EQ(Rec(6)[rec::Flags09] & 0x0C, 0);
        EXPECT_EQ(Rec(6)[rec::Flags0A] & 0x0C, 0);
        EXPECT_EQ(Rec(6)[rec::OptSignal], 0);
    }
}

TEST_F(GridTest, StoreKeepsTheBitsTheGridDoesNotShow) {
    PutChannel(8, "150.00000", "155.00000");
    auto r = Rec(8);
    r[rec::Flags09] = 0xF3 | 0x08;  // 20K beside TX off, reverse and bits 7-6
    r[rec::Flags0A] = 0xC3 | 0x04;  // plus, Mid, compander and talk around
    r[rec::ToneTypes] = 0x50;       // DTMF memory 5, no tones
    for (const std::size_t i :
         {std::size_t{0x04}, rec::TwoToneCode, rec::FiveToneCode, rec::BusyLockout,
          std::size_t{0x1B}, rec::PttId, rec::SquelchMode, rec::Scrambler, std::size_t{0x1F}}) {
        r[i] = 0xA5;
    }
    SetScanSkipBit(image(), 8, true);
    const Image before = image();
    frmChannel& g = Grid();
    g.SaveData();
    EXPECT_EQ(image(), before);
    EXPECT_EQ(g.cellText(8, kColBandwidth), "20K");
    EXPECT_EQ(g.cellText(8, kColPower), "Mid");
    EXPECT_EQ(g.cellText(8, kColTx), "155.00000");
}

TEST_F(GridTest, StoreCommitsAnOpenTextEditorFirst) {
    frmChannel& g = Grid();
    Click(10, kColRx);
    ASSERT_EQ(OpenEditor(), "txt");
    Type(&Txt(), "145.5");
    g.SaveData();
    EXPECT_EQ(OpenEditor(), "");
    EXPECT_EQ(g.cellText(10, kColRx), "145.50000");
    EXPECT_EQ(GetChannelFreq(ui::Shared(), FreqKind::Rx, 10), "145.50000");
}

// ---------------------------------------------------------------------------------------
// Commits and new channels

TEST_F(GridTest, NewChannelGetsDefaultCellsAndItsBytesAtOnce) {
    for (const std::uint8_t model : {3, 49}) {
        Load(model, 0);
        auto r = Rec(12);
        std::ranges::fill(r, 0xFF);
        r[rec::RxFreq] = 0;
        r[rec::RxFreq + 1] = 0;
        r[rec::RxFreq + 2] = 0;
        r[rec::RxFreq + 3] = 0;  // not in use, but the other bytes hold old values
        SetScanSkipBit(image(), 12, true);
        frmChannel& g = Form::Get(host_);
        g.RefreshChannel();
        g.setChannelRx(12, model == 3 ? "145.5" : "430");
        const char* freq = model == 3 ? "145.50000" : "430.00000";
        const ChannelCells expected{"",    freq,   freq,   "",     model == 3 ? "2.5K" : "5K",
                                    "25K", "High", "None", "None", "Off",
                                    ""};
        for (int col = kColRx; col <= kColSignalling; ++col) {
            EXPECT_EQ(g.cellText(12, col), Q(expected[col].c_str())) << col;
        }
        for (const std::size_t i :
             {rec::Flags09, rec::Flags0A, rec::OptSignal, rec::TwoToneCode, rec::FiveToneCode,
              rec::BusyLockout, rec::PttId, rec::SquelchMode, rec::Scrambler}) {
            EXPECT_EQ(r[i], 0) << "+" << i;
        }
        EXPECT_EQ(r[rec::ToneTypes], 0x0F);
        EXPECT_EQ(r[rec::Step], 0xFF);  // the step waits for the store
        EXPECT_FALSE(ChannelEmptyBit(image(), 12));
        EXPECT_FALSE(ScanSkipBit(image(), 12));
        EXPECT_TRUE(boxes_.shown().empty());
    }
}

TEST_F(GridTest, RetypingTheFrequencyOfAChannelInUseResetsNothing) {
    PutChannel(14, "150.00000", "155.00000");
    auto r = Rec(14);
    r[rec::ToneTypes] = 0x3C;  // decode tone type 3: its cell reads empty
    r[rec::Scrambler] = 1;
    r[rec::Flags0A] |= 0x40;
    SetScanSkipBit(image(), 14, true);
    frmChannel& g = Grid();
    ASSERT_EQ(g.cellText(14, kColDecode), "");
    const Image before = image();
    g.setChannelRx(14, "151");
    EXPECT_EQ(g.cellText(14, kColRx), "151.00000");
    EXPECT_EQ(g.cellText(14, kColTx), "155.00000");
    EXPECT_EQ(g.cellText(14, kColDecode), "");
    EXPECT_EQ(image(), before);
}

TEST_F(GridTest, ClearingARowSetsItsEmptyBitAtOnceAndZeroesAtTheStore) {
    const struct {
        ChannelSlot slot;
        std::size_t byte;
        std::uint8_t bit;
    } rows[] = {
        {1, 0x100, 0x01}, {129, 0x110, 0x01}, {kSlotPA, 0x119, 0x01}, {kSlotPB, 0x119, 0x02}};
    for (const auto& c : rows) {
        PutChannel(c.slot, "150.00000");
    }
    PutChannel(kSlotVFO, "150.00000");
    frmChannel& g = Grid();
    for (const auto& c : rows) {
        g.setChannelRx(c.slot, "");
        for (int col = kColRx; col <= kColSignalling; ++col) {
            EXPECT_EQ(g.cellText(c.slot, col), "");
        }
        EXPECT_EQ(g.cellText(c.slot, kColMore), ">>");
        EXPECT_EQ(image()[c.byte] & c.bit, c.bit) << int(c.slot);
        EXPECT_NE(Rec(c.slot)[rec::RxFreq + 1], 0);  // the record waits for the store
    }
    // "VFO" has no bit: clearing it changes no byte of the image.
    const Image beforeVfo = image();
    g.setChannelRx(kSlotVFO, "");
    EXPECT_EQ(image(), beforeVfo);
    g.SaveData();
    for (const auto& c : rows) {
        EXPECT_TRUE(std::ranges::all_of(Rec(c.slot), [](std::uint8_t b) { return b == 0; }));
    }
}

TEST_F(GridTest, VfoEntryTouchesNoChannelBit) {
    frmChannel& g = Grid();
    g.setChannelRx(kSlotVFO, "");
    const auto bits = [this] {
        return std::vector<std::uint8_t>(image().begin() + 0x100, image().begin() + 0x140);
    };
    const auto before = bits();
    g.setChannelRx(kSlotVFO, "150");
    g.setChannelRx(kSlotVFO, "");
    g.setChannelRx(kSlotVFO, "151");
    g.SaveData();
    EXPECT_EQ(bits(), before);
}

TEST_F(GridTest, TransmitCommitAndItsEncodeTone) {
    PutChannel(20, "150.00000");
    frmChannel& g = Grid();
    g.setChannelTx(20, "");
    EXPECT_EQ(g.cellText(20, kColTx), "");
    EXPECT_EQ(g.cellText(20, kColEncode), "");
    g.setChannelTx(20, "151.0074");
    EXPECT_EQ(g.cellText(20, kColTx), "151.00625");
    EXPECT_EQ(g.cellText(20, kColEncode), "None");
    g.setCellText(20, kColEncode, "67.0");
    g.setChannelTx(20, "152");
    EXPECT_EQ(g.cellText(20, kColEncode), "67.0");
    EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(GridTest, TransmitTooFarFromTheReceiveFrequencyKeepsTheCell) {
    Load(52, 0);  // receive 350 to 511.995, transmit 400 to 489.995
    PutChannel(21, "480.00000");
    frmChannel& g = Grid();
    const struct {
        const char* rx;
        const char* typed;
        const char* cell;
        int messages;
    } cases[] = {
        {"480", "400", "400.00000", 0},
        {"500", "400", "400.00000", 1},  // 100 MHz: cannot be stored
        {"511", "412", "412.00000", 0},
        {"511", "400", "412.00000", 1},
        {"350", "489.995", "412.00000", 1},  // 139.995 MHz
        {"380", "600", "412.00000", 1},      // above the maximum and too far: one message
        {"400", "600", "489.99500", 1},      // above the maximum: the maximum
    };
    for (const auto& c : cases) {
        boxes_.clear();
        // The receive cell set as it stands: the receive rule refuses a distance of its own.
        g.setCellText(21, kColRx, Q(c.rx));
        g.setChannelTx(21, c.typed);
        EXPECT_EQ(g.cellText(21, kColTx), Q(c.cell)) << c.rx << " " << c.typed;
        EXPECT_EQ(static_cast<int>(boxes_.shown().size()), c.messages) << c.rx << " " << c.typed;
        for (const auto& box : boxes_.shown()) {
            EXPECT_EQ(box.text, "Frequency is out of range");
            EXPECT_EQ(box.title, "Caution");
        }
    }
}

// A channel in use keeps its transmit frequency as a distance from the receive one: a
// receive frequency 100 MHz or more from the transmit cell cannot be stored that way.
TEST_F(GridTest, ReceiveTooFarFromTheTransmitFrequencyKeepsTheCell) {
    Load(52, 0);  // receive 350 to 511.995, transmit 400 to 489.995
    PutChannel(23, "450.00000", "450.00000");
    frmChannel& g = Grid();
    const struct {
        const char* typed;
        const char* cell;
        int messages;
    } cases[] = {
        {"350", "450.00000", 1},      // 100 MHz below the transmit frequency
        {"350.005", "350.00500", 0},  // 99.995 MHz
        {"360", "360.00000", 0},
        {"600", "511.99500", 1},  // above the maximum: the maximum, near enough
        {"349", "511.99500", 1},  // the minimum, 100 MHz below
    };
    for (const auto& c : cases) {
        boxes_.clear();
        const Image before = image();
        g.setChannelRx(23, c.typed);
        EXPECT_EQ(g.cellText(23, kColRx), Q(c.cell)) << c.typed;
        EXPECT_EQ(g.cellText(23, kColTx), "450.00000") << c.typed;
        EXPECT_EQ(static_cast<int>(boxes_.shown().size()), c.messages) << c.typed;
        EXPECT_EQ(image(), before) << c.typed;
    }
    // Above the maximum and too far: the check's message, never a second one.
    g.setChannelRx(23, "400");
    g.setChannelTx(23, "400");
    boxes_.clear();
    g.setChannelRx(23, "700");  // 511.995 is 111.995 MHz away
    EXPECT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(g.cellText(23, kColRx), "400.00000");
    // Stored and read back, the transmit frequency is the one the cell shows.
    g.SaveData();
    g.RefreshChannel();
    EXPECT_EQ(g.cellText(23, kColRx), "400.00000");
    EXPECT_EQ(g.cellText(23, kColTx), "400.00000");
}

TEST_F(GridTest, ChannelTypedAboveTheMaximumSurvivesStoreAndReload) {
    frmChannel& g = Grid();
    Click(30, kColRx);
    Type(&Txt(), "174");
    Key(&Txt(), Qt::Key_Return);
    EXPECT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(g.cellText(30, kColRx), "173.99750");
    EXPECT_EQ(g.cellText(30, kColTx), "173.99500");  // the maximum, checked again, snaps
    g.SaveData();
    g.RefreshChannel();
    EXPECT_EQ(g.cellText(30, kColRx), "173.99755");
    g.SaveData();
    g.RefreshChannel();
    EXPECT_EQ(g.cellText(30, kColRx), "173.99755");
    EXPECT_FALSE(ChannelEmptyBit(image(), 30));
}

TEST_F(GridTest, PassingThroughAFrequencyCellChangesNothing) {
    PutChannel(31, "173.99750", "145.00000");  // reads 173.99755, above the maximum
    frmChannel& g = Grid();
    ASSERT_EQ(g.cellText(31, kColRx), "173.99755");
    const QString tx = g.cellText(31, kColTx);
    const Image before = image();
    Click(31, kColRx);
    Key(&Txt(), Qt::Key_Return);
    Key(&Table(), Qt::Key_Return);
    Key(&Txt(), Qt::Key_Return);
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_EQ(g.cellText(31, kColRx), "173.99755");
    EXPECT_EQ(g.cellText(31, kColTx), tx);
    EXPECT_EQ(image(), before);
}

TEST_F(GridTest, DecimalCommaLocaleLoadsStoresAndCommits) {
    ui::Shared().numberFormat = {",", "."};
    ui::Shared().toneTable = BuildToneTable(0, ui::Shared().numberFormat);
    PutChannel(2, "150,00000", "155,00000");
    PutChannel(3, "173,99750");
    frmChannel& g = Grid();
    EXPECT_EQ(g.cellText(2, kColTx), "155,00000");
    EXPECT_EQ(g.cellText(3, kColRx), "173,99755");
    g.setChannelTx(2, "156,5");
    EXPECT_EQ(g.cellText(2, kColTx), "156,50000");
    g.setChannelRx(40, "145,5");
    EXPECT_EQ(g.cellText(40, kColTx), "145,50000");
    g.SaveData();
    g.RefreshChannel();
    EXPECT_EQ(g.cellText(2, kColTx), "156,50000");
    EXPECT_EQ(g.cellText(3, kColRx), "173,99755");
    EXPECT_EQ(g.cellText(40, kColRx), "145,50000");
}

// In a decimal-comma locale the grid's number editors take "," as they take "."; the record
// holds the same tone and frequency as in a "." locale.
TEST_F(GridTest, DecimalCommaLocaleTakesPointAndCommaInTheEditors) {
    Load(52, 0);  // 350 to 511.995 MHz
    SharedState& s = ui::Shared();
    const NumberFormat comma{",", "."};
    s.numberFormat = comma;
    s.toneTable = BuildToneTable(0, comma);
    PutChannel(20, "430,00000");
    frmChannel& g = Grid();
    Edit(20, kColRx, "438,125");
    Key(&Txt(), Qt::Key_Return);
    EXPECT_EQ(g.cellText(20, kColRx), "438,12500");
    const struct {
        const char* text;
        bool pasted;
        const char* cell;
        const char* stored;  // as the "." locale reads the record
    } cases[] = {
        {"67.0", false, "67,0", "67.0"}, {"67,0", false, "67,0", "67.0"},
        {"88.5", false, "88,5", "88.5"}, {"88,5", false, "88,5", "88.5"},
        {"67.0", true, "67,0", "67.0"},  {"67,0", true, "67,0", "67.0"},
        {"88.5", true, "88,5", "88.5"},  {"88,5", true, "88,5", "88.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.pasted ? " pasted" : " typed"));
        g.setCellText(20, kColDecode, "D023N");
        Click(20, kColDecode);
        ASSERT_EQ(OpenEditor(), "tone");
        Cbo(0).lineEdit()->selectAll();
        if (c.pasted) {
            QGuiApplication::clipboard()->setText(Q(c.text));
            Key(&Cbo(0), Qt::Key_V, Qt::ControlModifier);
        } else {
            Type(&Cbo(0), c.text);
        }
        Cbo(0).hidePopup();
        EXPECT_EQ(Cbo(0).currentText(), Q(c.text));
        Key(&Cbo(0), Qt::Key_Return);
        EXPECT_EQ(g.cellText(20, kColDecode), Q(c.cell));
        g.SaveData();
        s.numberFormat = kPoint;
        s.toneTable = BuildToneTable(0, kPoint);
        EXPECT_EQ(GetChannelTone(s, FreqKind::Rx, 20), c.stored);
        EXPECT_EQ(GetChannelFreq(s, FreqKind::Rx, 20), "438.12500");
        s.numberFormat = comma;
        s.toneTable = BuildToneTable(0, comma);
    }
}

// Under a locale whose decimal mark is neither "." nor "," (U+066B, Arabic) the frequency
// editor takes that mark too: typed, pasted, or copied from what another cell shows.
TEST_F(GridTest, TheLocaleOwnMarkIsTypedAndPastedBackAsTheCellsShowIt) {
    Load(49, 0);  // 400 to 489.995 MHz
    SharedState& s = ui::Shared();
    const NumberFormat arabic{"\u066b", "\u066c"};
    const QString mark = QString(QChar(0x066B));
    s.numberFormat = arabic;
    s.toneTable = BuildToneTable(0, arabic);
    PutChannel(22, "438\u066b12500");
    PutChannel(20, "430\u066b00000");
    frmChannel& g = Grid();
    const char* roads[] = {"typed", "pasted", "copied"};
    for (const char* road : roads) {
        SCOPED_TRACE(road);
        g.setCellText(20, kColRx, "430" + mark + "00000");
        Click(20, kColRx);
        ASSERT_EQ(OpenEditor(), "txt");
        Txt().selectAll();
        if (road == roads[0]) {
            Type(&Txt(), "438");
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, mark);
            QCoreApplication::sendEvent(&Txt(), &press);
            Type(&Txt(), "125");
        } else {
            QGuiApplication::clipboard()->setText(road == roads[1] ? "438" + mark + "125"
                                                                   : g.cellText(22, kColRx));
            Key(&Txt(), Qt::Key_V, Qt::ControlModifier);
        }
        Key(&Txt(), Qt::Key_Return);
        EXPECT_EQ(g.cellText(20, kColRx), "438" + mark + "12500");
        EXPECT_TRUE(boxes_.shown().empty());
    }
    g.SaveData();
    s.numberFormat = kPoint;
    s.toneTable = BuildToneTable(0, kPoint);
    EXPECT_EQ(GetChannelFreq(s, FreqKind::Rx, 20), "438.12500");
}

// Under Persian the keyboard's digits, the Arabic-Indic ones and a full-width input method's
// are the digits in the editors, and the cells show ASCII digits with the locale's mark; a
// paste that would leave only a mark is refused whole.
TEST_F(GridTest, DigitsOfEveryKeyboardAreTheDigitsInTheEditors) {
    Load(49, 0);  // 400 to 489.995 MHz
    UseNumberFormat({"\u066b", "\u066c"});
    PutChannel(23, "430\u066b00000");  // slot 24 is empty
    const struct {
        int row;
        int column;
        const char* pasted;
        const char* after;
    } cases[] = {
        {23, kColRx, "\u06f4\u06f3\u06f8\u066b\u06f1\u06f2\u06f5", "438\u066b12500"},
        {23, kColRx, "\u0664\u0663\u0669\u066b\u0665", "439\u066b50000"},
        {24, kColRx, "\uff14\uff13\uff18\uff0e\uff11\uff12\uff15", "438\u066b12500"},
        {23, kColRx, "\u066b", "430\u066b00000"},
        {23, kColRx, " \uff0c ", "430\u066b00000"},
        {23, kColDecode, "\u06f6\u06f7", "67\u066b0"},
    };
    frmChannel& g = Grid();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        g.setCellText(23, kColRx, "430\u066b00000");
        Click(c.row, c.column);
        const bool rx = c.column == kColRx;
        ASSERT_EQ(OpenEditor(), rx ? "txt" : "tone");
        QLineEdit* edit = rx ? &Txt() : Cbo(0).lineEdit();
        edit->selectAll();
        QGuiApplication::clipboard()->setText(Q(c.pasted));
        QWidget* editor = rx ? static_cast<QWidget*>(edit) : &Cbo(0);
        Key(editor, Qt::Key_V, Qt::ControlModifier);
        Key(editor, Qt::Key_Return);
        EXPECT_EQ(g.cellText(c.row, c.column), Q(c.after));
        EXPECT_TRUE(boxes_.shown().empty());
    }
    // The locale's mark typed on a receive cell opens its editor with the mark.
    g.setCurrentCell(23, kColRx);
    QTest::sendKeyEvent(QTest::Click, &Table(), Qt::Key_unknown, Q("\u066b"), Qt::NoModifier);
    ASSERT_EQ(OpenEditor(), "txt");
    QTest::sendKeyEvent(QTest::Click, &Txt(), Qt::Key(0x06F5), Q("\u06f5"), Qt::NoModifier);
    EXPECT_EQ(Txt().text(), "\u066b5");
    Key(&Txt(), Qt::Key_Escape);
    UseNumberFormat(kPoint);
}

// Under "." and "," locales alike "٫" is the decimal point and the digits of every script are
// digits; a full-width letter typed on the name cell opens its editor with the ASCII letter;
// a "." pasted behind digits stays, as it would typed.
TEST_F(GridTest, ArabicPointFullWidthFormsAndAPastedPointAreTakenInEveryLocale) {
    for (const NumberFormat& fmt : {kPoint, NumberFormat{",", "."}}) {
        SCOPED_TRACE(fmt.decimal);
        Load(49, 0);  // 400 to 489.995 MHz
        UseNumberFormat(fmt);
        const std::string point = fmt.decimal;
        PutChannel(20, ("430" + point + "00000").c_str());
        frmChannel& g = Grid();
        Click(20, kColRx);
        ASSERT_EQ(OpenEditor(), "txt");
        Txt().selectAll();
        QGuiApplication::clipboard()->setText(Q("\u06f4\u06f3\u06f8\u066b\u0967\u0968\u0665"));
        Key(&Txt(), Qt::Key_V, Qt::ControlModifier);
        Key(&Txt(), Qt::Key_Return);
        EXPECT_EQ(g.cellText(20, kColRx), Q(("438" + point + "12500").c_str()));
        Edit(20, kColRx, "439");
        QGuiApplication::clipboard()->setText(QStringLiteral("."));
        Key(&Txt(), Qt::Key_V, Qt::ControlModifier);
        Type(&Txt(), "5");
        Key(&Txt(), Qt::Key_Return);
        EXPECT_EQ(g.cellText(20, kColRx), Q(("439" + point + "50000").c_str()));
        EXPECT_TRUE(boxes_.shown().empty());
        g.setCurrentCell(20, kColName);
        QTest::sendKeyEvent(QTest::Click, &Table(), Qt::Key_unknown, Q("\uff21"), Qt::NoModifier);
        ASSERT_EQ(OpenEditor(), "txt");
        EXPECT_EQ(Txt().text(), "A");
        Key(&Txt(), Qt::Key_Escape);
        g.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    UseNumberFormat(kPoint);
}

// Under a "." locale the editors take "," as the decimal point too: no digit grouping, so a
// frequency typed with a comma is the frequency meant, not the band's top.
TEST_F(GridTest, APointLocaleTakesACommaAsTheDecimalPointInTheEditors) {
    Load(49, 0);  // 400 to 489.995 MHz
    PutChannel(20, "430.00000");
    frmChannel& g = Grid();
    Edit(20, kColRx, "438,125");
    Key(&Txt(), Qt::Key_Return);
    EXPECT_EQ(g.cellText(20, kColRx), "438.12500");
    EXPECT_TRUE(boxes_.shown().empty());
    g.setCellText(20, kColDecode, "D023N");
    Click(20, kColDecode);
    ASSERT_EQ(OpenEditor(), "tone");
    Cbo(0).lineEdit()->selectAll();
    Type(&Cbo(0), "88,5");
    Cbo(0).hidePopup();
    EXPECT_EQ(Cbo(0).currentText(), "88,5");
    Key(&Cbo(0), Qt::Key_Return);
    EXPECT_EQ(g.cellText(20, kColDecode), "88.5");
    g.SaveData();
    EXPECT_EQ(GetChannelFreq(ui::Shared(), FreqKind::Rx, 20), "438.12500");
    EXPECT_EQ(GetChannelTone(ui::Shared(), FreqKind::Rx, 20), "88.5");
}

// A paste that is exactly a tone entry is that entry, "None" in either language included;
// anything else is typed through the filter.
TEST_F(GridTest, APastedToneEntryIsTakenWhole) {
    PutChannel(21, "150.00000");
    frmChannel& g = Grid();
    const struct {
        const char* pasted;
        const char* cell;
    } cases[] = {{"None", "None"}, {"无", "None"}, {"D023N", "D023N"}, {"Nonsense", "88.5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        g.setCellText(21, kColDecode, "88.5");
        Click(21, kColDecode);
        ASSERT_EQ(OpenEditor(), "tone");
        Cbo(0).lineEdit()->end(false);
        QGuiApplication::clipboard()->setText(Q(c.pasted));
        Key(&Cbo(0), Qt::Key_V, Qt::ControlModifier);
        Cbo(0).hidePopup();
        Key(&Cbo(0), Qt::Key_Return);
        EXPECT_EQ(g.cellText(21, kColDecode), Q(c.cell));
    }
}

TEST_F(GridTest, SquelchModeFollowsDecodeToneAndSignallingAtOnce) {
    PutChannel(16, "150.00000");
    Rec(16)[rec::SquelchMode] = 4;
    frmChannel& g = Grid();
    const auto pick = [&](int col, const char* text) {
        Click(16, col);
        QComboBox& combo = col == kColDecode || col == kColEncode ? Cbo(0) : Cbo(1);
        if (col == kColDecode || col == kColEncode) {
            combo.setEditText(Q(text));
        } else {
            combo.setCurrentIndex(combo.findText(Q(text)));
        }
        Key(&combo, Qt::Key_Return);
        return Rec(16)[rec::SquelchMode];
    };
    EXPECT_EQ(pick(kColEncode, "67.0"), 4);  // never the encode tone
    EXPECT_EQ(pick(kColDecode, "None"), 4);  // the text it opened with: nothing written
    EXPECT_EQ(pick(kColDecode, "67"), 1);
    EXPECT_EQ(g.cellText(16, kColDecode), "67.0");
    EXPECT_EQ(pick(kColSignalling, "DTMF"), 3);
    EXPECT_EQ(pick(kColSignalling, "Off"), 1);
    EXPECT_EQ(pick(kColStep, "10K"), 1);
    Rec(16)[rec::SquelchMode] = 9;
    EXPECT_EQ(pick(kColDecode, "67.0"), 9);  // same text as it opened with
    EXPECT_EQ(pick(kColDecode, "None"), 0);
    EXPECT_EQ(pick(kColSignalling, "5Tone"), 2);
}

TEST_F(GridTest, ToneEditorCommitNormalisesTheText) {
    PutChannel(18, "150.00000");
    frmChannel& g = Grid();
    g.setCellText(18, kColDecode, "D023N");
    const struct {
        const char* typed;
        const char* cell;
    } cases[] = {{"67", "67.0"}, {"254.1", "254.1"}, {"67.5", "254.1"}, {"300", "254.1"},
                 {"D", "D000N"}, {"D789", "D777N"},  {"D089", "D077N"}, {"D023I", "D023I"},
                 {"", "None"},   {"None", "None"}};
    for (const auto& c : cases) {
        Click(18, kColDecode);
        ASSERT_EQ(OpenEditor(), "tone") << c.typed;
        Cbo(0).setEditText(Q(c.typed));
        bool cancel = false;
        g.CboChannel_Validate(0, cancel);
        EXPECT_FALSE(cancel);
        EXPECT_EQ(g.cellText(18, kColDecode), Q(c.cell)) << c.typed;
        EXPECT_EQ(OpenEditor(), "");
    }
}

TEST_F(GridTest, ListEditorWithoutAChosenEntryWritesAnEmptyCell) {
    PutChannel(18, "150.00000");
    Rec(18)[rec::OptSignal] = 7;  // reads "None", which the list does not hold
    frmChannel& g = Grid();
    Click(18, kColSignalling);
    ASSERT_EQ(OpenEditor(), "list");
    EXPECT_EQ(Cbo(1).currentIndex(), -1);
    EXPECT_EQ(Cbo(1).count(), 4);
    bool cancel = false;
    g.CboChannel_Validate(1, cancel);
    EXPECT_EQ(g.cellText(18, kColSignalling), "");
    g.CboChannel_Validate(1, cancel);  // hidden: nothing at all
    EXPECT_EQ(g.cellText(18, kColSignalling), "");
}

// Each commit runs once: the focus leaving the editor while its message is open, or a second
// call from the box, neither commits again nor shows the message twice.
TEST_F(GridTest, OneEntryGivesOneMessage) {
    ReentrantMessages messages;
    platform::SetMessageBoxService(&messages);
    PutChannel(22, "150.00000");
    frmChannel& g = Grid();
    messages.whileOpen = [&] {
        bool cancel = false;
        g.TxtChannel_Validate(cancel);
        g.SaveData();
        QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(&Txt(), &out);
        g.focusGrid();
    };
    Click(22, kColRx);
    Type(&Txt(), "180");
    Key(&Txt(), Qt::Key_Return);
    EXPECT_EQ(messages.shown, 1);
    EXPECT_EQ(g.cellText(22, kColRx), "173.99750");
    EXPECT_EQ(OpenEditor(), "");
    EXPECT_EQ(g.currentCol(), kColTx);

    messages.shown = 0;
    Click(22, kColTx);
    Type(&Txt(), "190");
    g.focusGrid();  // the focus leaves the editor
    EXPECT_EQ(messages.shown, 1);
    EXPECT_EQ(g.cellText(22, kColTx), "173.99750");
    platform::SetMessageBoxService(&boxes_);
}

// ---------------------------------------------------------------------------------------
// The scenario a user meets: a new channel typed, set, stored, saved, opened again.

TEST_F(GridTest, TypedChannelComesBackFromADataFile) {
    frmChannel& g = Grid();
    Click(50, kColStep);  // an empty row: the click lands in the receive cell
    ASSERT_EQ(g.currentCol(), kColRx);
    Type(&Txt(), "145.0125");
    Key(&Txt(), Qt::Key_Return);  // on to the transmit cell
    Key(&Table(), Qt::Key_Return);
    Type(&Txt(), "145.6");
    Key(&Txt(), Qt::Key_Return);  // on to the name
    Key(&Table(), Qt::Key_Return);
    Type(&Txt(), "REPEAT");
    Key(&Txt(), Qt::Key_Return);  // on to the step
    Key(&Table(), Qt::Key_Return);
    Cbo(1).setCurrentIndex(Cbo(1).findText("12.5K"));
    Key(&Cbo(1), Qt::Key_Return);  // bandwidth
    Key(&Table(), Qt::Key_Return);
    Cbo(1).setCurrentIndex(Cbo(1).findText("12.5K"));
    Key(&Cbo(1), Qt::Key_Return);  // power
    Key(&Table(), Qt::Key_Return);
    Cbo(1).setCurrentIndex(Cbo(1).findText("Low"));
    Key(&Cbo(1), Qt::Key_Return);  // decode tone
    Key(&Table(), Qt::Key_Return);
    Cbo(0).lineEdit()->selectAll();
    Type(&Cbo(0), "D023N");
    Key(&Cbo(0), Qt::Key_Return);  // encode tone
    Key(&Table(), Qt::Key_Return);
    Cbo(0).lineEdit()->selectAll();
    Type(&Cbo(0), "88.5");
    Key(&Cbo(0), Qt::Key_Return);  // signalling
    Key(&Table(), Qt::Key_Return);
    Cbo(1).setCurrentIndex(Cbo(1).findText("2Tone"));
    Key(&Cbo(1), Qt::Key_Return);
    EXPECT_EQ(g.currentCol(), kColMore);
    EXPECT_TRUE(boxes_.shown().empty());

    g.SaveData();
    ByteBuffer file;
    ASSERT_TRUE(EncodeDataFile(image(), file));
    g.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    InitImage(ui::Shared());
    ASSERT_EQ(DecodeDataFile(file, image()), DataFileError::None);
    frmChannel& reopened = Grid();
    const char* expected[] = {"",    "145.01250", "145.60000", "REPEAT ", "12.5K", "12.5K",
                              "Low", "D023N",     "88.5",      "2Tone",   ">>"};
    for (int col = kColRx; col <= kColMore; ++col) {
        EXPECT_EQ(reopened.cellText(50, col), Q(expected[col])) << col;
    }
    EXPECT_EQ(Rec(50)[rec::SquelchMode], 3);
}

// ---------------------------------------------------------------------------------------
// Keys, clicks and the editors

TEST_F(GridTest, GridKeysOpenTheEditorOfTheirColumn) {
    PutChannel(60, "150.00000");
    PutChannel(61, "150.00000");
    const struct {
        int row;
        int col;
        Qt::Key key;
        const char* text;  // what the key types
        const char* editor;
        int colAfter;
        const char* editorText;
    } cases[] = {
        {60, kColRx, Qt::Key_4, "4", "txt", kColRx, "4"},
        {60, kColRx, Qt::Key_Period, ".", "txt", kColRx, "."},
        {60, kColRx, Qt::Key_Return, "", "txt", kColRx, "150.00000"},
        {60, kColRx, Qt::Key_A, "a", "", kColRx, ""},
        {60, kColRx, Qt::Key_Comma, ",", "txt", kColRx, ","},
        {60, kColRx, Qt::Key(0x06F4), "\u06f4", "txt", kColRx, "4"},  // a Persian 4
        {60, kColRx, Qt::Key(0xFF0E), "\uff0e", "txt", kColRx, "."},  // a full-width point
        {60, kColTx, Qt::Key_7, "7", "txt", kColTx, "7"},
        {60, kColName, Qt::Key_A, "a", "txt", kColName, "a"},
        {60, kColName, Qt::Key_Space, " ", "txt", kColName, " "},
        {60, kColName, Qt::Key_Return, "", "txt", kColName, ""},
        {60, kColStep, Qt::Key_Return, "", "list", kColStep, "2.5K"},
        {60, kColStep, Qt::Key_1, "1", "", kColStep, ""},
        {60, kColDecode, Qt::Key_Return, "", "tone", kColDecode, "None"},
        {60, kColEncode, Qt::Key_Return, "", "tone", kColEncode, "None"},
        {60, kColSignalling, Qt::Key_Return, "", "list", kColSignalling, "Off"},
        {61, kColEncode, Qt::Key_Return, "", "txt", kColTx, ""},  // transmit empty
        {61, kColEncode, Qt::Key_5, "5", "txt", kColTx, "5"},
        {62, kColPower, Qt::Key_4, "4", "txt", kColRx, "4"},  // not in use: receive
        {62, kColMore, Qt::Key_X, "x", "", kColRx, ""},
    };
    frmChannel& g = Grid();
    g.setChannelTx(61, "");
    for (const auto& c : cases) {
        g.setCurrentCell(c.row, c.col);
        QTest::sendKeyEvent(QTest::Click, &Table(), c.key, Q(c.text), Qt::NoModifier);
        const std::string where = std::to_string(c.row) + "/" + c.text;
        EXPECT_EQ(OpenEditor(), c.editor) << where;
        EXPECT_EQ(g.currentCol(), c.colAfter) << where;
        EXPECT_EQ(ui::Shared().curCol, c.colAfter) << where;
        if (OpenEditor() == "txt") {
            EXPECT_EQ(Txt().text(), Q(c.editorText)) << where;
            Key(&Txt(), Qt::Key_Escape);
        } else if (!OpenEditor().empty()) {
            QComboBox& combo = OpenEditor() == "tone" ? Cbo(0) : Cbo(1);
            EXPECT_EQ(combo.currentText(), Q(c.editorText)) << where;
            bool cancel = false;
            g.CboChannel_Validate(OpenEditor() == "tone" ? 0 : 1, cancel);
        }
        EXPECT_EQ(OpenEditor(), "");
    }
}

TEST_F(GridTest, ColumnTenStoresTheGridAndOpensTheChannelEditor) {
    PutChannel(70, "150.00000");
    frmChannel& g = Grid();
    // The editor opens modally; once it shows, it is cancelled and what it saw kept.
    QString seenName;
    const auto cancelWhenOpen = [this, &seenName] {
        modals_.expect(QStringLiteral("torvane::channels::frmEdit"), [&seenName](QDialog& d) {
            auto& editor = static_cast<frmEdit&>(d);
            EXPECT_TRUE(editor.isModal());
            seenName = GetChannelName(ui::Shared().image, ui::Shared().curChannel).c_str();
            editor.CmdCannel_Click();
        });
    };
    g.setCellText(70, kColName, "KEY");
    g.setCurrentCell(70, kColMore);
    cancelWhenOpen();
    Key(&Table(), Qt::Key_Q);
    EXPECT_EQ(seenName, "KEY    ");  // stored before the editor opened
    EXPECT_EQ(ui::Shared().curChannel, 70);

    g.setCellText(70, kColName, "CLICK");
    cancelWhenOpen();
    Click(70, kColMore);
    EXPECT_EQ(seenName, "CLICK  ");
    EXPECT_EQ(OpenEditor(), "");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(platform::Form<frmEdit>::IsLoaded());

    // On an empty row the click lands in the receive cell instead.
    g.setCellText(1, kColName, "");
    Click(71, kColMore);
    EXPECT_EQ(OpenEditor(), "txt");
    EXPECT_EQ(g.currentCol(), kColRx);
}

TEST_F(GridTest, TextEditorKeyFilterByColumn) {
    PutChannel(80, "150.00000");
    frmChannel& g = Grid();
    const struct {
        int col;
        const char* typed;
        const char* result;
    } cases[] = {
        {kColRx, "14a5,.x5", "145,.5"},      {kColTx, "1 2-3", "123"},
        {kColName, "AB c~9!", "AB c~9!"},    {kColName, "EIGHTCHR", "EIGHTCH"},
        {kColRx, "1234567890", "123456789"},
    };
    for (const auto& c : cases) {
        Click(80, c.col);
        ASSERT_EQ(OpenEditor(), "txt");
        Txt().selectAll();
        Type(&Txt(), c.typed);
        EXPECT_EQ(Txt().text(), Q(c.result)) << c.typed;
        Key(&Txt(), Qt::Key_Backspace);
        EXPECT_EQ(Txt().text(), Q(c.result).chopped(1));
        Key(&Txt(), Qt::Key_Escape);
    }
    EXPECT_EQ(g.cellText(80, kColName), "");
}

// A pasted text passes the column's rule too, up to the room the cell has.
TEST_F(GridTest, PasteIntoTheTextEditorIsBoundedByItsColumn) {
    PutChannel(81, "150.00000");
    Grid();
    const struct {
        int col;
        const char* pasted;
        const char* result;
    } cases[] = {
        {kColName, "ABCDEFGHIJKLMNOPQRST", "ABCDEFG"},
        {kColName, "中文AB", "AB"},
        {kColRx, "1a4b5.5MHz", "145.5"},
        {kColTx, "12345678901234567890", "123456789"},
    };
    for (const auto& c : cases) {
        Click(81, c.col);
        ASSERT_EQ(OpenEditor(), "txt");
        Txt().selectAll();
        QGuiApplication::clipboard()->setText(Q(c.pasted));
        Key(&Txt(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Txt().text(), Q(c.result)) << c.pasted;
        Key(&Txt(), Qt::Key_Escape);
    }
}

TEST_F(GridTest, EnterInAnEditorCommitsAndMovesOn) {
    PutChannel(90, "150.00000");
    PutChannel(91, "150.00000");
    frmChannel& g = Grid();
    g.setChannelTx(91, "");
    const struct {
        int row;
        int col;
        int colAfter;
    } cases[] = {
        {90, kColRx, kColTx},
        {90, kColTx, kColName},
        {90, kColName, kColStep},
        {90, kColStep, kColBandwidth},
        {90, kColPower, kColDecode},
        {90, kColDecode, kColEncode},
        {91, kColDecode, kColSignalling},
        {90, kColEncode, kColSignalling},
        {90, kColSignalling, kColMore},
    };
    for (const auto& c : cases) {
        Click(c.row, c.col);
        ASSERT_NE(OpenEditor(), "") << c.col;
        QWidget* editor = OpenEditor() == "txt"    ? static_cast<QWidget*>(&Txt())
                          : OpenEditor() == "tone" ? static_cast<QWidget*>(&Cbo(0))
                                                   : static_cast<QWidget*>(&Cbo(1));
        Key(editor, Qt::Key_Return);
        EXPECT_EQ(OpenEditor(), "") << c.col;
        EXPECT_EQ(g.currentRow(), c.row);
        EXPECT_EQ(g.currentCol(), c.colAfter) << c.col;
        EXPECT_EQ(ui::Shared().curCol, c.colAfter) << c.col;
        EXPECT_TRUE(Table().hasFocus());
    }
    EXPECT_EQ(g.cellText(90, kColRx), "150.00000");

    // The next-cell rule passes over columns of no width, wrapping from the last row.
    PutChannel(kSlotVFO, "150.00000");
    g.RefreshChannel();
    Table().setColumnWidth(kColMore - 1, 0);
    Table().setColumnWidth(kColRx - 1, 0);
    Click(kSlotVFO, kColSignalling);
    Key(&Cbo(1), Qt::Key_Return);
    EXPECT_EQ(g.currentRow(), 1);
    EXPECT_EQ(g.currentCol(), kColTx);
}

TEST_F(GridTest, EscInTheTextEditorDropsTheTyping) {
    PutChannel(95, "150.00000");
    frmChannel& g = Grid();
    const Image before = image();
    Click(95, kColRx);
    Type(&Txt(), "160");
    Key(&Txt(), Qt::Key_Escape);
    EXPECT_EQ(OpenEditor(), "");
    EXPECT_EQ(g.cellText(95, kColRx), "150.00000");
    EXPECT_TRUE(Table().hasFocus());
    Click(96, kColRx);
    Type(&Txt(), "160");
    Key(&Txt(), Qt::Key_Escape);
    EXPECT_EQ(g.cellText(96, kColRx), "");
    EXPECT_EQ(image(), before);
}

TEST_F(GridTest, ToneEditorKeyFilter) {
    PutChannel(100, "150.00000");
    frmChannel& g = Grid();
    const struct {
        const char* typed;  // over the whole text "D023N", selected
        const char* result;
    } cases[] = {
        {"D023N", "D023N"}, {"d023n", "D023N"}, {"D0234", "D023"},  {"D02I", "D02"},
        {"D023i", "D023I"}, {".5", "5"},        {"123.4", "123.4"}, {"123.45", "123.4"},
        {"12.3.", "12.3"},  {"1234.", "1234"},  {"12345", "12345"}, {"123456", "12345"},
        {"6D", "6"},        {"N", "D023N"},     {"x-+ ", "D023N"},  {"67", "67"},
    };
    for (const auto& c : cases) {
        g.setCellText(100, kColDecode, "D023N");
        Click(100, kColDecode);
        ASSERT_EQ(OpenEditor(), "tone");
        Cbo(0).lineEdit()->selectAll();
        Type(&Cbo(0), c.typed);
        EXPECT_EQ(Cbo(0).currentText(), Q(c.result)) << c.typed;
        bool cancel = false;
        g.CboChannel_Validate(0, cancel);
    }
    // Esc puts back the text it opened with and keeps it open.
    g.setCellText(100, kColDecode, "D023N");
    Click(100, kColDecode);
    Cbo(0).lineEdit()->selectAll();
    Type(&Cbo(0), "67");
    Key(&Cbo(0), Qt::Key_Escape);
    EXPECT_EQ(Cbo(0).currentText(), "D023N");
    EXPECT_EQ(OpenEditor(), "tone");
    // Keys typed into the open drop-down list follow the same rules.
    Cbo(0).lineEdit()->selectAll();
    Type(Cbo(0).view(), "d1");
    Type(Cbo(0).view(), "77i5");
    EXPECT_EQ(Cbo(0).currentText(), "D177I");
    Key(Cbo(0).view(), Qt::Key_Return);
    EXPECT_EQ(OpenEditor(), "");
    EXPECT_EQ(g.cellText(100, kColDecode), "D177I");
    EXPECT_EQ(g.currentCol(), kColEncode);
}

// The tone editor opens with its whole text selected, so the first key typed replaces it,
// whether a click or Enter opened it; the keys go where the application sends them, into the
// list once it has opened.
TEST_F(GridTest, ToneEditorOpensWithItsTextSelected) {
    PutChannel(106, "150.00000");
    frmChannel& g = Grid();
    const std::function<void()> opens[] = {
        [this] { Click(106, kColDecode); },
        [this, &g] {
            g.setCurrentCell(106, kColDecode);
            Key(&Table(), Qt::Key_Return);
        },
    };
    for (const auto& open : opens) {
        g.setCellText(106, kColDecode, "None");
        open();
        ASSERT_EQ(OpenEditor(), "tone");
        EXPECT_EQ(Cbo(0).lineEdit()->selectedText(), "None");
        for (const Qt::Key key : {Qt::Key_D, Qt::Key_0, Qt::Key_2, Qt::Key_3, Qt::Key_N}) {
            QTest::keyClick(static_cast<QWidget*>(nullptr), key);
        }
        EXPECT_EQ(Cbo(0).currentText(), "D023N");
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
        EXPECT_EQ(OpenEditor(), "");
        EXPECT_EQ(g.cellText(106, kColDecode), "D023N");
    }
}

// A paste is typed through the tone filter, as its characters typed would be.
TEST_F(GridTest, PasteIntoTheToneEditorPassesItsFilter) {
    PutChannel(101, "150.00000");
    frmChannel& g = Grid();
    const struct {
        const char* cell;
        bool selected;  // the whole text, else the caret at its end
        const char* pasted;
        const char* result;
    } cases[] = {
        {"None", true, "D023N", "D023N"},  {"None", true, "d 0-2-3 n", "D023N"},
        {"67.0", true, "123.45", "123.4"}, {"D023N", true, "xyz", "D023N"},
        {"D023N", false, "1", "D023N"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        g.setCellText(101, kColDecode, c.cell);
        Click(101, kColDecode);
        ASSERT_EQ(OpenEditor(), "tone");
        if (c.selected) {
            Cbo(0).lineEdit()->selectAll();
        } else {
            Cbo(0).lineEdit()->end(false);
        }
        QGuiApplication::clipboard()->setText(Q(c.pasted));
        Key(&Cbo(0), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Cbo(0).currentText(), Q(c.result));
        bool cancel = false;
        g.CboChannel_Validate(0, cancel);
    }
    // What a paste typed, the commit takes.
    g.setCellText(101, kColDecode, "None");
    Click(101, kColDecode);
    Cbo(0).lineEdit()->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("d023n"));
    Key(&Cbo(0), Qt::Key_V, Qt::ControlModifier);
    Key(&Cbo(0), Qt::Key_Return);
    EXPECT_EQ(g.cellText(101, kColDecode), "D023N");
}

TEST_F(GridTest, OpenDropDownListsFollowTheArrowsAndCommitOnEnter) {
    PutChannel(105, "150.00000");
    frmChannel& g = Grid();
    Click(105, kColEncode);
    Cbo(0).showPopup();
    Key(Cbo(0).view(), Qt::Key_Down);
    EXPECT_EQ(Cbo(0).currentText(), "62.5");  // the text follows the entry below "None"
    Key(Cbo(0).view(), Qt::Key_Return);
    EXPECT_EQ(g.cellText(105, kColEncode), "62.5");
    EXPECT_EQ(g.currentCol(), kColSignalling);

    Click(105, kColBandwidth);
    Cbo(1).showPopup();
    Key(Cbo(1).view(), Qt::Key_Down);
    Key(Cbo(1).view(), Qt::Key_Return);
    EXPECT_EQ(OpenEditor(), "");
    EXPECT_EQ(g.cellText(105, kColBandwidth), "20K");
    EXPECT_EQ(g.currentCol(), kColPower);
}

TEST_F(GridTest, MouseRulesAndTheCaption) {
    PutChannel(110, "150.00000");
    PutChannel(kSlotPA, "150.00000");
    frmChannel& g = Grid();
    g.setChannelTx(110, "");
    Click(110, kColEncode);
    EXPECT_EQ(OpenEditor(), "txt");
    EXPECT_EQ(g.currentCol(), kColTx);
    Click(111, kColDecode);
    EXPECT_EQ(OpenEditor(), "txt");
    EXPECT_EQ(g.currentCol(), kColRx);
    EXPECT_EQ(g.windowTitle(), "Channel Information(CH. 110)");
    Click(kSlotPA, kColStep);
    EXPECT_EQ(OpenEditor(), "list");
    EXPECT_EQ(g.windowTitle(), "Channel Information(CH.  PA)");
    Key(&Cbo(1), Qt::Key_Down);
    EXPECT_EQ(g.windowTitle(), "Channel Information(CH.  PA)");
    Click(1, kColRx);
    EXPECT_EQ(g.windowTitle(), "Channel Information(CH. 0)");
}

TEST_F(GridTest, ClickingAnotherCellCommitsTheOpenEditor) {
    PutChannel(120, "150.00000");
    frmChannel& g = Grid();
    Click(120, kColName);
    Type(&Txt(), "LEFT");
    Click(121, kColRx);
    EXPECT_EQ(g.cellText(120, kColName), "LEFT");
    EXPECT_EQ(OpenEditor(), "txt");
    EXPECT_EQ(ui::Shared().curChannel, 121);
    Key(&Txt(), Qt::Key_Escape);
    Click(120, kColDecode);
    Cbo(0).lineEdit()->selectAll();
    Type(&Cbo(0), "D7");
    Cbo(0).hidePopup();  // a first click outside closes the list the typing opened
    Click(120, kColPower);
    EXPECT_EQ(g.cellText(120, kColDecode), "D007N");
    EXPECT_EQ(OpenEditor(), "list");
}

TEST_F(GridTest, ScrollingCommitsTheOpenEditor) {
    PutChannel(2, "150.00000");
    frmChannel& g = Grid();
    g.setCurrentCell(2, kColName);
    Type(&Table(), "N");
    Type(&Txt(), "AME");
    QScrollBar* bar = Table().verticalScrollBar();
    bar->setValue(bar->value() + 5);
    EXPECT_EQ(OpenEditor(), "");
    EXPECT_EQ(g.cellText(2, kColName), "NAME");
}

TEST_F(GridTest, RefreshLeavesTheEditorAndTheCurrentCell) {
    PutChannel(130, "150.00000");
    frmChannel& g = Grid();
    Click(130, kColName);
    Type(&Txt(), "KEEP");
    g.RefreshChannel();
    EXPECT_EQ(OpenEditor(), "txt");
    EXPECT_EQ(Txt().text(), "KEEP");
    EXPECT_EQ(g.currentRow(), 130);
    EXPECT_EQ(ui::Shared().curCol, kColName);
}

TEST_F(GridTest, RightButtonWithShiftCtrlAltOpensTheMemoryMap) {
    PutChannel(140, "150.00000");
    frmChannel& g = Grid();
    g.setCurrentCell(3, kColStep);
    Click(140, kColName, Qt::RightButton, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(host_.Count("OpenMemoryMapModeless"), 0);
    Click(140, kColName, Qt::RightButton,
          Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(host_.Count("OpenMemoryMapModeless"), 1);
    EXPECT_EQ(OpenEditor(), "");
    EXPECT_EQ(g.currentRow(), 3);  // the right button moves no cell
}

}  // namespace
}  // namespace torvane::channels
