// The ways a user pastes into a text box besides the keys, for widget tests: the context
// menu's Paste and a drop of the clipboard's text at the end of the box.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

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

}  // namespace torvane::testing
