// Choice lists of the dialogs. Use: FillList(box, texts[, bytes]) sets every entry in one call
// (no signal, no entry selected: Qt would select the first one added); SelectEntry(box, i,
// rule) selects from code (-1: none) and runs the list's rule even when the index is unchanged.
#pragma once

#include <QComboBox>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace torvane::ui {

// Each entry carries the byte it writes as item data: `bytes[i]`, or its position when no
// bytes are given. Both fills show every entry whole (ShowEntriesWhole).
void FillList(QComboBox* box, const std::vector<std::string_view>& texts,
              std::span<const std::uint8_t> bytes = {});

// The same for a long list whose entries store their position: one addItems, no item data
// (read the position, not EntryByte).
void FillListByPosition(QComboBox* box, const QStringList& texts);

// A closed list whose box is narrower than an entry keeps its width: its drop-down grows to
// the longest entry, and a current text the box cuts is the box's tooltip. Runs again on each
// fill; an editable box is left as it is.
void ShowEntriesWhole(QComboBox* box);
// The width in pixels that the box gives its current text, and the width an entry needs there.
int ListTextRoom(const QComboBox* box);
int ListTextWidth(const QComboBox* box, const QString& text);

// A list that takes no typed text: a character typed on the closed box or into its open list
// neither types nor searches for an entry, so that no key but the arrows changes the choice.
// Enter, Esc, Backspace, Tab and Space (which opens the list) keep their meaning.
void IgnoreTyping(QComboBox* box);

// Selects `position` (-1: none) with the box's signals blocked, then runs `rule`.
void SelectEntry(QComboBox* box, int position, const std::function<void()>& rule = {});
// Selects the entry whose text is `text`, or none.
void SelectEntryText(QComboBox* box, const QString& text, const std::function<void()>& rule = {});
// Selects the entry that carries `byte`, or `fallback` (a position) when none does.
void SelectEntryByte(QComboBox* box, std::uint8_t byte, int fallback,
                     const std::function<void()>& rule = {});

// The byte of the selected entry; nothing when none is selected.
std::optional<std::uint8_t> EntryByte(const QComboBox* box);

// Runs `rule` on every choice of the user, also of the entry already chosen, while `owner`
// (whose members the rule touches) lives: the box may outlive it in its parent's teardown.
void OnUserChoice(QComboBox* box, QObject* owner, std::function<void()> rule);

// Views of texts held elsewhere, for FillList (the core returns its lists as strings).
inline std::vector<std::string_view> Views(const std::vector<std::string>& texts) {
    return {texts.begin(), texts.end()};
}

}  // namespace torvane::ui
