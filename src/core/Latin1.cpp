/*
 * Converts Latin-1 bytes to UTF-8 text. It also steps through UTF-8 one code point at a time, both
 * to count characters and to test whether a text fits back into Latin-1.
 */
#include "core/Latin1.h"

namespace torvane {

void AppendUtf8(std::string& text, std::uint8_t latin1) {
    if (latin1 < 0x80) {
        text += static_cast<char>(latin1);
    } else {
        // Two-byte form for 0x80 to 0xFF: 0xE9 becomes 0xC3 0xA9.
        text += static_cast<char>(0xC0 | (latin1 >> 6));
        text += static_cast<char>(0x80 | (latin1 & 0x3F));
    }
}

// `i` must be below text.size(). On success `i` moves past the whole sequence; on any failure it
// has moved past the lead byte only.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    ++i;
    if (lead < 0x80) {
        return lead;
    }
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    // `i` already points after the lead byte, so the length - 1 continuation bytes must all lie
    // before the end.
    if (i + length - 1 > text.size()) {
        return std::nullopt;
    }
    for (std::size_t k = 0; k + 1 < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // Rejects overlong encodings (for example, 0xC0 0x80 decodes to 0, which is below 0x80) and
    // values above 0x10FFFF.
    if (cp < minimum || cp > 0x10FFFF) {
        return std::nullopt;
    }
    i += length - 1;
    return cp;
}

std::string Latin1ToUtf8(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const std::uint8_t byte : bytes) {
        AppendUtf8(text, byte);
    }
    return text;
}

std::size_t CharCount(std::string_view utf8) {
    std::size_t count = 0;
    // A malformed byte still counts as one character, because NextCodePoint always moves at least
    // one byte.
    for (std::size_t i = 0; i < utf8.size(); ++count) {
        NextCodePoint(utf8, i);
    }
    return count;
}

bool FitsLatin1(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        const auto cp = NextCodePoint(utf8, i);
        // Fails on the first malformed sequence or on any code point above 0xFF; an empty text
        // fits.
        if (!cp || *cp > 0xFF) {
            return false;
        }
    }
    return true;
}

}  // namespace torvane
