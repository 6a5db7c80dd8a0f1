#include "core/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>
#include <utility>

#include "core/CharFold.h"
#include "core/Latin1.h"

namespace torvane {

// Splits the magnitude by scale = 10^decimals. For example, units 15000625 with 5 decimals gives
// integer "150" and fraction 625; the fraction is padded to "00625", giving "150.00625". Units -5
// with 2 decimals gives "-0.05", because the sign is taken from `units`, not from the integer
// part.
std::string FormatFixed(std::int64_t units, int decimals, const NumberFormat& fmt,
                        int minIntDigits) {
    const bool negative = units < 0;
    // Work in unsigned so that the most negative value cannot overflow.
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    std::uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i) {
        scale *= 10;
    }
    std::string integer = std::to_string(magnitude / scale);
    // Zeros are padded after the division and before the sign is added, so -5 with 0 decimals and
    // minIntDigits 3 gives "-005".
    if (static_cast<int>(integer.size()) < minIntDigits) {
        integer.insert(0, static_cast<std::size_t>(minIntDigits) - integer.size(), '0');
    }
    std::string text = negative ? "-" + integer : integer;
    if (decimals > 0) {
        // to_string drops leading zeros of the remainder, so they are put back up to `decimals`
        // digits.
        std::string fraction = std::to_string(magnitude % scale);
        fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
        text += fmt.decimal;
        text += fraction;
    }
    return text;
}

std::string FormatShortest(double value, const NumberFormat& fmt) {
    char buffer[400];
    // to_chars with a format but no precision gives the shortest text that reads back to the same
    // value. In fixed form, 136.0 becomes "136" with no point, and 173.9975 stays "173.9975". If
    // the call fails, the text is empty.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, result.ec == std::errc() ? result.ptr : buffer);
    // Fixed output holds at most one ".", and the locale separator that replaces it may be several
    // bytes long.
    if (const auto point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, fmt.decimal);
    }
    return text;
}

namespace {

// Only space and tab are blanks, so a leading newline stops every reader before any digit.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Where a number's digits begin: past the leading blanks and an optional sign.
struct NumberStart {
    std::size_t at = 0;
    bool negative = false;
};

// At most one sign, and only directly before the digits: " -5" is negative, while "- 5" reads no
// digits.
NumberStart SkipBlanksAndSign(std::string_view text) {
    NumberStart start;
    while (start.at < text.size() && IsBlank(text[start.at])) {
        ++start.at;
    }
    if (start.at < text.size() && (text[start.at] == '+' || text[start.at] == '-')) {
        start.negative = text[start.at] == '-';
        ++start.at;
    }
    return start;
}

// The value of digits with at most one ".", which may lead; too large reads as infinite.
double ToDouble(std::string canonical) {
    // Callers pass only a text holding at least one digit, so front() has a character. A leading
    // point gets a 0, so ".5" is read as "0.5".
    if (canonical.front() == '.') {
        canonical.insert(0, "0");
    }
    double value = 0;
    const auto result =
        std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    // A value too large to hold becomes positive infinity, and callers apply the sign afterwards.
    if (result.ec == std::errc::result_out_of_range) {
        return HUGE_VAL;
    }
    return value;
}

}  // namespace

double ParseLeadingNumber(std::string_view text) {
    const auto [begin, negative] = SkipBlanksAndSign(text);
    std::size_t i = begin;
    std::string canonical;
    bool point = false;
    bool digits = false;
    // The second "." ends the number like any other character: "  -12.5.3MHz" collects "12.5" and
    // gives -12.5, while "." alone or "abc" gives 0.
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            canonical += c;
            digits = true;
        } else if (c == '.' && !point) {
            canonical += c;
            point = true;
        } else {
            break;
        }
    }
    if (!digits) {
        return 0;
    }
    const double value = ToDouble(std::move(canonical));
    return negative ? -value : value;
}

