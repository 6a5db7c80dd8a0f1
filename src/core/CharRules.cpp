#include "core/CharRules.h"

namespace torvane {

namespace {

char32_t Capital(char32_t c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }

bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

}  // namespace

bool IsDecimalDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char32_t c) { return IsDecimalDigit(c) || (c >= 'A' && c <= 'F'); }
bool IsDtmfChar(char32_t c) { return IsDecimalDigit(c) || (c >= 'A' && c <= 'D') || c == '*' || c == '#'; }
bool IsBangToZ(char32_t c) { return c >= '!' && c <= 'Z'; }
bool IsPrintableAscii(char32_t c) { return c >= 0x20 && c <= 0x7E; }
bool IsFreqChar(char32_t c) { return IsDecimalDigit(c) || c == '.'; }
bool IsFreqOrCommaChar(char32_t c) { return IsFreqChar(c) || c == ','; }
bool IsLatin1Char(char32_t c) { return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF); }

std::optional<char32_t> Admit(const CharRule& rule, char32_t c) {
    const char32_t taken = rule.raiseLower ? Capital(c) : c;
    if (rule.admits(taken)) {
        return taken;
    }
    return std::nullopt;
}

TypedKey JudgeKey(const CharRule& rule, char32_t c, std::size_t length, std::size_t selected,
                  std::size_t maxLength) {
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
    if (maxLength != 0 && length - selected >= maxLength) {
        return {};
    }
    return {KeyVerdict::Accept, *taken};
}

std::u16string FilterPaste(const CharRule& rule, std::u16string_view text, std::size_t room) {
    std::u16string taken;
    for (const char16_t c : text) {
        if (taken.size() >= room) {
            break;
        }
        if (IsSurrogate(c)) {
            continue;  // beyond the basic plane: no rule admits it
        }
        if (const auto admitted = Admit(rule, c)) {
            taken += static_cast<char16_t>(*admitted);
        }
    }
    return taken;
}

}  // namespace torvane
