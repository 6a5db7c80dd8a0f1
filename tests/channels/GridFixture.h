// What the channel grid's tests share: the grid opened and active over the fixture's image,
// its editors, and keys, clicks and typing sent to them as a user would.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <string>

#include "ChannelFixture.h"
#include "channels/frmChannel.h"
#include "platform/Form.h"

namespace torvane::test {

// The grid over the default image of a model code, with its window active so the focus
// moves as a user sees it. The shared state is put back afterwards.
class GridTest : public ChannelTest {
protected:
    channels::frmChannel& Grid() {
        channels::frmChannel& w = platform::Form<channels::frmChannel>::Get(host_);
        if (!w.isActiveWindow()) {
            w.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        }
        return w;
    }
    QTableWidget& Table() { return *Grid().ChannelGrid(); }
    QLineEdit& Txt() { return *Grid().TxtChannel(); }
    QComboBox& Cbo(int i) { return *Grid().CboChannel(i); }
    // Which editor is open: "txt", "tone", "list" or "".
    std::string OpenEditor() {
        if (Grid().textEditorVisible()) {
            return "txt";
        }
        if (Grid().comboEditorVisible(0)) {
            return "tone";
        }
        return Grid().comboEditorVisible(1) ? "list" : "";
    }

    void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(target, key, mods);
    }
    void Type(QWidget* target, const char* text) {
        QTest::keyClicks(target, QString::fromUtf8(text));
    }

    void Click(int row, int col, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTableWidget& t = Table();
        QTableWidgetItem* item = t.item(row - 1, col - 1);
        t.scrollToItem(item);
        QTest::mouseClick(t.viewport(), button, mods, t.visualItemRect(item).center());
    }

    // Opens the editor of a cell by a click and types into it.
    void Edit(int row, int col, const char* text) {
        Click(row, col);
        QWidget* editor = Grid().textEditorVisible() ? static_cast<QWidget*>(&Txt())
                                                     : static_cast<QWidget*>(&Cbo(0));
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->selectAll();
        } else {
            Cbo(0).lineEdit()->selectAll();
        }
        Type(editor, text);
    }
};

}  // namespace torvane::test
