// Places of a window design in twips. Use: Place(widget, {left, top, width, height}) on a
// widget whose parent is placed; a control the style needs taller grows about its middle.
#pragma once

#include <QRect>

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

}  // namespace torvane::ui
