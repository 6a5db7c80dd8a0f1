// The memory map: a raw hex editor of all 16384 bytes of the image, opened only by the
// Shift+Ctrl+Alt right-button gestures on the main window's progress bar and on the grid.
#pragma once

#include <QDialog>

namespace torvane::app {

class frmMemoryMap : public QDialog {
    Q_OBJECT

public:
    frmMemoryMap();
    ~frmMemoryMap() override;

    // From the main window's gesture: modal, owned by the main window. While a modeless map
    // is open, the gesture only brings it to the front.
    static void OpenModal();
    // From the channel grid's gesture: modeless and single; an open map is brought to the
    // front without reading the image again.
    static void OpenModeless();
};

}  // namespace torvane::app
