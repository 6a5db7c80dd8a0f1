// The default image: every channel empty, settings at their factory values, and a "VFO"
// channel inside the model's band.
#pragma once

#include "core/SharedState.h"

namespace torvane {

// Overwrites the image with the default image of s.modelCode and takes the snapshot.
// Byte 0x17 stays 0: SetFreqLimits writes the model code afterwards.
void InitImage(SharedState& s);

}  // namespace torvane
