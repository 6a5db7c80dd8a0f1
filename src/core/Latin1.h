// The radio stores text one byte per character, Latin-1; the program holds text as UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace torvane {

// The byte a character has no code for is stored as this.
inline constexpr std::uint8_t kNoByteForChar = '?';

void AppendUtf8(std::string& text, std::uint8_t latin1);
// The next code point of a UTF-8 text, advancing `i`; nothing for a malformed sequence, of
// which only the first byte is consumed.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& i);

// Every byte as its character.
std::string Latin1ToUtf8(std::span<const std::uint8_t> bytes);
// Whether every character of a UTF-8 text has a one-byte code.
bool FitsLatin1(std::string_view utf8);
// Number of characters (code points) of a UTF-8 text; a malformed byte counts as one.
std::size_t CharCount(std::string_view utf8);

}  // namespace torvane
