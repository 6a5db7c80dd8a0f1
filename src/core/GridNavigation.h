// The next-cell rule of the in-place edited grids: one column to the right, from the last
// column to the first of the next row, from the last row back to the first, over the cells
// that are skipped (hidden columns, greyed cells).
#pragma once

#include <functional>

namespace torvane {

struct GridCell {
    int row = 0;
    int col = 0;
    bool operator==(const GridCell&) const = default;
};

struct GridSpan {
    int firstRow, lastRow, firstCol, lastCol;
};

// One step on, with the wrap.
GridCell StepCell(GridCell from, const GridSpan& span);
// From `from` (itself not taken) to the next cell that is not skipped; `from` again when every
// cell is skipped.
GridCell NextCell(GridCell from, const GridSpan& span,
                  const std::function<bool(GridCell)>& skipped = {});

}  // namespace torvane
