// The area commands: every window that both the command bar and the navigation tree open (or
// one of them), with the step each takes first. The bar's dispatch and the tree both read
// this one table; a new window is its row here and its opener in its subsystem.
#pragma once

#include <span>
#include <string_view>

namespace torvane::ui {
class Host;
}

namespace torvane::app {

struct AreaCommand {
    std::string_view barKey;   // the bar's tool key; empty when only the tree opens it
    std::string_view treeKey;  // the tree's node key; empty when only the bar opens it
    bool saveOpenEditors;      // the bar runs SaveOpenEditors first
    bool storeGrid;            // the tree stores the channel grid into the image first
    // The bar's command stops when ending the grid's edit corrected the value typed: the
    // user sees the cell before the image leaves for the radio.
    bool stopsWhenCorrected;
    // The command replaces the whole image: the bar asks first where work would be lost.
    bool replacesImage;
    void (*open)(ui::Host& host);
};

std::span<const AreaCommand> AreaCommands();
// The row of a tool key or a node key, or nullptr.
const AreaCommand* FindBarCommand(std::string_view key);
const AreaCommand* FindTreeCommand(std::string_view key);

// The bar's read and write: CloneMode first, then the transfer window.
void ReadFromRadio(ui::Host& host);
void WriteToRadio(ui::Host& host);

}  // namespace torvane::app
