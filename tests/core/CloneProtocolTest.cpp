// The clone protocol's frames, reply positions, model rule, progress and embedded texts.
#include <gtest/gtest.h>

#include <numeric>

#include "core/CloneMachine.h"
#include "core/CloneProtocol.h"
#include "core/Regions.h"

namespace torvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Returns a 16-byte row data block with every byte set to v.
std::array<std::uint8_t, 16> Filled(std::uint8_t v) {
    std::array<std::uint8_t, 16> a;
    a.fill(v);
    return a;
}

// A read frame is 0x52, then the row × 16 address high byte first, then length 0x10. Row 1 is
// 0x0010 and row 1023 is 0x3FF0, so the probe row's address is 0x0040.
TEST(CloneFrames, AreByteExact) {
    EXPECT_EQ(ProgramCommand(), (Bytes{0x50, 0x52, 0x4F, 0x47, 0x52, 0x41, 0x4D}));
    EXPECT_EQ(IdentRequest(), (Bytes{0x02}));
    EXPECT_EQ(EndCommand(), (Bytes{0x45, 0x4E, 0x44}));
    EXPECT_EQ(ReadBlockCommand(1), (Bytes{0x52, 0x00, 0x10, 0x10}));
    EXPECT_EQ(ReadBlockCommand(kProbeRow), (Bytes{0x52, 0x00, 0x40, 0x10}));
    EXPECT_EQ(ReadBlockCommand(16), (Bytes{0x52, 0x01, 0x00, 0x10}));
    EXPECT_EQ(ReadBlockCommand(1023), (Bytes{0x52, 0x3F, 0xF0, 0x10}));
}

// A write frame is 0x57, the address, 0x10, 16 data bytes, a checksum and 0x06, which is 22 bytes.
// The expected checksums are the low byte of address + length + data: 0x01 + 0x00 + 0x10 + 16 ×
// 0xFF = 0x1001 gives 0x01, and 0x3F + 0xF0 + 0x10 + 120 = 0x1B7 gives 0xB7.
TEST(CloneFrames, WriteFramesCarryTheirChecksum) {
    Bytes ff{0x57, 0x01, 0x00, 0x10};
    ff.insert(ff.end(), 16, 0xFF);
    ff.push_back(0x01);
    ff.push_back(0x06);
    EXPECT_EQ(WriteBlockCommand(16, Filled(0xFF)), ff);
    const Frame zeros = WriteBlockCommand(16, Filled(0x00));
    ASSERT_EQ(zeros.size(), 22U);
    EXPECT_EQ(zeros[20], 0x11);
    EXPECT_EQ(zeros[21], 0x06);

    std::array<std::uint8_t, 16> ramp;
    std::iota(ramp.begin(), ramp.end(), 0);
    Bytes last{0x57, 0x3F, 0xF0, 0x10};
    for (std::uint8_t b : ramp) {
        last.push_back(b);
    }
    last.push_back(0xB7);
    last.push_back(0x06);
    EXPECT_EQ(WriteBlockCommand(1023, ramp), last);
    EXPECT_EQ(WriteChecksum(1023, ramp), 0xB7);
}

TEST(CloneReplies, PositionsCountFromTheFirstByteTaken) {
    Bytes ident(17, 0xAA);
    ident[9] = 0x31;
    EXPECT_EQ(IdentModel(ident), 0x31);
    // The model code is reply byte 9, so a reply of nine bytes yields no model.
    EXPECT_EQ(IdentModel(Bytes(9, 0)), std::nullopt);

    Bytes read(26);
    // Index i holds i + 1, so row data at indices 8 to 23 reads 9 to 24. A 23-byte reply lacks
    // index 23 and must leave the row unchanged.
    std::iota(read.begin(), read.end(), 1);  // byte k holds k
    std::array<std::uint8_t, 16> row{};
    ASSERT_TRUE(TakeRowData(read, row));
    EXPECT_EQ(row.front(), 9);
    EXPECT_EQ(row.back(), 24);
    row.fill(0x5A);
    EXPECT_FALSE(TakeRowData(Bytes(23, 0), row));
    EXPECT_EQ(row, Filled(0x5A));

    Bytes ack(23, 0x00);
    // Only index 21 being 0x06 counts, and a reply of 21 bytes has no index 21.
    ack[21] = 0x06;
    EXPECT_TRUE(WriteAcknowledged(ack));
    Bytes wrongByte(23, 0x00);
    wrongByte[22] = 0x06;
    EXPECT_FALSE(WriteAcknowledged(wrongByte));
    Bytes longer = ack;  // more than 23 came: byte 22 from the first still decides
    longer.push_back(0x00);
    EXPECT_TRUE(WriteAcknowledged(longer));
    EXPECT_FALSE(WriteAcknowledged(Bytes(21, 0x06)));
}

