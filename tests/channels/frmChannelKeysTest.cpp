// The grid's keys, clicks and scrolling: which editor a key or click opens, where Enter
// moves, what commits the open editor, and the caption and memory map they lead to.
#include "channels/frmChannel.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <string>

#include "GridFixture.h"
#include "channels/frmEdit.h"
#include "core/ChannelFields.h"
#include "platform/Form.h"
#include "support/QtText.h"
#include "ui/AppState.h"

namespace torvane::channels {
namespace {

using test::GridTest;
using test::Q;

// Each case sets the current cell, sends one key with its text to the table, and checks which
// editor opens, the column both the grid and the shared curCol end on, and what the editor shows.
// In a frequency column, digits, a point or a comma open the text editor, and a Persian 4 or a
// full-width point arrives there as "4" or ".". A letter opens nothing, and Return opens the
// editor with the cell's own text.
TEST_F(GridTest, GridKeysOpenTheEditorOfTheirColumn) {
    PutChannel(60, "150.00000");
    PutChannel(61, "150.00000");
    const struct {
        int row;
        int col;
        Qt::Key key;
        const char* text;  // what the key types
        const char* editor;
        // The column that is current after the key: the same one, or the one the key was sent to
        // instead.
        int colAfter;
        // The text the open editor shows: the text box's contents, or the combo's current text.
        const char* editorText;
    } cases[] = {
        {60, kColRx, Qt::Key_4, "4", "txt", kColRx, "4"},
        {60, kColRx, Qt::Key_Period, ".", "txt", kColRx, "."},
        {60, kColRx, Qt::Key_Return, "", "txt", kColRx, "150.00000"},
        {60, kColRx, Qt::Key_A, "a", "", kColRx, ""},
        {60, kColRx, Qt::Key_Comma, ",", "txt", kColRx, ","},
        {60, kColRx, Qt::Key(0x06F4), "\u06f4", "txt", kColRx, "4"},  // a Persian 4
        {60, kColRx, Qt::Key(0xFF0E), "\uff0e", "txt", kColRx, "."},  // a full-width point
        {60, kColTx, Qt::Key_7, "7", "txt", kColTx, "7"},
        {60, kColName, Qt::Key_A, "a", "txt", kColName, "a"},
        {60, kColName, Qt::Key_Space, " ", "txt", kColName, " "},
        {60, kColName, Qt::Key_Return, "", "txt", kColName, ""},
        {60, kColStep, Qt::Key_Return, "", "list", kColStep, "2.5K"},
        {60, kColStep, Qt::Key_1, "1", "", kColStep, ""},
        {60, kColDecode, Qt::Key_Return, "", "tone", kColDecode, "None"},
        {60, kColEncode, Qt::Key_Return, "", "tone", kColEncode, "None"},
        {60, kColSignalling, Qt::Key_Return, "", "list", kColSignalling, "Off"},
        {61, kColEncode, Qt::Key_Return, "", "txt", kColTx, ""},  // transmit empty
        {61, kColEncode, Qt::Key_5, "5", "txt", kColTx, "5"},
        {62, kColPower, Qt::Key_4, "4", "txt", kColRx, "4"},  // not in use: receive
        {62, kColMore, Qt::Key_X, "x", "", kColRx, ""},
    };
    frmChannel& g = Grid();
    // Row 61 loses its transmit frequency, so its encode column sends keys to the transmit cell
    // instead.
    g.setChannelTx(61, "");
    for (const auto& c : cases) {
        g.setCurrentCell(c.row, c.col);
        // The key is sent with its text, so the grid sees characters such as the Persian 4 that
        // have no key of their own.
        QTest::sendKeyEvent(QTest::Click, &Table(), c.key, Q(c.text), Qt::NoModifier);
        const std::string where = std::to_string(c.row) + "/" + c.text;
        EXPECT_EQ(OpenEditor(), c.editor) << where;
        EXPECT_EQ(g.currentCol(), c.colAfter) << where;
        EXPECT_EQ(ui::Shared().curCol, c.colAfter) << where;
        if (OpenEditor() == "txt") {
            EXPECT_EQ(Txt().text(), Q(c.editorText)) << where;
            // Esc closes the text editor without a commit, so each case starts with no editor
            // open.
            Key(&Txt(), Qt::Key_Escape);
        } else if (!OpenEditor().empty()) {
            QComboBox& combo = OpenEditor() == "tone" ? Cbo(0) : Cbo(1);
            EXPECT_EQ(combo.currentText(), Q(c.editorText)) << where;
            bool cancel = false;
            // The commit hides the combo editor; index 0 is the tone editor and 1 is the list.
            g.CboChannel_Validate(OpenEditor() == "tone" ? 0 : 1, cancel);
        }
        EXPECT_EQ(OpenEditor(), "");
    }
}

// Column 10 stores the grid and opens the channel editor modally, by a key or by a click, and the
// editor then reads the name already written into the shared image.
TEST_F(GridTest, ColumnTenStoresTheGridAndOpensTheChannelEditor) {
    PutChannel(70, "150.00000");
    frmChannel& g = Grid();
    // The editor opens modally; once it shows, it is cancelled and what it saw kept.
    QString seenName;
    // The handler runs once the editor shows: it reads the current channel's name from the shared
    // image and cancels. It is registered again before each opening.
    const auto cancelWhenOpen = [this, &seenName] {
        modals_.expect(QStringLiteral("torvane::channels::frmEdit"), [&seenName](QDialog& d) {
            auto& editor = static_cast<frmEdit&>(d);
            EXPECT_TRUE(editor.isModal());
            seenName = GetChannelName(ui::Shared().image, ui::Shared().curChannel).c_str();
            editor.CmdCannel_Click();
        });
    };
    g.setCellText(70, kColName, "KEY");
    g.setCurrentCell(70, kColMore);
    cancelWhenOpen();
    // A letter key on column 10 of a row in use opens the editor.
    Key(&Table(), Qt::Key_Q);
    // The stored name fills seven characters, so "KEY" comes back with four trailing spaces.
    EXPECT_EQ(seenName, "KEY    ");  // stored before the editor opened
    EXPECT_EQ(ui::Shared().curChannel, 70);

    g.setCellText(70, kColName, "CLICK");
    cancelWhenOpen();
    Click(70, kColMore);
    EXPECT_EQ(seenName, "CLICK  ");
    EXPECT_EQ(OpenEditor(), "");
    // The cancelled editor is deleted only when deferred deletes run, and only after that does the
    // form report it unloaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(platform::Form<frmEdit>::IsLoaded());

    // On an empty row the click lands in the receive cell instead.
    g.setCellText(1, kColName, "");
    // Row 71 holds no channel.
    Click(71, kColMore);
    EXPECT_EQ(OpenEditor(), "txt");
    EXPECT_EQ(g.currentCol(), kColRx);
}

// Enter commits each kind of editor, moves to the next column by the grid's rule, and gives the
// focus back to the table. Row 91 has no transmit frequency, so Enter from its decode tone passes
// over the encode column to signalling.
TEST_F(GridTest, EnterInAnEditorCommitsAndMovesOn) {
    PutChannel(90, "150.00000");
    PutChannel(91, "150.00000");
    frmChannel& g = Grid();
    g.setChannelTx(91, "");
    const struct {
        int row;
        int col;
        int colAfter;
    } cases[] = {
        {90, kColRx, kColTx},
        {90, kColTx, kColName},
        {90, kColName, kColStep},
        {90, kColStep, kColBandwidth},
        {90, kColPower, kColDecode},
        {90, kColDecode, kColEncode},
        {91, kColDecode, kColSignalling},
        {90, kColEncode, kColSignalling},
        {90, kColSignalling, kColMore},
    };
    for (const auto& c : cases) {
        Click(c.row, c.col);
        ASSERT_NE(OpenEditor(), "") << c.col;
        // The widget of whichever editor the click opened gets the Return key.
        QWidget* editor = OpenEditor() == "txt"    ? static_cast<QWidget*>(&Txt())
                          : OpenEditor() == "tone" ? static_cast<QWidget*>(&Cbo(0))
                                                   : static_cast<QWidget*>(&Cbo(1));
        Key(editor, Qt::Key_Return);
        EXPECT_EQ(OpenEditor(), "") << c.col;
        EXPECT_EQ(g.currentRow(), c.row);
        EXPECT_EQ(g.currentCol(), c.colAfter) << c.col;
        EXPECT_EQ(ui::Shared().curCol, c.colAfter) << c.col;
        EXPECT_TRUE(Table().hasFocus());
    }
    // Enter without typing leaves the receive frequency as it was.
    EXPECT_EQ(g.cellText(90, kColRx), "150.00000");

    // The next-cell rule passes over columns of no width, wrapping from the last row.
    PutChannel(kSlotVFO, "150.00000");
    g.RefreshChannel();
    // The table's columns count from zero and the kCol values from one, as in Click.
    Table().setColumnWidth(kColMore - 1, 0);
    Table().setColumnWidth(kColRx - 1, 0);
    // From the VFO row's signalling cell, the zero-width column 10 is passed over. The move wraps
    // to row 1, passes over its zero-width receive column, and lands on transmit.
    Click(kSlotVFO, kColSignalling);
    Key(&Cbo(1), Qt::Key_Return);
    EXPECT_EQ(g.currentRow(), 1);
    EXPECT_EQ(g.currentCol(), kColTx);
}

// Arrow keys in an open drop-down list move its current entry and its text, and Return commits
// that entry and moves on.
TEST_F(GridTest, OpenDropDownListsFollowTheArrowsAndCommitOnEnter) {
    PutChannel(105, "150.00000");
    frmChannel& g = Grid();
    Click(105, kColEncode);
    Cbo(0).showPopup();
    Key(Cbo(0).view(), Qt::Key_Down);
    EXPECT_EQ(Cbo(0).currentText(), "62.5");  // the text follows the entry below "None"
    Key(Cbo(0).view(), Qt::Key_Return);
    EXPECT_EQ(g.cellText(105, kColEncode), "62.5");
    EXPECT_EQ(g.currentCol(), kColSignalling);

    Click(105, kColBandwidth);
    Cbo(1).showPopup();
    Key(Cbo(1).view(), Qt::Key_Down);
    Key(Cbo(1).view(), Qt::Key_Return);
    EXPECT_EQ(OpenEditor(), "");
    // One entry down from the bandwidth the row opened with is "20K".
    EXPECT_EQ(g.cellText(105, kColBandwidth), "20K");
    EXPECT_EQ(g.currentCol(), kColPower);
}

// A click on the encode column of a row without a transmit frequency opens the transmit cell
// instead, and a click on a row not in use opens its receive cell. The caption counts rows from
// zero: row 111 reads CH. 110 and row 1 reads CH. 0. The slot PA shows its name padded, and arrow
// keys inside a list leave the caption as it is.
TEST_F(GridTest, MouseRulesAndTheCaption) {
    PutChannel(110, "150.00000");
    PutChannel(kSlotPA, "150.00000");
    frmChannel& g = Grid();
    g.setChannelTx(110, "");
    Click(110, kColEncode);
    EXPECT_EQ(OpenEditor(), "txt");
    EXPECT_EQ(g.currentCol(), kColTx);
    Click(111, kColDecode);
    EXPECT_EQ(OpenEditor(), "txt");
    EXPECT_EQ(g.currentCol(), kColRx);
    EXPECT_EQ(g.windowTitle(), "Channel Information(CH. 110)");
    Click(kSlotPA, kColStep);
    EXPECT_EQ(OpenEditor(), "list");
    EXPECT_EQ(g.windowTitle(), "Channel Information(CH.  PA)");
    Key(&Cbo(1), Qt::Key_Down);
    EXPECT_EQ(g.windowTitle(), "Channel Information(CH.  PA)");
    Click(1, kColRx);
    EXPECT_EQ(g.windowTitle(), "Channel Information(CH. 0)");
}

// A click on another cell commits the open editor there and opens the editor of the new cell.
TEST_F(GridTest, ClickingAnotherCellCommitsTheOpenEditor) {
    PutChannel(120, "150.00000");
    frmChannel& g = Grid();
    Click(120, kColName);
    Type(&Txt(), "LEFT");
    Click(121, kColRx);
    EXPECT_EQ(g.cellText(120, kColName), "LEFT");
    EXPECT_EQ(OpenEditor(), "txt");
    EXPECT_EQ(ui::Shared().curChannel, 121);
    Key(&Txt(), Qt::Key_Escape);
    Click(120, kColDecode);
    Cbo(0).lineEdit()->selectAll();
    Type(&Cbo(0), "D7");
    Cbo(0).hidePopup();  // a first click outside closes the list the typing opened
    Click(120, kColPower);
    // The typed "D7" is committed padded to three digits with N added.
    EXPECT_EQ(g.cellText(120, kColDecode), "D007N");
    EXPECT_EQ(OpenEditor(), "list");
}

TEST_F(GridTest, ScrollingCommitsTheOpenEditor) {
    PutChannel(2, "150.00000");
    frmChannel& g = Grid();
    g.setCurrentCell(2, kColName);
    // A letter typed on the table opens the name editor holding it, and the rest is typed into
    // that editor.
    Type(&Table(), "N");
    Type(&Txt(), "AME");
    QScrollBar* bar = Table().verticalScrollBar();
    bar->setValue(bar->value() + 5);
    EXPECT_EQ(OpenEditor(), "");
    EXPECT_EQ(g.cellText(2, kColName), "NAME");
}

// A refresh while a text editor is open keeps both the typing and the current cell.
TEST_F(GridTest, RefreshLeavesTheEditorAndTheCurrentCell) {
    PutChannel(130, "150.00000");
    frmChannel& g = Grid();
    Click(130, kColName);
    Type(&Txt(), "KEEP");
    g.RefreshChannel();
    EXPECT_EQ(OpenEditor(), "txt");
    EXPECT_EQ(Txt().text(), "KEEP");
    EXPECT_EQ(g.currentRow(), 130);
    EXPECT_EQ(ui::Shared().curCol, kColName);
}

// Only the right button held with Shift, Ctrl and Alt together asks the host for the memory map;
// Ctrl and Alt alone do not.
TEST_F(GridTest, RightButtonWithShiftCtrlAltOpensTheMemoryMap) {
    PutChannel(140, "150.00000");
    frmChannel& g = Grid();
    g.setCurrentCell(3, kColStep);
    Click(140, kColName, Qt::RightButton, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(host_.Count("OpenMemoryMapModeless"), 0);
    Click(140, kColName, Qt::RightButton,
          Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(host_.Count("OpenMemoryMapModeless"), 1);
    EXPECT_EQ(OpenEditor(), "");
    EXPECT_EQ(g.currentRow(), 3);  // the right button moves no cell
}

}  // namespace
}  // namespace torvane::channels
