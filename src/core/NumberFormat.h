// Numbers in texts follow the user's locale: the application fills a NumberFormat from the
// system locale, and every frequency and tone the core formats or parses goes through it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace torvane {

struct NumberFormat {
    std::string decimal = ".";  // UTF-8; a few locales use more than one byte
    std::string group = ",";
};

// `units` is the value times 10^decimals; the text has at least one integer digit, no grouping
// and exactly `decimals` digits behind the locale's separator (FormatFixed(15000625, 5) is
// "150.00625"). `minIntDigits` pads the integer part with zeros ("000.00000" style).
std::string FormatFixed(std::int64_t units, int decimals, const NumberFormat& fmt,
                        int minIntDigits = 1);

// The shortest plain decimal text that reads back as `value` (136, 173.9975, 45.995): no
// exponent, no trailing zeros, no separator for a whole number.
std::string FormatShortest(double value, const NumberFormat& fmt);

// The leading number of a text with "." as the decimal point whatever the locale: blanks are
// skipped, an optional sign, digits with at most one "."; reading stops at the first other
// character; a text without a leading number reads as 0.
double ParseLeadingNumber(std::string_view text);

// The same leading number times 10^decimals, rounded to a whole number on its decimal digits
// exactly, a half going to the even neighbour ("300.25" with 1 decimal gives 3002, "300.35"
// gives 3004); the magnitude is held to 10^15.
std::int64_t RoundLeadingNumber(std::string_view text, int decimals);

// Every box that takes a number (a frequency, a tone, a time) reads what is typed or pasted
// by one rule in every locale: ".", "," and the Arabic "٫" each stand for the decimal point,
// and so does the locale's own separator; nothing groups digits. "438,125", "438.125" and
// "۴۳۸٫۱۲۵" are the same number under any locale (PlainNumberChar). The text with each of
// those separators written as "." and every character folded by PlainNumberChar (a digit of
// any script as 0-9), for ParseLeadingNumber and RoundLeadingNumber; a second separator ends
// the number there.
std::string DecimalPointForm(std::string_view typed, const NumberFormat& fmt);

// The locale's decimal separator as one character ("," or the Arabic U+066B), for the
// number boxes' character rule; 0 when it is no single character.
char32_t DecimalMark(const NumberFormat& fmt);

// The whole text by the locale's rules: its decimal separator and group separator, blanks
// around it allowed. Nothing when the text is not such a number or is out of range.
std::optional<double> ParseLocaleNumber(std::string_view text, const NumberFormat& fmt);

}  // namespace torvane
