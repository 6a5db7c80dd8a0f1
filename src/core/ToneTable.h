// The QT/DQT tone table: "None", the 51 CTCSS tones and the 512 DCS codes, normal and inverted.
// Its index is the common currency between a channel record's tone bytes and the texts shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/NumberFormat.h"

namespace torvane {

inline constexpr std::size_t kToneTableSize = 1076;
inline constexpr std::size_t kFirstQtTone = 1;  // QT number q at q + 1
inline constexpr std::size_t kQtToneCount = 51;
inline constexpr std::size_t kFirstDqtNormal = 52;     // code c at 52 + c
inline constexpr std::size_t kFirstDqtInverted = 564;  // code c at 564 + c

using ToneTable = std::vector<std::string>;

// The language's "None" (string 1137).
std::string_view NoneToneText(std::uint8_t language);

// Entry 0 from the language, the CTCSS tones with the locale's decimal separator.
ToneTable BuildToneTable(std::uint8_t language, const NumberFormat& fmt);

// Index of a QT number and of a DQT code (0..511) with its inverted flag.
constexpr std::size_t QtToneIndex(unsigned q) {
    return kFirstQtTone + q;
}
constexpr std::size_t DqtToneIndex(unsigned code, bool inverted) {
    return kFirstDqtNormal + code + (inverted ? 512 : 0);
}

// First entry equal to `text` (exact, whole text), searching from index 0 upward.
std::optional<std::size_t> FindTone(const ToneTable& table, std::string_view text);

}  // namespace torvane
