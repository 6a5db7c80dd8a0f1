// A character as the user meant it, however the keyboard or the input method wrote it: the
// one fold that every box's character rule and every reading of a typed number apply first.
#pragma once

#include <cstddef>
#include <string_view>

namespace torvane {

inline constexpr char32_t kArabicDecimalSeparator = 0x066B;  // "٫"

// 0-9 for a decimal digit of any script (every run of Unicode's general category Nd), the
// ASCII character for its full-width form (U+FF01-U+FF5E, which a Chinese input method writes
// in full-width mode) and a blank for the ideographic space (U+3000); every other character
// is itself. What the rule then admits of it is the rule's.
char32_t PlainChar(char32_t c);

// A character of a number: PlainChar, and the Arabic decimal separator "٫" (U+066B), which a
// Persian or Arabic keyboard writes whatever the desktop's locale, is "." in every locale,
// but for `localeMark`, the locale's own mark, which stays as the boxes show it.
char32_t PlainNumberChar(char32_t c, char32_t localeMark = 0);

// The next character of a UTF-16 text, advancing `i` past it: a surrogate pair is one
// character; a lone surrogate is itself, which no rule admits.
char32_t NextChar(std::u16string_view text, std::size_t& i);

}  // namespace torvane
