#include "ui/PasteRoutes.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>

namespace torvane::ui {

namespace {

class PasteRouter final : public QObject {
public:
    PasteRouter(QLineEdit* edit, std::function<void(const QString&)> insert)
        : QObject(edit), edit_(edit), insert_(std::move(insert)) {
        edit->installEventFilter(this);
        WatchHolder();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == holder_ && watched != edit_) {
            // An editable list takes the menu's event itself (a right click on its arrow, the
            // menu key while it has the focus) and hands it to its text box past this filter.
            auto* list = qobject_cast<QComboBox*>(holder_);
            if (event->type() != QEvent::ContextMenu || list == nullptr ||
                list->lineEdit() != edit_) {
                return false;
            }
            return MenuEvent(static_cast<QContextMenuEvent&>(*event));
        }
        if (watched != edit_) {
            return false;
        }
        switch (event->type()) {
            case QEvent::ContextMenu:
                return MenuEvent(static_cast<QContextMenuEvent&>(*event));
            case QEvent::ParentChange:
                WatchHolder();
                return false;
            case QEvent::MouseButtonRelease:
                return MiddleRelease(static_cast<QMouseEvent&>(*event));
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                auto& drag = static_cast<QDragMoveEvent&>(*event);
                if (drag.mimeData()->hasText() && TakesText(*edit_)) {
                    drag.acceptProposedAction();
                } else {
                    drag.ignore();
                }
                return true;
            }
            case QEvent::Drop:
                Drop(static_cast<QDropEvent&>(*event));
                return true;
            default:
                return false;
        }
    }

private:
    // The editable list whose text the box is, if any.
    void WatchHolder() {
        QWidget* holder = qobject_cast<QComboBox*>(edit_->parentWidget());
        if (holder == holder_) {
            return;
        }
        if (holder_ != nullptr) {
            holder_->removeEventFilter(this);
        }
        holder_ = holder;
        if (holder_ != nullptr) {
            holder_->installEventFilter(this);
        }
    }

    bool MenuEvent(const QContextMenuEvent& event) {
        // A disabled box has no menu: the box drops the event, as it drops clicks.
        if (!edit_->isEnabled()) {
            return false;
        }
        ShowMenu(event);
        return true;
    }

    void ShowMenu(const QContextMenuEvent& event) {
        QPointer<QMenu> menu = edit_->createStandardContextMenu();
        // The menu's own paste would go around the rule.
        const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
        for (QAction* action : menu->actions()) {
            if (action->objectName() == QLatin1String("edit-paste") ||
                action->text().section(QLatin1Char('\t'), 0, 0) == paste) {
                if (!TakesText(*edit_)) {
                    menu->removeAction(action);
                    continue;
                }
                disconnect(action, &QAction::triggered, nullptr, nullptr);
                connect(action, &QAction::triggered, this, [this] {
                    if (TakesText(*edit_)) {
                        insert_(ClipboardText());
                    }
                });
            }
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event.globalPos());
    }

    bool MiddleRelease(const QMouseEvent& event) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (event.button() != Qt::MiddleButton || !clipboard->supportsSelection()) {
            return false;
        }
        // The selection paste of X11, through the rule.
        if (TakesText(*edit_)) {
            edit_->deselect();
            edit_->setCursorPosition(edit_->cursorPositionAt(event.position().toPoint()));
            insert_(clipboard->text(QClipboard::Selection));
        }
        return true;
    }

    void Drop(QDropEvent& event) {
        if (!event.mimeData()->hasText() || !TakesText(*edit_)) {
            event.ignore();
            return;
        }
        edit_->deselect();
        edit_->setCursorPosition(edit_->cursorPositionAt(event.position().toPoint()));
        insert_(event.mimeData()->text());
        // Copied, never moved: the source keeps its text.
        event.setDropAction(Qt::CopyAction);
        event.accept();
    }

    QLineEdit* edit_;
    QPointer<QWidget> holder_;
    std::function<void(const QString&)> insert_;
};

}  // namespace

void RoutePastes(QLineEdit* edit, std::function<void(const QString& text)> insert) {
    new PasteRouter(edit, std::move(insert));
}

bool TakesText(const QLineEdit& edit) {
    // The filter sees a disabled box's events before the box would drop them.
    return edit.isEnabled() && !edit.isReadOnly();
}

bool IsPasteKey(const QKeyEvent& key) {
    return key.matches(QKeySequence::Paste);
}

bool IsEditingKey(const QKeyEvent& key) {
    return key.matches(QKeySequence::SelectAll) || key.matches(QKeySequence::Copy) ||
           key.matches(QKeySequence::Cut) || key.matches(QKeySequence::Undo);
}

QString ClipboardText() {
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}

}  // namespace torvane::ui
