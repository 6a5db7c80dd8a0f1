#include "ui/SelectOnFocus.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace torvane::ui {
namespace {

TEST(SelectOnFocus, TabAndAClickBothSelectTheWholeText) {
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* box = new QLineEdit(QStringLiteral("ABCDE"), &window);
    other->setGeometry(0, 0, 100, 20);
    box->setGeometry(0, 30, 100, 20);
    SelectAllOnFocus(box);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    other->setFocus(Qt::TabFocusReason);
    box->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(box->selectedText(), QStringLiteral("ABCDE"));

    other->setFocus(Qt::TabFocusReason);
    // The click places the cursor first; the selection follows once its events are through.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
    ASSERT_TRUE(box->hasFocus());
    QCoreApplication::processEvents();
    EXPECT_EQ(box->selectedText(), QStringLiteral("ABCDE"));

    // A click inside a box that has the focus already places the cursor as usual.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
    QCoreApplication::processEvents();
    EXPECT_TRUE(box->selectedText().isEmpty());
}

TEST(SelectOnFocus, AWindowOpeningWithTheBoxFocusedSelectsButComingBackKeepsTheSelection) {
    QWidget window;
    auto* box = new QLineEdit(QStringLiteral("ABCDE"), &window);
    box->setGeometry(0, 0, 100, 20);
    SelectAllOnFocus(box);
    box->setFocus();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(box->hasFocus());
    EXPECT_EQ(box->selectedText(), QStringLiteral("ABCDE"));

    // The user picks part of the text, leaves for another window and comes back.
    box->setSelection(1, 2);
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(box->hasFocus());
    EXPECT_EQ(box->selectedText(), QStringLiteral("BC"));
}

}  // namespace
}  // namespace torvane::ui
