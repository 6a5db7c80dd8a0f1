// The one rounder: to the nearest whole number, a half going to the even neighbour (2.5 gives
// 2, 3.5 gives 4), whatever the floating-point rounding mode. Not-a-number and infinities
// come back as they are.
#pragma once

#include <cmath>

namespace torvane {

inline double RoundHalfEven(double x) {
    if (!std::isfinite(x)) {
        return x;
    }
    const double lower = std::floor(x);
    const double diff = x - lower;
    if (diff < 0.5) {
        return lower;
    }
    if (diff > 0.5) {
        return lower + 1;
    }
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

}  // namespace torvane
