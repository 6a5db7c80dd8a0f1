/*
 * Packs and unpacks DTMF code fields. EncodeDtmfDigits turns text into ASCII characters and packs
 * them through WriteDigits with kDtmfAlphabet, and DecodeDtmfDigits unpacks them through
 * ReadDigits. ReadDtmfCode and WriteDtmfCode apply both to a region of the image whose length byte
 * sits at data.end().
 */
#include "core/DtmfMemory.h"

#include <algorithm>

#include "core/Latin1.h"

namespace torvane {

DtmfDigitString EncodeDtmfDigits(std::string_view text, std::size_t capacity) {
    assert(capacity == kDtmfLongCode || capacity == kDtmfShortCode);
    assert(CharCount(text) <= capacity);
    // Once the asserts are compiled out, a larger capacity is clamped so the packing never runs
    // past the 12 bytes of data.
    capacity = std::min(capacity, kDtmfLongCode);
    // One nibble per character, not per byte: a pasted character of several bytes is one
    // unlisted character.
    std::string chars;
    // The loop has no increment because NextCodePoint advances i. It stops after capacity
    // characters, so a longer text is cut.
    for (std::size_t i = 0; i < text.size() && chars.size() < capacity;) {
        const auto cp = NextCodePoint(text, i);
        // '?' is not in kDtmfAlphabet, so it is stored as nibble 0, like any other unlisted
        // character.
        chars += (cp && *cp < 0x80) ? static_cast<char>(*cp) : '?';
    }
    DtmfDigitString code;
    code.capacity = capacity;
    // Only capacity / 2 bytes are written: a short code uses 7 bytes and the other 5 stay 0.
    const std::size_t n =
        WriteDigits(Field(code.data).first(capacity / 2), chars, 0, kDtmfAlphabet);
    code.length = static_cast<std::uint8_t>(n);
    return code;
}

std::string DecodeDtmfDigits(ConstField data, std::uint8_t length) {
    return ReadDigits(data, length, kDtmfAlphabet);
}

std::string DecodeDtmfDigits(const DtmfDigitString& code) {
    // Passes only the bytes in use, for example 7 for a 14-character code.
    return DecodeDtmfDigits(ConstField(code.data).first(code.capacity / 2), code.length);
}

std::string ReadDtmfCode(const Image& image, Region data) {
    return DecodeDtmfDigits(Bytes(image, data), image[data.end()]);
}

void WriteDtmfCode(Image& image, Region data, std::string_view text) {
    assert(data.size == kDtmfLongCode / 2 || data.size == kDtmfShortCode / 2);
    const DtmfDigitString code = EncodeDtmfDigits(text, 2 * data.size);
    // Copies data.size bytes, 12 or 6, and never the unused tail of code.data.
    std::copy_n(code.data.begin(), data.size, Bytes(image, data).begin());
    image[data.end()] = code.length;
}

}  // namespace torvane
