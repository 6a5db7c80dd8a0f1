/*
 * Checks how numbers are written and read under a NumberFormat of decimal and grouping separators.
 * FormatFixed scales an integer by a count of decimals and FormatShortest prints a double briefly.
 * ParseLeadingNumber, RoundLeadingNumber and ParseLocaleNumber read typed text, and
 * DecimalPointForm and DecimalMark map the marks people type onto the point. The long table test
 * feeds digits and marks from several keyboards through each box's key or paste rule and then
 * through that field's leave rule. U16 and Utf8Of move text between UTF-8 and the boxes' UTF-16.
 */
#include "core/NumberFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/ChannelEditRules.h"
#include "core/ChannelFields.h"
#include "core/CharRules.h"
#include "core/FreqCheck.h"
#include "core/Latin1.h"
#include "core/ToneTable.h"
#include "core/TwoToneRules.h"

namespace torvane {
namespace {

// A NumberFormat is {decimal, grouping}: kPoint writes "." before the decimals and groups with
// ",", and kComma does the reverse.
const NumberFormat kPoint{".", ","};
const NumberFormat kComma{",", "."};

// The integer is the value times ten to the decimals, so 15000625 with 5 decimals is 150.00625.
// The fourth argument pads the integer part with zeros (500000 at width 2 gives 05.00000), and a
// negative value keeps its sign (-625 gives -62.5).
TEST(NumberFormat, FormatsFixedDecimalsWithTheLocaleSeparator) {
    EXPECT_EQ(FormatFixed(15000625, 5, kPoint), "150.00625");
    EXPECT_EQ(FormatFixed(15000625, 5, kComma), "150,00625");
    EXPECT_EQ(FormatFixed(5, 5, kPoint), "0.00005");
    EXPECT_EQ(FormatFixed(43812500, 5, kPoint, 3), "438.12500");
    EXPECT_EQ(FormatFixed(500000, 5, kPoint, 2), "05.00000");
    EXPECT_EQ(FormatFixed(-625, 1, kPoint), "-62.5");
    EXPECT_EQ(FormatFixed(42, 0, kPoint), "42");
}

// The fewest digits that read back as the same double, with no exponent and no trailing point, so
// 136 stays 136.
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

// Leading blanks are skipped, then an optional sign and digits with at most one "." are read, and
// nothing read means 0. Here "," is never a decimal point, so "438,125" reads as 438.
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

// The digits are rounded exactly at the given decimals, half to even, and returned scaled. At one
// decimal "300.25" gives 3002 (2 is even) and "300.35" gives 3004. A nonzero digit past the half
// ("300.251") rounds up, and "-2.55" gives -26. The last row shows that a value too big for the
// scaled result comes out as 10^18.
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
    // A locale whose separators are both non-ASCII, to show that its own mark is turned into a
    // point.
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
    // Every "," and the locale's own mark become "." and the rest is kept. So "1.234,5" becomes
    // "1.234.5", the rounded number stops at the second point, and the result is 1.2, or 12
    // tenths.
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
        // Only the decimal separator is under test; the grouping is fixed at ",".
        EXPECT_EQ(DecimalMark({c.decimal, ","}), c.mark) << c.decimal;
    }
}

