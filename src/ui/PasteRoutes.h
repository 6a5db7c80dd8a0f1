// The roads by which text reaches a line edit besides its keys: the context menu's Paste, the
// middle button's selection paste (X11) and a drop. RoutePastes hands each such text to
// `insert`, which takes what the box's rule admits, in place of the line edit's own insert.
// The paste keys (Ctrl+V, Shift+Insert) stay with the box's key handler: a combo box's line
// edit gets its keys through the combo box. Use: RoutePastes(edit, [](const QString& t) {...});
#pragma once

#include <QString>
#include <functional>

class QKeyEvent;
class QLineEdit;

namespace torvane::ui {

void RoutePastes(QLineEdit* edit, std::function<void(const QString& text)> insert);

// The paste keys, and the clipboard's text they paste.
bool IsPasteKey(const QKeyEvent& key);
QString ClipboardText();

}  // namespace torvane::ui