// Equal codes are accepted in every case listed. 32, 35 and 39 accept each other, as do 3 and 7,
// while 33, 34, 4 and 48 are refused against the listed partners.
TEST(ModelRule, AcceptsItsGroupsOnly) {
    struct Case {
        int radio, image;
        bool accepted;
    };
    constexpr Case kCases[] = {
        {35, 32, true},   {32, 39, true},  {7, 3, true},   {3, 7, true},    {16, 16, true},
        {33, 32, false},  {34, 35, false}, {3, 4, false},  {32, 33, false}, {0, 0, true},
        {200, 200, true}, {49, 48, false}, {39, 35, true}, {7, 32, false},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(
            ModelAccepts(static_cast<std::uint8_t>(c.radio), static_cast<std::uint8_t>(c.image)),
            c.accepted)
            << c.radio << " " << c.image;
    }
}

TEST(TransferProgress, RoundsHalvesUp) {
    struct Case {
        int value, max, percent;
    };
    // 127 / 1016 is 12.5 %, rounded up to 13, and 1023 / 1026 is 99.7 %, giving 100. A zero
    // maximum gives 0 rather than dividing.
    constexpr Case kCases[] = {{0, 1026, 0}, {127, 1016, 13}, {1023, 1026, 100}, {1008, 1016, 99},
                               {5, 10, 50},  {1, 200, 1},     {15, 100, 15},     {0, 0, 0}};
    for (const Case& c : kCases) {
        EXPECT_EQ(ProgressPercent(c.value, c.max), c.percent) << c.value << "/" << c.max;
    }
    // The third argument selects the language, and two spaces come before the number.
    EXPECT_EQ(ProgressText(127, 1016, 0), "Completion percentage:  13%");
    EXPECT_EQ(ProgressText(0, 1026, 1), "完成百分比:  0%");
}

TEST(EmbeddedInfo, BandTextsFollowTheRadiosByte) {
    EXPECT_EQ(EmbeddedBandText(49), "RX(400-489.9950MHz) TX(400-489.9950MHz) ");
    EXPECT_EQ(EmbeddedBandText(2), "RX(136-173.99750MHz) TX(144-145.99750MHz)");
    EXPECT_EQ(EmbeddedBandText(7), EmbeddedBandText(3));
    for (int c : {35, 36, 37, 38, 39}) {
        EXPECT_EQ(EmbeddedBandText(static_cast<std::uint8_t>(c)), EmbeddedBandText(32));
    }
    EXPECT_EQ(EmbeddedBandText(16), "RX(245-245.98750MHz) TX(245-245.98750MHz)");
    EXPECT_EQ(EmbeddedBandText(55), "RX(400-429.9950MHz) TX(400-429.9950MHz)");
    // Exactly the codes 0-7, 16-23, 32-39 and 48-55 have a band text, 32 codes in all.
    int withBand = 0;
    for (int c = 0; c < 256; ++c) {
        const bool valid =
            (c <= 7) || (c >= 16 && c <= 23) || (c >= 32 && c <= 39) || (c >= 48 && c <= 55);
        EXPECT_EQ(!EmbeddedBandText(static_cast<std::uint8_t>(c)).empty(), valid) << c;
        withBand += valid ? 1 : 0;
    }
    EXPECT_EQ(withBand, 32);
}