// A text between UTF-8 and the boxes' UTF-16 (the way back for the basic plane only).
std::u16string U16(std::string_view utf8) {
    std::u16string text;
    for (std::size_t i = 0; i < utf8.size();) {
        // An undecodable sequence becomes U+FFFD. The loop has no increment of its own and relies
        // on NextCodePoint to move i past each character.
        const char32_t c = NextCodePoint(utf8, i).value_or(0xFFFD);
        // A code point above the basic plane becomes a surrogate pair: U+104A4 gives 0xD801 and
        // then 0xDCA4.
        if (c > 0xFFFF) {
            text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            text += static_cast<char16_t>(c);
        }
    }
    return text;
}
std::string Utf8Of(std::u16string_view text) {
    std::string utf8;
    for (const char16_t c : text) {
        // Each UTF-16 unit is encoded on its own: ASCII in one byte, U+066B (below 0x800) in two
        // (0xD9 0xAB), and U+FF0E in three.
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

// A Persian keyboard writes "۰"-"۹" and "٫", an Arabic one "٠"-"٩", a Hindi one "०"-"९", a
// Chinese input method in full-width mode "０"-"９", "．", "，", "＊", "Ａ" and "　": in every
// rule these are 0-9, ".", ",", "*", "A" and a blank, typed or pasted, and the box holds ASCII;
// "٫" is a decimal point in every locale. A paste that would leave a number box holding only
// a mark is refused whole. Under the Persian locale (mark U+066B) unless a row names another.
TEST(NumberFormat, CharactersOfEveryKeyboardAreWhatTheyStandForInEveryRule) {
    const NumberFormat persian{"\u066b", "\u066c"};
    enum class Rule { Freq, Tone, TwoTone, SelfId, Dtmf, Hex, Name };
    enum class Locale { Persian, Point, Comma };
    // The locale defaults to Persian. Rows set to Point or Comma show that U+066B still acts as
    // the point there, while the leave rule writes the locale's own mark.
    const struct {
        Rule rule;
        const char* input;
        bool pasted;
        const char* over;   // the box's text, wholly selected
        const char* box;    // what the box holds after
        const char* leave;  // what its leave rule makes of that
        Locale locale = Locale::Persian;
    } cases[] = {
        {Rule::Freq, "\u06f4\u06f3\u06f8\u066b\u06f1\u06f2\u06f5", true, "430\u066b00000",
         "438\u066b125", "438\u066b12500"},
        {Rule::Freq, "\u06f4\u06f3\u06f8\u066b\u06f1\u06f2\u06f5", false, "", "438\u066b125",
         "438\u066b12500"},
        {Rule::Freq, "\u0664\u0663\u0669\u066b\u0665", true, "", "439\u066b5", "439\u066b50000"},
        {Rule::Freq, "\uff14\uff13\uff18\uff0e\uff11\uff12\uff15", true, "", "438.125",
         "438\u066b12500"},
        {Rule::Freq, "\uff14\uff13\uff18\uff0c\uff11\uff12\uff15", false, "", "438,125",
         "438\u066b12500"},
        {Rule::Freq, "\u066b", true, "430\u066b00000", "430\u066b00000", "430\u066b00000"},
        {Rule::Freq, " abc\uff0e ", true, "430\u066b00000", "430\u066b00000", "430\u066b00000"},
        {Rule::Freq, "\uff0e", false, "", ".", "400\u066b00000"},  // typed, a point may lead
        // "٫" is the point where the locale's mark is "." or ",", too.
        {Rule::Freq, "\u0664\u0663\u0668\u066b\u0661\u0662\u0665", true, "430.00000", "438.125",
         "438.12500", Locale::Point},
        {Rule::Freq, "\u0664\u0663\u0668\u066b\u0661\u0662\u0665", false, "", "438.125",
         "438,12500", Locale::Comma},
        {Rule::Freq, "\u096a\u0969\u096f.\u0969", true, "", "439.3", "439,30000", Locale::Comma},
        {Rule::Tone, "\u06f6\u06f7\u066b\u06f0", false, "None", "67\u066b0", "67\u066b0"},
        {Rule::Tone, "\uff18\uff18\uff0e\uff15", true, "None", "88.5", "88\u066b5"},
        {Rule::Tone, "\u0664\u0667", true, "None", "47", "None"},  // no tone: back to "None"
        {Rule::Tone, "\uff0e", true, "None", "None", "None"},
        {Rule::Tone, "\u0661\u0662\u0663\u066b\u0660", true, "None", "123.0", "123.0",
         Locale::Point},
        {Rule::TwoTone, "\u06f1\u06f2\u06f0\u06f0\u066b\u06f5", true, "288\u066b0", "1200\u066b5",
         "1200\u066b5"},
        {Rule::TwoTone, "\u0663\u0662\u0661\u066b\u0667", false, "", "321\u066b7", "321\u066b7"},
        {Rule::TwoTone, "\uff0c", true, "288\u066b0", "288\u066b0", "288\u066b0"},
        {Rule::TwoTone, "\u06f1\u06f0\u06f0\u06f0\u066b\u06f5", true, "288.0", "1000.5", "1000.5",
         Locale::Point},
        {Rule::TwoTone, "\u06f1\u06f0\u06f0\u06f0\u066b\u06f5", false, "", "1000.5", "1000,5",
         Locale::Comma},
        {Rule::SelfId, "\u06f1\u06f2\u066b3", true, "", "123", "123"},
        {Rule::SelfId, "\U000104a4\U0001d7d8\u0e59", true, "", "409", "409"},  // Osmanya, Thai
        {Rule::Dtmf, "\uff11*\u0662#", true, "", "1*2#", "1*2#"},
        {Rule::Dtmf, "\uff11\uff12\uff13\uff0a\uff14\uff03", true, "", "123*4#", "123*4#"},
        {Rule::Dtmf, "\uff41\uff44", false, "", "AD", "AD"},  // raised as ASCII letters are
        {Rule::Hex, "\uff11\uff21", true, "", "1A", "1A"},
        {Rule::Name, "\uff21\u06f1\uff12\u0663", true, "", "A123", "A123"},
        {Rule::Name, "\uff43\uff48\u3000\uff11\u066c", false, "", "ch 1", "ch 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.input) + (c.pasted ? " pasted" : " typed"));
        const NumberFormat fmt = c.locale == Locale::Point   ? NumberFormat{".", ","}
                                 : c.locale == Locale::Comma ? NumberFormat{",", "."}
                                                             : persian;
        // The tone rules take the mark as one UTF-16 unit: U+066B for Persian, otherwise the
        // single character of "." or ",".
        const char16_t mark = c.locale == Locale::Persian ? u'\u066b' : fmt.decimal.front();
        const std::u16string input = U16(c.input);
        std::u16string box = U16(c.over);
        // The tone box has its own paste and key rules. ToneBoxPaste returns empty text when it
        // refuses, and the box then keeps its old text.
        if (c.rule == Rule::Tone) {
            if (c.pasted) {
                const std::u16string taken = ToneBoxPaste(box, 0, box.size(), input, mark);
                box = taken.empty() ? box : taken;
            } else {
                for (std::size_t i = 0; i < input.size(); ++i) {
                    // The first key replaces the whole selected text, so the box becomes that one
                    // key. A nonzero insert is the ASCII character the key stands for, and it is
                    // typed in the key's place.
                    const ToneKey key = ToneBoxKey(input[i], box, i == 0, mark);
                    ASSERT_EQ(key.verdict, KeyVerdict::Accept) << i;
                    const char16_t typed = key.insert != 0 ? key.insert : input[i];
                    box = i == 0 ? std::u16string(1, typed) : box + typed;
                }
            }
        } else {
            // Each field's allowed characters and maximum length: frequency 9, self ID 5 digits,
            // DTMF 24, hex 40, and name 7 of printable ASCII. The two-tone rule comes from
            // ToneBoxRule with the format.
            const BoxRule rule = c.rule == Rule::Freq      ? BoxRule{NumberRule(fmt), 9}
                                 : c.rule == Rule::TwoTone ? ToneBoxRule(fmt)
                                 : c.rule == Rule::SelfId  ? BoxRule{kDigitsRule, 5}
                                 : c.rule == Rule::Dtmf    ? BoxRule{kDtmfRule, 24}
                                 : c.rule == Rule::Hex     ? BoxRule{kHexRule, 40}
                                                           : BoxRule{kPrintableAsciiRule, 7};
            if (c.pasted) {
                // The paste replaces the whole box, from 0 to its size. A refused paste leaves the
                // old text, as the row pasting " abc" and a full-width point shows.
                box = PasteIntoBox(rule.chars, box, 0, box.size(), input, rule.maxLength).text;
            } else {
                for (std::size_t i = 0; i < input.size(); ++i) {
                    // The first key replaces everything (caret 0, all selected), and each later
                    // key goes at the end with nothing selected.
                    const BoxEdit e =
                        TypeIntoBox(rule.chars, box, i == 0 ? 0 : box.size(),
                                    i == 0 ? box.size() : 0, input[i], rule.maxLength);
                    // "٬" groups no digits: refused like any character a rule does not take.
                    ASSERT_EQ(e.verdict,
                              input[i] == u'\u066c' ? KeyVerdict::Reject : KeyVerdict::Accept)
                        << i;
                    box = e.text;
                }
            }
        }
        // The box's contents are checked before the leave rule turns them into the field's stored
        // form.
        EXPECT_EQ(box, U16(c.box));
        const std::string text = Utf8Of(box);
        switch (c.rule) {
            case Rule::Freq:
                // For a 400-480 range the frequency is written with five decimals and the locale's
                // mark. A lone point reads as 0 and comes out as the lower limit, 400.
                EXPECT_EQ(CheckFreq(text, 400, 480, fmt).text, c.leave);
                break;
            case Rule::Tone:
                // A text that names a tone in the table comes back in the locale's form (88.5
                // under Persian); one that names none, such as 47, becomes "None".
                EXPECT_EQ(NormaliseTone(text, "None", BuildToneTable(0, fmt), 0, fmt), c.leave);
                break;
            case Rule::TwoTone:
                // The two-tone text keeps its one decimal but is rewritten with the locale's mark,
                // so 1000.5 becomes 1000,5 under Comma.
                EXPECT_EQ(HoldToneText(text, fmt), c.leave);
                break;
            default:
                EXPECT_EQ(text, c.leave);
                break;
        }
    }
}

// Unlike ParseLeadingNumber, the whole text must be a number once blanks are trimmed, using the
// locale's own grouping and decimal. A leftover character, a lone mark, a second decimal or an
// overlong number gives no value.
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
