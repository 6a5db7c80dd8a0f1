/*
 * Checks the channel grid's conversions between cell texts and one 32-byte channel record:
 * bandwidth and power bits, signalling texts, per-column choice lists, the squelch mode, tone
 * normalisation in several decimal formats, the band and offset checks, and the reset of a new
 * channel. The ChannelRowTest fixture then runs whole rows through LoadChannelCells and
 * StoreChannelCells on a SharedState for model code 2. This shows which slots load, which bytes a
 * store writes and which bits it keeps.
 */
#include "core/ChannelFields.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/ModelTable.h"
#include "core/Regions.h"

namespace torvane {
namespace {

// Point-decimal and comma-decimal formats; each uses the other mark for grouping.
const NumberFormat kPoint{".", ","};
const NumberFormat kComma{",", "."};

// Bits 3-2 hold the bandwidth: 00 and 11 both read as 25K, 01 as 12.5K and 10 as 20K. A store
// changes only those bits. "25K" and any text not matched exactly, such as "12.5k" or empty, store
// 00, so 0xFF becomes 0xF3.
TEST(ChannelFields, BandwidthReadsBits3To2AndStoresOnlyThem) {
    const struct {
        std::uint8_t bits;
        const char* text;
    } reads[] = {{0x00, "25K"}, {0x04, "12.5K"}, {0x08, "20K"}, {0x0C, "25K"}};
    for (const auto& r : reads) {
        EXPECT_EQ(BandwidthText(r.bits), r.text);
        // OR-ing 0xF3 sets every other bit, showing that they are ignored.
        EXPECT_EQ(BandwidthText(static_cast<std::uint8_t>(0xF3 | r.bits)), r.text);
    }
    const struct {
        const char* text;
        std::uint8_t stored;
    } stores[] = {{"25K", 0xF3}, {"12.5K", 0xF7}, {"20K", 0xFB}, {"12.5k", 0xF3}, {"", 0xF3}};
    for (const auto& s : stores) {
        std::uint8_t byte = 0xFF;
        StoreBandwidth(byte, s.text);
        EXPECT_EQ(byte, s.stored) << s.text;
    }
}

// Power uses the same bits 3-2: 00 and 11 read High, 01 Mid and 10 Low, with texts in the language
// passed.
TEST(ChannelFields, PowerTextsFollowTheLanguage) {
    const struct {
        std::uint8_t language;
        std::uint8_t bits;
        const char* text;
    } reads[] = {{0, 0x00, "High"}, {0, 0x04, "Mid"}, {0, 0x08, "Low"}, {0, 0x0C, "High"},
                 {1, 0x00, "高"},   {1, 0x04, "中"},  {1, 0x08, "低"},  {1, 0x0C, "高"}};
    for (const auto& r : reads) {
        EXPECT_EQ(PowerText(static_cast<std::uint8_t>(0xF3 | r.bits), r.language), r.text);
    }
    // A text of the other language is not recognised and stores 00 (High), as "低" under English
    // shows.
    const struct {
        std::uint8_t language;
        const char* text;
        std::uint8_t stored;
    } stores[] = {{0, "High", 0xF3}, {0, "Mid", 0xF7}, {0, "Low", 0xFB},
                  {0, "低", 0xF3},   {1, "低", 0xFB},  {1, "Low", 0xF3}};
    for (const auto& s : stores) {
        std::uint8_t byte = 0xFF;
        StorePower(byte, s.text, s.language);
        EXPECT_EQ(byte, s.stored) << s.text;
    }
}

// Only bytes 0 to 3 have texts; any other reads as None, or 无 in Chinese, where byte 0 also reads
// 无.
TEST(ChannelFields, SignallingOutsideTheTableReadsNoneAndStoresZero) {
    const struct {
        std::uint8_t byte;
        const char* english;
        const char* chinese;
    } reads[] = {{0, "Off", "无"},      {1, "DTMF", "DTMF"}, {2, "2Tone", "2Tone"},
                 {3, "5Tone", "5Tone"}, {4, "None", "无"},   {255, "None", "无"}};
    for (const auto& r : reads) {
        EXPECT_EQ(SignallingText(r.byte, 0), r.english);
        EXPECT_EQ(SignallingText(r.byte, 1), r.chinese);
    }
    // Reading a text back is exact and ignores the language passed: unknown text, "None" and
    // lowercase "dtmf" all give 0.
    EXPECT_EQ(SignallingCode("Off", 0), 0);
    EXPECT_EQ(SignallingCode("DTMF", 0), 1);
    EXPECT_EQ(SignallingCode("2Tone", 1), 2);
    EXPECT_EQ(SignallingCode("5Tone", 0), 3);
    EXPECT_EQ(SignallingCode("None", 0), 0);
    EXPECT_EQ(SignallingCode("dtmf", 0), 0);
}

// Model codes 2, 3 and 7 get the step list starting at 2.5K, and every other code the list
// starting at 5K. The decode column offers no fixed choices.
TEST(ChannelFields, ListEditorChoicesByColumnModelAndLanguage) {
    using List = std::vector<std::string_view>;
    const List stepsA{"2.5K", "5K", "6.25K", "8.33K", "10K", "12.5K", "20K", "25K", "30K", "50K"};
    const List stepsB{"5K", "6.25K", "8.33K", "10K", "12.5K", "20K", "25K", "30K", "50K"};
    for (const std::uint8_t code : {2, 3, 7}) {
        EXPECT_EQ(ColumnChoices(kColStep, code, 0), stepsA) << int(code);
    }
    for (const std::uint8_t code : {0, 1, 8, 16, 49, 200}) {
        EXPECT_EQ(ColumnChoices(kColStep, code, 0), stepsB) << int(code);
    }
    EXPECT_EQ(ColumnChoices(kColBandwidth, 49, 0), (List{"25K", "20K", "12.5K"}));
    EXPECT_EQ(ColumnChoices(kColPower, 49, 0), (List{"High", "Mid", "Low"}));
    EXPECT_EQ(ColumnChoices(kColPower, 49, 1), (List{"高", "中", "低"}));
    EXPECT_EQ(ColumnChoices(kColSignalling, 49, 0), (List{"Off", "DTMF", "2Tone", "5Tone"}));
    EXPECT_EQ(ColumnChoices(kColSignalling, 49, 1), (List{"无", "DTMF", "2Tone", "5Tone"}));
    EXPECT_TRUE(ColumnChoices(kColDecode, 49, 0).empty());
}

// The mode adds 1 for a decode tone and 2 for signalling, so both give 3. An empty decode counts
// as a tone. Signalling counts unless it is the language's off text, so the English "None" counts
// and the Chinese "无" does not.
TEST(ChannelFields, SquelchModeFromDecodeToneAndSignalling) {
    const struct {
        std::uint8_t language;
        const char* decode;
        const char* signalling;
        std::uint8_t mode;
    } cases[] = {
        {0, "67.0", "DTMF", 3}, {0, "67.0", "Off", 1}, {0, "None", "2Tone", 2},
        {0, "None", "Off", 0},  {0, "", "Off", 1},     {0, "None", "None", 2},
        {1, "无", "无", 0},     {1, "D023N", "无", 1}, {1, "无", "5Tone", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SquelchModeFor(c.decode, c.signalling, c.language), c.mode)
            << c.decode << " / " << c.signalling;
    }
}

TEST(ChannelFields, ToneNormalisation) {
    const ToneTable table = BuildToneTable(0, kPoint);
    // A number in the table comes back with one decimal: "67" gives "67.0" and "67.04" gives
    // "67.0". A number not in the table keeps the old text. After D, each digit above 7 becomes 7
    // and the result is padded to three digits with N by default, so "D8" gives "D007N". Empty or
    // unreadable text, including lowercase d, gives the language's no-tone text.
    const struct {
        const char* typed;
        const char* result;
    } cases[] = {
        {"67", "67.0"},     {"254.1", "254.1"}, {"062.5", "62.5"}, {"67.04", "67.0"},
        {"67.5", "OLD"},    {"300", "OLD"},     {"5", "OLD"},      {"023N", "OLD"},
        {"D", "D000N"},     {"D8", "D007N"},    {"D089", "D077N"}, {"D789", "D777N"},
        {"D023I", "D023I"}, {"D023N", "D023N"}, {"D999", "D777N"}, {"D12", "D012N"},
        {"", "None"},       {"x", "None"},      {".5", "None"},    {"d023", "None"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NormaliseTone(c.typed, "OLD", table, 0, kPoint), c.result) << c.typed;
    }
    EXPECT_EQ(NormaliseTone("", "OLD", BuildToneTable(1, kPoint), 1, kPoint), "无");
}

TEST(ChannelFields, ToneNormalisationWritesTheLocaleSeparator) {
    const ToneTable table = BuildToneTable(0, kComma);
    // The result is written with the format's own decimal mark, even for a typed "67".
    EXPECT_EQ(NormaliseTone("67", "OLD", table, 0, kComma), "67,0");
    EXPECT_EQ(NormaliseTone("62,5", "OLD", table, 0, kComma), "62,5");
}

// A typed "." is the locale's separator, as the separator itself is; a "." locale reads as
// it always has.
TEST(ChannelFields, ToneNormalisationTakesPointOrCommaInEveryLocale) {
    // U+066B is the Arabic decimal separator; a typed point is also read as it and written as
    // U+066B.
    const NumberFormat arabic{"\u066b", "\u066c"};
    const struct {
        const NumberFormat& fmt;
        const char* typed;
        const char* result;
    } cases[] = {
        {kComma, "67.0", "67,0"},           {kComma, "67,0", "67,0"},      {kComma, "88.5", "88,5"},
        {kComma, "88,5", "88,5"},           {kComma, "88.5.", "OLD"},      {kPoint, "88.5", "88.5"},
        {kPoint, "88,5", "88.5"},           {kPoint, "67,0", "67.0"},      {kPoint, "88,5,", "OLD"},
        {arabic, "67\u066b0", "67\u066b0"}, {arabic, "88.5", "88\u066b5"},
    };
    for (const auto& c : cases) {
        const ToneTable table = BuildToneTable(0, c.fmt);
        EXPECT_EQ(NormaliseTone(c.typed, "OLD", table, 0, c.fmt), c.result)
            << c.typed << " with " << c.fmt.decimal;
    }
}

TEST(ChannelFields, ReceiveBandIsComparedAtTheRecordsResolution) {
    // The limits are the receive range 136 to 173.9975 and the transmit range 144 to 145.9975.
    const FreqLimits limits{136, 173.9975, 144, 145.9975};
    const struct {
        const char* text;
        bool inBand;
    } cases[] = {
        {"136.00000", true},  {"135.99500", false}, {"173.99750", true}, {"173.99755", true},
        {"173.99760", false}, {"174.00000", false}, {"150.00625", true}, {"abc", false},
    };
    // "173.99755" is still in band and "173.99760" is not. Text that does not parse is out of
    // band.
    for (const auto& c : cases) {
        EXPECT_EQ(RxInBand(c.text, limits, kPoint), c.inBand) << c.text;
    }
    EXPECT_TRUE(RxInBand("173,99755", limits, kComma));
    EXPECT_FALSE(RxInBand("173,99760", limits, kComma));
}

TEST(ChannelFields, TransmitDistanceBelow100MHzFits) {
    EXPECT_TRUE(TxOffsetFits("350.00000", "449.99995", kPoint));
    EXPECT_FALSE(TxOffsetFits("350.00000", "450.00000", kPoint));
    EXPECT_FALSE(TxOffsetFits("511.99500", "400.00000", kPoint));
    EXPECT_TRUE(TxOffsetFits("145,50000", "145,50000", kComma));
}

// The nine signalling, squelch, PTT, scrambler, lock-out and flag bytes are zeroed and the
// tone-types byte ends as 0x0F. Every other byte of the 0xFF record is left as it was.
TEST(ChannelFields, NewChannelResetsItsBytesAndKeepsTheToneTypes) {
    std::array<std::uint8_t, 32> record;
    record.fill(0xFF);
    ResetNewChannelRecord(record);
    for (std::size_t i = 0; i < record.size(); ++i) {
        std::uint8_t expected = 0xFF;
        switch (i) {
            case rec::OptSignal:
            case rec::TwoToneCode:
            case rec::FiveToneCode:
            case rec::SquelchMode:
            case rec::PttId:
            case rec::Scrambler:
            case rec::BusyLockout:
            case rec::Flags09:
            case rec::Flags0A:
                expected = 0;
                break;
            case rec::ToneTypes:
                expected = 0x0F;
                break;
            default:
                break;
        }
        EXPECT_EQ(record[i], expected) << "+" << i;
    }
    ChannelCells cells;
    // Model code 3 gets the 2.5K first step.
    SetNewChannelCells(cells, 3, 0);
    EXPECT_EQ(cells[kColStep], "2.5K");
    // Model 49 in Chinese fills step, bandwidth, power, both tones and signalling with their first
    // choices and leaves the other cells empty.
    SetNewChannelCells(cells, 49, 1);
    const ChannelCells expected{"", "", "", "", "5K", "25K", "高", "无", "无", "无", ""};
    EXPECT_EQ(cells, expected);
}

class ChannelRowTest : public ::testing::Test {
protected:
    // Model code 2 is set before SetFreqLimits is called with the state. The loads below treat 136
    // as in band and 135.995 and 174 as out.
    void SetUp() override {
        s.modelCode = 2;
        SetFreqLimits(s);
        s.numberFormat = kPoint;
        s.toneTable = BuildToneTable(0, kPoint);
    }
    // A view onto the slot's 32 bytes in the fixture's image, so writes through it change the
    // image.
    std::span<std::uint8_t, 32> rec(ChannelSlot slot) { return Record(s.image, slot); }

