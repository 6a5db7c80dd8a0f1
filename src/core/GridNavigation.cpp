/*
 * Moves a cursor through a rectangular span of cells, column by column and then row by row,
 * wrapping at both ends, and lets a predicate skip cells.
 */
#include "core/GridNavigation.h"

namespace torvane {

GridCell StepCell(GridCell from, const GridSpan& span) {
    if (++from.col > span.lastCol) {
        from.col = span.firstCol;
        from.row = from.row >= span.lastRow ? span.firstRow : from.row + 1;
    }
    return from;
}

GridCell NextCell(GridCell from, const GridSpan& span,
                  const std::function<bool(GridCell)>& skipped) {
    const int cells = (span.lastRow - span.firstRow + 1) * (span.lastCol - span.firstCol + 1);
    GridCell cell = StepCell(from, span);
    // After the first step, at most cells - 1 further steps are taken, so when every cell is
    // skipped the walk stops back at `from`. For example, a 2 x 3 span returns to `from` after 6
    // steps.
    for (int guard = 0; guard < cells - 1 && skipped && skipped(cell); ++guard) {
        cell = StepCell(cell, span);
    }
    return cell;
}

}  // namespace torvane
