#include "ui/TwipsBox.h"

#include <QLabel>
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

QLabel* NewLabelBeside(QWidget* parent, const QString& name, const QWidget& field, int left,
                       int width, int minHeight) {
    auto* label = NewNamed<QLabel>(parent, name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PlaceLabelBeside(label, field, left, width, minHeight);
    return label;
}

void PlaceLabelBeside(QLabel* label, const QWidget& field, int left, int width, int minHeight) {
    const QWidget* parent = label->parentWidget();
    const auto px = [parent](int twips) { return platform::TwipsToPixels(twips, parent); };
    const int height = std::max(minHeight, label->sizeHint().height());
    label->setGeometry(px(left), field.geometry().center().y() - height / 2 + 1, px(width), height);
}

}  // namespace torvane::ui
