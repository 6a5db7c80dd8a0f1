/*
 * Encodes and decodes fixed-size image fields in place: Latin-1 texts, nibble-packed digit
 * strings, decimal BCD numbers and 16-bit integers. The two text writers share StoreLatin1 and
 * then fill the bytes after the text with blanks or zeros. The digit and BCD routines put digit d
 * in byte d/2, in the high nibble for even d and the low nibble for odd d.
 */
#include "core/FieldCodec.h"

#include <algorithm>
#include <cassert>

#include "core/Latin1.h"

namespace torvane {

namespace {

constexpr std::uint8_t kBlank = 0x20;

// Stores up to field.size() characters from the front of `utf8`; returns how many.
std::size_t StoreLatin1(Field field, std::string_view utf8) {
    std::size_t i = 0;
    std::size_t k = 0;
    for (; k < field.size() && i < utf8.size(); ++k) {
        const auto cp = NextCodePoint(utf8, i);
        // An undecodable sequence or a code point above U+00FF becomes kNoByteForChar, so each
        // input character still takes exactly one byte.
        field[k] = (cp && *cp <= 0xFF) ? static_cast<std::uint8_t>(*cp) : kNoByteForChar;
    }
    return k;
}

}  // namespace

std::string ReadBlankPadded(ConstField field) {
    // A 0 byte anywhere marks the field as unset, which is how WriteBlankPaddedOrClear stores
    // empty text. Blank padding is returned untrimmed.
    if (std::ranges::find(field, std::uint8_t{0}) != field.end()) {
        return {};
    }
    return Latin1ToUtf8(field);
}

void WriteBlankPadded(Field field, std::string_view utf8) {
    const std::size_t n = StoreLatin1(field, utf8);
    // Example: a 6-byte field given "AB" holds 'A', 'B' and four blanks. A 10-character text keeps
    // only its first 6.
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(n), field.end(), kBlank);
}

void WriteBlankPaddedOrClear(Field field, std::string_view utf8) {
    if (utf8.empty()) {
        std::ranges::fill(field, std::uint8_t{0});
    } else {
        WriteBlankPadded(field, utf8);
    }
}

std::string ReadZeroTerminated(ConstField field) {
    const auto end = std::ranges::find(field, std::uint8_t{0});
    return Latin1ToUtf8(field.first(static_cast<std::size_t>(end - field.begin())));
}

void WriteZeroTerminated(Field field, std::string_view utf8) {
    const std::size_t n = StoreLatin1(field, utf8);
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(n), field.end(), std::uint8_t{0});
}

std::string ReadDigits(ConstField field, std::size_t count, std::string_view alphabet) {
    assert(alphabet.size() == 16);
    // Each byte holds two digits, so a 3-byte field yields at most 6 digits whatever count asks
    // for.
    count = std::min(count, 2 * field.size());
    std::string text;
    text.reserve(count);
    for (std::size_t d = 0; d < count; ++d) {
        const std::uint8_t byte = field[d / 2];
        text += alphabet[d % 2 == 0 ? HighNibble(byte) : LowNibble(byte)];
    }
    return text;
}

std::size_t WriteDigits(Field field, std::string_view digits, std::uint8_t pad,
                        std::string_view alphabet) {
    assert(alphabet.size() == 16);
    const std::size_t room = 2 * field.size();
    const std::size_t n = std::min(digits.size(), room);
    // Every nibble of the field is written, not only the n digits, so leftover digits from an
    // earlier value are replaced by pad.
    for (std::size_t d = 0; d < room; ++d) {
        unsigned nibble = pad;
        if (d < n) {
            const auto at = alphabet.find(digits[d]);
            nibble = at == std::string_view::npos ? 0U : static_cast<unsigned>(at);
        }
        if (d % 2 == 0) {
            SetHighNibble(field[d / 2], nibble);
        } else {
            SetLowNibble(field[d / 2], nibble);
        }
    }
    return n;
}

std::uint32_t ReadBcd(ConstField field) {
    std::uint32_t value = 0;
    // Digits are read most significant first. Bytes 0x12 0x34 give 1234, while 0x12 0xF0 give 12
    // because nibble F stops the loop.
    for (std::size_t d = 0; d < 2 * field.size(); ++d) {
        const std::uint8_t byte = field[d / 2];
        const unsigned nibble = d % 2 == 0 ? HighNibble(byte) : LowNibble(byte);
        if (nibble > 9) {
            break;
        }
        value = value * 10 + nibble;
    }
    return value;
}

void WriteBcd(Field field, std::uint32_t value) {
    // Fills from the last nibble backwards with the lowest digits of value. Leading positions
    // become 0 and higher digits are dropped, so 2 bytes and 12345 store 0x23 0x45.
    for (std::size_t d = 2 * field.size(); d-- > 0;) {
        const unsigned digit = value % 10;
        value /= 10;
        if (d % 2 == 0) {
            SetHighNibble(field[d / 2], digit);
        } else {
            SetLowNibble(field[d / 2], digit);
        }
    }
}

std::uint16_t ReadU16Le(ConstField field) {
    assert(field.size() >= 2);
    return static_cast<std::uint16_t>(field[0] | (field[1] << 8));
}

std::uint16_t ReadU16Be(ConstField field) {
    assert(field.size() >= 2);
    return static_cast<std::uint16_t>((field[0] << 8) | field[1]);
}

void WriteU16Le(Field field, std::uint16_t value) {
    assert(field.size() >= 2);
    field[0] = static_cast<std::uint8_t>(value & 0xFF);
    field[1] = static_cast<std::uint8_t>(value >> 8);
}

void WriteU16Be(Field field, std::uint16_t value) {
    assert(field.size() >= 2);
    field[0] = static_cast<std::uint8_t>(value >> 8);
    field[1] = static_cast<std::uint8_t>(value & 0xFF);
}

}  // namespace torvane
