// The five-tone code grid: keys and clicks, the reset question, the code rules of a typed code,
// the next cell, Esc, the list editor with the tone table, and the commit before OK.
#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextEdit>

#include "FiveToneFixture.h"
#include "core/FiveTone.h"
#include "core/FiveToneRegions.h"
#include "core/Regions.h"
#include "support/ListKeys.h"
#include "ui/BoundedLineEdit.h"

namespace torvane::signalling {
namespace {

using test::FiveToneTest;
using namespace fivetone;

QString Panel(int standard) {
    return QString::fromStdString(*ShowToneTable(standard, 0)).replace("\r\n", "\n");
}

class FiveToneCodeGridTest : public FiveToneTest {
protected:
    frm5Tone& OpenGrid() {
        frm5Tone& d = Open();
        d.CodeGrid().tableForInput()->setFocus(Qt::OtherFocusReason);
        return d;
    }
    void Key(Qt::Key key) { QTest::keyClick(dialog_->CodeGrid().tableForInput(), key); }
    void KeyText(const QString& text) {
        QTest::keyClicks(dialog_->CodeGrid().tableForInput(), text);
    }
    void Click(int row, int col, Qt::MouseButton button = Qt::LeftButton) {
        QTableWidget* grid = dialog_->CodeGrid().tableForInput();
        const QRect cell = grid->visualItemRect(grid->item(row - 1, col));
        QTest::mouseClick(grid->viewport(), button, {}, cell.center());
    }
    bool TextOpen() const { return dialog_->CodeGrid().textEditorOpen(); }
    bool ListOpen() const { return dialog_->CodeGrid().listEditorOpen(); }
};

// The list editor takes no typed text: a digit typed on it or into its open list chooses no
// entry ("3" would search out "30").
TEST_F(FiveToneCodeGridTest, AKeyTypedIntoTheListEditorChangesNothing) {
    frm5Tone& d = OpenGrid();
    d.CodeGrid().setCellText(10, 2, "123");
    d.CodeGrid().setCurrentCell(10, 4);
    Key(Qt::Key_Return);
    ASSERT_TRUE(ListOpen());
    QComboBox* list = d.CodeGrid().listEditorForInput();
    ASSERT_EQ(list->currentText(), "70");
    test::TypeOnListAndItsPopup(list, Qt::Key_3);
    EXPECT_EQ(list->currentText(), "70");
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(d.CodeGrid().cellText(10, 4), "70");
}

TEST_F(FiveToneCodeGridTest, TypedCodesTakeTheirKindByTheCodeRules) {
    frm5Tone& d = OpenGrid();
    ASSERT_EQ(d.TxtID()->text(), "12345");
    const QString info = QString::fromUtf8("\u3000\u3000Information：");
    const struct {
        const char* typed;
        const char* special;
        QString encode;
    } cases[] = {
        {"E612345", "PTT ID", ""},
        {"E6123456789", "PTT ID", ""},
        {"E123", "", ""},
        {"E154321E41", "Send", "54321" + info},
        {"E11234567", "", "E1E234567"},
        {"E154321E", "", "E154321E"},
        {"6789012345", "ANI", "67890"},
        {"67890A12345", "ANI", "67890A"},
        {"E234512345", "ANI", "E2345"},
        {"1123", "", "1E23"},
        {"11", "", "1E"},
        {"e6123g45", "PTT ID", ""},  // lower case raised, G dropped
    };
    for (const auto& c : cases) {
        d.CodeGrid().setCellText(10, 1, {});
        d.CodeGrid().setCellText(10, 2, {});
        d.CodeGrid().setCurrentCell(10, 2);
        Key(Qt::Key_Return);
        ASSERT_TRUE(TextOpen()) << c.typed;
        QTest::keyClicks(d.CodeGrid().textEditorForInput(), c.typed);
        QTest::keyClick(d.CodeGrid().textEditorForInput(), Qt::Key_Return);
        EXPECT_FALSE(TextOpen());
        EXPECT_EQ(d.CodeGrid().cellText(10, 1), c.special) << c.typed;
        EXPECT_EQ(d.CodeGrid().cellText(10, 2), c.encode) << c.typed;
        // Enter moves to the standard without opening its list.
        EXPECT_EQ(d.CodeGrid().currentRow(), 10);
        EXPECT_EQ(d.CodeGrid().currentCol(), 3);
        EXPECT_FALSE(ListOpen());
    }
    // The name goes in unchanged; Enter on the last row wraps to the first row's code.
    d.CodeGrid().setCellText(100, 2, "1");
    d.CodeGrid().setCurrentCell(100, 5);
    KeyText("A");
    QTest::keyClicks(d.CodeGrid().textEditorForInput(), "ABB");
    QTest::keyClick(d.CodeGrid().textEditorForInput(), Qt::Key_Return);
    EXPECT_EQ(d.CodeGrid().cellText(100, 5), "AABB");
    EXPECT_EQ(d.CodeGrid().currentRow(), 1);
    EXPECT_EQ(d.CodeGrid().currentCol(), 2);
}

TEST_F(FiveToneCodeGridTest, KeysOpenTheEditorOfTheCodeOrTheCell) {
    frm5Tone& d = OpenGrid();
    // Right after the load the current cell is (1, 1): Enter opens nothing on a row with a
    // code.
    ASSERT_FALSE(d.CodeGrid().cellText(1, 2).isEmpty());
    Key(Qt::Key_Return);
    EXPECT_FALSE(TextOpen());
    EXPECT_FALSE(ListOpen());

    // An empty row is always edited from its code.
    d.CodeGrid().setCurrentCell(3, 4);
    KeyText("7");
    ASSERT_TRUE(TextOpen());
    EXPECT_EQ(d.CodeGrid().currentCol(), 2);
    EXPECT_EQ(d.CodeGrid().editorText(), "7");
    EXPECT_EQ(d.CodeGrid().editorCursorPosition(), 1);
    QTest::keyClick(d.CodeGrid().textEditorForInput(), Qt::Key_Escape);
    EXPECT_FALSE(TextOpen());
    EXPECT_EQ(d.CodeGrid().cellText(3, 2), "");

    // A letter opens nothing on the code; Enter does, and takes it then.
    d.CodeGrid().setCellText(3, 2, "123");
    d.CodeGrid().setCurrentCell(3, 2);
    KeyText("A");
    EXPECT_FALSE(TextOpen());
    KeyText("5");
    ASSERT_TRUE(TextOpen());
    EXPECT_EQ(d.CodeGrid().editorText(), "5");
    QTest::keyClick(d.CodeGrid().textEditorForInput(), Qt::Key_Escape);
    EXPECT_EQ(d.CodeGrid().cellText(3, 2), "123");
    Key(Qt::Key_Return);
    ASSERT_TRUE(TextOpen());
    EXPECT_EQ(d.CodeGrid().editorSelectedText(), "123");
    QTest::keyClicks(d.CodeGrid().textEditorForInput(), "a");
    EXPECT_EQ(d.CodeGrid().editorText(), "A");
    QTest::keyClick(d.CodeGrid().textEditorForInput(), Qt::Key_Escape);

    // The fixed columns are never made current by arrows.
    d.CodeGrid().setCurrentCell(3, 2);
    Key(Qt::Key_Left);
    EXPECT_EQ(d.CodeGrid().currentCol(), 2);
}

TEST_F(FiveToneCodeGridTest, AnEntryRightAfterTheLoadWithoutCodeOpensRowOnesCode) {
    SetMapBit(Bytes(image(), region::CodeTableFreeMap), 0, true);
    frm5Tone& d = OpenGrid();
    ASSERT_EQ(d.CodeGrid().currentCol(), 1);
    Key(Qt::Key_Return);
    EXPECT_TRUE(TextOpen());
    EXPECT_EQ(d.CodeGrid().currentRow(), 1);
    EXPECT_EQ(d.CodeGrid().currentCol(), 2);
}

TEST_F(FiveToneCodeGridTest, TheResetQuestionGuardsASpecialRow) {
    frm5Tone& d = OpenGrid();
    d.CodeGrid().setCellText(4, 1, "ANI");
    d.CodeGrid().setCellText(4, 2, "67890");

    boxes_.answer(platform::MsgAnswer::Cancel);
    Click(4, 3);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, "Reset Special Call of this channel,OK or Not");
    EXPECT_EQ(boxes_.shown()[0].title, "Torvane");
    EXPECT_EQ(boxes_.shown()[0].icon, platform::MsgIcon::Stop);
    EXPECT_EQ(boxes_.shown()[0].buttons, platform::MsgButtons::OkCancel);
    EXPECT_EQ(d.CodeGrid().cellText(4, 1), "ANI");
    EXPECT_FALSE(TextOpen());
    EXPECT_FALSE(ListOpen());

