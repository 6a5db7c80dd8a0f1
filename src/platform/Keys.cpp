/*
 * Maps a key event to the character code that the in-place editors' key filters test, giving
 * Enter, Esc and Backspace their control codes.
 */
#include "platform/Keys.h"

#include <QKeyEvent>

namespace torvane::platform {

int KeyAscii(const QKeyEvent& key) {
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return kEnter;
        case Qt::Key_Escape:
            return kEscape;
        case Qt::Key_Backspace:
            return kBackspace;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Delete:
            return 0;
        default:
            break;
    }
    const QString text = key.text();
    // Only the first code point of the typed text counts.
    return text.isEmpty() ? 0 : static_cast<int>(text.toUcs4().value(0));
}

}  // namespace torvane::platform
