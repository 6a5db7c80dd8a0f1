#include "core/NumberFormat.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

const NumberFormat kPoint{".", ","};
const NumberFormat kComma{",", "."};

TEST(NumberFormat, FormatsFixedDecimalsWithTheLocaleSeparator) {
    EXPECT_EQ(FormatFixed(15000625, 5, kPoint), "150.00625");
    EXPECT_EQ(FormatFixed(15000625, 5, kComma), "150,00625");
    EXPECT_EQ(FormatFixed(5, 5, kPoint), "0.00005");
    EXPECT_EQ(FormatFixed(43812500, 5, kPoint, 3), "438.12500");
    EXPECT_EQ(FormatFixed(500000, 5, kPoint, 2), "05.00000");
    EXPECT_EQ(FormatFixed(-625, 1, kPoint), "-62.5");
    EXPECT_EQ(FormatFixed(42, 0, kPoint), "42");
}

TEST(NumberFormat, ShortestFormIsExactAndPlain) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{136, "136"}, {173.9975, "173.9975"}, {45.995, "45.995"}, {245.9875, "245.9875"},
                 {0, "0"},     {511.995, "511.995"}};
    for (const auto& c : cases) {
        EXPECT_EQ(FormatShortest(c.value, kPoint), c.text) << c.value;
    }
    EXPECT_EQ(FormatShortest(173.9975, kComma), "173,9975");
}

TEST(NumberFormat, LeadingNumberStopsAtTheFirstForeignCharacter) {
    const struct {
        const char* text;
        double value;
    } cases[] = {{"150", 150},
                 {"  150.0125xyz", 150.0125},
                 {"150.01.5", 150.01},
                 {"abc", 0},
                 {"", 0},
                 {"-3.5", -3.5},
                 {".5", 0.5},
                 {"+7", 7},
                 {"438,125", 438},
                 {"3.4", 3.4}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ParseLeadingNumber(c.text), c.value) << c.text;
    }
}

TEST(NumberFormat, RoundedLeadingNumberTakesHalvesToEvenOnItsDigits) {
    const struct {
        const char* text;
        int decimals;
        std::int64_t value;
    } cases[] = {{"300.25", 1, 3002},
                 {"300.35", 1, 3004},
                 {"300.45", 1, 3004},
                 {"300.251", 1, 3003},
                 {"300.2500", 1, 3002},
                 {"288.5", 0, 288},
                 {"289.5", 0, 290},
                 {"626.5", 0, 626},
                 {"1.2.3", 1, 12},
                 {".", 1, 0},
                 {"", 1, 0},
                 {"500", 1, 5000},
                 {"-2.55", 1, -26},
                 {" 7x", 2, 700},
                 {"99999999999999999999", 1, 1'000'000'000'000'000}};
    for (const auto& c : cases) {
        EXPECT_EQ(RoundLeadingNumber(c.text, c.decimals), c.value) << c.text;
    }
}

// A typed number's decimal point is "." or "," under any locale, or the locale's own
// separator; nothing groups digits, and a second point ends the number.
TEST(NumberFormat, TypedNumbersTakePointOrCommaAsTheDecimalPoint) {
    const NumberFormat arabic{"\u066b", "\u066c"};
    const struct {
        const char* typed;
        const NumberFormat& fmt;
        const char* form;
        std::int64_t tenths;
    } cases[] = {
        {"438,125", kPoint, "438.125", 4381}, {"438,125", kComma, "438.125", 4381},
        {"438.125", kComma, "438.125", 4381}, {"1.234,5", kComma, "1.234.5", 12},
        {"1,234.5", kPoint, "1.234.5", 12},   {"12\u066b5", arabic, "12.5", 125},
        {" 7,x", kPoint, " 7.x", 70},         {"", kComma, "", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecimalPointForm(c.typed, c.fmt), c.form) << c.typed;
        EXPECT_EQ(RoundLeadingNumber(DecimalPointForm(c.typed, c.fmt), 1), c.tenths) << c.typed;
    }
}

// The mark a number box admits beside "." and ",": the locale's separator when it is one
// character, of one to three UTF-8 bytes.
TEST(NumberFormat, DecimalMarkIsTheSeparatorAsOneCharacter) {
    const struct {
        const char* decimal;
        char32_t mark;
    } cases[] = {
        {".", '.'},        {",", ','},  {"\u066b", 0x066B}, {"\u2396", 0x2396}, {"", 0},
        {"..", 0},         {"\xd9", 0}, {"\xc0\xae", 0},  // cut short; an overlong "."
        {"\U0001F600", 0},  // beyond one UTF-16 unit: no box could take it
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecimalMark({c.decimal, ","}), c.mark) << c.decimal;
    }
}

TEST(NumberFormat, LocaleNumberTakesGroupingAndDecimalOfTheLocale) {
    EXPECT_DOUBLE_EQ(*ParseLocaleNumber("438,125", kPoint), 438125);
    EXPECT_DOUBLE_EQ(*ParseLocaleNumber("438,125", kComma), 438.125);
    EXPECT_DOUBLE_EQ(*ParseLocaleNumber(" 150,00000 ", kComma), 150);
    EXPECT_DOUBLE_EQ(*ParseLocaleNumber("1.234,5", kComma), 1234.5);
    EXPECT_FALSE(ParseLocaleNumber("12,3x", kComma));
    EXPECT_FALSE(ParseLocaleNumber(",", kComma));
    EXPECT_FALSE(ParseLocaleNumber("1,2,3", kComma));
    EXPECT_FALSE(ParseLocaleNumber(std::string(400, '9') + ",5", kComma));
}

}  // namespace
}  // namespace torvane
