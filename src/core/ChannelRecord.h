// The 32-byte channel record, the channel slots that name them, the two channel bit maps,
// and the codec that turns a record's frequency, tone and name bytes into texts and back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/Image.h"
#include "core/SharedState.h"

namespace torvane {

// 1..200 the memory channels, then "PA", "PB" and "VFO".
using ChannelSlot = std::uint8_t;
inline constexpr ChannelSlot kFirstSlot = 1;
inline constexpr ChannelSlot kLastMemorySlot = 200;
inline constexpr ChannelSlot kSlotPA = 201;
inline constexpr ChannelSlot kSlotPB = 202;
inline constexpr ChannelSlot kSlotVFO = 203;
inline constexpr ChannelSlot kSlotCount = 203;

// Image row of the record's first 16 bytes.
std::size_t ChannelRow(ChannelSlot slot);
std::span<std::uint8_t, 32> Record(Image& image, ChannelSlot slot);
std::span<const std::uint8_t, 32> Record(const Image& image, ChannelSlot slot);

// Where the image refers to a channel it stores slot - 1; "VFO" has no number.
constexpr int ChannelNumber(ChannelSlot slot) {
    return slot - 1;
}

// ChannelEmptyBits and ScanSkipBits ("VFO" has no bit: the setters ignore it).
bool ChannelEmptyBit(const Image& image, ChannelSlot slot);
void SetChannelEmptyBit(Image& image, ChannelSlot slot, bool empty);
bool ScanSkipBit(const Image& image, ChannelSlot slot);
void SetScanSkipBit(Image& image, ChannelSlot slot, bool skip);

// A slot holds a channel unless its four receive-frequency bytes are all 0. Every list of
// channels in use asks this.
bool ChannelInUse(const Image& image, ChannelSlot slot);

enum class FreqKind { Rx, Tx };  // for tones: Rx the decode tone, Tx the encode tone

// Step lists by model code: codes 2..7 start at "2.5K", every other code at "5K".
std::span<const std::string_view> StepList(std::uint8_t modelCode);
std::string_view StepText(std::uint8_t modelCode, std::uint8_t stepCode);  // outside: "5K"
std::uint8_t StepCode(std::uint8_t modelCode, std::string_view text);      // outside: 0

// Codec. Frequencies are "0.00000" texts in the state's number format. The transmit
// frequency is stored as an offset from the receive frequency, so both transmit operations
// take the text of the slot's receive cell.
std::string GetChannelFreq(const SharedState& s, FreqKind kind, ChannelSlot slot,
                           std::string_view rxCell = {});
// Rx: writes +00..+03. Tx: writes the offset and its direction; an empty transmit text
// stores no offset. False, and nothing written, when the offset does not fit its field
// (100 MHz or more) or a text is no number.
bool SetChannelFreq(SharedState& s, FreqKind kind, ChannelSlot slot, std::string_view freq,
                    std::string_view rxCell = {});
std::string GetChannelTone(const SharedState& s, FreqKind kind, ChannelSlot slot);
void SetChannelTone(SharedState& s, FreqKind kind, ChannelSlot slot, std::string_view tone);
// Empty, or exactly seven characters; bytes map to characters one to one (Latin-1), the
// text is UTF-8.
std::string GetChannelName(const Image& image, ChannelSlot slot);
void SetChannelName(Image& image, ChannelSlot slot, std::string_view nameCell);

}  // namespace torvane
