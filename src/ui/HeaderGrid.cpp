// The header-counted grid and the left-button rule of the in-place edited grids.
#include "ui/HeaderGrid.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTableWidget>

namespace torvane::ui {

void SetUpHeaderGrid(QTableWidget* grid) {
    // No edit triggers: a cell never opens an editor by itself, so the window starts each in-place
    // edit.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab leaves the grid rather than moving from cell to cell.
    grid->setTabKeyNavigation(false);
    grid->setCornerButtonEnabled(false);
    grid->setWordWrap(false);
    for (QHeaderView* header : {grid->horizontalHeader(), grid->verticalHeader()}) {
        header->setSectionsClickable(false);
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setDefaultAlignment(Qt::AlignCenter);
    }
}

void HeaderGrid::TakeCorner(QObject* filter) {
    // Takes the first QAbstractButton child of the grid; when none is found, the corner is not
    // hooked and SetText only stores its text.
    corner_ = grid_->findChild<QAbstractButton*>();
    if (corner_ != nullptr) {
        corner_->installEventFilter(filter);
    }
}

QString HeaderGrid::Text(int row, int col) const {
    if (row == 0) {
        // Every index above 0 is one less in the table: Text(0, 3) reads horizontalHeaderItem(2),
        // and Text(2, 1) reads item(1, 0). The header items and cells must already exist.
        return col == 0 ? cornerText_ : grid_->horizontalHeaderItem(col - 1)->text();
    }
    if (col == 0) {
        return grid_->verticalHeaderItem(row - 1)->text();
    }
    return grid_->item(row - 1, col - 1)->text();
}

void HeaderGrid::SetText(int row, int col, const QString& text) {
    if (row == 0 && col == 0) {
        // The corner has no item, so its text is kept here and a repaint is requested for
        // PaintCorner to draw it.
        cornerText_ = text;
        if (corner_ != nullptr) {
            corner_->update();
        }
    } else if (row == 0) {
        grid_->horizontalHeaderItem(col - 1)->setText(text);
    } else if (col == 0) {
        grid_->verticalHeaderItem(row - 1)->setText(text);
    } else {
        grid_->item(row - 1, col - 1)->setText(text);
    }
}

int HeaderGrid::CurrentRow() const {
    // currentRow() is -1 when no cell is current, so the result is then 0, the header row.
    return grid_->currentRow() + 1;
}

int HeaderGrid::CurrentCol() const {
    return grid_->currentColumn() + 1;
}

void HeaderGrid::SetCurrent(int row, int col) {
    grid_->setCurrentCell(row - 1, col - 1);
}

void HeaderGrid::PaintCorner(
    const std::function<void(QStyleOptionHeader&, QPainter&)>& style) const {
    // Needs the corner taken by TakeCorner; it paints straight onto that button.
    QPainter painter(corner_);
    QStyleOptionHeader option;
    option.initFrom(corner_);
    option.rect = corner_->rect();
    option.text = cornerText_;
    option.textAlignment = Qt::AlignCenter;
    option.state |= QStyle::State_Enabled;  // the corner is disabled only for clicks
    option.position = QStyleOptionHeader::OnlyOneSection;
    // Runs before drawControl, so it can change the option's fields and the painter's state for
    // this drawing.
    if (style) {
        style(option, painter);
    }
    corner_->style()->drawControl(QStyle::CE_Header, &option, &painter, corner_);
}

bool LeftClick::Filter(QEvent* event, const std::function<void(const QMouseEvent&)>& up) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        const auto& mouse = static_cast<QMouseEvent&>(*event);
        // A press of any other button clears pressed_ and is swallowed, so it never moves the
        // current cell; a double click counts as a press.
        pressed_ = mouse.button() == Qt::LeftButton;
        return mouse.button() != Qt::LeftButton;
    }
    if (type == QEvent::MouseButtonRelease) {
        const auto& mouse = static_cast<QMouseEvent&>(*event);
        // A left release with no left press before it is passed through without calling up: for
        // example, a right press followed by a left release.
        if (mouse.button() == Qt::LeftButton && !pressed_) {
            return false;
        }
        // Reached by a left release after a left press and by every release of another button; up
        // gets the event so it can tell them apart, and the release is never swallowed.
        pressed_ = false;
        up(mouse);
    }
    return false;
}

}  // namespace torvane::ui
