/*
 * Checks how channel records are placed in and read from a radio memory image, and how they are
 * encoded. It covers where each slot's 32-byte record and its empty and scan-skip bits sit, the
 * all-zero receive rule for an empty slot, and step codes per model code. It also covers the
 * receive frequency as eight BCD digits, transmit as a BCD offset plus direction bits, tone types
 * and codes, and 7-byte Latin-1 names. Every test builds a SharedState through MakeState, so the
 * number format and tone table match the language. Transmit calls always come after the receive
 * frequency is written and take the receive text as a parameter.
 */
#include "core/ChannelRecord.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/NumberFormat.h"
#include "core/ToneTable.h"

namespace torvane {
namespace {

const NumberFormat kPoint{".", ","};
const NumberFormat kComma{",", "."};

// Each slot owns two 16-byte rows starting at row 512, so slot 5 is row 512 + 2 × 4 = 520, and 520
// × 16 = 0x2080.
constexpr ChannelSlot kSlot = 5;  // slot 5: bytes 0x2080 to 0x209F

// Builds the tone table from the same language and format stored in the state, so tone text such
// as "None" matches the language being tested.
SharedState MakeState(const NumberFormat& fmt = kPoint, std::uint8_t language = 0) {
    SharedState s;
    s.language = language;
    s.numberFormat = fmt;
    s.toneTable = BuildToneTable(language, fmt);
    return s;
}

// Copies the record into its own array, so a snapshot taken before a call can be compared whole
// with the record after it.
std::array<std::uint8_t, 32> RecordBytes(const SharedState& s, ChannelSlot slot = kSlot) {
    std::array<std::uint8_t, 32> bytes{};
    const auto r = Record(s.image, slot);
    std::copy(r.begin(), r.end(), bytes.begin());
    return bytes;
}

// Compares a run of record bytes starting at offset at, and names the field and the failing offset
// in each message.
void ExpectBytes(const SharedState& s, std::size_t at, std::initializer_list<std::uint8_t> bytes,
                 const std::string& what) {
    const auto r = Record(s.image, kSlot);
    for (const std::uint8_t b : bytes) {
        EXPECT_EQ(r[at], b) << what << " at +" << at;
        ++at;
    }
}

// Five decimals make units of 10 Hz print as MHz, so 14500000 becomes "145.00000".
std::string Text(std::int64_t units, const NumberFormat& fmt = kPoint) {
    return FormatFixed(units, 5, fmt);
}

// Slot 1 uses byte 0x100 bit 0, and each further slot moves one bit, so slot 200 uses (200 − 1) /
// 8 = 24, which is byte 0x118 bit 7. PA and PB take the next byte, and their records sit at rows
// 40 and 38.
TEST(ChannelSlots, RecordsAndBitsSitWhereTheRadioKeepsThem) {
    const struct {
        ChannelSlot slot;
        std::size_t row;
        std::size_t bitByte;  // offset in ChannelEmptyBits; ScanSkipBits is 0x20 higher
        unsigned bit;
    } cases[] = {
        {1, 512, 0x100, 0},   {2, 514, 0x100, 1},      {9, 528, 0x101, 0},
        {200, 910, 0x118, 7}, {kSlotPA, 40, 0x119, 0}, {kSlotPB, 38, 0x119, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChannelRow(c.slot), c.row) << int(c.slot);
        Image image{};
        // The record view points into the image itself, which the later writes through r rely on.
        EXPECT_EQ(Record(image, c.slot).data(), image.data() + 16 * c.row);
        EXPECT_EQ(ChannelNumber(c.slot), c.slot - 1);

        SetChannelEmptyBit(image, c.slot, true);
        SetScanSkipBit(image, c.slot, true);
        Image expected{};
        expected[c.bitByte] = static_cast<std::uint8_t>(1U << c.bit);
        expected[c.bitByte + 0x20] = static_cast<std::uint8_t>(1U << c.bit);
        EXPECT_EQ(image, expected) << int(c.slot);
        EXPECT_TRUE(ChannelEmptyBit(image, c.slot));
        EXPECT_TRUE(ScanSkipBit(image, c.slot));

        // Starting from all 0xFF shows that clearing a bit changes only that one bit and leaves
        // the scan-skip byte 0x20 higher alone.
        image.fill(0xFF);
        SetChannelEmptyBit(image, c.slot, false);
        EXPECT_EQ(image[c.bitByte], static_cast<std::uint8_t>(~(1U << c.bit))) << int(c.slot);
        EXPECT_EQ(image[c.bitByte + 0x20], 0xFF);
    }
}

// Row 44 × 16 = 0x2C0. Setting either bit for the VFO changes nothing, and reading one gives false
// even when every byte is 0xFF.
TEST(ChannelSlots, VfoHasARecordButNoBits) {
    EXPECT_EQ(ChannelRow(kSlotVFO), 44u);
    Image image{};
    EXPECT_EQ(Record(image, kSlotVFO).data(), image.data() + 0x2C0);
    SetChannelEmptyBit(image, kSlotVFO, true);
    SetScanSkipBit(image, kSlotVFO, true);
    EXPECT_EQ(image, Image{});
    image.fill(0xFF);
    EXPECT_FALSE(ChannelEmptyBit(image, kSlotVFO));
    EXPECT_FALSE(ScanSkipBit(image, kSlotVFO));
}

TEST(ChannelInUse, EmptyOnlyWhenAllFourReceiveBytesAreZero) {
    const struct {
        std::array<std::uint8_t, 4> rx;
        bool inUse;
    } cases[] = {
        {{0, 0, 0, 0}, false},
        {{0x04, 0x38, 0x12, 0x50}, true},
        {{0, 0x36, 0, 0}, true},  // 36 MHz: below 100 MHz byte +00 is 0
        {{0, 0, 0, 0x01}, true},
    };
    for (const auto& c : cases) {
        Image image{};
        auto r = Record(image, kSlot);
        std::copy(c.rx.begin(), c.rx.end(), r.begin());
        EXPECT_EQ(ChannelInUse(image, kSlot), c.inUse) << int(c.rx[1]);
    }
    // A slot whose bytes +04 onward are all 0xFF still counts as empty, and its receive frequency
    // reads as empty text.
    SharedState s = MakeState();
    auto r = Record(s.image, kSlot);
    std::fill(r.begin() + 4, r.end(), 0xFF);  // every other byte set
    EXPECT_FALSE(ChannelInUse(s.image, kSlot));
    EXPECT_EQ(GetChannelFreq(s, FreqKind::Rx, kSlot), "");
}

// The same code gives different steps under different model codes, for example 5 is "12.5K" for
// model 3 while model 49 uses 4. Codes past the end of a list, such as 10 or 255, read as "5K".
TEST(StepList, DependsOnTheModelCode) {
    const struct {
        std::uint8_t model;
        std::uint8_t code;
        const char* text;
    } cases[] = {
        {3, 5, "12.5K"}, {49, 4, "12.5K"}, {49, 9, "5K"},   {3, 9, "50K"},
        {2, 0, "2.5K"},  {7, 0, "2.5K"},   {1, 0, "5K"},    {8, 0, "5K"},
        {8, 8, "50K"},   {3, 10, "5K"},    {49, 255, "5K"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StepText(c.model, c.code), c.text) << int(c.model) << "/" << int(c.code);
    }
    EXPECT_EQ(StepList(2).size(), 10u);
    EXPECT_EQ(StepList(49).size(), 9u);
    EXPECT_EQ(StepCode(3, "12.5K"), 5);
    EXPECT_EQ(StepCode(49, "12.5K"), 4);
    EXPECT_EQ(StepCode(3, "50K"), 9);
    // StepCode returns 0 both for a step missing from the model's list and for text written with a
    // decimal comma.
    EXPECT_EQ(StepCode(49, "2.5K"), 0);  // not in this model's list
    EXPECT_EQ(StepCode(49, "12,5K"), 0);
}

TEST(ChannelFreq, ReceiveFrequencyIsStoredTo100HzAndReadsBack) {
    // Bytes hold eight BCD digits in units of 100 Hz, so "438.12500" is 0438 1250. The tenth digit
    // below 100 Hz is cut on write, so 438.00625 is stored as …0062 and reads back with 50 Hz
    // added, while …4375 reads back with none added.
    const struct {
        const char* text;
        std::array<std::uint8_t, 4> bytes;
        const char* reads;
    } cases[] = {
        {"438.12500", {0x04, 0x38, 0x12, 0x50}, "438.12500"},
        {"438.00625", {0x04, 0x38, 0x00, 0x62}, "438.00625"},  // the 50 Hz rule
        {"436.43750", {0x04, 0x36, 0x43, 0x75}, "436.43750"},  // 6 x 6.25 kHz: no correction
        {"438.1", {0x04, 0x38, 0x10, 0x00}, "438.10000"},
        {"145.00500", {0x01, 0x45, 0x00, 0x50}, "145.00500"},
        {"36.00000", {0x00, 0x36, 0x00, 0x00}, "36.00000"},  // below 100 MHz: still in use
        {"26.00625", {0x00, 0x26, 0x00, 0x62}, "26.00625"},
        {"999.99500", {0x09, 0x99, 0x99, 0x50}, "999.99500"},
    };
    for (const auto& c : cases) {
        SharedState s = MakeState();
        // Filling with 0xEE shows that the write touches only bytes +00 to +03 and that the slot
        // counts as in use afterwards.
        std::fill(s.image.begin(), s.image.end(), 0xEE);
        ASSERT_TRUE(SetChannelFreq(s, FreqKind::Rx, kSlot, c.text));
        ExpectBytes(s, 0, {c.bytes[0], c.bytes[1], c.bytes[2], c.bytes[3]}, c.text);
        EXPECT_EQ(Record(s.image, kSlot)[4], 0xEE) << "no other byte changes";
        EXPECT_EQ(GetChannelFreq(s, FreqKind::Rx, kSlot), c.reads) << c.text;
        EXPECT_TRUE(ChannelInUse(s.image, kSlot));
    }
}

TEST(ChannelFreq, AForeignDigitAboveNineEndsTheNumber) {
    SharedState s = MakeState();
    auto r = Record(s.image, kSlot);
    // The 0xA nibble stops the digit run after 0438, and 438 × 100 Hz = 0.0438 MHz, which is shown
    // with 50 Hz added as 0.04385.
    r[0] = 0x04, r[1] = 0x38, r[2] = 0xA2, r[3] = 0x50;
    // "0438" in units of 100 Hz, far below every band, so the grid drops the channel.
    EXPECT_EQ(GetChannelFreq(s, FreqKind::Rx, kSlot), "0.04385");
}

struct TxCase {
    const char* rx;
    const char* tx;
    std::array<std::uint8_t, 3> offset;
    std::uint8_t direction;
    const char* reads;
};

// 145.00625 to 145.60000 is 0.59375 MHz, which is stored cut to 005937. The read-back must still
// give exactly 145.60000 from the stored receive value.
constexpr TxCase kTxCases[] = {
    {"438.12500", "438.12500", {0x00, 0x00, 0x00}, 0, "438.12500"},
    {"438.12500", "433.12500", {0x05, 0x00, 0x00}, 2, "433.12500"},
    {"438.12500", "443.12500", {0x05, 0x00, 0x00}, 3, "443.12500"},
    {"438.00000", "438.5", {0x00, 0x50, 0x00}, 3, "438.50000"},
    {"145.00625", "145.60000", {0x00, 0x59, 0x37}, 3, "145.60000"},
    {"145.00625", "145.00000", {0x00, 0x00, 0x62}, 2, "145.00000"},  // no 50 Hz too high
    {"145.00000", "145.00625", {0x00, 0x00, 0x62}, 3, "145.00625"},
    {"145.60000", "145.00625", {0x00, 0x59, 0x37}, 2, "145.00625"},
    {"350.00000", "449.99500", {0x99, 0x99, 0x50}, 3, "449.99500"},  // the largest offset
    {"36.00000", "33.00625", {0x02, 0x99, 0x37}, 2, "33.00625"},
};

TEST(ChannelFreq, TransmitIsStoredAsOffsetAndDirectionAndReadsBack) {
    for (const TxCase& c : kTxCases) {
        SharedState s = MakeState();
        auto r = Record(s.image, kSlot);
        r[0x0A] = 0xFD;  // direction 1 under bits 7-2 that must survive
        ASSERT_TRUE(SetChannelFreq(s, FreqKind::Rx, kSlot, c.rx));
        // The transmit frequency is stored relative to the receive text passed in, so the receive
        // frequency must be written first.
        ASSERT_TRUE(SetChannelFreq(s, FreqKind::Tx, kSlot, c.tx, c.rx)) << c.tx;
        ExpectBytes(s, 5, {c.offset[0], c.offset[1], c.offset[2]}, c.tx);
        EXPECT_EQ(r[0x0A], 0xFC | c.direction) << c.tx;
        const std::string rxText = GetChannelFreq(s, FreqKind::Rx, kSlot);
        // The transmit frequency is read back using the receive text as it reads back, not the
        // text that was written.
        EXPECT_EQ(GetChannelFreq(s, FreqKind::Tx, kSlot, rxText), c.reads) << c.rx << " " << c.tx;
    }
}

// With a 5 MHz offset stored, direction values 0 and 1 both read as transmitting on the receive
// frequency.
TEST(ChannelFreq, DirectionBitsOfOneReadAsTransmitOnReceive) {
    SharedState s = MakeState();
    auto r = Record(s.image, kSlot);
    r[5] = 0x05;
    for (const std::uint8_t direction : {0, 1}) {
        r[0x0A] = direction;
        EXPECT_EQ(GetChannelFreq(s, FreqKind::Tx, kSlot, "438.12500"), "438.12500");
    }
}

// Every point of the 5 kHz and 6.25 kHz rasters within 50 kHz, in units of 10 Hz.
std::vector<std::int64_t> RasterPoints(std::int64_t base) {
    std::vector<std::int64_t> points;
    for (std::int64_t u = 0; u <= 5000; u += 5) {
        if (u % 500 == 0 || u % 625 == 0) {
            points.push_back(base + u);
        }
    }
    return points;
}

TEST(ChannelFreq, EveryRasterPairReadsBackAsWritten) {
    // Shifts of whole 25 kHz steps keep a raster point on its raster.
    const std::int64_t shifts[] = {0, 2500, -2500, 60000, -60000, 500000, -500000, 9990000};
    int pairs = 0;
    for (const std::int64_t rx : RasterPoints(14500000)) {
        for (const std::int64_t base : RasterPoints(14500000)) {
            for (const std::int64_t shift : shifts) {
                const std::int64_t tx = base + shift;
                SharedState s = MakeState();
                ASSERT_TRUE(SetChannelFreq(s, FreqKind::Rx, kSlot, Text(rx)));
                ASSERT_TRUE(SetChannelFreq(s, FreqKind::Tx, kSlot, Text(tx), Text(rx)));
                const std::string rxRead = GetChannelFreq(s, FreqKind::Rx, kSlot);
                ASSERT_EQ(rxRead, Text(rx));
                ASSERT_EQ(GetChannelFreq(s, FreqKind::Tx, kSlot, rxRead), Text(tx))
                    << "rx " << Text(rx) << " tx " << Text(tx);
                ++pairs;
            }
        }
    }
    // 17 × 17 × 8 = 2312 pairs are checked.
    EXPECT_GT(pairs, 1000);
}

// With a decimal comma the stored bytes are the same as with a point; only the text changes.
TEST(ChannelFreq, DecimalCommaFormatReadsAndWritesTheReceiveCell) {
    SharedState s = MakeState(kComma);
    ASSERT_TRUE(SetChannelFreq(s, FreqKind::Rx, kSlot, "145,00625"));
    ExpectBytes(s, 0, {0x01, 0x45, 0x00, 0x62}, "rx");
    const std::string rx = GetChannelFreq(s, FreqKind::Rx, kSlot);
    EXPECT_EQ(rx, "145,00625");
    ASSERT_TRUE(SetChannelFreq(s, FreqKind::Tx, kSlot, "145,60000", rx));
    ExpectBytes(s, 5, {0x00, 0x59, 0x37}, "plus");
    EXPECT_EQ(GetChannelFreq(s, FreqKind::Tx, kSlot, rx), "145,60000");
    ASSERT_TRUE(SetChannelFreq(s, FreqKind::Tx, kSlot, "140,00625", rx));
    // 145.00625 − 140.00625 = 5 MHz, stored as 050000 with the minus direction.
    ExpectBytes(s, 5, {0x05, 0x00, 0x00}, "minus");
    EXPECT_EQ(GetChannelFreq(s, FreqKind::Tx, kSlot, rx), "140,00625");
}

TEST(ChannelFreq, OffsetOf100MHzOrMoreIsRefusedAndNothingChanges) {
    const struct {
        const char* rx;
        const char* tx;
    } cases[] = {{"350.00000", "450.00000"}, {"489.99500", "389.99500"}, {"350.00000", "abc"}};
    for (const auto& c : cases) {
        SharedState s = MakeState();
        ASSERT_TRUE(SetChannelFreq(s, FreqKind::Rx, kSlot, c.rx));
        ASSERT_TRUE(SetChannelFreq(s, FreqKind::Tx, kSlot, "400.00000", c.rx));
        const Image before = s.image;
        EXPECT_FALSE(SetChannelFreq(s, FreqKind::Tx, kSlot, c.tx, c.rx)) << c.tx;
        EXPECT_EQ(s.image, before) << c.tx;
    }
}

TEST(ChannelFreq, EmptyTransmitTextTransmitsOnReceive) {
    SharedState s = MakeState();
    auto r = Record(s.image, kSlot);
    ASSERT_TRUE(SetChannelFreq(s, FreqKind::Rx, kSlot, "438.12500"));
    ASSERT_TRUE(SetChannelFreq(s, FreqKind::Tx, kSlot, "443.12500", "438.12500"));
    r[0x0A] |= 0x4C;  // compander and power bits stay
    // Empty transmit text clears the offset and the two direction bits only, turning 0x4F back
    // into 0x4C.
    ASSERT_TRUE(SetChannelFreq(s, FreqKind::Tx, kSlot, "", "438.12500"));
    ExpectBytes(s, 5, {0x00, 0x00, 0x00}, "offset");
    EXPECT_EQ(r[0x0A], 0x4C);
    EXPECT_EQ(GetChannelFreq(s, FreqKind::Tx, kSlot, "438.12500"), "438.12500");
}

struct ToneCase {
    const char* text;
    std::uint8_t type;
    int qt;                 // -1: left as it was
    int dqt;                // -1: left as it was
    std::uint8_t flagBits;  // bits 5-4 of the flag byte, 0x30 mask
};

constexpr ToneCase kToneCases[] = {
    {"67.0", 1, 1, -1, 0x00},     {"62.5", 1, 0, -1, 0x00},     {"254.1", 1, 50, -1, 0x00},
    {"D023N", 2, -1, 0x13, 0x00}, {"D377N", 2, -1, 0xFF, 0x00}, {"D400N", 2, -1, 0x00, 0x20},
    {"D777I", 2, -1, 0xFF, 0x30}, {"D000I", 2, -1, 0x00, 0x10},
};

TEST(ChannelTone, EachKindUsesItsOwnBytesAndReadsBack) {
    const struct {
        FreqKind kind;
        unsigned typeLow;
        std::size_t qt, dqt, flags;
    } kinds[] = {{FreqKind::Tx, 0, 0x0C, 0x0E, 0x09}, {FreqKind::Rx, 2, 0x0D, 0x0F, 0x0A}};
    for (const auto& k : kinds) {
        for (const ToneCase& c : kToneCases) {
            SharedState s = MakeState();
            auto r = Record(s.image, kSlot);
            std::fill(r.begin(), r.end(), 0xC6);  // arbitrary, with flag bits 5-4 clear
            const auto before = RecordBytes(s);
            // A QT tone writes only its type and QT byte, and a DQT tone writes only its type, DQT
            // byte and flag bits 5-4. Every other byte must match the snapshot.
            SetChannelTone(s, k.kind, kSlot, c.text);
            auto expected = before;
            expected[0x0B] = static_cast<std::uint8_t>((before[0x0B] & ~(3U << k.typeLow)) |
                                                       (c.type << k.typeLow));
            if (c.qt >= 0) {
                expected[k.qt] = static_cast<std::uint8_t>(c.qt);
            }
            if (c.dqt >= 0) {
                expected[k.dqt] = static_cast<std::uint8_t>(c.dqt);
                expected[k.flags] =
                    static_cast<std::uint8_t>((before[k.flags] & ~0x30U) | c.flagBits);
            }
            EXPECT_EQ(RecordBytes(s), expected) << c.text;
            EXPECT_EQ(GetChannelTone(s, k.kind, kSlot), c.text);
        }
    }
}

// Choosing none sets only the type bits to 0, so the previous DQT byte and flag bits stay. The
// word for none follows the state's language.
TEST(ChannelTone, NoneKeepsTheCodeBytesUnderTypeZero) {
    for (const std::uint8_t language : {0, 1}) {
        SharedState s = MakeState(kPoint, language);
        SetChannelTone(s, FreqKind::Tx, kSlot, "D777I");
        const std::string none = language == 0 ? "None" : "无";
        SetChannelTone(s, FreqKind::Tx, kSlot, none);
        const auto r = Record(s.image, kSlot);
        EXPECT_EQ(r[0x0E], 0xFF);
        EXPECT_EQ(r[0x09] & 0x30, 0x30);
        EXPECT_EQ(r[0x0B] & 0x03, 0);
        EXPECT_EQ(GetChannelTone(s, FreqKind::Tx, kSlot), none);
    }
}

TEST(ChannelTone, ForeignValuesReadAsTheTableSays) {
    SharedState s = MakeState();
    auto r = Record(s.image, kSlot);
    // Type 3 reads as empty text for either kind.
    r[0x0B] = 0x03 | 0x0C;  // type 3 for both kinds
    EXPECT_EQ(GetChannelTone(s, FreqKind::Tx, kSlot), "");
    EXPECT_EQ(GetChannelTone(s, FreqKind::Rx, kSlot), "");
    r[0x0B] = 0x01;
    // With type 1, a QT index past 50 reads as "D000N".
    r[0x0C] = 51;  // QT number above 50
    EXPECT_EQ(GetChannelTone(s, FreqKind::Tx, kSlot), "D000N");
}

// Each text that maps to no encoding must leave all 32 bytes untouched, for both kinds.
TEST(ChannelTone, TextWithoutEncodingLeavesTheRecordAsItWas) {
    // "" is what a type-3 tone reads as; "None" is no entry when the language is Chinese.
    const struct {
        std::uint8_t language;
        const char* text;
    } cases[] = {{0, ""}, {0, "D128N"}, {0, "67"}, {0, "none"}, {1, "None"}};
    for (const auto& c : cases) {
        SharedState s = MakeState(kPoint, c.language);
        auto r = Record(s.image, kSlot);
        std::fill(r.begin(), r.end(), 0x5A);
        r[0x0B] = 0x0F;
        const auto before = RecordBytes(s);
        SetChannelTone(s, FreqKind::Rx, kSlot, c.text);
        SetChannelTone(s, FreqKind::Tx, kSlot, c.text);
        EXPECT_EQ(RecordBytes(s), before) << c.text;
    }
}

// Each Unicode character becomes one byte at +13 to +19 and is padded with 0x20. Characters above
// U+00FF and invalid UTF-8 bytes become '?', and empty text writes seven zeros.
TEST(ChannelName, SevenBytesPaddedWithBlanks) {
    const struct {
        const char* cell;
        std::array<std::uint8_t, 7> bytes;
        const char* reads;
    } cases[] = {
        {"ABC", {0x41, 0x42, 0x43, 0x20, 0x20, 0x20, 0x20}, "ABC    "},
        {"", {0, 0, 0, 0, 0, 0, 0}, ""},
        {"ABCDEFGH", {0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47}, "ABCDEFG"},
        {"Caf\xC3\xA9", {0x43, 0x61, 0x66, 0xE9, 0x20, 0x20, 0x20}, "Caf\xC3\xA9   "},
        {"\xE2\x82\xAC"
         "5",
         {0x3F, 0x35, 0x20, 0x20, 0x20, 0x20, 0x20},
         "?5     "},  // no byte
        {"\xFF"
         "A",
         {0x3F, 0x41, 0x20, 0x20, 0x20, 0x20, 0x20},
         "?A     "},  // not UTF-8
    };
    for (const auto& c : cases) {
        SharedState s = MakeState();
        std::fill(s.image.begin(), s.image.end(), 0xEE);
        SetChannelName(s.image, kSlot, c.cell);
        const auto r = Record(s.image, kSlot);
        for (std::size_t i = 0; i < 7; ++i) {
            EXPECT_EQ(r[0x13 + i], c.bytes[i]) << c.cell << " byte " << i;
        }
        // The neighbouring bytes +12 and +1A keep their 0xEE.
        EXPECT_EQ(r[0x12], 0xEE);
        EXPECT_EQ(r[0x1A], 0xEE);
        EXPECT_EQ(GetChannelName(s.image, kSlot), c.reads) << c.cell;
    }
}

TEST(ChannelName, EveryLatin1ByteRoundTrips) {
    // Bytes 0x80 to 0xFF are checked in groups of seven, with the last group clamped to 0xFF. Each
    // must decode to two-byte UTF-8 and encode back to the same record.
    for (unsigned first = 0x80; first <= 0xFF; first += 7) {
        Image image{};
        auto r = Record(image, kSlot);
        for (unsigned i = 0; i < 7; ++i) {
            r[0x13 + i] = static_cast<std::uint8_t>(std::min(first + i, 0xFFU));
        }
        const auto before = std::vector<std::uint8_t>(r.begin(), r.end());
        const std::string text = GetChannelName(image, kSlot);
        EXPECT_EQ(text.size(), 14u);  // seven two-byte UTF-8 characters
        std::fill(r.begin() + 0x13, r.begin() + 0x1A, 0);
        SetChannelName(image, kSlot, text);
        EXPECT_EQ(std::vector<std::uint8_t>(r.begin(), r.end()), before) << first;
    }
}

// A zero first byte ends the name even when later bytes hold letters.
TEST(ChannelName, FirstByteZeroReadsEmpty) {
    Image image{};
    auto r = Record(image, kSlot);
    r[0x14] = 'A';
    EXPECT_EQ(GetChannelName(image, kSlot), "");
}

}  // namespace
}  // namespace torvane
