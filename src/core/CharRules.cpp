/*
 * Checks each typed key and each pasted text against a CharRule. Admit folds a character with
 * PlainChar, or with PlainNumberChar in a number box, raises it to a capital if the rule says so,
 * and then tests it. JudgeKey adds Backspace, Enter and the length bound on top of Admit, and
 * FilterTyped and FilterPaste apply Admit to a whole text. TypeIntoBox and PasteIntoBox first clip
 * the selection, then return the new text, the cursor and the verdict, leaving the caller's text
 * untouched.
 */
#include "core/CharRules.h"

#include <algorithm>
#include <utility>

namespace torvane {

namespace {

// Only ASCII a-z is raised; a Latin-1 lower-case letter such as "é" (0xE9) stays as it is.
char32_t Capital(char32_t c) {
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

}  // namespace

// A localeMark of 0 means none, so the test keeps NUL from ever counting as a point.
bool IsDecimalPoint(char32_t c, char32_t localeMark) {
    return c == '.' || c == ',' || c == kArabicDecimalSeparator ||
           (localeMark != 0 && c == localeMark);
}

bool IsDecimalDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
// "٫" is missing here because a number rule's Admit has already folded it to "." (or, as the
// locale's mark, admits it through `also`).
bool IsNumberChar(char32_t c) {
    return IsDecimalDigit(c) || c == '.' || c == ',';
}
bool IsHexDigit(char32_t c) {
    return IsDecimalDigit(c) || (c >= 'A' && c <= 'F');
}
bool IsDtmfChar(char32_t c) {
    return IsDecimalDigit(c) || (c >= 'A' && c <= 'D') || c == '*' || c == '#';
}
bool IsBangToZ(char32_t c) {
    return c >= '!' && c <= 'Z';
}
bool IsPrintableAscii(char32_t c) {
    return c >= 0x20 && c <= 0x7E;
}
bool IsLatin1Char(char32_t c) {
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF);
}
bool IsDigitOrA(char32_t c) {
    return IsDecimalDigit(c) || c == 'A';
}
bool IsDigitOrCapital(char32_t c) {
    return IsDecimalDigit(c) || (c >= 'A' && c <= 'Z');
}
bool IsHexLetter(char32_t c) {
    return c >= 'A' && c <= 'F';
}

CharRule NumberRule(const NumberFormat& fmt) {
    return {.admits = IsNumberChar, .also = DecimalMark(fmt), .number = true};
}

// The order is fold, then capitalise, then test. For example, full-width "ａ" (0xFF41) in kHexRule
// folds to "a", is raised to "A" and is admitted as "A"; the Arabic-Indic "٣" (0x0663) is admitted
// as "3".
std::optional<char32_t> Admit(const CharRule& rule, char32_t c) {
    const char32_t plain = rule.number ? PlainNumberChar(c, rule.also) : PlainChar(c);
    const char32_t taken = rule.raiseLower ? Capital(plain) : plain;
    if (rule.admits(taken) || (rule.also != 0 && taken == rule.also)) {
        return taken;
    }
    return std::nullopt;
}

TypedKey JudgeKey(const CharRule& rule, char32_t c, std::size_t length, std::size_t selected,
                  std::size_t maxLength) {
    // Backspace passes before any rule or bound, so even a full box takes it. Escape (27) falls
    // through to Admit, and no rule in CharRules.h admits a control character, so it comes back as
    // Reject.
    if (c == kKeyBackspace) {
        return {KeyVerdict::Accept, c};
    }
    if (c == kKeyEnter) {
        return {KeyVerdict::MoveOn, 0};
    }
    const auto taken = Admit(rule, c);
    if (!taken) {
        return {};
    }
    // length - selected is what stays once the typed character replaces the selection. With
    // maxLength 7 and length 7, selecting 2 leaves 5 < 7, which is accepted; selecting 0 leaves 7,
    // which is refused.
    if (maxLength != 0 && length - selected >= maxLength) {
        return {};
    }
    return {KeyVerdict::Accept, *taken};
}

std::u16string FilterTyped(const CharRule& rule, std::u16string_view text, std::size_t room) {
    std::u16string taken;
    // Refused characters do not use up room; the loop ends once `room` characters have been taken
    // or the text runs out.
    for (std::size_t i = 0; i < text.size() && taken.size() < room;) {
        // A character beyond the basic plane (a digit of Osmanya, say) folds like any other.
        const auto admitted = Admit(rule, NextChar(text, i));
        // A character still above 0xFFFF after folding cannot be one UTF-16 unit and is dropped.
        if (admitted && *admitted <= 0xFFFF) {
            taken += static_cast<char16_t>(*admitted);
        }
    }
    return taken;
}

std::u16string FilterPaste(const CharRule& rule, std::u16string_view text, std::size_t room,
                           std::u16string_view kept) {
    std::u16string taken = FilterTyped(rule, text, room);
    const auto isPoint = [&rule](char16_t c) { return IsDecimalPoint(c, rule.also); };
    // all_of holds on an empty range. So "." pasted into an empty number box is cleared to
    // nothing, while "." pasted after a kept "438" stays, giving "438.".
    if (rule.number && std::ranges::all_of(taken, isPoint) && std::ranges::all_of(kept, isPoint)) {
        taken.clear();
    }
    return taken;
}

std::string_view TrimPasted(std::string_view pasted) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const std::size_t first = pasted.find_first_not_of(kBlanks);
    // This is a view into `pasted` itself, so it lives only as long as that buffer; an all-blank
    // paste gives an empty view.
    return first == std::string_view::npos
               ? std::string_view()
               : pasted.substr(first, pasted.find_last_not_of(kBlanks) - first + 1);
}

