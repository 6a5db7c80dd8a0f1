// Bounded readers and writers of the image's fields: texts of one Latin-1 byte per character,
// digit strings of one nibble per digit, 16-bit numbers in either byte order. Every writer
// stays inside the span it is given, whatever text it is handed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace torvane {

using Field = std::span<std::uint8_t>;
using ConstField = std::span<const std::uint8_t>;

// Blank-padded text: a field holding a 0 byte anywhere reads as no text; otherwise every
// byte, blanks included. The writer stores at most field.size() characters and blanks the
// rest; a character above U+00FF is stored as '?'.
std::string ReadBlankPadded(ConstField field);
void WriteBlankPadded(Field field, std::string_view utf8);
// The same, but an empty text clears the field to 0 bytes, so it reads back as no text.
void WriteBlankPaddedOrClear(Field field, std::string_view utf8);

// 0-terminated text: the bytes up to the first 0 (all of them without one). The writer
// stores at most field.size() characters and zeros the rest.
std::string ReadZeroTerminated(ConstField field);
void WriteZeroTerminated(Field field, std::string_view utf8);

// Digit strings, two digits a byte, high nibble first. `alphabet` names the character of
// each nibble value (16 characters). The reader takes `count` digits, at most 2 x size. The
// writer stores at most 2 x size digits, a character outside the alphabet as nibble 0, and
// fills the nibbles after the text with `pad`; it returns the number of digits stored.
inline constexpr std::string_view kHexAlphabet = "0123456789ABCDEF";
std::string ReadDigits(ConstField field, std::size_t count,
                       std::string_view alphabet = kHexAlphabet);
std::size_t WriteDigits(Field field, std::string_view digits, std::uint8_t pad = 0,
                        std::string_view alphabet = kHexAlphabet);

// Decimal BCD number of 2 x size digits; a nibble above 9 ends the number.
std::uint32_t ReadBcd(ConstField field);
// Stores the lowest 2 x size decimal digits of `value`.
void WriteBcd(Field field, std::uint32_t value);

std::uint16_t ReadU16Le(ConstField field);
std::uint16_t ReadU16Be(ConstField field);
void WriteU16Le(Field field, std::uint16_t value);
void WriteU16Be(Field field, std::uint16_t value);

// Half-nibble helpers for a byte shared by two fields.
constexpr std::uint8_t HighNibble(std::uint8_t byte) {
    return static_cast<std::uint8_t>(byte >> 4);
}
constexpr std::uint8_t LowNibble(std::uint8_t byte) {
    return static_cast<std::uint8_t>(byte & 0x0F);
}
constexpr void SetHighNibble(std::uint8_t& byte, unsigned v) {
    byte = static_cast<std::uint8_t>((byte & 0x0F) | ((v & 0x0F) << 4));
}
constexpr void SetLowNibble(std::uint8_t& byte, unsigned v) {
    byte = static_cast<std::uint8_t>((byte & 0xF0) | (v & 0x0F));
}

}  // namespace torvane
