// Placeholder: implemented with the frequency checks.
#include "core/FreqCheck.h"

namespace torvane {

FreqCheckResult CheckFreq(std::string_view, double, double min, const NumberFormat& fmt) {
    (void)min;
    return {FormatFixed(0, 5, fmt), false};
}

}  // namespace torvane
