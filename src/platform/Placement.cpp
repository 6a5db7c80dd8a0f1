/*
 * Centring uses frame geometry on both sides, so title bars and borders count, and the window's
 * size is kept.
 */
#include "platform/Placement.h"

#include <QRect>
#include <QWidget>

namespace torvane::platform {

void CentreOnOwner(QWidget& window, const QWidget* owner) {
    if (owner == nullptr) {
        return;
    }
    QRect frame = window.frameGeometry();
    frame.moveCenter(owner->window()->frameGeometry().center());
    window.move(frame.topLeft());
}

}  // namespace torvane::platform
