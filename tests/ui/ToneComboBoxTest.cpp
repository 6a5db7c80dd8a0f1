#include "ui/ToneComboBox.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "core/ToneTable.h"
#include "platform/ComboPopup.h"
#include "support/PasteRoutesTesting.h"

namespace torvane::ui {
namespace {

const NumberFormat kPoint{".", ","};

class ToneComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        box_.FillTones(BuildToneTable(0, kPoint));
        box_.show();
        box_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box_));
        box_.setFocus();
    }
    void TypeOver(const char* text) {
        box_.hidePopup();
        box_.lineEdit()->selectAll();
        QTest::keyClicks(&box_, QString::fromUtf8(text));
    }
    ToneComboBox box_;
};

TEST_F(ToneComboBoxTest, FilledWithTheTableAndNoEntrySelected) {
    EXPECT_EQ(box_.count(), 1076);
    EXPECT_EQ(box_.currentIndex(), -1);
    EXPECT_EQ(box_.itemText(1), "62.5");
    EXPECT_FALSE(box_.lineEdit()->testAttribute(Qt::WA_InputMethodEnabled));
}

TEST_F(ToneComboBoxTest, KeysPassTheToneFilterInTheBoxAndInItsOpenList) {
    const struct {
        const char* typed;
        const char* text;
    } cases[] = {
        {"d023i", "D023I"},  {"D12N", "D12"},   {"D0234", "D023"}, {".67", "67"},
        {"123.45", "123.4"}, {"67.0.", "67.0"}, {"x67", "67"},     {"Dn", "D"},
    };
    for (const auto& c : cases) {
        TypeOver(c.typed);
        EXPECT_EQ(box_.currentText(), c.text) << c.typed;
    }
    // A digit opens the list, which then stands on the first entry the text begins.
    TypeOver("7");
    ASSERT_TRUE(box_.view()->isVisible());
    QTest::keyClick(box_.view(), Qt::Key_1);
    EXPECT_EQ(box_.currentText(), "71");
    EXPECT_EQ(box_.view()->currentIndex().data().toString(), "71.9");
    QTest::keyClick(box_.view(), Qt::Key_Q);  // the filter holds in the list
    EXPECT_EQ(box_.currentText(), "71");
}

// Whatever road a text takes in, it is typed through the filter, character by character.
TEST_F(ToneComboBoxTest, EveryPasteRoadTypesThroughTheFilter) {
    QLineEdit* edit = box_.lineEdit();
    const auto ctrlV = [this] { QTest::keyClick(&box_, Qt::Key_V, Qt::ControlModifier); };
    const auto shiftInsert = [this] { QTest::keyClick(&box_, Qt::Key_Insert, Qt::ShiftModifier); };
    const auto inTheList = [this] {
        platform::ShowPopupKeepingSelection(&box_);
        QTest::keyClick(box_.view(), Qt::Key_V, Qt::ControlModifier);
        box_.hidePopup();
    };
    const auto menu = [edit] { test::PasteByContextMenu(edit); };
    // The menu as the window system opens it: the list takes the arrow's click and the menu
    // key itself.
    const auto menuBy = [edit](test::MenuRoad road) {
        return [edit, road] {
            QMenu* shown = test::OpenContextMenu(edit, road);
            ASSERT_NE(shown, nullptr);
            EXPECT_TRUE(test::PasteFromMenu(shown));
        };
    };
    const auto drop = [edit] { test::DropClipboardText(edit); };
    const auto composed = [this] {
        EXPECT_FALSE(box_.testAttribute(Qt::WA_InputMethodEnabled));
        QInputMethodEvent commit;
        commit.setCommitString(QGuiApplication::clipboard()->text());
        QCoreApplication::sendEvent(&box_, &commit);
    };
    const struct {
        const char* road;
        std::function<void()> how;
        const char* before;
        bool selected;  // the whole text, else the caret at its end
        const char* pasted;
        const char* after;
    } cases[] = {
        {"ctrl+v", ctrlV, "None", true, "d 0-2-3 n", "D023N"},
        {"ctrl+v", ctrlV, "D023N", true, "xyz", "D023N"},
        {"shift+insert", shiftInsert, "D02", false, "3N9", "D023N"},
        {"in the open list", inTheList, "None", true, "123.45", "123.4"},
        {"menu", menu, "67.0", true, "D12", "D12"},
        {"right click on the text", menuBy(test::MenuRoad::TextClick), "None", true, "d023n",
         "D023N"},
        {"right click on the arrow", menuBy(test::MenuRoad::ArrowClick), "None", true, "d023n",
         "D023N"},
        {"menu key", menuBy(test::MenuRoad::MenuKey), "67.0", true, "Q9Z!.,x", "9."},
        {"drop", drop, "", false, "88.5Hz", "88.5"},
        {"composed", composed, "None", true, "d1", "D1"},
        // A whole entry, with what a copy brings along around it.
        {"ctrl+v", ctrlV, "67.0", true, "None\n", "None"},
        {"drop", drop, "", false, " \u65e0 ", "None"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.road) + " " + c.pasted);
        box_.SetToneText(QString::fromUtf8(c.before));
        if (c.selected) {
            edit->selectAll();
        } else {
            edit->end(false);
        }
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        c.how();
        EXPECT_EQ(box_.currentText(), QString::fromUtf8(c.after));
    }
}