    // The right button asks too, and opens nothing after OK.
    boxes_.answer(platform::MsgAnswer::Ok);
    Click(4, 3, Qt::RightButton);
    EXPECT_EQ(boxes_.shown().size(), 2u);
    EXPECT_EQ(d.CodeGrid().cellText(4, 1), "");
    EXPECT_EQ(d.CodeGrid().cellText(4, 2), "");
    EXPECT_FALSE(TextOpen());

    // OK on a left click empties the row's kind and opens its code.
    d.CodeGrid().setCellText(4, 1, "PTT ID");
    d.CodeGrid().setCellText(4, 5, "NAME");
    boxes_.answer(platform::MsgAnswer::Ok);
    Click(4, 5);
    EXPECT_EQ(boxes_.shown().size(), 3u);
    EXPECT_EQ(d.CodeGrid().cellText(4, 1), "");
    EXPECT_EQ(d.CodeGrid().cellText(4, 5), "NAME");
    EXPECT_TRUE(TextOpen());
    EXPECT_EQ(d.CodeGrid().currentCol(), 2);
    // Esc keeps the reset.
    QTest::keyClick(d.CodeGrid().textEditorForInput(), Qt::Key_Escape);
    EXPECT_EQ(d.CodeGrid().cellText(4, 1), "");

