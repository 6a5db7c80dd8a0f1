/*
 * Checks the two-tone rules that move a dialog between the image and its fields. LoadTwoToneFields
 * reads four box tones, seven list choices, a side-tone flag and 32 code records.
 * StoreTwoToneFields writes them back and derives the decoder and encoder dividers from each
 * tone's whole hertz. Tones are kept as tenths of a hertz, shown with the locale's decimal
 * separator, and typed text is held to the range 288.0 to 3116.0. A map at 0x380 marks each code
 * empty with one bit, and the grid helpers judge the keys and commits for the code table.
 */
#include "core/TwoToneRules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/DefaultImage.h"
#include "core/Regions.h"
#include "core/SharedState.h"
#include "support/ImageFixtures.h"

namespace torvane {
namespace {

const NumberFormat kPoint{".", ","};

Image Pattern() {
    return test::PatternedImage(11, 5);
}

// Copies count bytes starting at offset; the caller must keep offset + count within the image.
std::vector<std::uint8_t> At(const Image& image, std::size_t offset, std::size_t count) {
    return {image.begin() + static_cast<std::ptrdiff_t>(offset),
            image.begin() + static_cast<std::ptrdiff_t>(offset + count)};
}

TEST(TwoToneFrequency, DividersFollowTheWholeHertz) {
    struct Case {
        const char* text;
        std::int64_t hertz;
        std::uint16_t decoder;
        std::uint16_t encoder;
    };
    // The expected dividers match 4800000 and 600000 divided by the whole hertz, truncated and
    // capped at 65535: 1000 Hz gives 4800 and 600, and 73 Hz gives 65535 and 8219. Whole hertz
    // rounds a half to the even number, so 288.5 gives 288 and 289.5 gives 290. Empty text,
    // negative text, or anything up to one half gives 0 Hz and both dividers 0.
    const Case cases[] = {
        {"288.0", 288, 16666, 2083},
        {"321.7", 322, 14906, 1863},
        {"322.4", 322, 14906, 1863},
        {"928.1", 928, 5172, 646},
        {"1000.0", 1000, 4800, 600},
        {"3116.0", 3116, 1540, 192},
        {"288.5", 288, 16666, 2083},
        {"289.5", 290, 16551, 2068},
        {"626.5", 626, 7667, 958},
        {"0.3", 0, 0, 0},
        {"0.5", 0, 0, 0},
        {"", 0, 0, 0},
        {"0.6", 1, 65535, 65535},
        {"9.4", 9, 65535, 65535},
        {"10.0", 10, 65535, 60000},
        {"73.3", 73, 65535, 8219},
        {"-5", 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WholeHertz(c.text, kPoint), c.hertz) << c.text;
        EXPECT_EQ(DecoderDivider(c.text, kPoint), c.decoder) << c.text;
        EXPECT_EQ(EncoderDivider(c.text, kPoint), c.encoder) << c.text;
    }
    // The dividers' byte orders: decoder high byte first, encoder low byte first.
    Image image{};
    TwoToneDialogFields f = LoadTwoToneFields(image, kPoint);
    f.tones = {"288.0", "321.7", "928.1", "3116.0"};
    f.combo[kCallFormatCombo] = 5;  // B-D
    f.codes[0] = {"928.1", "3116.0", ""};
    StoreTwoToneFields(image, f, kPoint);
    // B-D stores tones B and D. 322 Hz gives 14906, stored 0x3A 0x3A, and 3116 Hz gives 1540,
    // stored 0x06 0x04.
    EXPECT_EQ(At(image, 0x304, 4), (std::vector<std::uint8_t>{0x3A, 0x3A, 0x06, 0x04}));
    // Code 0's encoders: 928 Hz gives 646, stored 0x86 0x02, and 3116 Hz gives 192, stored 0xC0
    // 0x00.
    EXPECT_EQ(At(image, 0xB00, 4), (std::vector<std::uint8_t>{0x86, 0x02, 0xC0, 0x00}));
}

TEST(TwoToneFrequency, EveryStoredValueReadsBackToItself) {
    const NumberFormat comma{",", "."};
    const NumberFormat arabic{"\u066b", "\u066c"};  // a separator of more than one byte
    for (const NumberFormat* fmt : {&kPoint, &comma, &arabic}) {
        // All 65535 nonzero tenths values must survive the trip to text and back, in each of the
        // three formats.
        for (unsigned v = 1; v <= 0xFFFF; ++v) {
            ASSERT_EQ(ToneTenths(ToneText(static_cast<std::uint16_t>(v), *fmt), *fmt), v)
                << v << " " << fmt->decimal;
        }
    }
    EXPECT_EQ(ToneText(3217, comma), "321,7");
    EXPECT_EQ(ToneText(3217, kPoint), "321.7");
    EXPECT_EQ(ToneText(2880, kPoint), "288.0");
    EXPECT_EQ(ToneText(10000, kPoint), "1000.0");
    EXPECT_EQ(ToneText(0xFFFF, kPoint), "6553.5");
    // A value past 6553.5 saturates to 0xFFFF rather than wrapping.
    EXPECT_EQ(ToneTenths("99999", kPoint), 0xFFFF);
}

TEST(TwoToneFrequency, TypedTonesAreHeldToTheRangeWithOneDecimal) {
    // Unreadable text falls to 288.0, and a value above the range falls to 3116.0. A half in the
    // hundredths goes to the even tenth: 300.25 gives 300.2 and 321.85 gives 321.8, while 300.35
    // and 321.75 round up.
    const std::pair<const char*, const char*> cases[] = {
        {".", "288.0"},      {"5000", "3116.0"},  {"1.2.3", "288.0"},  {"", "288.0"},
        {"abc", "288.0"},    {"500", "500.0"},    {"300.25", "300.2"}, {"300.35", "300.4"},
        {"321.75", "321.8"}, {"321.85", "321.8"}, {"287.96", "288.0"}, {"3116.05", "3116.0"},
        {"3116", "3116.0"},  {"288", "288.0"},    {"1000.", "1000.0"}, {"2043.8", "2043.8"},
    };
    for (const auto& [typed, held] : cases) {
        EXPECT_EQ(HoldToneText(typed, kPoint), held) << typed;
    }
    // "." and "," are each the decimal point, whatever the locale; the result is written with
    // the locale's separator. A second one ends the number.
    const NumberFormat comma{",", "."};
    const struct {
        const char* typed;
        const NumberFormat& fmt;
        const char* held;
    } locales[] = {
        {"1000,5", comma, "1000,5"},   {"1000.5", comma, "1000,5"},  {"1500,25", comma, "1500,2"},
        {"1.234,5", comma, "288,0"},   {"1000,5", kPoint, "1000.5"}, {"1,2.3", kPoint, "288.0"},
        {"2043,85", kPoint, "2043.8"},
    };
    for (const auto& l : locales) {
        EXPECT_EQ(HoldToneText(l.typed, l.fmt), l.held) << l.typed << " " << l.fmt.decimal;
    }
}

TEST(TwoToneCode, WritesTheWorkedRecord) {
    Image image = Pattern();
    // Code 4's record starts at 0xB00 + 16 * 4 = 0xB40. It holds encoder 600 for 1000 Hz, a zero
    // second encoder, tone 10000 in tenths and a zero second tone, then the name padded with
    // blanks to seven bytes. Byte 0xB4F is left alone.
    WriteTwoToneCode(image, 4, {"1000.0", "", "AB"}, kPoint);
    EXPECT_EQ(At(image, 0xB40, 16),
              (std::vector<std::uint8_t>{0x58, 0x02, 0x00, 0x00, 0x10, 0x27, 0x00, 0x00, 0x41, 0x42,
                                         0x20, 0x20, 0x20, 0x20, 0x20, Pattern()[0xB4F]}));
    EXPECT_FALSE(TwoToneCodeEmpty(image, 4));
    // The name reads back with its padding blanks.
    EXPECT_EQ(ReadTwoToneCode(image, 4, kPoint), (TwoToneCodeEntry{"1000.0", "", "AB     "}));

    WriteTwoToneCode(image, 9, {"321.7", "928.1", ""}, kPoint);
    // 321.7 gives encoder 1863 and 928.1 gives 646, followed by the tenths 3217 and 9281, all
    // stored low byte first. An empty name writes seven zero bytes.
    EXPECT_EQ(At(image, 0xB90, 8),
              (std::vector<std::uint8_t>{0x47, 0x07, 0x86, 0x02, 0x91, 0x0C, 0x41, 0x24}));
    EXPECT_EQ(At(image, 0xB98, 7), std::vector<std::uint8_t>(7, 0));
}

TEST(TwoToneCode, EmptiedToneOneSetsTheBitAndClearsTheRecord) {
    const Image before = Pattern();
    Image image = before;
    // An entry with no first tone counts as deleted: the record's 15 bytes are zeroed, code 5's
    // map bit 0x20 is set, and no other byte moves.
    WriteTwoToneCode(image, 5, {}, kPoint);
    for (std::size_t i = 0; i < image.size(); ++i) {
        if (i >= 0xB50 && i <= 0xB5E) {
            EXPECT_EQ(image[i], 0) << std::hex << i;
        } else if (i == 0x380) {
            EXPECT_EQ(image[i], before[i] | 0x20);
        } else {
            ASSERT_EQ(image[i], before[i]) << std::hex << i;
        }
    }
    EXPECT_TRUE(TwoToneCodeEmpty(image, 5));
    EXPECT_EQ(ReadTwoToneCode(image, 5, kPoint), TwoToneCodeEntry{});
}

TEST(TwoToneCode, EachCodeOwnsOneMapBit) {
    struct Case {
        std::size_t code;
        std::size_t byte;
        std::uint8_t bit;
        std::size_t record;
    };
    // The map byte is 0x380 + code / 8 and the bit is 1 << (code % 8): code 9 gives 0x381 and
    // 0x02, and code 31 gives 0x383 and 0x80.
    for (const Case c : {Case{0, 0x380, 0x01, 0xB00}, Case{5, 0x380, 0x20, 0xB50},
                         Case{9, 0x381, 0x02, 0xB90}, Case{31, 0x383, 0x80, 0xCF0}}) {
        EXPECT_EQ(region::TwoToneCodeRecord(c.code).offset, c.record);
        for (const bool defined : {true, false}) {
            const Image before = Pattern();
            Image image = before;
            WriteTwoToneCode(image, c.code,
                             defined ? TwoToneCodeEntry{"1000.0", "", ""} : TwoToneCodeEntry{},
                             kPoint);
            for (std::size_t i = 0x380; i < 0x390; ++i) {
                // Defining a code clears its bit and emptying it sets the bit; the other map bytes
                // keep what they held.
                const std::uint8_t expected =
                    i != c.byte ? before[i]
                                : static_cast<std::uint8_t>(defined ? before[i] & ~c.bit
                                                                    : before[i] | c.bit);
                EXPECT_EQ(image[i], expected) << c.code << " " << std::hex << i;
            }
            EXPECT_EQ(TwoToneCodeEmpty(image, c.code), !defined);
        }
    }
    // A set bit hides whatever the record holds.
    Image image{};
    WriteTwoToneCode(image, 3, {"1000.0", "1500.0", "X"}, kPoint);
    image[0x380] |= 0x08;
    EXPECT_EQ(ReadTwoToneCode(image, 3, kPoint), TwoToneCodeEntry{});
}

TEST(TwoToneCode, NamesAreLatin1AndBoundedByTheirField) {
    Image image = Pattern();
    image[0x380] = 0;
    // With a zero byte after the first letter, the name reads empty rather than as A.
    const std::uint8_t withZero[7] = {0x41, 0x00, 0x42, 0x43, 0x44, 0x45, 0x46};
    std::copy(std::begin(withZero), std::end(withZero), image.begin() + 0xB08);
    EXPECT_EQ(ReadTwoToneCode(image, 0, kPoint).name, "");

    // Byte 0xE9 reads as its UTF-8 form, and writing the entry back stores the same single byte.
    const std::uint8_t latin1[7] = {'C', 'a', 'f', 0xE9, ' ', ' ', ' '};
    std::copy(std::begin(latin1), std::end(latin1), image.begin() + 0xB18);
    const TwoToneCodeEntry cafe = ReadTwoToneCode(image, 1, kPoint);
    EXPECT_EQ(cafe.name, "Caf\xC3\xA9   ");
    const Image before = image;
    WriteTwoToneCode(image, 1, cafe, kPoint);
    EXPECT_EQ(At(image, 0xB18, 7), At(before, 0xB18, 7));

    // Ten letters are cut to the seven-byte field; byte 0xB2F and the next record stay untouched.
    WriteTwoToneCode(image, 2, {"1000.0", "", "ABCDEFGHIJ"}, kPoint);
    EXPECT_EQ(At(image, 0xB28, 8),
              (std::vector<std::uint8_t>{'A', 'B', 'C', 'D', 'E', 'F', 'G', before[0xB2F]}));
    EXPECT_EQ(image[0xB30], before[0xB30]);

    WriteTwoToneCode(image, 0, ReadTwoToneCode(image, 0, kPoint), kPoint);  // the name read empty
    EXPECT_EQ(At(image, 0xB08, 7), std::vector<std::uint8_t>(7, 0));
}

// Tenths 1 to 5 round to 0 Hz and get divider 0. Tenths 6 to 94 round to 1 to 9 Hz, where both
// dividers cap at 0xFFFF. The stored tone itself is kept.
TEST(TwoToneCode, TonesBelowOneHertzGetNoDivider) {
    for (unsigned tenths = 1; tenths < 95; ++tenths) {
        Image image{};
        const std::uint8_t lo = static_cast<std::uint8_t>(tenths);
        image[0xB04] = lo;
        image[0xB06] = lo;
        const TwoToneCodeEntry read = ReadTwoToneCode(image, 0, kPoint);
        WriteTwoToneCode(image, 0, read, kPoint);
        const std::uint16_t divider = tenths <= 5 ? 0 : 0xFFFF;
        EXPECT_EQ(image[0xB00] | image[0xB01] << 8, divider) << tenths;
        EXPECT_EQ(image[0xB02] | image[0xB03] << 8, divider) << tenths;
        EXPECT_EQ(image[0xB04], lo);
    }
}

TEST(TwoToneFormat, FifteenFormatsAndTheirBoxes) {
    const char* const texts[] = {"A-B", "A-C", "A-D", "B-A", "B-C",    "B-D",    "C-A",   "C-B",
                                 "C-D", "D-A", "D-B", "D-C", "Long A", "Long B", "Long C"};
    const char* const boxes[] = {"AB", "AC", "AD", "AB", "BC", "BD", "AC", "BC",
                                 "CD", "AD", "BD", "CD", "A",  "B",  "C"};
    const auto entries = TwoToneChoiceEntries(kCallFormatCombo, 1, kPoint);
    ASSERT_EQ(entries.size(), kTwoToneFormatCount);
    for (std::size_t i = 0; i < kTwoToneFormatCount; ++i) {
        EXPECT_EQ(entries[i], texts[i]);
        std::string enabled;
        for (std::size_t box = 0; box < 4; ++box) {
            if (ToneBoxEnabled(i, box))
                enabled += static_cast<char>('A' + box);
        }
        EXPECT_EQ(enabled, boxes[i]) << texts[i];
        const std::string& t = texts[i];
        // A three-letter text gives the first and second box as its letters 0 and 2. A Long text
        // gives the letter at position 5 as the first box and -1 as the second.
        EXPECT_EQ(kTwoToneCallFormats[i].first, (t.size() == 3 ? t[0] : t[5]) - 'A');
        EXPECT_EQ(kTwoToneCallFormats[i].second, t.size() == 3 ? t[2] - 'A' : -1);
    }
}

TEST(TwoToneFormat, DetectedFromTheStoredPair) {
    const std::array<std::string, 4> tones{"1000.0", "1500.0", "2000.0", "2500.0"};
    const std::array<std::string, 4> twins{"1000.0", "1000.0", "2000.0", "2500.0"};
    struct Case {
        const std::array<std::string, 4>& boxes;
        const char* first;
        const char* second;
        std::size_t format;
    };
    // A 0.0 second tone selects a Long format. No match falls back to format 0: 2500 Hz alone
    // does, since there is no Long D, and so do a tone found in no box and the same tone twice.
    // With twin boxes, A and B both at 1000 give A-B, and 1000 alone gives Long A.
    const Case cases[] = {
        {tones, "1000.0", "1500.0", 0},  {tones, "1500.0", "1000.0", 3},
        {tones, "2000.0", "1500.0", 7},  {tones, "2500.0", "2000.0", 11},
        {tones, "1000.0", "0.0", 12},    {tones, "1500.0", "0.0", 13},
        {tones, "2000.0", "0.0", 14},    {tones, "2500.0", "0.0", 0},
        {tones, "1234.5", "1000.0", 0},  {tones, "2000.0", "1234.5", 0},
        {twins, "1000.0", "1000.0", 0},  {twins, "1000.0", "0.0", 12},
        {tones, "1000.00", "1500.0", 0}, {tones, "1500.0", "1500.0", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DetectCallFormat(c.boxes, c.first, c.second, kPoint), c.format)
            << c.first << " " << c.second;
    }
}

TEST(TwoToneFormat, StoresTheDecoderPairByTheFormat) {
    Image image = Pattern();
    TwoToneDialogFields f = LoadTwoToneFields(image, kPoint);
    f.tones = {"1000.0", "1500.0", "2000.0", "2500.0"};
    f.combo[kCallFormatCombo] = 0;
    StoreTwoToneFields(image, f, kPoint);
    // A-B stores the tenths of A and B low byte first at 0x300, then decoders 4800 (0x12C0) and
    // 3200 (0x0C80) high byte first. The box tones at 0x310 are also stored high byte first.
    EXPECT_EQ(At(image, 0x300, 8),
              (std::vector<std::uint8_t>{0x10, 0x27, 0x98, 0x3A, 0x12, 0xC0, 0x0C, 0x80}));
    EXPECT_EQ(At(image, 0x310, 4), (std::vector<std::uint8_t>{0x27, 0x10, 0x3A, 0x98}));

    f.combo[kCallFormatCombo] = 13;  // Long B: box B alone is enabled, all four are stored
    f.tones[3] = "3000.0";
    StoreTwoToneFields(image, f, kPoint);
    // Long B puts tone B first and writes zeros for the second tone and its divider.
    EXPECT_EQ(At(image, 0x300, 8),
              (std::vector<std::uint8_t>{0x98, 0x3A, 0x00, 0x00, 0x0C, 0x80, 0x00, 0x00}));
    // Box D's 3000.0 still lands at 0x316 as 30000, which is 0x7530.
    EXPECT_EQ(At(image, 0x316, 2), (std::vector<std::uint8_t>{0x75, 0x30}));
    // The stored zero second tone reads back as Long B.
    EXPECT_EQ(LoadTwoToneFields(image, kPoint).combo[kCallFormatCombo], 13);
}

// Each list's Read and Write rules, written out.
struct ListRule {
    // combo is the index in the fields' combo array, offset is the image byte, entries is the list
    // length, and base is the byte stored for entry 0.
    std::size_t combo;
    std::size_t offset;
    unsigned entries;
    unsigned base;
};
// Lists 0 to 2 store the entry plus 5 and the rest store the entry itself; combo 5 has no rule
// here.
constexpr ListRule kLists[] = {
    {0, 0x309, 96, 5},  {1, 0x30A, 96, 5},  {2, 0x30B, 96, 5},
    {3, 0x30C, 201, 0}, {4, 0x30D, 251, 0}, {6, 0x308, 3, 0},
};

TEST(TwoToneLists, EveryStoredValueSelectsByItsReadRule) {
    for (const ListRule& rule : kLists) {
        for (unsigned v = 0; v < 256; ++v) {
            Image image = Pattern();
            image[rule.offset] = static_cast<std::uint8_t>(v);
            // A byte below base or past the last entry loads as entry 0; with base 5, both byte 4
            // and byte 101 do.
            const int expected =
                v >= rule.base && v - rule.base < rule.entries ? int(v - rule.base) : 0;
            ASSERT_EQ(LoadTwoToneFields(image, kPoint).combo[rule.combo], expected)
                << "Combo1(" << rule.combo << ") stored " << v;
        }
    }
    // Any nonzero byte reads as side tone on.
    for (unsigned v = 0; v < 256; ++v) {
        Image image = Pattern();
        image[0x30E] = static_cast<std::uint8_t>(v);
        EXPECT_EQ(LoadTwoToneFields(image, kPoint).sideTone, v != 0);
    }
}

TEST(TwoToneLists, EveryEntryStoresItsByte) {
    for (const ListRule& rule : kLists) {
        ASSERT_EQ(TwoToneChoiceEntries(rule.combo, 0, kPoint).size(), rule.entries);
        const Image before = Pattern();
        TwoToneDialogFields f = LoadTwoToneFields(before, kPoint);
        Image unchanged = before;
        StoreTwoToneFields(unchanged, f, kPoint);
        for (unsigned p = 0; p < rule.entries; ++p) {
            f.combo[rule.combo] = int(p);
            Image image = before;
            StoreTwoToneFields(image, f, kPoint);
            for (std::size_t i = 0; i < image.size(); ++i) {
                // Choosing entry p writes base + p and leaves every other byte as a store with no
                // change leaves it.
                const unsigned expected = i == rule.offset ? rule.base + p : unchanged[i];
                ASSERT_EQ(image[i], expected) << "Combo1(" << rule.combo << ") entry " << p;
            }
        }
    }
    Image image = Pattern();
    TwoToneDialogFields f = LoadTwoToneFields(image, kPoint);
    for (const bool on : {true, false}) {
        f.sideTone = on;
        StoreTwoToneFields(image, f, kPoint);
        // Side tone stores exactly 1 or 0.
        EXPECT_EQ(image[0x30E], on ? 1 : 0);
    }
}

TEST(TwoToneLists, EntriesInListOrder) {
    struct Case {
        std::size_t combo;
        std::uint8_t language;
        std::size_t position;
        std::string text;
    };
    // Lists 0 to 2 run from 0.5 in steps of 0.1 up to 10.0, list 3 runs in hundreds from 0 to
    // 20000, and list 4 runs in tenths from 0.0 to 25.0. Only list 6 follows the language.
    const Case cases[] = {
        {0, 0, 0, "0.5"},   {1, 0, 5, "1.0"},          {2, 0, 95, "10.0"}, {3, 0, 0, "0"},
        {3, 0, 10, "1000"}, {3, 0, 200, "20000"},      {4, 0, 0, "0.0"},   {4, 0, 250, "25.0"},
        {6, 0, 0, "None"},  {6, 1, 2, "提示音并应答"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TwoToneChoiceEntries(c.combo, c.language, kPoint).at(c.position), c.text);
    }
    EXPECT_EQ(TwoToneToneLabel(2, 0), "CTone Frequency");
}

TEST(TwoToneDialog, DefaultImageLoadsAndStoresTheDialogsDividers) {
    SharedState s;
    InitImage(s);
    Image image = s.image;
    const TwoToneDialogFields f = LoadTwoToneFields(image, kPoint);
    EXPECT_EQ(f.tones, (std::array<std::string, 4>{"321.7", "928.1", "626.5", "2043.8"}));
    EXPECT_EQ(f.combo, (std::array<int, kTwoToneComboCount>{0, 0, 5, 10, 100, 0, 0}));
    EXPECT_TRUE(f.sideTone);
    EXPECT_EQ(f.codes[0], (TwoToneCodeEntry{"321.7", "928.1", ""}));
    for (std::size_t code = 1; code < 32; ++code)
        EXPECT_EQ(f.codes[code], TwoToneCodeEntry{});

    StoreTwoToneFields(image, f, kPoint);
    // Storing recomputes the dividers from the tones. In the default image, only these four bytes
    // come out different; for example, 928.1 gives decoder 5172, which is 0x1434.
    Image expected = s.image;
    expected[0x304] = 0x3A;
    expected[0x306] = 0x14;
    expected[0x307] = 0x34;
    expected[0xB00] = 0x47;
    EXPECT_EQ(image, expected);
}

TEST(TwoToneDialog, CraftedImageLoadsAndStoresOnlyItsFields) {
    Image before = Pattern();
    before[0x310] = 0x80;  // tone A with the high bit: out of range
    before[0x312] = 0x24;  // tone B 928.1
    before[0x313] = 0x41;
    before[0x309] = 4;    // below the durations
    before[0x30A] = 101;  // above them
    before[0x30C] = 150;  // gap 15000 ms
    before[0x30D] = 251;
    before[0x308] = 3;
    before[0x30E] = 0;
    before[0x380] = 0xF0;  // codes 0..3 defined
    const std::uint8_t code0[15] = {0, 0, 0, 0, 3, 0, 50, 0, 'A', 0, 'B', 'C', 'D', 'E', 'F'};
    const std::uint8_t code1[15] = {0,   0,   0,   0,    0x10, 0x27, 0,  0,
                                    'C', 'a', 'f', 0xE9, ' ',  ' ',  ' '};
    std::copy(std::begin(code0), std::end(code0), before.begin() + 0xB00);
    std::copy(std::begin(code1), std::end(code1), before.begin() + 0xB10);

    const TwoToneDialogFields f = LoadTwoToneFields(before, kPoint);
    EXPECT_EQ(f.tones[0], "288.0");
    EXPECT_EQ(f.tones[1], "928.1");
    // The out-of-range list bytes load as 0, while 150 is within list 3's range.
    EXPECT_EQ(f.combo,
              (std::array<int, kTwoToneComboCount>{0, 0, f.combo[2], 150, 0, f.combo[5], 0}));
    EXPECT_FALSE(f.sideTone);
    // Tenths 3 and 50 read as 0.3 and 5.0, and the zero byte in the name makes it read empty.
    EXPECT_EQ(f.codes[0], (TwoToneCodeEntry{"0.3", "5.0", ""}));
    EXPECT_EQ(f.codes[1], (TwoToneCodeEntry{"1000.0", "", "Caf\xC3\xA9   "}));

    Image image = before;
    StoreTwoToneFields(image, f, kPoint);
    // Out-of-range choices are written back as entry 0, which is base 5 for the first two lists.
    EXPECT_EQ(image[0x309], 5);
    EXPECT_EQ(image[0x30A], 5);
    EXPECT_EQ(image[0x30C], 150);
    EXPECT_EQ(image[0x30D], 0);
    EXPECT_EQ(image[0x308], 0);
    EXPECT_EQ(At(image, 0x310, 2), (std::vector<std::uint8_t>{0x0B, 0x40}));  // 288.0
    // 0.3 rounds to 0 Hz and gets encoder 0, 5.0 gets 0xFFFF, and the empty name writes zeros.
    EXPECT_EQ(At(image, 0xB00, 15),
              (std::vector<std::uint8_t>{0, 0, 0xFF, 0xFF, 3, 0, 50, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(At(image, 0xB10, 15),
              (std::vector<std::uint8_t>{0x58, 0x02, 0, 0, 0x10, 0x27, 0, 0, 'C', 'a', 'f', 0xE9,
                                         ' ', ' ', ' '}));
    EXPECT_EQ(image[0x380], 0xF0);

    // The store may touch only 0x300 to 0x317, 0x380 to 0x383 and the code records from 0xB00.
    // Within those, 0x30F, the map bytes past code 31 and the last byte of every record must also
    // stay as they were.
    std::set<std::size_t> kept{0x30F};
    for (std::size_t i = 0x318; i <= 0x31F; ++i)
        kept.insert(i);
    for (std::size_t i = 0x384; i <= 0x38F; ++i)
        kept.insert(i);
    for (std::size_t code = 0; code < 32; ++code)
        kept.insert(0xB0F + 16 * code);
    for (std::size_t i = 0; i < image.size(); ++i) {
        const bool written =
            (i >= 0x300 && i < 0x318) || (i >= 0x380 && i < 0x384) || (i >= 0xB00 && i < 0xD00);
        if (!written || kept.contains(i)) {
            ASSERT_EQ(image[i], before[i]) << std::hex << i;
        }
    }
    // What is stored reads back as it was shown, the tones held to their range.
    const TwoToneDialogFields back = LoadTwoToneFields(image, kPoint);
    EXPECT_EQ(back.codes, f.codes);
    EXPECT_EQ(back.tones, f.tones);
}

TEST(TwoToneGrid, CommitsTheEditorsText) {
    struct Case {
        TwoToneCodeEntry row;
        int column;
        const char* text;
        TwoToneCodeEntry after;
    };
    const TwoToneCodeEntry code{"1000.0", "1500.0", "AB"};
    // Tone cells are held the same way typed tone text is. Emptying column 1 empties the whole
    // code, while emptying column 2 or 3 clears only that cell. The name is taken as typed.
    const Case cases[] = {
        {code, 1, ".", {"288.0", "1500.0", "AB"}},
        {code, 1, "5000", {"3116.0", "1500.0", "AB"}},
        {code, 2, "1.2.3", {"1000.0", "288.0", "AB"}},
        {code, 2, "300.35", {"1000.0", "300.4", "AB"}},
        {code, 1, "", {}},
        {code, 2, "", {"1000.0", "", "AB"}},
        {code, 3, "", {"1000.0", "1500.0", ""}},
        {code, 3, "x 1.", {"1000.0", "1500.0", "x 1."}},
        {{}, 1, "750", {"750.0", "", ""}},
    };
    for (const Case& c : cases) {
        TwoToneCodeEntry row = c.row;
        CommitCell(row, c.column, c.text, kPoint);
        EXPECT_EQ(row, c.after) << c.column << " " << c.text;
    }
}

TEST(TwoToneGrid, OpensEmptyCodesInColumnOneAndMovesOnEnter) {
    // An empty code opens its editor in column 1, whatever column was picked.
    EXPECT_EQ(CellEditorColumn({}, 3), 1);
    EXPECT_EQ(CellEditorColumn({}, 2), 1);
    EXPECT_EQ(CellEditorColumn({"1000.0", "", ""}, 3), 3);
    EXPECT_EQ(NextCellAfterEnter({1, 1}), (GridCell{1, 2}));
    EXPECT_EQ(NextCellAfterEnter({1, 2}), (GridCell{1, 3}));
    // Enter moves along the three columns, then to the next row, and from row 32, column 3 back to
    // row 1, column 1.
    EXPECT_EQ(NextCellAfterEnter({1, 3}), (GridCell{2, 1}));
    EXPECT_EQ(NextCellAfterEnter({32, 3}), (GridCell{1, 1}));
}

TEST(TwoToneGrid, KeysByColumn) {
    struct Case {
        int column;
        char32_t key;
        std::size_t length;
        KeyVerdict verdict;
    };
    // Tone cells take digits and the decimal mark, up to 6 characters. Name cells take ASCII from
    // blank to ~ up to 7 characters, but not 0xE9. Backspace is accepted even at the limit, and
    // Enter moves on.
    const Case cases[] = {
        {1, '5', 5, KeyVerdict::Accept},           {1, '.', 0, KeyVerdict::Accept},
        {1, '5', 6, KeyVerdict::Reject},           {2, 'a', 0, KeyVerdict::Reject},
        {2, '-', 0, KeyVerdict::Reject},           {2, kKeyBackspace, 6, KeyVerdict::Accept},
        {1, kKeyEnter, 3, KeyVerdict::MoveOn},     {3, 'a', 6, KeyVerdict::Accept},
        {3, ' ', 0, KeyVerdict::Accept},           {3, '~', 0, KeyVerdict::Accept},
        {3, 'z', 7, KeyVerdict::Reject},           {3, 0xE9, 0, KeyVerdict::Reject},
        {3, kKeyBackspace, 7, KeyVerdict::Accept},
    };
    for (const Case& c : cases) {
        const BoxRule rule = TwoToneCellRule(c.column, kPoint);
        EXPECT_EQ(JudgeKey(rule.chars, c.key, c.length, 0, rule.maxLength).verdict, c.verdict)
            << c.column << " " << char(c.key);
    }
    EXPECT_EQ(TwoToneCellRule(1, kPoint).maxLength, 6u);
    EXPECT_EQ(TwoToneCellRule(3, kPoint).maxLength, 7u);
    // The name paste keeps é but drops the CJK character and is cut to 5 characters; the tone
    // paste drops the letters.
    EXPECT_EQ(FilterPaste(kNamePasteRule, u"Caf\u00E9\u4E2D!", 5), u"Caf\u00E9!");
    EXPECT_EQ(FilterPaste(ToneBoxRule(kPoint).chars, u"1a2.5Hz", 6), u"12.5");
    // A tone shown with the locale's own mark is pasted back as it stands, and reads as itself.
    const NumberFormat arabic{"\u066b", "\u066c"};
    EXPECT_EQ(FilterPaste(TwoToneCellRule(2, arabic).chars, u"321\u066b7", 6), u"321\u066b7");
    EXPECT_EQ(HoldToneText("321\u066b7", arabic), "321\u066b7");
}

}  // namespace
}  // namespace torvane