    SharedState s;
};

// A slot with no receive frequency does not load, and neither does one set below or above the
// limits.
TEST_F(ChannelRowTest, LoadDropsEmptyAndOutOfBandSlots) {
    EXPECT_FALSE(LoadChannelCells(s, 1));
    SetChannelFreq(s, FreqKind::Rx, 1, "135.99500");
    EXPECT_FALSE(LoadChannelCells(s, 1));
    SetChannelFreq(s, FreqKind::Rx, 1, "136.00000");
    EXPECT_TRUE(LoadChannelCells(s, 1));
    SetChannelFreq(s, FreqKind::Rx, 1, "174.00000");
    EXPECT_FALSE(LoadChannelCells(s, 1));
}

// The stored 173.99750 loads back as 173.99755 and stays so over two more store-and-load passes,
// remaining in band each time.
TEST_F(ChannelRowTest, ChannelAtTheClampedMaximumSurvivesStoreAndLoad) {
    ChannelCells cells;
    cells[kColRx] = "173.99750";
    cells[kColTx] = "145.99750";
    SetNewChannelCells(cells, s.modelCode, s.language);
    StoreChannelCells(s, 5, cells);
    for (int pass = 0; pass < 2; ++pass) {
        const auto loaded = LoadChannelCells(s, 5);
        ASSERT_TRUE(loaded) << pass;
        EXPECT_EQ((*loaded)[kColRx], "173.99755");
        StoreChannelCells(s, 5, *loaded);
    }
    EXPECT_FALSE(ChannelEmptyBit(s.image, 5));
}

// The 0.6 MHz offset with the minus flag gives transmit 145.5 - 0.6 = 144.9. Step 9 is "50K" in
// model 2's list. The name is padded to seven characters. Receive and transmit QT tones 0 and 1
// read 62.5 and 67.0.
TEST_F(ChannelRowTest, LoadReadsEveryByteThroughItsTable) {
    SetChannelFreq(s, FreqKind::Rx, 7, "145.50000");
    auto r = rec(7);
    r[rec::TxOffset + 1] = 0x60;    // 0.6 MHz
    r[rec::Flags0A] = 0x02 | 0x08;  // minus, Low
    r[rec::Flags09] = 0x04;         // 12.5K
    r[rec::Step] = 9;
    r[rec::ToneTypes] = 0x05;  // QT both
    r[rec::TxQtTone] = 1;
    r[rec::RxQtTone] = 0;
    r[rec::OptSignal] = 2;
    SetChannelName(s.image, 7, "ABC");
    const auto cells = LoadChannelCells(s, 7);
    ASSERT_TRUE(cells);
    const ChannelCells expected{"",    "145.50000", "144.90000", "ABC    ", "50K", "12.5K",
                                "Low", "62.5",      "67.0",      "2Tone",   ""};
    EXPECT_EQ(*cells, expected);
    // Model 49's step list has nine entries, so index 9 lies past its end and reads as the first
    // entry, "5K".
    s.modelCode = 49;
    s.limits = {136, 500, 136, 500};
    EXPECT_EQ((*LoadChannelCells(s, 7))[kColStep], "5K");
}

TEST_F(ChannelRowTest, StoreOfAnEmptyRowZeroesTheRecordAndSetsTheEmptyBit) {
    // An empty row zeroes the whole record and sets the empty bit for every slot but VFO.
    for (const ChannelSlot slot : {ChannelSlot{1}, kSlotPA, kSlotPB, kSlotVFO}) {
        std::ranges::fill(rec(slot), 0x5A);
        SetChannelEmptyBit(s.image, slot, false);
        StoreChannelCells(s, slot, ChannelCells{});
        EXPECT_TRUE(std::ranges::all_of(rec(slot), [](std::uint8_t b) { return b == 0; }));
        EXPECT_EQ(ChannelEmptyBit(s.image, slot), slot != kSlotVFO);
    }
    // Pins the exact value of byte 0x119 after all four stores.
    EXPECT_EQ(s.image[0x119], 0x03);
}

TEST_F(ChannelRowTest, StoreOfAUsedRowKeepsEveryBitItDoesNotShow) {
    auto r = rec(9);
    std::ranges::fill(r, 0xFF);
    SetScanSkipBit(s.image, 9, true);
    // A row of first choices stores step index 0 and signalling 0. It clears only the bits its
    // columns own and leaves the 0xFF bytes it has no column for as they were.
    ChannelCells cells{"",     "145.50000", "145.50000", "",    "2.5K", "25K",
                       "High", "None",      "None",      "Off", ">>"};
    StoreChannelCells(s, 9, cells);
    EXPECT_FALSE(ChannelEmptyBit(s.image, 9));
    EXPECT_TRUE(ScanSkipBit(s.image, 9));
    EXPECT_EQ(r[rec::Flags09], 0xF3);    // TX off, reverse, DQT bits and bits 7-6 kept
    EXPECT_EQ(r[rec::Flags0A], 0xF0);    // no offset, High; DQT, compander, talk around kept
    EXPECT_EQ(r[rec::ToneTypes], 0xF0);  // both None; the DTMF memory kept
    EXPECT_EQ(r[rec::Step], 0);
    EXPECT_EQ(r[rec::OptSignal], 0);
    for (const std::size_t kept :
         {std::size_t{0x04}, rec::TxQtTone, rec::RxQtTone, rec::TxDqtCode, rec::RxDqtCode,
          rec::TwoToneCode, rec::FiveToneCode, rec::BusyLockout, std::size_t{0x1B}, rec::PttId,
          rec::SquelchMode, rec::Scrambler, std::size_t{0x1F}}) {
        EXPECT_EQ(r[kept], 0xFF) << "+" << kept;
    }
    // The empty name writes zeros; the frequencies their digits.
    EXPECT_EQ(r[rec::Name], 0);
    EXPECT_EQ(r[rec::RxFreq], 0x01);
}

// Tone-types byte 0x0F loads as empty decode and encode texts. Storing those empty texts writes
// back the same type byte and leaves the receive DQT code untouched.
TEST_F(ChannelRowTest, ToneTypeThreeSurvivesLoadAndStore) {
    SetChannelFreq(s, FreqKind::Rx, 3, "150.00000");
    auto r = rec(3);
    r[rec::ToneTypes] = 0x0F;
    r[rec::RxDqtCode] = 0x42;
    const auto cells = LoadChannelCells(s, 3);
    ASSERT_TRUE(cells);
    EXPECT_EQ((*cells)[kColDecode], "");
    EXPECT_EQ((*cells)[kColEncode], "");
    StoreChannelCells(s, 3, *cells);
    EXPECT_EQ(r[rec::ToneTypes], 0x0F);
    EXPECT_EQ(r[rec::RxDqtCode], 0x42);
}

}  // namespace
}  // namespace torvane
