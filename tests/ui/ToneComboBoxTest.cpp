#include "ui/ToneComboBox.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "core/ToneTable.h"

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
