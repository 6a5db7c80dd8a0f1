// The sixteen DTMF memories: a code of 24 characters each, in use when its length byte is not
// 0. The DTMF dialog writes them; the emergency dialog offers the memories in use.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "core/Image.h"
#include "core/Regions.h"

namespace torvane {

inline constexpr std::size_t kDtmfMemoryCount = 16;
inline constexpr std::size_t kDtmfMemorySize = 16;
inline constexpr std::size_t kDtmfMemoryDataSize = 12;  // +0..+11, 24 characters
inline constexpr std::size_t kDtmfMemoryLength = 12;    // +12, the length byte

// Memory index 0..15 (M1..M16).
constexpr Region DtmfMemoryRecord(std::size_t index) {
    assert(index < kDtmfMemoryCount);
    return {region::DtmfMemories.offset + kDtmfMemorySize * index, kDtmfMemorySize};
}

inline bool DtmfMemoryInUse(const Image& image, std::size_t index) {
    return image[DtmfMemoryRecord(index).offset + kDtmfMemoryLength] != 0;
}

}  // namespace torvane
