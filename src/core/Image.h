// The memory image: 1024 rows of 16 bytes mirroring the radio's configuration memory,
// with the small bounded helpers every region's reader and writer uses.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>

namespace torvane {

inline constexpr std::size_t kImageRows = 1024;
inline constexpr std::size_t kImageCols = 16;
inline constexpr std::size_t kImageSize = kImageRows * kImageCols;  // 16384

using Image = std::array<std::uint8_t, kImageSize>;

// Byte offset of row r, column c: also the radio's memory address.
constexpr std::size_t Offset(std::size_t row, std::size_t col) {
    return row * kImageCols + col;
}

constexpr bool GetBit(std::uint8_t byte, unsigned bit) {
    return (byte >> bit) & 1U;
}

constexpr void SetBit(std::uint8_t& byte, unsigned bit, bool on) {
    assert(bit < 8);
    if (on) {
        byte = static_cast<std::uint8_t>(byte | (1U << bit));
    } else {
        byte = static_cast<std::uint8_t>(byte & ~(1U << bit));
    }
}

// A field of `width` bits starting at bit `low`, e.g. bits 3-2 are (low 2, width 2).
constexpr unsigned GetBits(std::uint8_t byte, unsigned low, unsigned width) {
    return (byte >> low) & ((1U << width) - 1U);
}

constexpr void SetBits(std::uint8_t& byte, unsigned low, unsigned width, unsigned value) {
    assert(low + width <= 8);
    const unsigned mask = ((1U << width) - 1U) << low;
    byte = static_cast<std::uint8_t>((byte & ~mask) | ((value << low) & mask));
}

// One bit of a bit map that spans several bytes: bit (n mod 8) of byte base + (n div 8).
inline bool GetMapBit(std::span<const std::uint8_t> map, std::size_t n) {
    assert(n / 8 < map.size());
    return GetBit(map[n / 8], static_cast<unsigned>(n % 8));
}

inline void SetMapBit(std::span<std::uint8_t> map, std::size_t n, bool on) {
    assert(n / 8 < map.size());
    SetBit(map[n / 8], static_cast<unsigned>(n % 8), on);
}

}  // namespace torvane
