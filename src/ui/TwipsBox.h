// Places of a window design in twips. Use: Place(widget, {left, top, width, height}) on a
// widget whose parent is placed; a control the style needs taller grows about its middle.
// NewPlaced<QPushButton>(parent, name, box) makes, names and places a child at once;
// NewNamed makes and names one whose place comes later (beside its label, over a cell).
// Arguments after the name (NewNamed) or the box go to the widget's constructor, before
// its parent: NewPlaced<QTableWidget>(parent, name, box, rows, columns).
#pragma once

#include <QRect>
#include <QString>
#include <utility>

class QLabel;
class QWidget;

namespace torvane::ui {

struct TwipsBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The box in pixels on the screen of `widget`.
QRect ToPixels(const TwipsBox& box, const QWidget* widget);
void Place(QWidget* widget, const TwipsBox& box);

// A new child of `parent`, named: how the windows make the boxes of their field tables.
template <class W, class... Args>
W* NewNamed(QWidget* parent, const QString& name, Args&&... args) {
    auto* widget = new W(std::forward<Args>(args)..., parent);
    widget->setObjectName(name);
    return widget;
}

// The same, placed at once.
template <class W, class... Args>
W* NewPlaced(QWidget* parent, const QString& name, const TwipsBox& box, Args&&... args) {
    auto* widget = NewNamed<W>(parent, name, std::forward<Args>(args)...);
    Place(widget, box);
    return widget;
}

// A new right-aligned label of `parent`, named, at `left` and `width` twips, beside the middle
// of `field` (placed before it), `minHeight` pixels high or as high as the style needs.
QLabel* NewLabelBeside(QWidget* parent, const QString& name, const QWidget& field, int left,
                       int width, int minHeight);
// Places a label of `field`'s parent so, as NewLabelBeside places a new one.
void PlaceLabelBeside(QLabel* label, const QWidget& field, int left, int width, int minHeight);

}  // namespace torvane::ui