// Select all, copy, cut, undo and the paste keys are editing commands in the box and in its
// open list, not characters for the filter; a paste still passes the filter.
TEST_F(ToneComboBoxTest, EditingKeysKeepTheirMeaningInTheBoxAndItsOpenList) {
    QLineEdit* edit = box_.lineEdit();
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const bool inTheList : {false, true}) {
        SCOPED_TRACE(inTheList ? "in the open list" : "in the box");
        const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
            if (inTheList) {
                platform::ShowPopupKeepingSelection(&box_);
                QTest::keyClick(box_.view(), key, modifiers);
            } else {
                box_.hidePopup();
                QTest::keyClick(&box_, key, modifiers);
            }
        };
        box_.SetToneText(QStringLiteral("88.5"));
        edit->end(false);
        clipboard->setText(QStringLiteral("x"));
        press(Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(edit->selectedText(), "88.5");
        press(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(clipboard->text(), "88.5");
        press(Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(box_.currentText(), "");
        press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box_.currentText(), "88.5");
        edit->selectAll();
        clipboard->setText(QStringLiteral("6x7"));
        press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box_.currentText(), "67");
        edit->selectAll();
        clipboard->setText(QStringLiteral("d1"));
        press(Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(box_.currentText(), "D1");
        // A paste taken as a whole entry is undone like any other.
        edit->selectAll();
        clipboard->setText(QStringLiteral("None"));
        press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box_.currentText(), "None");
        press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box_.currentText(), "D1");
    }
    box_.hidePopup();
}

TEST_F(ToneComboBoxTest, ArrowsInTheListPickAndEnterEscGoToTheOwner) {
    QSignalSpy picked(&box_, &QComboBox::activated);
    QSignalSpy moveOn(&box_, &ToneComboBox::moveOn);
    QSignalSpy restore(&box_, &ToneComboBox::restore);
    QSignalSpy typed(&box_, &ToneComboBox::keyTyped);
    box_.SetToneText(QStringLiteral("67.0"));
    EXPECT_EQ(box_.currentIndex(), 2);
    box_.showPopup();
    QTest::keyClick(box_.view(), Qt::Key_Down);
    EXPECT_EQ(box_.currentText(), "69.3");
    EXPECT_EQ(picked.count(), 1);
    QTest::keyClick(box_.view(), Qt::Key_Return);
    EXPECT_FALSE(box_.view()->isVisible());
    EXPECT_EQ(moveOn.count(), 1);
    box_.showPopup();
    QTest::keyClick(box_.view(), Qt::Key_Escape);
    EXPECT_FALSE(box_.view()->isVisible());
    EXPECT_EQ(restore.count(), 1);
    QTest::keyClick(&box_, Qt::Key_Return);
    QTest::keyClick(&box_, Qt::Key_Escape);
    EXPECT_EQ(moveOn.count(), 2);
    EXPECT_EQ(restore.count(), 2);
    EXPECT_EQ(typed.count(), 4);
}

}  // namespace
}  // namespace torvane::ui
