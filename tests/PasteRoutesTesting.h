// The ways a user pastes into a text box, for widget tests: the context menu's Paste, a drop
// of the clipboard's text at the end of the box, the middle button, and all of them with the
// paste keys.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace torvane::testing {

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

// Every road of the clipboard's text into a box: the context menu's Paste (when its menu has
// one), the middle button, a drop, Ctrl+V and Shift+Insert sent to `keys` (the box, or the
// list that holds it). Returns whether a menu offered Paste.
inline bool PasteByEveryRoad(QLineEdit* edit, QWidget* keys) {
    bool offered = false;
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2),
                                edit->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(edit, &menuEvent);
    if (QMenu* shown = edit->findChild<QMenu*>()) {
        for (QAction* action : shown->actions()) {
            if (action->text().startsWith(QLatin1String("&Paste"))) {
                offered = true;
                action->trigger();
            }
        }
        shown->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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

}  // namespace torvane::testing
