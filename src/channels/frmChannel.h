// The channel grid: the MDI child that shows all 203 channel slots, and the working copy of
// their fields between RefreshData (image into the cells) and SaveData (cells into the image).
#pragma once

#include <QString>
#include <QWidget>

#include "core/ChannelRecord.h"

namespace torvane::channels {

class frmChannel : public QWidget {
    Q_OBJECT

public:
    // The window's load handler: builds the grid, sets FormFlags bit 0, fills it from the
    // image and shows it as a child of the main window's document area.
    frmChannel();
    ~frmChannel() override;

    // Public operations, as the other windows call them.
    void RefreshChannel();
    void RefreshData();
    void SaveData();
    void CboChannel_Validate(int index, bool& cancel);
    void setChannelRx(ChannelSlot slot, const QString& text);
    void setChannelTx(ChannelSlot slot, const QString& text);
    void TxtChannel_Validate(bool& cancel);

    // What the main window's dispatch asks of the grid.
    bool textEditorVisible() const;
    bool comboEditorVisible(int index) const;
    int currentRow() const;  // the grid's current row, 1..203
    void focusGrid();
    // Shows the window (restored when minimised) and brings it to the front.
    void showAndRaise();
};

}  // namespace torvane::channels
