#include "ui/TwipsBox.h"

#include <QWidget>
#include <algorithm>

#include "platform/Twips.h"

namespace torvane::ui {

QRect ToPixels(const TwipsBox& box, const QWidget* widget) {
    const auto px = [widget](int twips) { return platform::TwipsToPixels(twips, widget); };
    return {px(box.left), px(box.top), px(box.width), px(box.height)};
}

void Place(QWidget* widget, const TwipsBox& box) {
    const QRect r = ToPixels(box, widget);
    const int height = std::max(r.height(), widget->minimumSizeHint().height());
    widget->setGeometry(r.left(), r.top() + (r.height() - height) / 2, r.width(), height);
}

}  // namespace torvane::ui
