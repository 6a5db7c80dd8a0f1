// The factory channels: the default image with 32 preset channels for model codes 49, 3 and 7.
#pragma once

#include "core/SharedState.h"

namespace torvane {

// Default image, presets, limits and model byte, then the snapshot.
void LoadFactoryChannels(SharedState& s);

}  // namespace torvane
