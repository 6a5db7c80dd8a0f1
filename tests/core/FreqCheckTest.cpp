#include "core/FreqCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/ModelTable.h"

namespace torvane {
namespace {

const NumberFormat kPoint{".", ","};
const NumberFormat kComma{",", "."};

struct CheckCase {
    std::string text;
    double min;
    double max;
    NumberFormat fmt;
    const char* result;
    bool outOfRange;
};

// Model 2's receive band; the locale cases use a 70 cm band.
constexpr double kMin = 136;
constexpr double kMax = 173.9975;

TEST(FreqCheck, ReadsClampsAndSnapsEveryTypedForm) {
    const CheckCase cases[] = {
        {"150", kMin, kMax, kPoint, "150.00000", false},
        {"150.003", kMin, kMax, kPoint, "150.00000", false},
        {"150.0049", kMin, kMax, kPoint, "150.00000", false},
        {"150.005", kMin, kMax, kPoint, "150.00500", false},
        {"150.00625", kMin, kMax, kPoint, "150.00625", false},
        {"150.0074", kMin, kMax, kPoint, "150.00625", false},
        {"150.01234", kMin, kMax, kPoint, "150.01000", false},
        {"150.0199", kMin, kMax, kPoint, "150.01875", false},
        {"174", kMin, kMax, kPoint, "173.99750", true},
        {"173.99751", kMin, kMax, kPoint, "173.99750", true},
        {"100", kMin, kMax, kPoint, "136.00000", true},
        // A dropped digit is below the band as an extra one is above it.
        {"45.125", 400, 469.995, kPoint, "400.00000", true},
        {"400", 400, 469.995, kPoint, "400.00000", false},
        {"abc", kMin, kMax, kPoint, "136.00000", true},
        {"", kMin, kMax, kPoint, "136.00000", true},
        // The maximum itself is inside the limits and snaps down off-raster.
        {"173.9975", kMin, kMax, kPoint, "173.99500", false},
        {"136", kMin, kMax, kPoint, "136.00000", false},
        {"  150.0125xyz", kMin, kMax, kPoint, "150.01250", false},
        {"150.01.5", kMin, kMax, kPoint, "150.01000", false},
        {"150.025", kMin, kMax, kPoint, "150.02500", false},
        {"150.00499", kMin, kMax, kPoint, "150.00000", false},
        {"150.004996", kMin, kMax, kPoint, "150.00500", false},
        // x is exactly 15001874.5: the half goes to the even 15001874, below the 6.25 kHz
        // point 150.01875, so the 5 kHz point wins.
        {"150.018745", kMin, kMax, kPoint, "150.01500", false},
        {"-150", kMin, kMax, kPoint, "136.00000", true},
        {"-0", kMin, kMax, kPoint, "136.00000", true},
        // Other maxima: off both rasters, and on the 6.25 kHz one.
        {"145.9975", 144, 145.9975, kPoint, "145.99500", false},
        {"245.9875", 245, 245.9875, kPoint, "245.98750", false},
        // A number beyond the double range is the failure path: the minimum, told as a
        // value below it is.
        {std::string("1") + std::string(400, '0'), kMin, kMax, kPoint, "136.00000", true},
        // "," is the decimal point as "." is, in every locale; nothing groups digits. The
        // result is written with the locale's separator.
        {"438,125", 400, 469.995, kPoint, "438.12500", false},
        {"438,125", 400, 469.995, kComma, "438,12500", false},
        {"438,1234", 400, 469.995, kComma, "438,12000", false},
        {" 438,12500 ", 400, 469.995, kComma, "438,12500", false},
        {"438.1234", 400, 469.995, kComma, "438,12000", false},
        {"470,5", 400, 469.995, kComma, "469,99500", true},
        {"470,5", 400, 469.995, kPoint, "469.99500", true},
        // A second point ends the number, whichever the two are.
        {"438,125,5", 400, 469.995, kComma, "438,12500", false},
        {"438.125,5", 400, 469.995, kPoint, "438.12500", false},
        {"1.234,5", 400, 469.995, kComma, "400,00000", true},
        {"999,x", 400, 469.995, kPoint, "469.99500", true},
        {",", 400, 469.995, kPoint, "400.00000", true},
        {"  438,0125xyz", 400, 469.995, kPoint, "438.01250", false},
    };
    for (const CheckCase& c : cases) {
        const FreqCheckResult r = CheckFreq(c.text, c.min, c.max, c.fmt);
        EXPECT_EQ(r.text, c.result) << '"' << c.text << '"';
        EXPECT_EQ(r.outOfRange, c.outOfRange) << '"' << c.text << '"';
    }
}

// Every result given back to the check comes back unchanged and silently, but for a
// maximum that lies off both rasters.
TEST(FreqCheck, AResultGivenBackReturnsUnchanged) {
    const struct {
        int model;
        NumberFormat fmt;
    } bands[] = {{2, kPoint}, {16, kPoint}, {49, kComma}, {0, kPoint}};
    for (const auto& band : bands) {
        const FreqLimits l = LimitsForModel(static_cast<std::uint8_t>(band.model));
        const auto lo = std::llround(l.rxMin * 1000000) - 3000;
        const auto hi = std::llround(l.rxMax * 1000000) + 3000;
        const std::string maxText = FormatFixed(std::llround(l.rxMax * 100000), 5, band.fmt);
        for (auto units = lo; units <= hi; units += 373) {
            // Six decimals typed: below 10 Hz resolution, so rounding takes part too.
            const std::string typed = FormatFixed(units, 6, band.fmt);
            const FreqCheckResult first = CheckFreq(typed, l.rxMin, l.rxMax, band.fmt);
            const FreqCheckResult second = CheckFreq(first.text, l.rxMin, l.rxMax, band.fmt);
            if (first.text == maxText && first.outOfRange) {
                continue;  // the one exception: the maximum snaps on its second pass
            }
            ASSERT_EQ(second.text, first.text) << band.model << " " << typed;
            ASSERT_FALSE(second.outOfRange) << band.model << " " << typed;
        }
    }
}

TEST(FreqCheck, ResultStaysInsideTheLimitsAndAtOrBelowTheTypedValue) {
    const FreqLimits l = LimitsForModel(2);
    for (long long units = 13590000; units <= 17410000; units += 97) {
        const std::string typed = FormatFixed(units, 5, kPoint);
        const double result = ParseLeadingNumber(CheckFreq(typed, l.rxMin, l.rxMax, kPoint).text);
        ASSERT_GE(result, l.rxMin) << typed;
        ASSERT_LE(result, l.rxMax) << typed;
        if (units >= 13600000 && units <= 17399750) {
            ASSERT_LE(std::llround(result * 100000), units) << typed;
        }
    }
}

}  // namespace
}  // namespace torvane
