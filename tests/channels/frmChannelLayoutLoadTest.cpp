// The channel grid's layout, its opening and closing, and how it loads the image's channels
// and stores them back.
#include "channels/frmChannel.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QHeaderView>
#include <QPalette>
#include <QTableWidget>
#include <algorithm>

#include "GridFixture.h"
#include "core/ChannelFields.h"
#include "core/Regions.h"
#include "platform/Form.h"
#include "platform/Twips.h"
#include "support/QtText.h"
#include "ui/AppState.h"

namespace torvane::channels {
namespace {

using Form = platform::Form<frmChannel>;

using test::GridTest;
using test::Q;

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

}  // namespace
}  // namespace torvane::channels
