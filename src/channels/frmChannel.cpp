// Placeholder until the grid is built: the operations exist so the main window links.
#include "channels/frmChannel.h"

namespace torvane::channels {

frmChannel::frmChannel() = default;
frmChannel::~frmChannel() = default;
void frmChannel::RefreshChannel() {}
void frmChannel::RefreshData() {}
void frmChannel::SaveData() {}
void frmChannel::CboChannel_Validate(int, bool&) {}
void frmChannel::setChannelRx(ChannelSlot, const QString&) {}
void frmChannel::setChannelTx(ChannelSlot, const QString&) {}
void frmChannel::TxtChannel_Validate(bool&) {}
bool frmChannel::textEditorVisible() const { return false; }
bool frmChannel::comboEditorVisible(int) const { return false; }
int frmChannel::currentRow() const { return 1; }
void frmChannel::focusGrid() {}
void frmChannel::showAndRaise() {}

}  // namespace torvane::channels
