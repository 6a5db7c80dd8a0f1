// A grid counted the way the windows count it: row 0 is the horizontal header, column 0 the
// vertical one and (0, 0) the table's corner, which paints its own text. Both stay in place
// when the body scrolls. Also the left-button rule the in-place edited grids share.
#pragma once

#include <QString>
#include <functional>

class QAbstractButton;
class QEvent;
class QMouseEvent;
class QObject;
class QPainter;
class QStyleOptionHeader;
class QTableWidget;

namespace torvane::ui {

// The settings of an in-place edited grid: the grid never edits by itself, one cell is
// current, the headers are fixed, centred and take no clicks.
void SetUpHeaderGrid(QTableWidget* grid);

class HeaderGrid {
public:
    explicit HeaderGrid(QTableWidget* grid) : grid_(grid) {}

    // Takes the table's corner button once the grid is laid out; `filter` sees its paints
    // and calls PaintCorner for them.
    void TakeCorner(QObject* filter);
    QAbstractButton* corner() const { return corner_; }

    QString Text(int row, int col) const;
    void SetText(int row, int col, const QString& text);

    // The current cell in the same count: the body starts at row 1, column 1.
    int CurrentRow() const;
    int CurrentCol() const;
    void SetCurrent(int row, int col);

    // Paints the corner's text as a header section; `style` adjusts the option and the
    // painter before the drawing.
    void PaintCorner(const std::function<void(QStyleOptionHeader&, QPainter&)>& style) const;

private:
    QTableWidget* grid_;
    QAbstractButton* corner_ = nullptr;
    QString cornerText_;
};

// Only the left button moves the current cell, and a release counts only after a left press.
class LeftClick {
public:
    // For the grid's viewport: whether to swallow `event`; `up` runs for a counted release.
    bool Filter(QEvent* event, const std::function<void(const QMouseEvent&)>& up);

private:
    bool pressed_ = false;
};

}  // namespace torvane::ui
