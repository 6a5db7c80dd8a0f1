/*
 * Checks how a model code turns into receive and transmit limits, band text and window caption,
 * and how the model and language settings are read from text. SharedState carries modelCode, the
 * image, limits and numberFormat between the calls. SetFreqLimits reads modelCode, fills limits
 * and writes the code back into the image, and GetModelFromImage goes the other way. BandText,
 * BuildCaption and the model list index are then derived from the same code.
 */
#include "core/ModelTable.h"

#include <gtest/gtest.h>

#include <set>

#include "core/Regions.h"

namespace torvane {
namespace {

// The limits are in the order rxMin, rxMax, txMin, txMax, which is the order ExpectLimits compares
// and the band text shows.
struct ModelCase {
    int code;
    FreqLimits limits;
    const char* band;
};

// Every valid code, with the limits in force and the band text the model dialog shows.
const ModelCase kValidCodes[] = {
    {0, {26, 45.995, 26, 45.995}, "RX(26-45.9950MHz) TX(26-45.9950MHz)"},
    {1, {33, 42.995, 33, 42.995}, "RX(33-42.9950MHz) TX(33-42.9950MHz)"},
    {2, {136, 173.9975, 144, 145.9975}, "RX(136-173.99750MHz) TX(144-145.99750MHz)"},
    {3, {136, 173.9975, 136, 173.9975}, "RX(136-173.99750MHz) TX(136-173.99750MHz)"},
    {4, {144, 145.9975, 144, 145.9975}, "RX(144-145.99750MHz) TX(144-145.99750MHz)"},
    {5, {136, 173.9975, 144, 147.9975}, "RX(136-173.99750MHz) TX(144-147.99750MHz)"},
    {6, {144, 147.9975, 144, 147.9975}, "RX(144-147.99750MHz) TX(144-147.99750MHz)"},
    {7, {136, 173.9975, 136, 173.9975}, "RX(136-173.99750MHz) TX(136-173.99750MHz)"},
    {16, {245, 245.9875, 245, 245.9875}, "RX(245-245.98750MHz) TX(245-245.98750MHz)"},
    {17, {220, 259.995, 220, 259.995}, "RX(220-259.9950MHz) TX(220-259.9950MHz)"},
    {18, {220, 229.995, 220, 229.995}, "RX(220-229.9950MHz) TX(220-229.9950MHz)"},
    {19, {230, 249.995, 230, 249.995}, "RX(230-249.9950MHz) TX(230-249.9950MHz)"},
    {20, {200, 299.995, 200, 299.995}, "RX(200-299.9950MHz) TX(200-299.9950MHz)"},
    {21, {220, 279.995, 220, 279.995}, "RX(220-279.9950MHz) TX(220-279.9950MHz)"},
    {22, {216, 279.995, 222, 224.995}, "RX(216-279.9950MHz) TX(222-224.9950MHz)"},
    {23, {216, 279.995, 220, 259.995}, "RX(216-279.9950MHz) TX(220-259.9950MHz)"},
    {32, {300, 399.995, 300, 399.995}, "RX(300-399.9950MHz) TX(300-399.9950MHz)"},
    {33, {350, 369.995, 350, 369.995}, "RX(350-369.9950MHz) TX(350-369.9950MHz)"},
    {34, {350, 389.995, 350, 389.995}, "RX(350-389.9950MHz) TX(350-389.9950MHz)"},
    {35, {300, 399.995, 300, 399.995}, "RX(300-399.9950MHz) TX(300-399.9950MHz)"},
    {36, {300, 399.995, 300, 399.995}, "RX(300-399.9950MHz) TX(300-399.9950MHz)"},
    {37, {300, 399.995, 300, 399.995}, "RX(300-399.9950MHz) TX(300-399.9950MHz)"},
    {38, {300, 399.995, 300, 399.995}, "RX(300-399.9950MHz) TX(300-399.9950MHz)"},
    {39, {300, 399.995, 300, 399.995}, "RX(300-399.9950MHz) TX(300-399.9950MHz)"},
    {48, {400, 469.995, 400, 469.995}, "RX(400-469.9950MHz) TX(400-469.9950MHz)"},
    {49, {400, 489.995, 400, 489.995}, "RX(400-489.9950MHz) TX(400-489.9950MHz)"},
    {50, {430, 439.995, 430, 439.995}, "RX(430-439.9950MHz) TX(430-439.9950MHz)"},
    {51, {420, 449.995, 420, 449.995}, "RX(420-449.9950MHz) TX(420-449.9950MHz)"},
    {52, {350, 511.995, 400, 489.995}, "RX(350-511.9950MHz) TX(400-489.9950MHz)"},
    {53, {440, 511.995, 440, 511.995}, "RX(440-511.9950MHz) TX(440-511.9950MHz)"},
    {54, {410, 429.995, 410, 429.995}, "RX(410-429.9950MHz) TX(410-429.9950MHz)"},
    {55, {400, 429.995, 400, 429.995}, "RX(400-429.9950MHz) TX(400-429.9950MHz)"},
};

// Compares each field on its own, so a failure names the one limit that is off and the code it
// came from.
void ExpectLimits(const FreqLimits& got, const FreqLimits& want, int code) {
    // Exact: the limits are the nearest doubles to the table's decimals.
    EXPECT_EQ(got.rxMin, want.rxMin) << code;
    EXPECT_EQ(got.rxMax, want.rxMax) << code;
    EXPECT_EQ(got.txMin, want.txMin) << code;
    EXPECT_EQ(got.txMax, want.txMax) << code;
}

TEST(ModelTable, EveryValidCodeHasItsLimitsAndBand) {
    // 32 rows are four blocks of eight: codes 0-7, 16-23, 32-39 and 48-55.
    ASSERT_EQ(std::size(kValidCodes), 32u);
    for (const ModelCase& c : kValidCodes) {
        EXPECT_TRUE(IsValidModelCode(c.code)) << c.code;
        // A fresh state for each code; SetFreqLimits takes the limits from modelCode alone and
        // also writes the code into the image byte checked below.
        SharedState s;
        s.modelCode = static_cast<std::uint8_t>(c.code);
        SetFreqLimits(s);
        ExpectLimits(s.limits, c.limits, c.code);
        // The band text gives five decimals when the upper limit has four (173.9975 gives
        // 173.99750) and four when it has three (45.995 gives 45.9950), while a whole lower limit
        // such as 26 stays bare.
        EXPECT_EQ(BandText(s.modelCode), c.band) << c.code;
        EXPECT_EQ(s.image[region::ModelCodeByte], c.code);
    }
}

// Codes in the gaps between the table's blocks, or past 55, get code 48's limits but code 49's
// band text.
TEST(ModelTable, CodesOutsideTheTableTakeCode48LimitsAndCode49Band) {
    const FreqLimits code48{400, 469.995, 400, 469.995};
    // The edges of each gap (8 and 15, 24 and 31, 40 and 47), then values past 55 up to the
    // largest a byte holds.
    for (const int code : {8, 15, 24, 31, 40, 47, 56, 100, 200, 255}) {
        EXPECT_FALSE(IsValidModelCode(code)) << code;
        SharedState s;
        s.modelCode = static_cast<std::uint8_t>(code);
        SetFreqLimits(s);
        ExpectLimits(s.limits, code48, code);
        // The code stays as it is, in the state and in the image.
        EXPECT_EQ(s.modelCode, code);
        EXPECT_EQ(s.image[region::ModelCodeByte], code);
        EXPECT_EQ(BandText(s.modelCode), "RX(400-489.9950MHz) TX(400-489.9950MHz)") << code;
    }
    // IsValidModelCode takes an int, so values no byte can hold are refused too.
    EXPECT_FALSE(IsValidModelCode(-1));
    EXPECT_FALSE(IsValidModelCode(256));
}

// The code byte is rewritten on every call, not only once, so a hand edit to it is overwritten on
// the next call while modelCode stays the same.
TEST(ModelTable, SetFreqLimitsWritesTheCodeByteOnEveryCall) {
    SharedState s;
    s.modelCode = 2;
    SetFreqLimits(s);
    ASSERT_EQ(s.image[region::ModelCodeByte], 2);
    s.image[region::ModelCodeByte] = 99;  // changed by hand, as the memory map may
    SetFreqLimits(s);
    EXPECT_EQ(s.image[region::ModelCodeByte], 2);
    EXPECT_EQ(s.modelCode, 2);
}

// GetModelFromImage copies the byte into modelCode without checking it, so 200 stays 200. Only
// SetFreqLimits falls back to code 48's limits, and it leaves the code unchanged.
TEST(ModelTable, GetModelFromImageTakesTheByteUnchecked) {
    SharedState s;
    s.modelCode = 49;
    s.image[region::ModelCodeByte] = 0;
    GetModelFromImage(s);
    EXPECT_EQ(s.modelCode, 0);
    // The byte is read first and the limits are set after it, so code 0's 26-45.995 range replaces
    // whatever limits went with 49.
    SetFreqLimits(s);
    ExpectLimits(s.limits, {26, 45.995, 26, 45.995}, 0);

    s.image[region::ModelCodeByte] = 200;
    GetModelFromImage(s);
    EXPECT_EQ(s.modelCode, 200);
}

// 26 codes are listed. The valid codes 7 and 35-39 have no entry of their own.
TEST(ModelTable, ModelListMapsIndexAndCodeBothWays) {
    const int expected[kModelListSize] = {0,  1,  2,  3,  4,  5,  6,  16, 17, 18, 19, 20, 21,
                                          22, 23, 32, 33, 34, 48, 49, 50, 51, 52, 53, 54, 55};
    for (int i = 0; i < kModelListSize; ++i) {
        EXPECT_EQ(ModelListCode(i), expected[i]) << i;
        // The round trip sends each listed code back to its own index.
        EXPECT_EQ(ModelListIndex(ModelListCode(i)), i) << i;
    }
    // Valid codes without an entry of their own show the entry whose limits they share;
    // anything else shows code 49's.
    const struct {
        int code;
        int index;
    } fallbacks[] = {{7, 3},   {35, 15}, {36, 15}, {37, 15},  {38, 15},
                     {39, 15}, {8, 19},  {47, 19}, {200, 19}, {255, 19}};
    // Code 7 shares code 3's limits and shows index 3. Codes 35-39 share code 32's and show index
    // 15. Any other code shows index 19, which is code 49.
    for (const auto& f : fallbacks) {
        EXPECT_EQ(ModelListIndex(static_cast<std::uint8_t>(f.code)), f.index) << f.code;
    }
}

// Unlike BandText, the caption drops trailing zeros (136, 45.995, 173.9975) and uses the state's
// decimal separator, so code 2 under a comma locale reads 173,9975.
TEST(Caption, ShowsTheLimitsInTheirShortestForm) {
    const struct {
        int code;
        NumberFormat fmt;
        const char* caption;
    } cases[] = {
        {2, {".", ","}, "Torvane  [Torvane: RX(136-173.9975MHz) TX(144-145.9975MHz)]"},
        {16, {".", ","}, "Torvane  [Torvane: RX(245-245.9875MHz) TX(245-245.9875MHz)]"},
        {0, {".", ","}, "Torvane  [Torvane: RX(26-45.995MHz) TX(26-45.995MHz)]"},
        {2, {",", "."}, "Torvane  [Torvane: RX(136-173,9975MHz) TX(144-145,9975MHz)]"},
    };
    for (const auto& c : cases) {
        SharedState s;
        // numberFormat has to be set before BuildCaption; SetFreqLimits then fills the limits the
        // caption prints.
        s.numberFormat = c.fmt;
        s.modelCode = static_cast<std::uint8_t>(c.code);
        SetFreqLimits(s);
        EXPECT_EQ(BuildCaption(s), c.caption) << c.code;
    }
}

// The text is read as a leading number rounded half to even (2.5 gives 2, 3.5 gives 4, 7.5 gives
// 8) and kept only if it is a valid code, otherwise 49. Text with no leading digits reads as 0,
// which is valid, but empty text gives 49. An exponent is not read, so "1e400" is 1.
TEST(ModelSetting, ModelTextReadsAsAValidCodeOr49) {
    const struct {
        const char* text;
        int code;
    } cases[] = {{"", 49},
                 {"12", 49},
                 {"56", 49},
                 {"300", 49},
                 {"55", 55},
                 {"3.4", 3},
                 {"abc", 0},
                 {" 7", 7},
                 {"-1", 49},
                 {"49", 49},
                 {"2.5", 2},
                 {"3.5", 4},
                 {"7.5", 49},
                 {"0", 0},
                 {"-0.4", 0},
                 {"1e400", 1},
                 {"99999999999999999999999", 49}};
    for (const auto& c : cases) {
        EXPECT_EQ(ModelCodeFromSetting(c.text), c.code) << '"' << c.text << '"';
    }
    // Four hundred nines are far past any code and come out as 49.
    EXPECT_EQ(ModelCodeFromSetting(std::string(400, '9')), 49);
}

// The text is rounded half to even in the same way (1.4 gives 1, 0.5 gives 0, 1.5 gives 2) and
// only 0 or 1 is kept; anything else, 2 included, gives 0.
TEST(ModelSetting, LanguageTextReadsAsZeroOrOne) {
    const struct {
        const char* text;
        int language;
    } cases[] = {{"", 0},    {"0", 0}, {"1", 1},   {"1.4", 1}, {"0.5", 0},
                 {"1.5", 0}, {"2", 0}, {"255", 0}, {"-1", 0},  {"abc", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageFromSetting(c.text), c.language) << '"' << c.text << '"';
    }
}

// Every int from -5 to 299 is checked, so any code valid outside kValidCodes would fail here.
TEST(ModelTable, ValidCodesAreExactlyTheTableAndItsAliases) {
    std::set<int> valid;
    for (const ModelCase& c : kValidCodes) {
        valid.insert(c.code);
    }
    for (int code = -5; code < 300; ++code) {
        EXPECT_EQ(IsValidModelCode(code), valid.count(code) == 1) << code;
    }
}

}  // namespace
}  // namespace torvane
