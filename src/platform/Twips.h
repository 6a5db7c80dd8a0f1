// Sizes and positions of the window designs are given in twips (1440 to the inch); this turns
// them into pixels at the screen's logical DPI.
#pragma once

class QWidget;

namespace torvane::platform {

inline constexpr double kTwipsPerInch = 1440.0;

// Pixels for `twips` on the screen of `widget` (the primary screen when null or not yet placed).
int TwipsToPixels(double twips, const QWidget* widget = nullptr);

}  // namespace torvane::platform