std::int64_t RoundLeadingNumber(std::string_view text, int decimals) {
    constexpr std::int64_t kCap = 1'000'000'000'000'000;
    const auto [begin, negative] = SkipBlanksAndSign(text);
    std::size_t i = begin;
    std::int64_t value = 0;
    // Each digit saturates at kCap, so a long run of digits can never overflow int64.
    const auto take = [&](char c) { value = std::min(kCap, value * 10 + (c - '0')); };
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        take(text[i]);
    }
    int scale = 0;
    char first = '0';     // the first digit behind the kept decimals
    bool beyond = false;  // a digit other than 0 after it
    if (i < text.size() && text[i] == '.') {
        // For example, "300.25" with 1 decimal keeps 3002, puts '5' in `first`, and leaves
        // `beyond` false.
        for (++i; i < text.size() && IsDigit(text[i]); ++i) {
            if (scale < decimals) {
                take(text[i]);
                ++scale;
            } else if (scale == decimals) {
                first = text[i];
                ++scale;
            } else if (text[i] != '0') {
                beyond = true;
            }
        }
    }
    // Missing decimals are filled with zeros: "145" with 5 decimals gives 14500000.
    for (; scale < decimals; ++scale) {
        value = std::min(kCap, value * 10);
    }
    // A half rounds to the even neighbour: for 3002, '5' with nothing beyond it stays 3002, and
    // 3003 becomes 3004. With 0 decimals, "1.5" gives 2 and "2.5" gives 2.
    if (first > '5' || (first == '5' && (beyond || value % 2 != 0))) {
        value = std::min(kCap, value + 1);
    }
    return negative ? -value : value;
}

std::string DecimalPointForm(std::string_view typed, const NumberFormat& fmt) {
    std::string text;
    text.reserve(typed.size());
    for (std::size_t i = 0; i < typed.size();) {
        // The locale separator is checked first because it may be several bytes, and it is matched
        // before any code point is decoded.
        if (!fmt.decimal.empty() && typed.substr(i).starts_with(fmt.decimal)) {
            text += '.';
            i += fmt.decimal.size();
            continue;
        }
        const std::size_t start = i;
        // A malformed byte gives nothing, and `plain` is then 0, which matches no branch but the
        // last; only that byte has been consumed.
        const std::optional<char32_t> c = NextCodePoint(typed, i);
        const char32_t plain = c ? PlainNumberChar(*c) : 0;
        if (plain == ',' || plain == '.') {
            text += '.';
        } else if (c && plain != *c) {
            // A character that PlainNumberChar changes is written as the single byte of its folded
            // value.
            text += static_cast<char>(plain);
        } else {
            text.append(typed.substr(start, i - start));  // a malformed byte stays as it is
        }
    }
    return text;
}

char32_t DecimalMark(const NumberFormat& fmt) {
    const std::string& d = fmt.decimal;
    std::size_t end = 0;
    // Gives a code point only for exactly one well-formed character: "," gives ','; the two bytes
    // of "٫" give U+066B with end == 2; a longer or empty separator gives 0.
    const std::optional<char32_t> c = d.empty() ? std::nullopt : NextCodePoint(d, end);
    // One character that a box holds as one unit, and no control.
    return c && end == d.size() && *c >= 0x20 && *c <= 0xFFFF ? *c : 0;
}

std::optional<double> ParseLocaleNumber(std::string_view text, const NumberFormat& fmt) {
    // Blanks are trimmed from both ends; the front ones are skipped by SkipBlanksAndSign.
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    const auto [begin, negative] = SkipBlanksAndSign(text);
    std::size_t i = begin;
    std::string canonical;
    bool point = false;
    bool digits = false;
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        if (IsDigit(text[i])) {
            canonical += text[i];
            digits = true;
            ++i;
        } else if (!point && !fmt.decimal.empty() && rest.starts_with(fmt.decimal)) {
            canonical += '.';
            point = true;
            i += fmt.decimal.size();
        } else if (!point && digits && !fmt.group.empty() && rest.starts_with(fmt.group)) {
            // Group separators are taken between integer digits, wherever they stand.
            i += fmt.group.size();
        } else {
            // Any other character refuses the whole text, so "12 MHz" gives nothing rather than
            // 12.
            return std::nullopt;
        }
    }
    if (!digits) {
        return std::nullopt;
    }
    const double value = ToDouble(std::move(canonical));
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace torvane
