// Where a window of the program opens: over the window it belongs to.
#pragma once

class QWidget;

namespace torvane::platform {

// Moves `window`, keeping its size, so that its frame's centre is that of the top-level
// window of `owner`; nothing without an owner.
void CentreOnOwner(QWidget& window, const QWidget* owner);

}  // namespace torvane::platform