    // A key asks as well: Cancel, and the key does nothing.
    d.CodeGrid().setCellText(4, 1, "ANI");
    d.CodeGrid().setCellText(4, 2, "67890");
    d.CodeGrid().setCurrentCell(4, 2);
    boxes_.answer(platform::MsgAnswer::Cancel);
    KeyText("5");
    EXPECT_EQ(boxes_.shown().size(), 4u);
    EXPECT_FALSE(TextOpen());
    EXPECT_EQ(d.CodeGrid().cellText(4, 2), "67890");
    EXPECT_EQ(boxes_.unanswered(), 0);
}

// OK at the reset question empties the row's code, so Cancel is its default: Enter there
// keeps a Send entry's code and message, which cannot be typed back in place.
TEST_F(FiveToneCodeGridTest, EnterAtTheResetQuestionKeepsTheCode) {
    frm5Tone& d = OpenGrid();
    const QString send = QString::fromUtf8("54321\u3000\u3000Information：");
    d.CodeGrid().setCellText(6, 1, "Send");
    d.CodeGrid().setCellText(6, 2, send);
    d.CodeGrid().setCurrentCell(6, 2);
    Key(Qt::Key_Return);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].defaultButton, platform::MsgAnswer::Cancel);
    EXPECT_EQ(boxes_.unanswered(), 1);  // the box's own Enter: its default button
    EXPECT_EQ(d.CodeGrid().cellText(6, 1), "Send");
    EXPECT_EQ(d.CodeGrid().cellText(6, 2), send);
    EXPECT_FALSE(TextOpen());
}

