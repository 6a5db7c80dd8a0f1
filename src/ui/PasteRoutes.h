// The roads by which text reaches a line edit besides its keys: the context menu's Paste (the
// box's own menu, and the one an editable list opens for its text box on a right click on its
// arrow or on the menu key), the middle button's selection paste (X11) and a drop. RoutePastes
// hands each such text to `insert`, which takes what the box's rule admits, in place of the
// line edit's own insert; a disabled, read-only or hidden box takes nothing by any of them,
// and its menu offers no Paste. Text that an assistive technology sets, inserts or puts over a
// part of the box (AT-SPI "set text") takes the same road, through the box's accessible
// interface, which offers no editable-text interface and no editable state while the box takes
// no text. The paste keys (Ctrl+V, Shift+Insert) stay with the box's key handler: a combo
// box's line edit gets its keys through the combo box.
// Use: RoutePastes(edit, [](const QString& t) {...});
#pragma once

#include <QString>
#include <functional>

class QKeyEvent;
class QLineEdit;
class QTextEdit;

namespace torvane::ui {

void RoutePastes(QLineEdit* edit, std::function<void(const QString& text)> insert);

// A multi-line panel that only shows its text: read-only for good, and its accessible interface
// reads the text and its selection but offers no editable-text interface, so that set-text and
// insert-text fail (Qt's own interface writes into a read-only box all the same). Use:
// ShowOnly(panel) in place of setReadOnly(true).
void ShowOnly(QTextEdit* panel);

// Whether a box takes text at all: enabled, not read-only and not hidden. Every road checks it.
bool TakesText(const QLineEdit& edit);

// The paste keys, and the clipboard's text they paste.
bool IsPasteKey(const QKeyEvent& key);
QString ClipboardText();

// Select all, copy, cut and undo: editing commands, not characters for a key filter.
bool IsEditingKey(const QKeyEvent& key);

}  // namespace torvane::ui
