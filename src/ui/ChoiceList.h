// Choice lists of the dialogs. Use: FillList(box, texts[, bytes]) sets every entry in one call
// (no signal, no entry selected: Qt would select the first one added); SelectEntry(box, i,
// rule) selects from code (-1: none) and runs the list's rule even when the index is unchanged.
#pragma once

#include <QComboBox>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace torvane::ui {

// Each entry carries the byte it writes as item data: `bytes[i]`, or its position when no
// bytes are given.
void FillList(QComboBox* box, const std::vector<std::string_view>& texts,
              std::span<const std::uint8_t> bytes = {});

// Selects `position` (-1: none) with the box's signals blocked, then runs `rule`.
void SelectEntry(QComboBox* box, int position, const std::function<void()>& rule = {});
// Selects the entry whose text is `text`, or none.
void SelectEntryText(QComboBox* box, const QString& text, const std::function<void()>& rule = {});
// Selects the entry that carries `byte`, or `fallback` (a position) when none does.
void SelectEntryByte(QComboBox* box, std::uint8_t byte, int fallback,
                     const std::function<void()>& rule = {});

// The byte of the selected entry; nothing when none is selected.
std::optional<std::uint8_t> EntryByte(const QComboBox* box);

// Runs `rule` on every choice of the user, also of the entry already chosen.
void OnUserChoice(QComboBox* box, const std::function<void()>& rule);

}  // namespace torvane::ui