namespace {

// The selection clipped to the text.
std::pair<std::size_t, std::size_t> Clip(std::u16string_view text, std::size_t start,
                                         std::size_t length) {
    // A start past the end moves to the end and the length shrinks to fit, so the erase and
    // replace calls below stay in range.
    start = std::min(start, text.size());
    return {start, std::min(length, text.size() - start)};
}

}  // namespace

BoxEdit TypeIntoBox(const CharRule& rule, std::u16string_view text, std::size_t selStart,
                    std::size_t selLength, char32_t key, std::size_t maxLength) {
    const auto [start, length] = Clip(text, selStart, selLength);
    // The text is unchanged and the cursor sits after the selection; this is what Reject and
    // MoveOn return.
    BoxEdit edit{KeyVerdict::Reject, std::u16string(text), start + length};
    const TypedKey typed = JudgeKey(rule, key, text.size(), length, maxLength);
    edit.verdict = typed.verdict;
    if (typed.verdict != KeyVerdict::Accept) {
        return edit;
    }
    if (key == kKeyBackspace) {
        // A selection is deleted whole. Without one, the character before the cursor goes, and at
        // position 0 nothing changes.
        if (length > 0) {
            edit.text.erase(start, length);
            edit.cursor = start;
        } else if (start > 0) {
            edit.text.erase(start - 1, 1);
            edit.cursor = start - 1;
        } else {
            edit.cursor = 0;
        }
        return edit;
    }
    if (typed.insert > 0xFFFF) {
        edit.verdict = KeyVerdict::Reject;  // beyond one UTF-16 unit: no box rule admits it
        return edit;
    }
    // Example: "4385" with "38" selected (start 1, length 2) and key "9" gives "495", with the
    // cursor at 2.
    edit.text.replace(start, length, 1, static_cast<char16_t>(typed.insert));
    edit.cursor = start + 1;
    return edit;
}

BoxEdit PasteIntoBox(const CharRule& rule, std::u16string_view text, std::size_t selStart,
                     std::size_t selLength, std::u16string_view pasted, std::size_t maxLength) {
    const auto [start, length] = Clip(text, selStart, selLength);
    const std::size_t kept = text.size() - length;
    // Example: maxLength 8 and a text of 6 with 2 selected keeps 4, which leaves room 4. With no
    // bound, pasted.size() is enough room, since each UTF-16 unit yields at most one character.
    const std::size_t room =
        maxLength == 0 ? pasted.size() : (kept >= maxLength ? 0 : maxLength - kept);
    std::u16string outside(text);
    outside.erase(start, length);
    // The text outside the selection is what FilterPaste judges the "only decimal marks" case
    // against.
    const std::u16string taken = FilterPaste(rule, pasted, room, outside);
    BoxEdit edit{taken.empty() ? KeyVerdict::Reject : KeyVerdict::Accept, std::u16string(text),
                 start + length};
    if (!taken.empty()) {
        edit.text.replace(start, length, taken);
        edit.cursor = start + taken.size();
    }
    return edit;
}

}  // namespace torvane
