// The frequency check: read the typed text, clamp it to the limits, snap a value inside them
// onto the 5 kHz or 6.25 kHz raster, and give back the five-decimal text.
#include "core/FreqCheck.h"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/Rounding.h"

namespace torvane {

namespace {

// Raster arithmetic works on whole 10 Hz units: MHz x 100000.
constexpr double kUnitsPerMHz = 100000;
constexpr std::int64_t kRaster5k = 500;
constexpr std::int64_t kRaster6k25 = 625;

// A limit itself, with five decimals.
std::string FormatLimit(double limit, const NumberFormat& fmt) {
    return FormatFixed(std::llround(limit * kUnitsPerMHz), 5, fmt);
}

// The number the text stands for, by the one rule of typed numbers ("." or "," the decimal
// point, no grouping); nothing when it lies beyond the double range (the failure path).
std::optional<double> ReadFrequency(std::string_view text, const NumberFormat& fmt) {
    const double value = ParseLeadingNumber(DecimalPointForm(text, fmt));
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

FreqCheckResult CheckFreq(std::string_view text, double min, double max, const NumberFormat& fmt) {
    // Limits come from the model table; anything near the int64 range is a programming error.
    assert(min <= max && std::abs(min) < 1e12 && std::abs(max) < 1e12);
    const std::optional<double> value = ReadFrequency(text, fmt);
    // A number beyond the double range gives the minimum as any unreadable text does, and is
    // told like a value below it: the text stands for no frequency of the band.
    if (!value || *value < min) {
        return {FormatLimit(min, fmt), true};
    }
    if (*value > max) {
        return {FormatLimit(max, fmt), true};
    }

    const double x = *value * kUnitsPerMHz;
    const auto n = static_cast<std::int64_t>(RoundHalfEven(x));
    const std::int64_t a = n / kRaster5k * kRaster5k;
    const std::int64_t b = n / kRaster6k25 * kRaster6k25;
    // Both lie at or below n; the nearer wins, a tie goes to the 5 kHz point.
    const std::int64_t units =
        std::abs(x - static_cast<double>(b)) >= std::abs(x - static_cast<double>(a)) ? a : b;
    return {FormatFixed(units, 5, fmt), false};
}

}  // namespace torvane
