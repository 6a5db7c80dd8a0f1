#include "ui/PasteRoutes.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>

namespace torvane::ui {

namespace {

constexpr char kRouterName[] = "torvane_paste_router";

class PasteRouter final : public QObject {
public:
    PasteRouter(QLineEdit* edit, std::function<void(const QString&)> insert)
        : QObject(edit), edit_(edit), insert_(std::move(insert)) {
        setObjectName(QLatin1String(kRouterName));
        edit->installEventFilter(this);
        WatchHolder();
    }

    static PasteRouter* Of(QObject* edit) {
        return static_cast<PasteRouter*>(
            edit->findChild<QObject*>(QLatin1String(kRouterName), Qt::FindDirectChildrenOnly));
    }

    // Text from another road: what the box's rule takes of it, where the box takes text.
    void Insert(const QString& text) {
        if (TakesText(*edit_)) {
            insert_(text);
        }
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

// An accessible of ours over a box of text: it answers for the text and the editable-text
// interfaces itself, which each box's own class then gives their rules. A box that takes no
// text at the moment offers no editable-text interface, so that an assistive technology's
// set-text or insert-text is refused where it asks for one, rather than answered as done.
class TextBoxAccessible : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit TextBoxAccessible(QWidget* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (t == QAccessible::EditableTextInterface) {
            return TakesWrites() ? static_cast<QAccessibleEditableTextInterface*>(this) : nullptr;
        }
        return QAccessibleWidget::interface_cast(t);
    }

protected:
    // Whether the box takes text now: enabled and not read-only.
    virtual bool TakesWrites() const = 0;
};

// What an assistive technology reads of a routed box and writes into it: the text set as a
// whole, inserted or put over a part of it goes in as a paste there would, through the box's
// rule, and a disabled, read-only or hidden box takes none. Qt's own interface for a line edit
// would set any text into any box; this one takes its place for the routed boxes and reads as
// it does.
class RoutedBoxAccessible final : public TextBoxAccessible {
public:
    explicit RoutedBoxAccessible(QLineEdit* edit) : TextBoxAccessible(edit) {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    QString text(QAccessible::Text t) const override {
        QString text = t == QAccessible::Value ? Edit()->displayText() : QString();
        if (text.isEmpty()) {
            text = QAccessibleWidget::text(t);
        }
        if (text.isEmpty() && t == QAccessible::Description) {
            text = Edit()->placeholderText();
        }
        return text;
    }

    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        if (TakesText(*Edit())) {
            Edit()->selectAll();
            Route(text);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // A greyed or hidden box is no box to edit, as a read-only one is not.
        state.editable = TakesWrites();
        state.readOnly = Edit()->isReadOnly();
        state.passwordEdit = Edit()->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }

    // Reading and selecting, as for any line edit.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index == 0 && Edit()->hasSelectedText()) {
            *start = Edit()->selectionStart();
            *end = *start + static_cast<int>(Edit()->selectedText().size());
        }
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) {
            Edit()->deselect();
        }
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) {
            Edit()->setSelection(start, end - start);
        }
    }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        return start > end ? QString() : Edit()->displayText().mid(start, end - start);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override {
        return QAccessibleTextInterface::textBeforeOffset(AtCursor(offset), boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override {
        return QAccessibleTextInterface::textAfterOffset(AtCursor(offset), boundary, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        return QAccessibleTextInterface::textAtOffset(AtCursor(offset), boundary, start, end);
    }
    int characterCount() const override { return static_cast<int>(Edit()->displayText().size()); }
    QRect characterRect(int offset) const override {
        const QString shown = Edit()->displayText();
        if (offset < 0 || offset >= shown.size()) {
            return {};
        }
        // From the caret's place, by the widths of the characters between it and the offset.
        const QFontMetrics metrics(Edit()->font());
        const QRect caret = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int cursor = Edit()->cursorPosition();
        const int x =
            offset >= cursor
                ? caret.x() + metrics.horizontalAdvance(shown.mid(cursor, offset - cursor))
                : caret.x() - metrics.horizontalAdvance(shown.mid(offset, cursor - offset));
        const QRect r(x, caret.y(), metrics.horizontalAdvance(shown.mid(offset, 1)),
                      metrics.height());
        return {Edit()->mapToGlobal(r.topLeft()), r.size()};
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int end) override {
        Edit()->setCursorPosition(end);
        Edit()->setCursorPosition(start);
    }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;  // a line edit's text has no attributes
        return {};
    }

    // Writing: only where the box takes text, and text only through its rule.
    void deleteText(int start, int end) override {
        if (TakesText(*Edit()) && end > start) {
            Edit()->setSelection(start, end - start);
            Edit()->del();
        }
    }
    void insertText(int offset, const QString& text) override {
        if (TakesText(*Edit())) {
            Edit()->setCursorPosition(offset);
            Route(text);
        }
    }
    void replaceText(int start, int end, const QString& text) override {
        if (TakesText(*Edit())) {
            Edit()->setSelection(start, end - start);
            Route(text);
        }
    }

protected:
    bool TakesWrites() const override { return TakesText(*Edit()); }

private:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
    int AtCursor(int offset) const { return offset == -2 ? cursorPosition() : offset; }
    void Route(const QString& text) {
        if (PasteRouter* router = PasteRouter::Of(Edit())) {
            router->Insert(text);
        }
    }
};

constexpr char kShowOnlyProperty[] = "torvaneShowOnly";

// What an assistive technology reads of a show-only panel; every write is refused, and the
// panel says it is read-only.
class ShowOnlyAccessible final : public TextBoxAccessible {
public:
    explicit ShowOnlyAccessible(QTextEdit* panel) : TextBoxAccessible(panel) {}

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? Panel()->toPlainText() : QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
        }
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }
    void selection(int index, int* start, int* end) const override {
        const QTextCursor cursor = Panel()->textCursor();
        *start = *end = 0;
        if (index == 0 && cursor.hasSelection()) {
            *start = cursor.selectionStart();
            *end = cursor.selectionEnd();
        }
    }
    int selectionCount() const override { return Panel()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) {
            QTextCursor cursor = Panel()->textCursor();
            cursor.clearSelection();
            Panel()->setTextCursor(cursor);
        }
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) {
            QTextCursor cursor = At(start);
            cursor.setPosition(Clamped(end), QTextCursor::KeepAnchor);
            Panel()->setTextCursor(cursor);
        }
    }
    int cursorPosition() const override { return Panel()->textCursor().position(); }
    void setCursorPosition(int position) override { Panel()->setTextCursor(At(position)); }
    QString text(int start, int end) const override {
        return start > end ? QString() : Panel()->toPlainText().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Panel()->toPlainText().size()); }
    QRect characterRect(int offset) const override {
        const QRect r = Panel()->cursorRect(At(offset));
        return {Panel()->viewport()->mapToGlobal(r.topLeft()), r.size()};
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Panel()->cursorForPosition(Panel()->viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int start, int end) override {
        Panel()->setTextCursor(At(end));
        Panel()->setTextCursor(At(start));
    }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

    // The panel only shows: it offers no editable-text interface, and these are never asked.
    void deleteText(int, int) override {}
    void insertText(int, const QString&) override {}
    void replaceText(int, int, const QString&) override {}

protected:
    bool TakesWrites() const override { return false; }

private:
    QTextEdit* Panel() const { return static_cast<QTextEdit*>(widget()); }
    int Clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }
    QTextCursor At(int offset) const {
        QTextCursor cursor(Panel()->document());
        cursor.setPosition(Clamped(offset));
        return cursor;
    }
};

