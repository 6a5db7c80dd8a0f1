// Places of a window design in twips. Use: Place(widget, {left, top, width, height}) on a
// widget whose parent is placed; a control the style needs taller grows about its middle.
// NewPlaced<QPushButton>(parent, name, box) makes, names and places a child at once.
#pragma once

#include <QRect>
#include <QString>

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

// A new child of `parent`, named and placed: how the windows make their frames and buttons.
template <class W>
W* NewPlaced(QWidget* parent, const QString& name, const TwipsBox& box) {
    auto* widget = new W(parent);
    widget->setObjectName(name);
    Place(widget, box);
    return widget;
}

}  // namespace torvane::ui
