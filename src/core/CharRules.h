// What a text box admits, as one rule both for the keys typed and for text that arrives any
// other way (paste, drop): the key verdict of a typed character and the paste filter.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/CharFold.h"
#include "core/NumberFormat.h"

namespace torvane {

// What a box does with a key.
enum class KeyVerdict {
    Reject,
    Accept,
    MoveOn,   // Enter: on to the next control
    Restore,  // Esc: the text the box had when it got the focus comes back
};
inline constexpr char32_t kKeyBackspace = 8;
inline constexpr char32_t kKeyEnter = 13;
inline constexpr char32_t kKeyEscape = 27;

// A box's characters: which it admits, whether a lower-case letter goes in as its capital, one
// character more that only the run knows (the locale's decimal mark of a number; 0: none),
// and whether it is a number box, whose "٫" is a decimal point (PlainNumberChar) and which
// takes no paste that would leave it holding only decimal marks. Every rule judges a
// character as PlainChar folds it: a digit of any script as 0-9, a full-width form as ASCII.
struct CharRule {
    bool (*admits)(char32_t c);
    bool raiseLower = false;
    char32_t also = 0;
    bool number = false;
};

bool IsDecimalDigit(char32_t c);
// ".", "," and the Arabic "٫" are each the decimal point of a typed number in every locale,
// and so is the locale's own mark (0: none).
bool IsDecimalPoint(char32_t c, char32_t localeMark);
// 0-9, "." and ",": a typed number, whose decimal point is "." or "," in every locale (a
// frequency, a tone, a time; see DecimalPointForm; "٫" goes in as "."), or the locale's own
// mark (NumberRule).
bool IsNumberChar(char32_t c);
bool IsHexDigit(char32_t c);  // 0-9, A-F (a-f only through raiseLower)
bool IsDtmfChar(char32_t c);  // 0-9, A-D, *, #
bool IsBangToZ(char32_t c);   // "!" to "Z"
bool IsPrintableAscii(char32_t c);
bool IsLatin1Char(char32_t c);      // a character with a one-byte code, controls excluded
bool IsDigitOrA(char32_t c);        // 0-9 and the five-tone group tone "A"
bool IsDigitOrCapital(char32_t c);  // 0-9, A-Z
bool IsHexLetter(char32_t c);       // A-F

inline constexpr CharRule kDigitsRule{.admits = IsDecimalDigit, .number = true};
inline constexpr CharRule kHexRule{.admits = IsHexDigit, .raiseLower = true, .number = true};
inline constexpr CharRule kDtmfRule{.admits = IsDtmfChar, .raiseLower = true, .number = true};
inline constexpr CharRule kBangToZRule{IsBangToZ, true};
inline constexpr CharRule kPrintableAsciiRule{IsPrintableAscii};
inline constexpr CharRule kLatin1Rule{IsLatin1Char};
inline constexpr CharRule kDigitsOrARule{.admits = IsDigitOrA, .raiseLower = true, .number = true};
inline constexpr CharRule kDigitsAndCapitalsRule{
    .admits = IsDigitOrCapital, .raiseLower = true, .number = true};
inline constexpr CharRule kHexLetterRule{IsHexLetter, true};

// Every number box's characters: IsNumberChar's and the locale's decimal mark, so that every
// number the program shows in that locale can be typed and pasted back as it stands.
CharRule NumberRule(const NumberFormat& fmt);

// The character the box takes for `c` (c as PlainChar folds it, its capital, or in a number
// box its plain point), or nothing.
std::optional<char32_t> Admit(const CharRule& rule, char32_t c);

// A box's characters and the most it holds (0: no bound), for JudgeKey and FilterPaste.
struct BoxRule {
    CharRule chars;
    std::size_t maxLength = 0;
};

// A typed key in a box holding `length` characters of which `selected` are selected, at most
// `maxLength` (0: no bound). Backspace always passes; Enter moves on; Esc is the caller's.
struct TypedKey {
    KeyVerdict verdict = KeyVerdict::Reject;
    char32_t insert = 0;  // the character to insert in place of the key
};
TypedKey JudgeKey(const CharRule& rule, char32_t c, std::size_t length, std::size_t selected,
                  std::size_t maxLength);

// The characters of a text typed at once (an input method's commit) that the box takes: its
// admitted characters in order, as Admit gives them, at most `room` of them.
std::u16string FilterTyped(const CharRule& rule, std::u16string_view text, std::size_t room);
// The part of a pasted or dropped text that a box keeping `kept` (its text outside the
// selection; none: an empty box) takes: as FilterTyped, except that a number box refuses a
// paste whole (nothing) that would leave it holding only decimal marks, as no number is. A
// paste is judged by what the box then holds: "." pasted behind "438" is "438.", as typed.
std::u16string FilterPaste(const CharRule& rule, std::u16string_view text, std::size_t room,
                           std::u16string_view kept = {});

// A paste without the blanks and line ends that a copy often brings along around it, for the
// boxes that take a pasted list entry whole.
std::string_view TrimPasted(std::string_view pasted);

// What a key or a paste makes of a box's text: the box holds `text` with `selLength`
// characters selected from `selStart`, at most `maxLength` characters (0: no bound). A key the
// rule or the room refuses and Enter leave the text as it is (Esc, as in JudgeKey, is
// refused: a box that restores on Esc does so itself); Backspace deletes the
// selection or the character before the cursor. A paste replaces the selection by what
// FilterPaste takes of it within the room left.
struct BoxEdit {
    KeyVerdict verdict = KeyVerdict::Reject;
    std::u16string text;
    std::size_t cursor = 0;
};
BoxEdit TypeIntoBox(const CharRule& rule, std::u16string_view text, std::size_t selStart,
                    std::size_t selLength, char32_t key, std::size_t maxLength);
BoxEdit PasteIntoBox(const CharRule& rule, std::u16string_view text, std::size_t selStart,
                     std::size_t selLength, std::u16string_view pasted, std::size_t maxLength);

}  // namespace torvane
