// What a commit of each of the grid's cells writes: new channels, cleared rows, frequencies
// checked against the band and each other, tones and lists, and one message per entry.
#include "channels/frmChannel.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <vector>

#include "GridFixture.h"
#include "ReentrantMessages.h"
#include "core/ChannelFields.h"
#include "core/DataFile.h"
#include "core/DefaultImage.h"
#include "core/Regions.h"
#include "platform/Form.h"
#include "platform/MessageBox.h"
#include "support/QtText.h"
#include "ui/AppState.h"

namespace torvane::channels {
namespace {

using Form = platform::Form<frmChannel>;

using test::GridTest;
using test::Q;
using test::ReentrantMessages;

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

}  // namespace
}  // namespace torvane::channels
