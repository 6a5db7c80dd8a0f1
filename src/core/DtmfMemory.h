// DTMF codes as the image packs them (DtmfDigitString: one nibble a character, a separate
// length byte), and the sixteen DTMF memories: a code of 24 characters each, in use when its
// length byte is not 0. The DTMF dialog writes them; the emergency dialog offers those in use.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/FieldCodec.h"
#include "core/Image.h"
#include "core/Regions.h"

namespace torvane {

// Nibble value n is character n of this alphabet; every nibble is a character.
inline constexpr std::string_view kDtmfAlphabet = "0123456789ABCD*#";

// The two capacities of a code field, in characters.
inline constexpr std::size_t kDtmfLongCode = 24;   // PTT ID codes and memories
inline constexpr std::size_t kDtmfShortCode = 14;  // remote-inhibit codes

// A code field of `capacity` characters: capacity / 2 data bytes (the rest of `data` stays 0)
// and the number of characters, 0 to capacity.
struct DtmfDigitString {
    std::size_t capacity = kDtmfLongCode;
    std::array<std::uint8_t, kDtmfLongCode / 2> data{};
    std::uint8_t length = 0;
    bool operator==(const DtmfDigitString&) const = default;
};

// Packs at most `capacity` characters (24 or 14); a character outside kDtmfAlphabet is stored
// as nibble 0. A longer text is a programming error: asserted, and cut to the capacity.
DtmfDigitString EncodeDtmfDigits(std::string_view text, std::size_t capacity);
// The first `length` characters of the field, all of them when the length exceeds it.
std::string DecodeDtmfDigits(ConstField data, std::uint8_t length);
std::string DecodeDtmfDigits(const DtmfDigitString& code);

// A code field in the image: its data bytes `data`, the length byte right behind them.
std::string ReadDtmfCode(const Image& image, Region data);
// Writes the data bytes and the length byte only.
void WriteDtmfCode(Image& image, Region data, std::string_view text);

inline constexpr std::size_t kDtmfMemoryCount = 16;
inline constexpr std::size_t kDtmfMemorySize = 16;
inline constexpr std::size_t kDtmfMemoryDataSize = 12;  // +0..+11, 24 characters
inline constexpr std::size_t kDtmfMemoryLength = 12;    // +12, the length byte; +13..+15 unused

// Memory index 0..15 (M1..M16).
constexpr Region DtmfMemoryRecord(std::size_t index) {
    assert(index < kDtmfMemoryCount);
    return {region::DtmfMemories.offset + kDtmfMemorySize * index, kDtmfMemorySize};
}
// The memory's data bytes, for ReadDtmfCode and WriteDtmfCode.
constexpr Region DtmfMemoryCode(std::size_t index) {
    return {DtmfMemoryRecord(index).offset, kDtmfMemoryDataSize};
}

inline bool DtmfMemoryInUse(const Image& image, std::size_t index) {
    return image[DtmfMemoryRecord(index).offset + kDtmfMemoryLength] != 0;
}

}  // namespace torvane
