// The single bytes and bits of the radio-wide settings: function setup, key lock and scan.
// Each lies inside its region of Regions.h; the asserts below keep it so.
#pragma once

#include <cstddef>

#include "core/Regions.h"

namespace torvane::field {

// OptionBytes, row 34 (0x224, 0x229 and 0x22D are unused; 0x22A is the key lock mask).
inline constexpr std::size_t DisplayMode = 0x220;
inline constexpr std::size_t VfoMr = 0x221;
inline constexpr std::size_t MrChannel = 0x222;
inline constexpr std::size_t SquelchLevel = 0x223;
inline constexpr std::size_t FrequencyScan = 0x225;
inline constexpr std::size_t DisplayLock = 0x226;
inline constexpr std::size_t BacklightLamp = 0x227;  // tenths of a second, 0 = always on
inline constexpr std::size_t BacklightBrightness = 0x228;
inline constexpr std::size_t TbstFrequency = 0x22B;
inline constexpr std::size_t TimeOutTimer = 0x22C;
inline constexpr std::size_t AutoPowerOff = 0x22E;
inline constexpr std::size_t VoicePrompt = 0x22F;

// OptionFlags, row 35: bits of 0x230 and 0x233 are shared with other owners.
inline constexpr std::size_t SquelchFlags = 0x230;
inline constexpr unsigned SqlKeyBit = 0;      // set: "SQ Off"
inline constexpr unsigned TailNoToneBit = 1;  // eliminate the tail without CTCSS/DCS
inline constexpr std::size_t InhibitFlags = 0x233;
inline constexpr unsigned InhibitBackgroundBit = 1;
inline constexpr unsigned InhibitInitBit = 3;
inline constexpr std::size_t TailEliminator = 0x234;
inline constexpr std::size_t TxPower = 0x235;
inline constexpr std::size_t PasswordOn = 0x238;

// ScanSettings, row 59 (0x3B7, 0x3B9, 0x3BA, 0x3BC, 0x3BE and 0x3BF are not ours).
inline constexpr std::size_t ScanKey = 0x3B0;
inline constexpr std::size_t PriorityMode = 0x3B1;
inline constexpr std::size_t RevertChannel = 0x3B2;
inline constexpr std::size_t LookBackA = 0x3B3;
inline constexpr std::size_t LookBackB = 0x3B4;
inline constexpr std::size_t TxDwell = 0x3B5;
inline constexpr std::size_t DropoutDelay = 0x3B6;
inline constexpr std::size_t ScanTone = 0x3B8;
inline constexpr std::size_t PriorityChannel1 = 0x3BB;
inline constexpr std::size_t PriorityChannel2 = 0x3BD;

constexpr bool Inside(std::size_t at, Region r) {
    return at >= r.offset && at < r.end();
}
static_assert(Inside(DisplayMode, region::OptionBytes) && Inside(VoicePrompt, region::OptionBytes));
static_assert(Inside(region::KeyLockMask, region::OptionBytes));
static_assert(Inside(SquelchFlags, region::OptionFlags) && Inside(PasswordOn, region::OptionFlags));
static_assert(Inside(ScanKey, region::ScanSettings) &&
              Inside(PriorityChannel2, region::ScanSettings));

}  // namespace torvane::field
