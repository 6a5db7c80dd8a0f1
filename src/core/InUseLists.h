// The entries the dialogs' lists offer from the image: the channels in use and the defined
// codes of a free map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/Image.h"

namespace torvane {

// Channel numbers (slot - 1) of the memory channels in use, in order; with `withPaPb` also
// "PA" (200) and "PB" (201) when they are in use.
std::vector<std::uint8_t> ChannelsInUse(const Image& image, bool withPaPb);

// The codes of a free map (bit 0 = defined) among the first `codes`, in ascending order.
std::vector<std::size_t> DefinedCodes(std::span<const std::uint8_t> freeMap, std::size_t codes);

inline constexpr std::size_t kTwoToneCodeCount = 32;    // bits of TwoToneFreeMap
inline constexpr std::size_t kFiveToneCodeCount = 100;  // bits of CodeTableFreeMap

// A code list as the dialogs show it: each defined code of the free map in decimal, in
// ascending order, or a lone "0" while none is defined.
std::vector<std::string> CodeListTexts(std::span<const std::uint8_t> freeMap, std::size_t codes);
// The code list of the five-tone codes (CodeTableFreeMap).
std::vector<std::string> FiveToneCodeTexts(const Image& image);
// Whether any five-tone code is defined (the list is more than its lone placeholder "0").
bool AnyFiveToneCodeDefined(const Image& image);

// A list's position of a stored value, or -1 (no entry) when the list lacks it.
template <typename T, typename V>
int PositionOf(const std::vector<T>& entries, V value) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] == static_cast<T>(value)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace torvane