QAccessibleInterface* RoutedBoxInterface(const QString& className, QObject* object) {
    (void)className;  // asked for each class of the object, most derived first
    if (auto* panel = qobject_cast<QTextEdit*>(object);
        panel != nullptr && panel->property(kShowOnlyProperty).toBool()) {
        return new ShowOnlyAccessible(panel);
    }
    auto* edit = qobject_cast<QLineEdit*>(object);
    if (edit == nullptr || PasteRouter::Of(edit) == nullptr) {
        return nullptr;
    }
    return new RoutedBoxAccessible(edit);
}

void InstallAccessibleFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(RoutedBoxInterface);
        return true;
    }();
    (void)installed;
}

// An interface asked for before the factory knew the object is Qt's own: it goes, and the
// one asked for next is ours.
template <typename Ours>
void DropQtInterface(QObject* object) {
    QAccessibleInterface* known = QAccessible::queryAccessibleInterface(object);
    if (known != nullptr && dynamic_cast<Ours*>(known) == nullptr) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
    }
}

}  // namespace

void RoutePastes(QLineEdit* edit, std::function<void(const QString& text)> insert) {
    InstallAccessibleFactory();
    new PasteRouter(edit, std::move(insert));
    // Qt's own interface, asked for while a list made its text box, say, sets any text.
    DropQtInterface<RoutedBoxAccessible>(edit);
}

void ShowOnly(QTextEdit* panel) {
    InstallAccessibleFactory();
    panel->setReadOnly(true);
    panel->setProperty(kShowOnlyProperty, true);
    DropQtInterface<ShowOnlyAccessible>(panel);
}

bool TakesText(const QLineEdit& edit) {
    // The filter sees a disabled box's events before the box would drop them. A box hidden in
    // its window (itself or a frame round it) is no box to the user; one of a window not
    // shown yet is.
    return edit.isEnabled() && !edit.isReadOnly() &&
           (edit.isWindow() || edit.isVisibleTo(edit.window()));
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
