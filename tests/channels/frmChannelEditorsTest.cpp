// The grid's cell editors: the text editor's and the tone editor's key filters, their pastes
// and Esc, and what the tone editor shows selected when it opens.
#include "channels/frmChannel.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "GridFixture.h"
#include "core/ChannelFields.h"
#include "support/QtText.h"

namespace torvane::channels {
namespace {

using test::GridTest;
using test::Q;

TEST_F(GridTest, TextEditorKeyFilterByColumn) {
    PutChannel(80, "150.00000");
    frmChannel& g = Grid();
    const struct {
        int col;
        const char* typed;
        const char* result;
    } cases[] = {
        {kColRx, "14a5,.x5", "145,.5"},      {kColTx, "1 2-3", "123"},
        {kColName, "AB c~9!", "AB c~9!"},    {kColName, "EIGHTCHR", "EIGHTCH"},
        {kColRx, "1234567890", "123456789"},
    };
    for (const auto& c : cases) {
        Click(80, c.col);
        ASSERT_EQ(OpenEditor(), "txt");
        Txt().selectAll();
        Type(&Txt(), c.typed);
        EXPECT_EQ(Txt().text(), Q(c.result)) << c.typed;
        Key(&Txt(), Qt::Key_Backspace);
        EXPECT_EQ(Txt().text(), Q(c.result).chopped(1));
        Key(&Txt(), Qt::Key_Escape);
    }
    EXPECT_EQ(g.cellText(80, kColName), "");
}

// A pasted text passes the column's rule too, up to the room the cell has.
TEST_F(GridTest, PasteIntoTheTextEditorIsBoundedByItsColumn) {
    PutChannel(81, "150.00000");
    Grid();
    const struct {
        int col;
        const char* pasted;
        const char* result;
    } cases[] = {
        {kColName, "ABCDEFGHIJKLMNOPQRST", "ABCDEFG"},
        {kColName, "中文AB", "AB"},
        {kColRx, "1a4b5.5MHz", "145.5"},
        {kColTx, "12345678901234567890", "123456789"},
    };
    for (const auto& c : cases) {
        Click(81, c.col);
        ASSERT_EQ(OpenEditor(), "txt");
        Txt().selectAll();
        QGuiApplication::clipboard()->setText(Q(c.pasted));
        Key(&Txt(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Txt().text(), Q(c.result)) << c.pasted;
        Key(&Txt(), Qt::Key_Escape);
    }
}

TEST_F(GridTest, EscInTheTextEditorDropsTheTyping) {
    PutChannel(95, "150.00000");
    frmChannel& g = Grid();
    const Image before = image();
    Click(95, kColRx);
    Type(&Txt(), "160");
    Key(&Txt(), Qt::Key_Escape);
    EXPECT_EQ(OpenEditor(), "");
    EXPECT_EQ(g.cellText(95, kColRx), "150.00000");
    EXPECT_TRUE(Table().hasFocus());
    Click(96, kColRx);
    Type(&Txt(), "160");
    Key(&Txt(), Qt::Key_Escape);
    EXPECT_EQ(g.cellText(96, kColRx), "");
    EXPECT_EQ(image(), before);
}

TEST_F(GridTest, ToneEditorKeyFilter) {
    PutChannel(100, "150.00000");
    frmChannel& g = Grid();
    const struct {
        const char* typed;  // over the whole text "D023N", selected
        const char* result;
    } cases[] = {
        {"D023N", "D023N"}, {"d023n", "D023N"}, {"D0234", "D023"},  {"D02I", "D02"},
        {"D023i", "D023I"}, {".5", "5"},        {"123.4", "123.4"}, {"123.45", "123.4"},
        {"12.3.", "12.3"},  {"1234.", "1234"},  {"12345", "12345"}, {"123456", "12345"},
        {"6D", "6"},        {"N", "D023N"},     {"x-+ ", "D023N"},  {"67", "67"},
    };
    for (const auto& c : cases) {
        g.setCellText(100, kColDecode, "D023N");
        Click(100, kColDecode);
        ASSERT_EQ(OpenEditor(), "tone");
        Cbo(0).lineEdit()->selectAll();
        Type(&Cbo(0), c.typed);
        EXPECT_EQ(Cbo(0).currentText(), Q(c.result)) << c.typed;
        bool cancel = false;
        g.CboChannel_Validate(0, cancel);
    }
    // Esc puts back the text it opened with and keeps it open.
    g.setCellText(100, kColDecode, "D023N");
    Click(100, kColDecode);
    Cbo(0).lineEdit()->selectAll();
    Type(&Cbo(0), "67");
    Key(&Cbo(0), Qt::Key_Escape);
    EXPECT_EQ(Cbo(0).currentText(), "D023N");
    EXPECT_EQ(OpenEditor(), "tone");
    // Keys typed into the open drop-down list follow the same rules.
    Cbo(0).lineEdit()->selectAll();
    Type(Cbo(0).view(), "d1");
    Type(Cbo(0).view(), "77i5");
    EXPECT_EQ(Cbo(0).currentText(), "D177I");
    Key(Cbo(0).view(), Qt::Key_Return);
    EXPECT_EQ(OpenEditor(), "");
    EXPECT_EQ(g.cellText(100, kColDecode), "D177I");
    EXPECT_EQ(g.currentCol(), kColEncode);
}

// The tone editor opens with its whole text selected, so the first key typed replaces it,
// whether a click or Enter opened it; the keys go where the application sends them, into the
// list once it has opened.
TEST_F(GridTest, ToneEditorOpensWithItsTextSelected) {
    PutChannel(106, "150.00000");
    frmChannel& g = Grid();
    const std::function<void()> opens[] = {
        [this] { Click(106, kColDecode); },
        [this, &g] {
            g.setCurrentCell(106, kColDecode);
            Key(&Table(), Qt::Key_Return);
        },
    };
    for (const auto& open : opens) {
        g.setCellText(106, kColDecode, "None");
        open();
        ASSERT_EQ(OpenEditor(), "tone");
        EXPECT_EQ(Cbo(0).lineEdit()->selectedText(), "None");
        for (const Qt::Key key : {Qt::Key_D, Qt::Key_0, Qt::Key_2, Qt::Key_3, Qt::Key_N}) {
            QTest::keyClick(static_cast<QWidget*>(nullptr), key);
        }
        EXPECT_EQ(Cbo(0).currentText(), "D023N");
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
        EXPECT_EQ(OpenEditor(), "");
        EXPECT_EQ(g.cellText(106, kColDecode), "D023N");
    }
}

// A paste is typed through the tone filter, as its characters typed would be.
TEST_F(GridTest, PasteIntoTheToneEditorPassesItsFilter) {
    PutChannel(101, "150.00000");
    frmChannel& g = Grid();
    const struct {
        const char* cell;
        bool selected;  // the whole text, else the caret at its end
        const char* pasted;
        const char* result;
    } cases[] = {
        {"None", true, "D023N", "D023N"},  {"None", true, "d 0-2-3 n", "D023N"},
        {"67.0", true, "123.45", "123.4"}, {"D023N", true, "xyz", "D023N"},
        {"D023N", false, "1", "D023N"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        g.setCellText(101, kColDecode, c.cell);
        Click(101, kColDecode);
        ASSERT_EQ(OpenEditor(), "tone");
        if (c.selected) {
            Cbo(0).lineEdit()->selectAll();
        } else {
            Cbo(0).lineEdit()->end(false);
        }
        QGuiApplication::clipboard()->setText(Q(c.pasted));
        Key(&Cbo(0), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Cbo(0).currentText(), Q(c.result));
        bool cancel = false;
        g.CboChannel_Validate(0, cancel);
    }
    // What a paste typed, the commit takes.
    g.setCellText(101, kColDecode, "None");
    Click(101, kColDecode);
    Cbo(0).lineEdit()->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("d023n"));
    Key(&Cbo(0), Qt::Key_V, Qt::ControlModifier);
    Key(&Cbo(0), Qt::Key_Return);
    EXPECT_EQ(g.cellText(101, kColDecode), "D023N");
}

// A paste that is exactly a tone entry is that entry, "None" in either language included;
// anything else is typed through the filter.
TEST_F(GridTest, APastedToneEntryIsTakenWhole) {
    PutChannel(21, "150.00000");
    frmChannel& g = Grid();
    const struct {
        const char* pasted;
        const char* cell;
    } cases[] = {{"None", "None"}, {"无", "None"}, {"D023N", "D023N"}, {"Nonsense", "88.5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        g.setCellText(21, kColDecode, "88.5");
        Click(21, kColDecode);
        ASSERT_EQ(OpenEditor(), "tone");
        Cbo(0).lineEdit()->end(false);
        QGuiApplication::clipboard()->setText(Q(c.pasted));
        Key(&Cbo(0), Qt::Key_V, Qt::ControlModifier);
        Cbo(0).hidePopup();
        Key(&Cbo(0), Qt::Key_Return);
        EXPECT_EQ(g.cellText(21, kColDecode), Q(c.cell));
    }
}

}  // namespace
}  // namespace torvane::channels
