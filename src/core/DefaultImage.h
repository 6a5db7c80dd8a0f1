// The default image: every channel empty, settings at their factory values, and a "VFO"
// channel inside the model's band.
#pragma once

#include <string_view>

#include "core/SharedState.h"

namespace torvane {

// Overwrites the image with the default image of s.modelCode and takes the snapshot.
// Byte 0x17 stays 0: SetFreqLimits writes the model code afterwards. Model code 49 gets
// s.defaultPowerOnPassword as its power-on password digits (the password stays switched off).
void InitImage(SharedState& s);

// The settings value that holds model code 49's default power-on password, kept beside
// "Model" and "Language" under the same key.
inline constexpr std::string_view kPowerOnPasswordValueName = "PowerOnPassword";

// The password digits from that value's text: exactly six digits "0" to "9", blanks around
// them allowed, give their ASCII codes as the password region stores them. A missing (empty)
// or malformed text gives kFactoryPowerOnPassword, "000000".
PowerOnPasswordDigits PowerOnPasswordFromSetting(std::string_view text);

}  // namespace torvane
