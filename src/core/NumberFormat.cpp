#include "core/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace torvane {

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
    if (static_cast<int>(integer.size()) < minIntDigits) {
        integer.insert(0, static_cast<std::size_t>(minIntDigits) - integer.size(), '0');
    }
    std::string text = negative ? "-" + integer : integer;
    if (decimals > 0) {
        std::string fraction = std::to_string(magnitude % scale);
        fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
        text += fmt.decimal;
        text += fraction;
    }
    return text;
}

std::string FormatShortest(double value, const NumberFormat& fmt) {
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, result.ec == std::errc() ? result.ptr : buffer);
    if (const auto point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, fmt.decimal);
    }
    return text;
}

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

double ToDouble(const std::string& canonical) {
    double value = 0;
    const auto result =
        std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        return HUGE_VAL;
    }
    return value;
}

}  // namespace

double ParseLeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::string canonical;
    bool point = false;
    bool digits = false;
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
    if (canonical.front() == '.') {
        canonical.insert(0, "0");
    }
    const double value = ToDouble(canonical);
    return negative ? -value : value;
}

std::int64_t RoundLeadingNumber(std::string_view text, int decimals) {
    constexpr std::int64_t kCap = 1'000'000'000'000'000;
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::int64_t value = 0;
    const auto take = [&](char c) { value = std::min(kCap, value * 10 + (c - '0')); };
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        take(text[i]);
    }
    int scale = 0;
    char first = '0';     // the first digit behind the kept decimals
    bool beyond = false;  // a digit other than 0 after it
    if (i < text.size() && text[i] == '.') {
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
    for (; scale < decimals; ++scale) {
        value = std::min(kCap, value * 10);
    }
    if (first > '5' || (first == '5' && (beyond || value % 2 != 0))) {
        value = std::min(kCap, value + 1);
    }
    return negative ? -value : value;
}

std::string DecimalPointForm(std::string_view typed, const NumberFormat& fmt) {
    std::string text;
    text.reserve(typed.size());
    for (std::size_t i = 0; i < typed.size();) {
        if (typed[i] == ',' || typed[i] == '.') {
            text += '.';
            ++i;
        } else if (!fmt.decimal.empty() && typed.substr(i).starts_with(fmt.decimal)) {
            text += '.';
            i += fmt.decimal.size();
        } else {
            text += typed[i];
            ++i;
        }
    }
    return text;
}

char32_t DecimalMark(const NumberFormat& fmt) {
    const std::string& d = fmt.decimal;
    const auto byte = [&d](std::size_t i) { return static_cast<unsigned char>(d[i]); };
    const auto tail = [&](std::size_t i) { return (byte(i) & 0xC0) == 0x80; };
    char32_t c = 0;
    if (d.size() == 1 && byte(0) < 0x80) {
        c = byte(0);
    } else if (d.size() == 2 && (byte(0) & 0xE0) == 0xC0 && tail(1)) {
        c = ((byte(0) & 0x1Fu) << 6) | (byte(1) & 0x3Fu);
    } else if (d.size() == 3 && (byte(0) & 0xF0) == 0xE0 && tail(1) && tail(2)) {
        c = ((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
    }
    // An overlong or control form is no mark a box could show.
    return c >= 0x20 && !(d.size() == 2 && c < 0x80) && !(d.size() == 3 && c < 0x800) ? c : 0;
}

std::optional<double> ParseLocaleNumber(std::string_view text, const NumberFormat& fmt) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    text = text.substr(begin, end - begin);

    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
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
            return std::nullopt;
        }
    }
    if (!digits) {
        return std::nullopt;
    }
    if (canonical.front() == '.') {
        canonical.insert(0, "0");
    }
    const double value = ToDouble(canonical);
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace torvane
