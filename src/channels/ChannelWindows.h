// The channel windows as the bar and the tree open them.
#pragma once

namespace torvane::ui {
class Host;
}

namespace torvane::channels {

// The grid, loaded when it is not, shown and brought to the front.
void ShowChannelGrid(ui::Host& host);
// The grid's edits into the image (an untouched grid writes nothing); a grid that is not
// loaded loads first.
void StoreChannelGrid(ui::Host& host);
// Stores the grid's edits, makes its current row CurChannel and shows the channel editor
// modally.
void OpenChannelEditor(ui::Host& host);

}  // namespace torvane::channels
