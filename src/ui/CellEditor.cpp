#include "ui/CellEditor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>

#include "platform/Keys.h"
#include "platform/Twips.h"

namespace torvane::ui {

CellEditor::CellEditor(QTableView* grid, QWidget* window)
    : QObject(window), grid_(grid), viewport_(grid->viewport()), window_(window) {
    viewport_->installEventFilter(this);
    // A key typed on the grid opens an editor through its owner's rule; a composed text
    // would go past it, into the view's own search for a matching cell.
    grid_->installEventFilter(this);
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { CommitAll(); });
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { CommitAll(); });
}

void CellEditor::Add(QWidget* editor, const CellOffsets& offsets, std::function<void()> commit,
                     std::function<void()> enter) {
    // A combo box makes its list on first asking; made here, before the filter sees the box.
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        box->view()->installEventFilter(this);
    }
    entries_.push_back({editor, offsets, std::move(commit), std::move(enter)});
    editor->hide();
    editor->installEventFilter(this);
}

const CellEditor::Entry* CellEditor::Find(const QObject* watched) const {
    for (const Entry& entry : entries_) {
        if (entry.editor == watched) {
            return &entry;
        }
        auto* box = qobject_cast<QComboBox*>(entry.editor);
        if (box != nullptr && box->view() == watched) {
            return &entry;
        }
    }
    return nullptr;
}

void CellEditor::Place(QWidget* editor, int row, int col) {
    const Entry* entry = Find(editor);
    if (entry == nullptr) {
        return;
    }
    const QModelIndex index = grid_->model()->index(row, col);
    // An editor belongs over a cell the user sees.
    grid_->scrollTo(index);
    QRect cell = grid_->visualRect(index);
    cell.moveTopLeft(grid_->viewport()->mapTo(window_, cell.topLeft()));
    const auto px = [this](int twips) { return platform::TwipsToPixels(twips, window_); };
    const TwipsBox& by = entry->offsets.by;
    const int height =
        entry->offsets.ownHeight ? editor->sizeHint().height() : cell.height() + px(by.height);
    editor->setGeometry(cell.left() + px(by.left), cell.top() + px(by.top),
                        cell.width() + px(by.width), height);
}

void CellEditor::Open(QWidget* editor, int row, int col) {
    Place(editor, row, col);
    editor->show();
    editor->raise();
    editor->setFocus(Qt::OtherFocusReason);
}

bool CellEditor::IsOpen(const QWidget* editor) const {
    return !editor->isHidden();
}

bool CellEditor::AnyOpenIn(const QWidget& window) {
    for (const CellEditor* editors : window.findChildren<CellEditor*>()) {
        for (const Entry& entry : editors->entries_) {
            if (editors->IsOpen(entry.editor)) {
                return true;
            }
        }
    }
    return false;
}

void CellEditor::CommitAll() {
    for (const Entry& entry : entries_) {
        if (IsOpen(entry.editor)) {
            entry.commit();
        }
    }
}

void CellEditor::CommitOnce(const std::function<void()>& body) {
    if (committing_) {
        return;
    }
    committing_ = true;
    body();
    committing_ = false;
}

void CellEditor::Hide(QWidget* editor) {
    const bool wasCommitting = committing_;
    committing_ = true;
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        box->hidePopup();
    }
    if (editor->hasFocus() || editor->isAncestorOf(QApplication::focusWidget())) {
        grid_->setFocus(Qt::OtherFocusReason);
    }
    editor->hide();
    committing_ = wasCommitting;
}

// Enter in a list editor's open list closes the list on the entry it stands on and runs the
// editor's Enter; the list's own Enter would only close it.
bool CellEditor::ListKey(const Entry& entry, QComboBox* box, QEvent* event) {
    const auto& key = static_cast<QKeyEvent&>(*event);
    if (!entry.enter || platform::KeyAscii(key) != platform::kEnter) {
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (!box->isEditable() && box->view()->currentIndex().isValid()) {
        box->setCurrentIndex(box->view()->currentIndex().row());
    }
    box->hidePopup();
    entry.enter();
    return true;
}

bool CellEditor::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == grid_) {
        if (type == QEvent::InputMethod) {
            TypeCommitOnGrid(grid_, static_cast<QInputMethodEvent&>(*event).commitString());
            return true;
        }
        return false;
    }
    if (watched == viewport_) {
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            // The press takes the focus from an open editor, which commits it; should the
            // focus not have moved (a window that is not active), the press commits it here,
            // before the current cell moves.
            CommitAll();
        }
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::FocusOut) {
        return false;
    }
    const Entry* entry = Find(watched);
    if (entry == nullptr) {
        return false;
    }
    auto* box = qobject_cast<QComboBox*>(entry->editor);
    if (box != nullptr && watched == box->view()) {
        if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride) {
            return ListKey(*entry, box, event);
        }
        return false;
    }
    if (type == QEvent::FocusOut && !committing_ && IsOpen(entry->editor)) {
        const Qt::FocusReason reason = static_cast<QFocusEvent&>(*event).reason();
        // A drop-down list or another window taking the focus for a while is no leaving;
        // opening a list moves the focus into it more than once.
        const bool listOpen = box != nullptr && box->view()->isVisible();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !listOpen) {
            entry->commit();
        }
    }
    return false;
}

void TypeCommitOnGrid(QAbstractItemView* grid, const QString& commit) {
    QPointer<QAbstractItemView> alive(grid);
    for (const char32_t c : commit.toUcs4()) {
        if (alive.isNull()) {
            return;
        }
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr || target->window() != grid->window()) {
            target = grid;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                        QString::fromUcs4(&c, 1));
        QCoreApplication::sendEvent(target, &press);
    }
}

}  // namespace torvane::ui