TEST_F(FiveToneCodeGridTest, AClickOnAFixedColumnEditsTheRowsCode) {
    frm5Tone& d = OpenGrid();
    d.CodeGrid().setCellText(6, 2, "4444");
    Click(6, 0);
    EXPECT_EQ(d.CodeGrid().currentRow(), 6);
    EXPECT_EQ(d.CodeGrid().currentCol(), 2);
    EXPECT_TRUE(TextOpen());
    EXPECT_EQ(d.CodeGrid().editorText(), "4444");
}

TEST_F(FiveToneCodeGridTest, TheListEditorCommitsMovesOnAndLeadsTheToneTable) {
    frm5Tone& d = OpenGrid();
    d.CodeGrid().setCellText(8, 2, "123");
    d.CodeGrid().setCellText(8, 3, "CCIR1");
    d.CodeGrid().setCurrentCell(8, 3);
    Key(Qt::Key_Return);
    ASSERT_TRUE(ListOpen());
    EXPECT_EQ(d.CodeGrid().listEntries().size(), 14);
    EXPECT_EQ(d.CodeGrid().listChoice(), "CCIR1");
    EXPECT_EQ(d.ToneStandard(), 6);
    EXPECT_EQ(d.Text7()->toPlainText(), Panel(6));
    d.CodeGrid().chooseListEntry(9);
    EXPECT_EQ(d.Text7()->toPlainText(), Panel(9));
    QTest::keyClick(d.CodeGrid().listEditorForInput(), Qt::Key_Return);
    EXPECT_FALSE(ListOpen());
    EXPECT_EQ(d.CodeGrid().cellText(8, 3), "EEA");
    EXPECT_EQ(d.CodeGrid().currentCol(), 4);

    // The tone-length list leaves the tone table alone; Enter in its open list commits.
    Key(Qt::Key_Return);
    ASSERT_TRUE(ListOpen());
    EXPECT_EQ(d.CodeGrid().listEntries().size(), 8);
    EXPECT_EQ(d.CodeGrid().listChoice(), "70");
    d.CodeGrid().listEditorForInput()->showPopup();
    QTest::keyClick(d.CodeGrid().listEditorForInput()->view(), Qt::Key_Down);
    QTest::keyClick(d.CodeGrid().listEditorForInput()->view(), Qt::Key_Return);
    EXPECT_FALSE(ListOpen());
    EXPECT_EQ(d.CodeGrid().cellText(8, 4), "80");
    EXPECT_EQ(d.CodeGrid().currentCol(), 5);
    EXPECT_EQ(d.Text7()->toPlainText(), Panel(9));
}

TEST_F(FiveToneCodeGridTest, AnOpenEditorCommitsWhenTheGridScrollsAndBeforeOk) {
    frm5Tone& d = OpenGrid();
    d.CodeGrid().setCurrentCell(2, 2);
    KeyText("1");
    QTest::keyClicks(d.CodeGrid().textEditorForInput(), "1");
    d.CodeGrid().tableForInput()->verticalScrollBar()->setValue(20);
    EXPECT_FALSE(TextOpen());
    EXPECT_EQ(d.CodeGrid().cellText(2, 2), "1E");

    d.CodeGrid().tableForInput()->verticalScrollBar()->setValue(0);
    d.CodeGrid().setCurrentCell(2, 2);
    Key(Qt::Key_Return);
    QTest::keyClicks(d.CodeGrid().textEditorForInput(), "E612345");
    d.CmdOK_Click();
    const Region e1 = FiveToneCodeEntry(1);
    EXPECT_EQ(image()[e1.offset + entry::Count], 7);
    EXPECT_EQ(image()[e1.offset + entry::Digits], 0xE6);
    EXPECT_EQ(image()[e1.offset + entry::Digits + 3], 0x5E);
    EXPECT_FALSE(CodeEntryFree(image(), 1));
}

}  // namespace
}  // namespace torvane::signalling
