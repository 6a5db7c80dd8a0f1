// The five-tone regions' fields: the decode block, the two PTT ID codes, the code table's free
// map, the eight information-code groups and the 100 code-table entries.
#pragma once

#include <cassert>
#include <cstddef>

#include "core/Regions.h"

namespace torvane::fivetone {

// FiveToneDecodeBlock (0x320-0x33F); the bytes not named here are reserved and never written.
inline constexpr std::size_t kDecodeBase = region::FiveToneDecodeBlock.offset;
inline constexpr std::size_t DecodeResponse = kDecodeBase + 0x01;
inline constexpr std::size_t DecodeStandard = kDecodeBase + 0x02;
inline constexpr std::size_t DecodeToneLength = kDecodeBase + 0x04;
inline constexpr Region SelfId{kDecodeBase + 0x05, 5};  // one decimal digit a byte
inline constexpr std::size_t Pretime = kDecodeBase + 0x0B;
inline constexpr std::size_t DelayAfterEncode = kDecodeBase + 0x0C;
inline constexpr std::size_t PttIdPause = kDecodeBase + 0x0D;
inline constexpr std::size_t AutoReset = kDecodeBase + 0x0E;
inline constexpr std::size_t FirstDelay = kDecodeBase + 0x0F;
inline constexpr std::size_t SideTone = kDecodeBase + 0x10;
inline constexpr std::size_t StopCode = kDecodeBase + 0x12;
inline constexpr std::size_t StopTime = kDecodeBase + 0x13;
inline constexpr std::size_t DecodeTime = kDecodeBase + 0x14;

// PttIdCode: a 16-byte record, BOT at region::PttIdBeginCode, EOT at region::PttIdEndCode.
namespace ptt {
inline constexpr std::size_t Standard = 1;
inline constexpr std::size_t Count = 2;
inline constexpr std::size_t ToneLength = 3;
inline constexpr std::size_t Digits = 4;
inline constexpr std::size_t DigitsSize = 12;  // 24 digits
}  // namespace ptt

// InfoCodeGroup g = 0..7, 32 bytes each.
inline constexpr std::size_t kInfoGroupCount = 8;
inline constexpr std::size_t kInfoGroupSize = 32;
namespace grp {
inline constexpr std::size_t Function = 0;
inline constexpr std::size_t Response = 1;
inline constexpr std::size_t IdCount = 2;
inline constexpr std::size_t Id = 3;
inline constexpr std::size_t IdSize = 12;  // one digit a byte
inline constexpr std::size_t Name = 16;
inline constexpr std::size_t NameSize = 7;
}  // namespace grp

constexpr Region InfoCodeGroup(std::size_t g) {
    assert(g < kInfoGroupCount);
    return {region::InfoCodeGroups.offset + kInfoGroupSize * g, kInfoGroupSize};
}

// FiveToneCodeEntry k = 0..99, 32 bytes each; +0 and +31 are reserved and never written.
inline constexpr std::size_t kCodeEntryCount = 100;
namespace entry {
inline constexpr std::size_t Standard = 1;
inline constexpr std::size_t Count = 2;
inline constexpr std::size_t ToneLength = 3;
inline constexpr std::size_t Digits = 4;
inline constexpr std::size_t DigitsSize = 20;  // 40 digits: 24 in row A, 16 in row B
inline constexpr std::size_t Message = 8;      // a Send entry's message, one byte a character
inline constexpr std::size_t MessageSize = 16;
inline constexpr std::size_t Name = 24;
inline constexpr std::size_t NameSize = 7;
}  // namespace entry

constexpr Region FiveToneCodeEntry(std::size_t k) {
    assert(k < kCodeEntryCount);
    return {region::FiveToneCodeTable.offset + region::kFiveToneEntrySize * k,
            region::kFiveToneEntrySize};
}

}  // namespace torvane::fivetone
