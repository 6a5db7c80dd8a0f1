#include "ui/TwipsBox.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTableWidget>
#include <QWidget>

namespace torvane::ui {
namespace {

// The arguments after the box reach the widget's constructor, the parent stays the parent,
// and the child stands in its box.
TEST(TwipsBox, NewPlacedPassesItsArgumentsOnAndPlacesTheChild) {
    QWidget window;
    const TwipsBox box{120, 240, 3000, 1500};
    auto* grid = NewPlaced<QTableWidget>(&window, QStringLiteral("MSHFlexGrid1"), box, 3, 4);
    EXPECT_EQ(grid->parentWidget(), &window);
    EXPECT_EQ(grid->objectName(), QStringLiteral("MSHFlexGrid1"));
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->columnCount(), 4);
    EXPECT_EQ(grid->geometry(), ToPixels(box, grid));

    auto* label = NewNamed<QLabel>(&window, QStringLiteral("lblAddr"), QStringLiteral("0000"));
    EXPECT_EQ(label->parentWidget(), &window);
    EXPECT_EQ(label->objectName(), QStringLiteral("lblAddr"));
    EXPECT_EQ(label->text(), QStringLiteral("0000"));
}

}  // namespace
}  // namespace torvane::ui
