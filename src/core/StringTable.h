// The string table: every caption, list entry and message in English and Chinese.
// Text n in a language is entry n + 1000 x Language.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace torvane {

// One id and its two texts. `chinese` is the text of entry id + 1000. Either text may be
// missing (nullptr) where the table holds only one language for the id.
struct StringEntry {
    int id;
    const char* english;
    const char* chinese;
    bool chineseTranslated;  // true where our translation stands in for a missing original
};

// The captions of every dialog's OK and Cancel buttons.
inline constexpr int kOkTextId = 1093;
inline constexpr int kCancelTextId = 1094;

// All entries, ascending by id.
std::span<const StringEntry> AllStrings();

// Entry n of the table (English ids and id + 1000 Chinese entries alike); empty when absent.
std::string_view StringTableEntry(int entry);

// The text of English id `id` in `language` (0 English, 1 Chinese, anything else English).
std::string_view Text(int id, std::uint8_t language);

}  // namespace torvane
