// The check every typed receive or transmit frequency passes: read (its leading number, "."
// or "," the decimal point in every locale), clamp to the model's limits, snap onto the 5 kHz
// or 6.25 kHz raster, and give back the "0.00000" text in the locale's form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/NumberFormat.h"

namespace torvane {

struct FreqCheckResult {
    std::string text;       // "0.00000" in the locale's format, never empty
    bool aboveMax = false;  // the value read lay above the maximum: the caller shows the message
};

FreqCheckResult CheckFreq(std::string_view text, double min, double max, const NumberFormat& fmt);

}  // namespace torvane
