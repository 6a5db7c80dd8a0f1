// The key lock dialog without its window: its fixed captions in both languages and the eight
// bits of the key lock mask, one check box each (Check1(4 + bit)).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/Image.h"

namespace torvane {

inline constexpr int kKeyLockBits = 8;
inline constexpr int kFirstKeyBox = 4;   // Check1(4) is bit 0; there are no boxes 0 to 3
inline constexpr int kPanelKeyBits = 6;  // bits 0-5 in the panel frame, 6-7 in the hand frame

struct KeyLockTexts {
    std::string caption;
    std::string panelFrame;                     // frame3
    std::string handFrame;                      // Frame1
    std::array<std::string, kKeyLockBits> box;  // box[i] is Check1(4 + i)
    std::string ok;
    std::string cancel;
};
KeyLockTexts InitKeyFace(std::uint8_t language);

struct KeyLockData {
    std::array<bool, kKeyLockBits> locked{};  // locked[i] is Check1(4 + i)
};
KeyLockData LoadKeyData(const Image& image);
// Writes bit i for i = 0 to 7, one bit at a time.
void SaveKeyData(Image& image, const KeyLockData& data);

}  // namespace torvane
