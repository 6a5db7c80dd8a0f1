// The check every typed receive or transmit frequency passes: read (its leading number, "."
// or "," the decimal point in every locale), clamp to the model's limits, snap onto the 5 kHz
// or 6.25 kHz raster, and give back the "0.00000" text in the locale's form. A value clamped to
// either limit is told: a dropped digit ("45.125" in a 400 MHz band) is as wrong as an extra
// one, and the caller's command must stop before it stores the limit in its place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/NumberFormat.h"

namespace torvane {

struct FreqCheckResult {
    std::string text;  // "0.00000" in the locale's format, never empty
    // The value read lay outside the limits (or could not be read as a number at all): the
    // result is a limit, not what was typed, and the caller shows the message. Snapping onto
    // the raster is no such correction.
    bool outOfRange = false;
};

FreqCheckResult CheckFreq(std::string_view text, double min, double max, const NumberFormat& fmt);

}  // namespace torvane
