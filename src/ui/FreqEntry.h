// The frequency checks as the windows call them: the core's check against the model's
// limits, and the out-of-range message when the value lay outside them.
#pragma once

#include <QString>

class QWidget;

namespace torvane::ui {

// Both return the normalised text; outside the limits they show message 1654 first.
QString CheckRxFreq(const QString& text, QWidget* parent = nullptr);
QString CheckTxFreq(const QString& text, QWidget* parent = nullptr);

}  // namespace torvane::ui
