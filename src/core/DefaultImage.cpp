// The default image as data: a few regions filled, the factory bytes of the radio-wide and
// signalling settings, and the "VFO" record by model code.
#include "core/DefaultImage.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "core/Regions.h"

namespace torvane {

namespace {

static_assert(region::PowerOnPassword.size == kPowerOnPasswordSize);

struct Fill {
    Region region;
    std::uint8_t value;
};

// Rows 16 to 31 hold both channel bit maps: every slot empty and skipped by scan. Rows 56
// and 57 mark every two-tone code and five-tone entry empty before entry 0 is defined below.
constexpr Fill kFills[] = {
    {region::kRows16To31, 0xFF},
    {region::kRow56, 0xFF},
    {region::kRow57, 0xFF},
    {region::kRow63, 0xFF},
};

struct FixedBytes {
    Region region;
    std::size_t at;  // position inside the region
    std::size_t count;
    std::array<std::uint8_t, 16> bytes;
};

template <std::size_t N>
constexpr FixedBytes Put(Region region, std::size_t at, const std::uint8_t (&bytes)[N]) {
    static_assert(N <= 16);
    FixedBytes f{region, at, N, {}};
    for (std::size_t i = 0; i < N; ++i) {
        f.bytes[i] = bytes[i];
    }
    return f;
}

// Written after the fills, so the first bytes of rows 56 and 57 end as 0xFE.
constexpr FixedBytes kFixedBytes[] = {
    Put(region::OptionBytes, 0x3, {0x04}),
    Put(region::OptionBytes, 0x8, {0x18}),
    Put(region::OptionBytes, 0xC, {0x03}),
    Put(region::OptionBytes, 0xF, {0x01}),
    Put(region::OptionFlags, 0x2, {0x01}),
    Put(region::DtmfSettings, 0x0, {0x0E, 0x0A, 0x00, 0x32, 0x14, 0x64}),
    Put(region::DtmfSettings, 0x9, {0x01}),
    Put(region::DtmfSettings, 0xD, {0x01, 0x14}),
    Put(region::TwoToneDecoderBlock, 0x0,
        {0x91, 0x0C, 0x41, 0x24, 0x48, 0x3A, 0x33, 0x14, 0x00, 0x05, 0x05, 0x0A, 0x0A, 0x64, 0x01}),
    Put(region::TwoToneTones, 0x0, {0x0C, 0x91, 0x24, 0x41, 0x18, 0x79, 0x4F, 0xD6}),
    Put(region::FiveToneDecodeBlock, 0x03, {0x05, 0x07, 0x01, 0x02, 0x03, 0x04, 0x05}),
    Put(region::FiveToneDecodeBlock, 0x0B, {0x32, 0x14, 0x00, 0x64, 0x14}),
    Put(region::FiveToneDecodeBlock, 0x10, {0x01, 0x0D, 0x0F, 0x14}),
    Put(region::PttIdBeginCode, 0x3, {0x07}),
    Put(region::PttIdEndCode, 0x3, {0x07}),
    Put(region::kRow56, 0x0, {0xFE}),  // two-tone code 0 defined
    Put(region::kRow57, 0x0, {0xFE}),  // five-tone entry 0 defined
    Put(region::EmergencySettings, 0x3, {0x0A}),
    Put(region::kRow58, 0xB, {0x14, 0x01}),
    Put(region::ScanSettings, 0x0, {0x01, 0x00, 0x00, 0x0F, 0x19, 0x1E, 0x1E, 0x00, 0x01, 0xFF}),
    Put(region::TwoToneCodeTable, 0x0, {0x49, 0x07, 0x86, 0x02, 0x91, 0x0C, 0x41, 0x24}),
    Put(region::FiveToneCodeTable, 0x2, {0x05, 0x07, 0x12, 0x34, 0x5E}),
};

// Byte +3 of every five-tone entry but the first, whose bytes are in the table above.
constexpr std::size_t kFiveToneEntryByte3 = 3;
constexpr std::uint8_t kFiveToneEntryByte3Value = 0x07;
constexpr std::size_t kFiveToneEntries =
    region::FiveToneCodeTable.size / region::kFiveToneEntrySize;

// The "VFO" record's bytes +00 to +0F by model code; +10 to +1F stay 0. The frequency is a
// whole number of MHz (+02, +03 zero). Code 18's 225 MHz is our choice inside its band.
struct VfoDefault {
    std::uint8_t code;
    std::array<std::uint8_t, 16> head;
};

// clang-format off
constexpr VfoDefault kVfoDefaults[] = {
    // code   +00   +01   +02 +03 +04   +05 +06 +07   +08  +09 +0A +0B   +0C   +0D   +0E   +0F
    { 0, {0x00, 0x36, 0, 0, 0, 0x00, 0, 0, 0x00, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}},
    { 1, {0x00, 0x38, 0, 0, 0, 0x00, 0, 0, 0x00, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}},
    { 2, {0x01, 0x55, 0, 0, 0, 0x00, 0, 0, 0x00, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}},
    { 3, {0x01, 0x45, 0, 0, 0, 0x00, 0, 0, 0x05, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}},
    { 4, {0x01, 0x45, 0, 0, 0, 0x00, 0, 0, 0x00, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}},
    { 5, {0x01, 0x55, 0, 0, 0, 0x00, 0, 0, 0x00, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}},
    { 6, {0x01, 0x46, 0, 0, 0, 0x00, 0, 0, 0x00, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}},
    { 7, {0x01, 0x45, 0, 0, 0, 0x00, 0, 0, 0x05, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}},
    {16, {0x02, 0x45, 0, 0, 0, 0x00, 0, 0, 0x00, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}},
    {17, {0x02, 0x40, 0, 0, 0, 0x00, 0, 0, 0x00, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}},
    {18, {0x02, 0x25, 0, 0, 0, 0x00, 0, 0, 0x00, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}},
    {19, {0x02, 0x40, 0, 0, 0, 0x00, 0, 0, 0x00, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}},
    {20, {0x02, 0x50, 0, 0, 0, 0x00, 0, 0, 0x00, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}},
    {21, {0x02, 0x50, 0, 0, 0, 0x00, 0, 0, 0x00, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}},
    {22, {0x02, 0x48, 0, 0, 0, 0x00, 0, 0, 0x00, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}},
    {23, {0x02, 0x48, 0, 0, 0, 0x00, 0, 0, 0x00, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}},
    {32, {0x03, 0x50, 0, 0, 0, 0x00, 0, 0, 0x00, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}},
    {33, {0x03, 0x60, 0, 0, 0, 0x00, 0, 0, 0x00, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}},
    {34, {0x03, 0x70, 0, 0, 0, 0x00, 0, 0, 0x06, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}},
    {35, {0x03, 0x50, 0, 0, 0, 0x00, 0, 0, 0x00, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}},
    {36, {0x03, 0x50, 0, 0, 0, 0x00, 0, 0, 0x00, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}},
    {37, {0x03, 0x50, 0, 0, 0, 0x00, 0, 0, 0x00, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}},
    {38, {0x03, 0x50, 0, 0, 0, 0x00, 0, 0, 0x00, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}},
    {39, {0x03, 0x50, 0, 0, 0, 0x00, 0, 0, 0x00, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}},
    {48, {0x04, 0x35, 0, 0, 0, 0x00, 0, 0, 0x00, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}},
    // 49: offset 5 MHz with no direction, step code 6, QT numbers 9, DQT codes 0x13, no tones
    {49, {0x04, 0x35, 0, 0, 0, 0x05, 0, 0, 0x06, 0, 0, 0, 0x09, 0x09, 0x13, 0x13}},
    {50, {0x04, 0x35, 0, 0, 0, 0x00, 0, 0, 0x00, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}},
    {51, {0x04, 0x35, 0, 0, 0, 0x00, 0, 0, 0x00, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}},
    {52, {0x04, 0x31, 0, 0, 0, 0x00, 0, 0, 0x00, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}},
    {53, {0x04, 0x76, 0, 0, 0, 0x00, 0, 0, 0x00, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}},
    {54, {0x04, 0x20, 0, 0, 0, 0x00, 0, 0, 0x00, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}},
    {55, {0x04, 0x15, 0, 0, 0, 0x00, 0, 0, 0x00, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}},
};
// clang-format on

constexpr std::uint8_t kPasswordModelCode = 49;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

void InitImage(SharedState& s) {
    Image& image = s.image;
    image.fill(0x00);
    for (const Fill& f : kFills) {
        std::ranges::fill(Bytes(image, f.region), f.value);
    }
    if (s.modelCode == kPasswordModelCode) {
        std::ranges::copy(s.defaultPowerOnPassword, Bytes(image, region::PowerOnPassword).begin());
    }
    for (const FixedBytes& f : kFixedBytes) {
        assert(f.at + f.count <= f.region.size);
        std::copy_n(f.bytes.begin(), f.count, Bytes(image, f.region).subspan(f.at).begin());
    }
    const auto fiveTone = Bytes(image, region::FiveToneCodeTable);
    for (std::size_t entry = 1; entry < kFiveToneEntries; ++entry) {
        fiveTone[entry * region::kFiveToneEntrySize + kFiveToneEntryByte3] =
            kFiveToneEntryByte3Value;
    }
    // Codes without a row keep a "VFO" record of zeros.
    const auto vfo = std::ranges::find(kVfoDefaults, s.modelCode, &VfoDefault::code);
    if (vfo != std::end(kVfoDefaults)) {
        std::ranges::copy(vfo->head, Bytes(image, region::VfoChannel).begin());
    }
    SaveImageCopy(s);
}

PowerOnPasswordDigits PowerOnPasswordFromSetting(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    if (text.size() != kPowerOnPasswordSize) {
        return kFactoryPowerOnPassword;
    }
    PowerOnPasswordDigits digits{};
    for (std::size_t i = 0; i < kPowerOnPasswordSize; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return kFactoryPowerOnPassword;
        }
        digits[i] = static_cast<std::uint8_t>(text[i]);
    }
    return digits;
}

}  // namespace torvane
