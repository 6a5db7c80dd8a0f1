#include "channels/ChannelWindows.h"

#include <cstdint>

#include "channels/frmChannel.h"
#include "channels/frmEdit.h"
#include "platform/Form.h"
#include "ui/AppState.h"

namespace torvane::channels {

void ShowChannelGrid(ui::Host& host) {
    platform::Form<frmChannel>::Get(host).showAndRaise();
}

void StoreChannelGrid(ui::Host& host) {
    platform::Form<frmChannel>::Get(host).StoreEdits();
}

void OpenChannelEditor(ui::Host& host) {
    frmChannel& grid = platform::Form<frmChannel>::Get(host);
    grid.StoreEdits();
    ui::Shared().curChannel = static_cast<std::uint8_t>(grid.currentRow());
    platform::Form<frmEdit>::ShowModal(host);
}

}  // namespace torvane::channels
