#include "ui/BoundedLineEdit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QMimeData>
#include <QPointer>

#include "platform/Keys.h"

namespace torvane::ui {

BoundedLineEdit::BoundedLineEdit(const CharRule& rule, int maxLength, QWidget* parent)
    : QLineEdit(parent) {
    // An input method would compose text past the key filter.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    SetRule(rule, maxLength);
}

void BoundedLineEdit::SetRule(const CharRule& rule, int maxLength) {
    rule_ = rule;
    pasteRule_ = rule;
    maxChars_ = maxLength;
    setMaxLength(maxLength > 0 ? maxLength : 32767);
}

void BoundedLineEdit::SetPasteRule(const CharRule& rule) {
    pasteRule_ = rule;
}

void BoundedLineEdit::InsertFiltered(const QString& text) {
    const auto length = static_cast<std::size_t>(this->text().size());
    const auto selected = static_cast<std::size_t>(selectedText().size());
    const std::size_t kept = length - selected;
    const std::size_t room =
        maxChars_ > 0 ? (kept < static_cast<std::size_t>(maxChars_) ? maxChars_ - kept : 0)
                      : static_cast<std::size_t>(text.size());
    const std::u16string_view view(reinterpret_cast<const char16_t*>(text.utf16()),
                                   static_cast<std::size_t>(text.size()));
    const std::u16string taken = FilterPaste(pasteRule_, view, room);
    if (!taken.empty()) {
        insert(QString::fromStdU16String(taken));
    }
}

void BoundedLineEdit::PasteFiltered() {
    if (!isReadOnly()) {
        InsertFiltered(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
    }
}

void BoundedLineEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        PasteFiltered();
        event->accept();
        return;
    }
    const int c = platform::KeyAscii(*event);
    const bool control =
        c < 0x20 && c != platform::kBackspace && c != platform::kEnter && c != platform::kEscape;
    if (c == 0 || control) {
        QLineEdit::keyPressEvent(event);  // arrows, Delete, Tab, shortcuts such as Ctrl+A
        return;
    }
    if (c == platform::kEscape) {
        if (!isSignalConnected(QMetaMethod::fromSignal(&BoundedLineEdit::restore))) {
            event->ignore();  // a box without an Esc rule leaves Esc to its dialog: Cancel
            return;
        }
        event->accept();
        emit restore();
        return;
    }
    event->accept();
    const TypedKey key =
        JudgeKey(rule_, static_cast<char32_t>(c), static_cast<std::size_t>(text().size()),
                 static_cast<std::size_t>(selectedText().size()),
                 static_cast<std::size_t>(std::max(maxChars_, 0)));
    switch (key.verdict) {
        case KeyVerdict::Accept:
            if (key.insert == kKeyBackspace) {
                QLineEdit::keyPressEvent(event);
            } else {
                insert(QString::fromUcs4(&key.insert, 1));
            }
            break;
        case KeyVerdict::MoveOn:
            emit moveOn();
            break;
        case KeyVerdict::Restore:
            emit restore();
            break;
        case KeyVerdict::Reject:
            break;
    }
}

void BoundedLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QPointer<QMenu> menu = createStandardContextMenu();
    // The menu's own paste would go around the rule.
    const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste") ||
            action->text().section(QLatin1Char('\t'), 0, 0) == paste) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &BoundedLineEdit::PasteFiltered);
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void BoundedLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
        // The selection paste of X11, through the rule.
        if (!isReadOnly()) {
            deselect();
            setCursorPosition(cursorPositionAt(event->position().toPoint()));
            InsertFiltered(clipboard->text(QClipboard::Selection));
        }
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void BoundedLineEdit::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasText() && !isReadOnly()) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void BoundedLineEdit::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasText() && !isReadOnly()) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void BoundedLineEdit::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasText() || isReadOnly()) {
        event->ignore();
        return;
    }
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    InsertFiltered(event->mimeData()->text());
    // Copied, never moved: the source keeps its text.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

}  // namespace torvane::ui
