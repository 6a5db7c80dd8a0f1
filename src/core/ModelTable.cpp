// The model table: each code's band text and frequency limits, the model dialog's band list,
// and the caption and settings readings built on them.
#include "core/ModelTable.h"

#include <array>
#include <cassert>
#include <cmath>

#include "core/NumberFormat.h"
#include "core/Regions.h"
#include "core/Rounding.h"

namespace torvane {

namespace {

struct ModelRow {
    std::uint8_t code;
    std::string_view band;
    FreqLimits limits;
};

// The codes with an entry of their own, in the order of the model dialog's band list.
constexpr std::array<ModelRow, kModelListSize> kModels{{
    {0, "RX(26-45.9950MHz) TX(26-45.9950MHz)", {26, 45.995, 26, 45.995}},
    {1, "RX(33-42.9950MHz) TX(33-42.9950MHz)", {33, 42.995, 33, 42.995}},
    {2, "RX(136-173.99750MHz) TX(144-145.99750MHz)", {136, 173.9975, 144, 145.9975}},
    {3, "RX(136-173.99750MHz) TX(136-173.99750MHz)", {136, 173.9975, 136, 173.9975}},
    {4, "RX(144-145.99750MHz) TX(144-145.99750MHz)", {144, 145.9975, 144, 145.9975}},
    {5, "RX(136-173.99750MHz) TX(144-147.99750MHz)", {136, 173.9975, 144, 147.9975}},
    {6, "RX(144-147.99750MHz) TX(144-147.99750MHz)", {144, 147.9975, 144, 147.9975}},
    {16, "RX(245-245.98750MHz) TX(245-245.98750MHz)", {245, 245.9875, 245, 245.9875}},
    {17, "RX(220-259.9950MHz) TX(220-259.9950MHz)", {220, 259.995, 220, 259.995}},
    {18, "RX(220-229.9950MHz) TX(220-229.9950MHz)", {220, 229.995, 220, 229.995}},
    {19, "RX(230-249.9950MHz) TX(230-249.9950MHz)", {230, 249.995, 230, 249.995}},
    {20, "RX(200-299.9950MHz) TX(200-299.9950MHz)", {200, 299.995, 200, 299.995}},
    {21, "RX(220-279.9950MHz) TX(220-279.9950MHz)", {220, 279.995, 220, 279.995}},
    {22, "RX(216-279.9950MHz) TX(222-224.9950MHz)", {216, 279.995, 222, 224.995}},
    {23, "RX(216-279.9950MHz) TX(220-259.9950MHz)", {216, 279.995, 220, 259.995}},
    {32, "RX(300-399.9950MHz) TX(300-399.9950MHz)", {300, 399.995, 300, 399.995}},
    {33, "RX(350-369.9950MHz) TX(350-369.9950MHz)", {350, 369.995, 350, 369.995}},
    {34, "RX(350-389.9950MHz) TX(350-389.9950MHz)", {350, 389.995, 350, 389.995}},
    {48, "RX(400-469.9950MHz) TX(400-469.9950MHz)", {400, 469.995, 400, 469.995}},
    {49, "RX(400-489.9950MHz) TX(400-489.9950MHz)", {400, 489.995, 400, 489.995}},
    {50, "RX(430-439.9950MHz) TX(430-439.9950MHz)", {430, 439.995, 430, 439.995}},
    {51, "RX(420-449.9950MHz) TX(420-449.9950MHz)", {420, 449.995, 420, 449.995}},
    {52, "RX(350-511.9950MHz) TX(400-489.9950MHz)", {350, 511.995, 400, 489.995}},
    {53, "RX(440-511.9950MHz) TX(440-511.9950MHz)", {440, 511.995, 440, 511.995}},
    {54, "RX(410-429.9950MHz) TX(410-429.9950MHz)", {410, 429.995, 410, 429.995}},
    {55, "RX(400-429.9950MHz) TX(400-429.9950MHz)", {400, 429.995, 400, 429.995}},
}};

// Valid codes that share another code's row: 7 is a 3, 35 to 39 are 32s.
constexpr std::uint8_t RowCode(std::uint8_t code) {
    if (code == 7) {
        return 3;
    }
    if (code >= 35 && code <= 39) {
        return 32;
    }
    return code;
}

// The row of a code, or -1 for a code outside the table.
int FindRow(std::uint8_t code) {
    const std::uint8_t rowCode = RowCode(code);
    for (std::size_t i = 0; i < kModels.size(); ++i) {
        if (kModels[i].code == rowCode) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Codes outside the table take code 48's limits but show code 49's band (the dialog's
// default entry), so the band shown is not the one in force for them.
constexpr int kLimitsFallbackRow = 18;  // code 48
constexpr int kBandFallbackRow = 19;    // code 49
static_assert(kModels[kLimitsFallbackRow].code == 48);
static_assert(kModels[kBandFallbackRow].code == 49);

constexpr std::uint8_t kDefaultModelCode = 49;

// The setting's text as a whole number, or -1 when it lies outside 0..255.
int SettingNumber(std::string_view text) {
    const double v = RoundHalfEven(ParseLeadingNumber(text));
    if (!(v >= 0 && v <= 255)) {
        return -1;
    }
    return static_cast<int>(v);
}

}  // namespace

bool IsValidModelCode(int code) {
    struct Range {
        int first;
        int last;
    };
    constexpr Range kValid[] = {{0, 7}, {16, 23}, {32, 39}, {48, 55}};
    for (const Range& r : kValid) {
        if (code >= r.first && code <= r.last) {
            return true;
        }
    }
    return false;
}

FreqLimits LimitsForModel(std::uint8_t code) {
    const int row = FindRow(code);
    return kModels[static_cast<std::size_t>(row < 0 ? kLimitsFallbackRow : row)].limits;
}

std::string_view BandText(std::uint8_t code) {
    return kModels[static_cast<std::size_t>(ModelListIndex(code))].band;
}

std::uint8_t ModelListCode(int index) {
    assert(index >= 0 && index < kModelListSize);
    if (index < 0 || index >= kModelListSize) {
        return kDefaultModelCode;
    }
    return kModels[static_cast<std::size_t>(index)].code;
}

int ModelListIndex(std::uint8_t code) {
    const int row = FindRow(code);
    return row < 0 ? kBandFallbackRow : row;
}

void SetFreqLimits(SharedState& s) {
    s.limits = LimitsForModel(s.modelCode);
    s.image[region::ModelCodeByte] = s.modelCode;
}

void GetModelFromImage(SharedState& s) {
    s.modelCode = s.image[region::ModelCodeByte];
}

std::string BuildCaption(const SharedState& s) {
    const NumberFormat& fmt = s.numberFormat;
    const FreqLimits& l = s.limits;
    std::string caption = "Torvane  [Torvane: RX(";
    caption += FormatShortest(l.rxMin, fmt);
    caption += "-";
    caption += FormatShortest(l.rxMax, fmt);
    caption += "MHz) TX(";
    caption += FormatShortest(l.txMin, fmt);
    caption += "-";
    caption += FormatShortest(l.txMax, fmt);
    caption += "MHz)]";
    return caption;
}

std::uint8_t ModelCodeFromSetting(std::string_view text) {
    if (text.empty()) {
        return kDefaultModelCode;
    }
    const int code = SettingNumber(text);
    return IsValidModelCode(code) ? static_cast<std::uint8_t>(code) : kDefaultModelCode;
}

std::uint8_t LanguageFromSetting(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    // The program writes only 0 and 1; anything else would index past the string table.
    return SettingNumber(text) == 1 ? 1 : 0;
}

}  // namespace torvane