TEST(EmbeddedInfo, LabelsAndDateAsTheyStand) {
    EXPECT_EQ(EmbLabel(4, 0), "Frequency");
    EXPECT_EQ(EmbLabel(4, 1), "频段");
    EXPECT_EQ(EmbLabel(6, 0), "Producted Date");
    EXPECT_EQ(EmbLabel(13, 1), "经手人");
    EXPECT_EQ(EmbFrameCaption(1), "经销商信息");
    Image rows{};
    // The ten bytes include a non-ASCII byte, and later a zero byte, to show the date region is
    // returned raw at full length.
    const std::string date = "2024-05-1\xE9";
    std::copy(date.begin(), date.end(), rows.begin() + region::ProductionDate.offset);
    EXPECT_EQ(EmbProductionDate(rows), date);
    rows[region::ProductionDate.offset + 2] = 0;  // no byte is skipped or trimmed
    EXPECT_EQ(EmbProductionDate(rows).size(), 10U);
}

TEST(ReadCommit, WholeReadKeepsRowZeroAndEmbeddedReadKeepsTheModelByte) {
    Image image;
    image.fill(0x11);
    Image got;
    got.fill(0x22);
    std::uint8_t model = 49;
    Image whole = image;
    // A whole read replaces everything after row 0 (0x000 to 0x00F) and takes the model code
    // passed in.
    ApplyRead(whole, model, got, 3);
    EXPECT_EQ(model, 3);
    EXPECT_EQ(whole[0x00F], 0x11);
    EXPECT_EQ(whole[0x010], 0x22);
    EXPECT_EQ(whole[0x3FFF], 0x22);

    Image emb = image;
    // An embedded read copies only 0x010 to 0x0FF, skipping the model code byte.
    ApplyEmbedded(emb, got);
    EXPECT_EQ(emb[0x00F], 0x11);
    EXPECT_EQ(emb[0x010], 0x22);
    EXPECT_EQ(emb[region::ModelCodeByte], 0x11);
    EXPECT_EQ(emb[0x0FF], 0x22);
    EXPECT_EQ(emb[0x100], 0x11);
}

TEST(CloneMachineEvents, OutOfTurnEventsDoNothing) {
    // Each event returns a list of actions for the caller to carry out, and an event that does not
    // fit the current step returns none.
    CloneMachine m(ParamsFor(TransferKind::Write));
    EXPECT_TRUE(m.Received().empty());  // nothing running
    EXPECT_TRUE(m.Tick(TimerId::Overtime).empty());
    const Image image{};
    const Actions start = m.Start(image, 49);
    EXPECT_EQ(start.back().kind, Action::Kind::OpenPort);
    EXPECT_TRUE(m.Received().empty());  // no frame sent yet
    EXPECT_TRUE(m.Answer(true).empty());
    EXPECT_TRUE(m.RefusalClosed().empty());
    // Opening the port answers with a timer of value 1. The Wait tick returns nothing here; the
    // first frame goes out on the Send tick.
    const Actions opened = m.PortOpened(true);
    ASSERT_EQ(opened.size(), 2U);
    EXPECT_EQ(opened[1].kind, Action::Kind::StartTimer);
    EXPECT_EQ(opened[1].value, 1);
    EXPECT_TRUE(m.Tick(TimerId::Wait).empty());

    // The send step clears input, sends the program frame, sets the expected reply length and
    // starts a timeout.
    const Actions send = m.Tick(TimerId::Send);
    ASSERT_EQ(send.size(), 5U);
    EXPECT_EQ(send[0].kind, Action::Kind::ClearInput);
    EXPECT_EQ(send[2].frame, ProgramCommand());
    EXPECT_EQ(send[3].value, kProgramReplyLength);
    EXPECT_EQ(send[4].value, WireMillis(7) + 600);  // 7.3 ms on the wire, then 600 ms
    EXPECT_TRUE(m.Tick(TimerId::Send).empty());     // one frame per step
    EXPECT_TRUE(m.Reply(Frame(9, 0)).empty());      // not before the receive event

    // A timeout asks whether to retry, and while that question is open, receive and timeout events
    // are ignored.
    const Actions ask = m.Tick(TimerId::Overtime);
    EXPECT_EQ(ask.back().kind, Action::Kind::AskRetry);
    EXPECT_TRUE(m.Received().empty());  // the question is up
    EXPECT_TRUE(m.Tick(TimerId::Overtime).empty());
    // Declining the retry finishes with Cancelled and stops the machine.
    const Actions cancel = m.Answer(false);
    EXPECT_EQ(cancel.back().kind, Action::Kind::Finish);
    EXPECT_EQ(cancel.back().outcome, Outcome::Cancelled);
    EXPECT_FALSE(m.running());
}

}  // namespace
}  // namespace torvane
