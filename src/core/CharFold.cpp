#include "core/CharFold.h"

#include <algorithm>
#include <iterator>

namespace torvane {

namespace {

// The zero of every run of ten decimal digits (general category Nd) of Unicode 15.0, in code
// point order: digit d of a run is its zero + d, and every Nd character lies in one of them.
constexpr char32_t kDigitZeros[] = {
    0x0030,   // ASCII
    0x0660,   // Arabic-Indic
    0x06F0,   // Extended Arabic-Indic (Persian, Urdu)
    0x07C0,   // NKo
    0x0966,   // Devanagari
    0x09E6,   // Bengali
    0x0A66,   // Gurmukhi
    0x0AE6,   // Gujarati
    0x0B66,   // Oriya
    0x0BE6,   // Tamil
    0x0C66,   // Telugu
    0x0CE6,   // Kannada
    0x0D66,   // Malayalam
    0x0DE6,   // Sinhala Lith
    0x0E50,   // Thai
    0x0ED0,   // Lao
    0x0F20,   // Tibetan
    0x1040,   // Myanmar
    0x1090,   // Myanmar Shan
    0x17E0,   // Khmer
    0x1810,   // Mongolian
    0x1946,   // Limbu
    0x19D0,   // New Tai Lue
    0x1A80,   // Tai Tham Hora
    0x1A90,   // Tai Tham Tham
    0x1B50,   // Balinese
    0x1BB0,   // Sundanese
    0x1C40,   // Lepcha
    0x1C50,   // Ol Chiki
    0xA620,   // Vai
    0xA8D0,   // Saurashtra
    0xA900,   // Kayah Li
    0xA9D0,   // Javanese
    0xA9F0,   // Myanmar Tai Laing
    0xAA50,   // Cham
    0xABF0,   // Meetei Mayek
    0xFF10,   // full-width
    0x104A0,  // Osmanya
    0x10D30,  // Hanifi Rohingya
    0x11066,  // Brahmi
    0x110F0,  // Sora Sompeng
    0x11136,  // Chakma
    0x111D0,  // Sharada
    0x112F0,  // Khudawadi
    0x11450,  // Newa
    0x114D0,  // Tirhuta
    0x11650,  // Modi
    0x116C0,  // Takri
    0x11730,  // Ahom
    0x118E0,  // Warang Citi
    0x11950,  // Dives Akuru
    0x11C50,  // Bhaiksuki
    0x11D50,  // Masaram Gondi
    0x11DA0,  // Gunjala Gondi
    0x11F50,  // Kawi
    0x16A60,  // Mro
    0x16AC0,  // Tangsa
    0x16B50,  // Pahawh Hmong
    0x1D7CE,  // mathematical bold
    0x1D7D8,  // mathematical double-struck
    0x1D7E2,  // mathematical sans-serif
    0x1D7EC,  // mathematical sans-serif bold
    0x1D7F6,  // mathematical monospace
    0x1E140,  // Nyiakeng Puachue Hmong
    0x1E2F0,  // Wancho
    0x1E4F0,  // Nag Mundari
    0x1E950,  // Adlam
    0x1FBF0,  // segmented
};
static_assert(std::size(kDigitZeros) == 68);
static_assert(std::ranges::adjacent_find(kDigitZeros,
                                         [](char32_t a, char32_t b) { return b < a + 10; }) ==
                  std::end(kDigitZeros),
              "runs in order, none overlapping the next");

constexpr char32_t kFullWidthFirst = 0xFF01;  // "！", the full-width "!"
constexpr char32_t kFullWidthLast = 0xFF5E;   // "～"
constexpr char32_t kFullWidthOffset = kFullWidthFirst - U'!';
constexpr char32_t kIdeographicSpace = 0x3000;

}  // namespace

char32_t PlainChar(char32_t c) {
    if (c >= kFullWidthFirst && c <= kFullWidthLast) {
        return c - kFullWidthOffset;
    }
    if (c == kIdeographicSpace) {
        return U' ';
    }
    // The run whose zero is the last at or below c.
    const auto* run = std::ranges::upper_bound(kDigitZeros, c);
    if (run != std::begin(kDigitZeros) && c - *(run - 1) < 10) {
        return U'0' + (c - *(run - 1));
    }
    return c;
}

char32_t PlainNumberChar(char32_t c, char32_t localeMark) {
    if (c == kArabicDecimalSeparator && c != localeMark) {
        return U'.';
    }
    return PlainChar(c);
}

char32_t NextChar(std::u16string_view text, std::size_t& i) {
    const char16_t first = text[i++];
    if (first >= 0xD800 && first <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 &&
        text[i] <= 0xDFFF) {
        const char16_t second = text[i++];
        return 0x10000 + ((static_cast<char32_t>(first) - 0xD800) << 10) + (second - 0xDC00);
    }
    return first;
}

}  // namespace torvane
