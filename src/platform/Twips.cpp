/*
 * Converts twips to pixels at the logical DPI of the widget's screen, falling back to the primary
 * screen, then to 96.
 */
#include "platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace torvane::platform {

int TwipsToPixels(double twips, const QWidget* widget) {
    const QScreen* screen = widget != nullptr ? widget->screen() : nullptr;
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    const double dpi = screen != nullptr ? screen->logicalDotsPerInch() : 96.0;
    // Example: 1440 twips at 96 DPI gives 96 pixels; lround rounds halves away from zero.
    return static_cast<int>(std::lround(twips * dpi / kTwipsPerInch));
}

}  // namespace torvane::platform
