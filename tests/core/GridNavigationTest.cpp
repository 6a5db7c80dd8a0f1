#include "core/GridNavigation.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

constexpr GridSpan kSpan{1, 3, 1, 4};

TEST(GridNavigation, NextCellWrapsAndSkips) {
    const auto skipColumnTwo = [](GridCell c) { return c.col == 2; };
    const auto skipAll = [](GridCell) { return true; };
    const struct {
        GridCell from;
        std::function<bool(GridCell)> skipped;
        GridCell to;
    } cases[] = {
        {{1, 1}, {}, {1, 2}},
        {{1, 4}, {}, {2, 1}},             // last column: first of the next row
        {{3, 4}, {}, {1, 1}},             // last cell: back to the first
        {{1, 1}, skipColumnTwo, {1, 3}},  // a skipped cell is passed over
        {{2, 4}, [](GridCell c) { return c.row == 3; }, {1, 1}},
        {{2, 2}, skipAll, {2, 2}},  // nothing to reach: ends where it started
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from.row << "," << c.from.col);
        const GridCell to = NextCell(c.from, kSpan, c.skipped);
        EXPECT_EQ(to.row, c.to.row);
        EXPECT_EQ(to.col, c.to.col);
    }
}

}  // namespace
}  // namespace torvane
