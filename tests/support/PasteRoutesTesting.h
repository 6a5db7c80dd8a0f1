// The ways a user pastes into a text box, for widget tests: the context menu's Paste, a drop
// of the clipboard's text at the end of the box, the middle button, and all of them with the
// paste keys.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QWindow>
#include <vector>

namespace torvane::test {

// The ways a user opens a box's context menu: a right click on its text, a right click on the
// arrow of the editable list whose text it is, and the menu key while it has the focus.
enum class MenuRoad { TextClick, ArrowClick, MenuKey };

// The roads that reach `edit`'s menu: the arrow only for a list's text, the key only while
// the box (or its list) has the focus.
inline std::vector<MenuRoad> MenuRoads(const QLineEdit* edit) {
    auto* list = qobject_cast<QComboBox*>(edit->parentWidget());
    const bool ofList = list != nullptr && list->lineEdit() == edit;
    const QWidget* holder = ofList ? static_cast<const QWidget*>(list) : edit;
    std::vector<MenuRoad> roads{MenuRoad::TextClick};
    if (ofList) {
        roads.push_back(MenuRoad::ArrowClick);
    }
    if (QApplication::focusWidget() == holder) {
        roads.push_back(MenuRoad::MenuKey);
    }
    return roads;
}

// Opens the menu by `road` as the window system does: a click reaches the widget under the
// pointer, which then gets the menu's event; the menu key reaches the window, which sends the
// event on to its focused widget. A box of a shown window gets them through its window; one
// never shown gets the event where the window would send it. Returns the menu shown for
// `edit`'s text, if any.
inline QMenu* OpenContextMenu(QLineEdit* edit, MenuRoad road) {
    QWidget* window = edit->window();
    QWindow* handle = window->isVisible() ? window->windowHandle() : nullptr;
    auto* list = qobject_cast<QComboBox*>(edit->parentWidget());
    const auto click = [&](QWidget* target, QPoint at) {
        if (handle != nullptr) {
            QTest::mouseClick(handle, Qt::RightButton, Qt::NoModifier, target->mapTo(window, at));
        } else {
            QContextMenuEvent menu(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
            QCoreApplication::sendEvent(target, &menu);
        }
    };
    switch (road) {
        case MenuRoad::TextClick:
            click(edit, edit->rect().center());
            break;
        case MenuRoad::ArrowClick: {
            QStyleOptionComboBox option;
            option.initFrom(list);
            option.editable = true;
            option.subControls = QStyle::SC_All;
            const QPoint arrow =
                list->style()
                    ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, list)
                    .center();
            EXPECT_FALSE(edit->geometry().contains(arrow));
            click(list, arrow);
            break;
        }
        case MenuRoad::MenuKey: {
            QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), QPoint());
            if (handle != nullptr) {
                QCoreApplication::sendEvent(handle, &key);
            } else if (QWidget* focus = QApplication::focusWidget()) {
                QCoreApplication::sendEvent(focus, &key);
            }
            break;
        }
    }
    return edit->findChild<QMenu*>();
}

// Triggers the menu's Paste, if it offers one, and closes it. Returns whether it offered one.
inline bool PasteFromMenu(QMenu* menu) {
    bool offered = false;
    for (QAction* action : menu->actions()) {
        if (action->text().startsWith(QLatin1String("&Paste"))) {
            offered = true;
            action->trigger();
        }
    }
    menu->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return offered;
}

inline void PasteByContextMenu(QLineEdit* edit) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                            edit->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(edit, &event);
    QMenu* shown = edit->findChild<QMenu*>();
    ASSERT_NE(shown, nullptr);
    for (QAction* action : shown->actions()) {
        if (action->text().startsWith(QLatin1String("&Paste"))) {
            action->trigger();
        }
    }
    shown->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline void DropClipboardText(QLineEdit* edit) {
    QMimeData data;
    data.setText(QGuiApplication::clipboard()->text());
    const QPoint end(edit->width() - 1, 2);
    QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &enter);
    QDropEvent event(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &event);
}

// The middle button's selection paste: the selection holds the clipboard's text where the
// platform has one, and the box gets the release its route sees.
inline void PasteByMiddleClick(QLineEdit* edit) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection()) {
        clipboard->setText(clipboard->text(), QClipboard::Selection);
    }
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, edit->mapToGlobal(at), Qt::MiddleButton,
                      Qt::MiddleButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, edit->mapToGlobal(at), Qt::MiddleButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &release);
}

// Every road of the clipboard's text into a box of a shown window: the context menu's Paste
// by each road that reaches the menu (when it has one), the middle button, a drop, Ctrl+V and
// Shift+Insert sent to `keys` (the box, or the list that holds it). Returns how many menus
// offered Paste.
inline int PasteByEveryRoad(QLineEdit* edit, QWidget* keys) {
    int offered = 0;
    for (const MenuRoad road : MenuRoads(edit)) {
        if (QMenu* shown = OpenContextMenu(edit, road)) {
            offered += PasteFromMenu(shown) ? 1 : 0;
        }
    }
    PasteByMiddleClick(edit);
    DropClipboardText(edit);
    for (const QKeyCombination key : {QKeyCombination(Qt::ControlModifier, Qt::Key_V),
                                      QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert)}) {
        QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers(),
                        key.key() == Qt::Key_V ? QStringLiteral("\x16") : QString());
        QCoreApplication::sendEvent(keys, &press);
    }
    return offered;
}

}  // namespace torvane::test
