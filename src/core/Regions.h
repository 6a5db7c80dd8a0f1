// The image's regions by name. Every offset into the image is spelled here and nowhere else.
#pragma once

#include <cstddef>
#include <span>

#include "core/Image.h"

namespace torvane {

struct Region {
    std::size_t offset;
    std::size_t size;
    constexpr std::size_t end() const { return offset + size; }
};

inline std::span<std::uint8_t> Bytes(Image& image, Region r) {
    return std::span<std::uint8_t>(image).subspan(r.offset, r.size);
}
inline std::span<const std::uint8_t> Bytes(const Image& image, Region r) {
    return std::span<const std::uint8_t>(image).subspan(r.offset, r.size);
}

namespace region {

inline constexpr std::size_t kChannelRecordSize = 32;

// Row 0 is never transferred to or from the radio.
inline constexpr Region kRow0{0x000, 0x010};
inline constexpr Region EmbeddedInfoRows{0x010, 0x0F0};  // rows 1 to 15, read only
inline constexpr Region ReadRows{0x010, 0x3FF0};         // rows 1 to 1023: what a whole read fills
inline constexpr std::size_t ModelCodeByte = 0x017;
inline constexpr Region ProductionDate{0x030, 0x00A};
inline constexpr Region kRows16To31{0x100, 0x100};       // filled with 0xFF by the default image
inline constexpr Region ChannelEmptyBits{0x100, 0x01A};  // one bit per channel number 0..201
inline constexpr Region ScanSkipBits{0x120, 0x01A};
inline constexpr Region PowerOnPassword{0x210, 0x006};
inline constexpr Region OptionBytes{0x220, 0x010};
inline constexpr std::size_t KeyLockMask = 0x22A;
inline constexpr Region OptionFlags{0x230, 0x009};
inline constexpr Region PbChannel{0x260, kChannelRecordSize};
inline constexpr Region PaChannel{0x280, kChannelRecordSize};
inline constexpr Region VfoChannel{0x2C0, kChannelRecordSize};
inline constexpr Region DtmfSettings{0x2E0, 0x010};
inline constexpr Region DtmfInhibitCodes{0x2F0, 0x010};
inline constexpr Region TwoToneDecoderBlock{0x300, 0x010};
inline constexpr Region TwoToneTones{0x310, 0x008};
inline constexpr Region FiveToneDecodeBlock{0x320, 0x020};
inline constexpr Region DtmfPttIdCodes{0x340, 0x020};
inline constexpr Region PttIdBeginCode{0x360, 0x010};
inline constexpr Region PttIdEndCode{0x370, 0x010};
inline constexpr Region kRow56{0x380, 0x010};
inline constexpr Region TwoToneFreeMap{0x380, 0x004};  // one bit per two-tone code 0..31
inline constexpr Region kRow57{0x390, 0x010};
inline constexpr Region CodeTableFreeMap{0x390, 0x00D};  // one bit per five-tone entry 0..99
inline constexpr Region kRow58{0x3A0, 0x010};
inline constexpr Region EmergencySettings{0x3A0, 0x00A};
inline constexpr Region ScanSettings{0x3B0, 0x00E};
inline constexpr Region PowerOnText{0x3E0, 0x007};
inline constexpr Region kRow63{0x3F0, 0x010};
inline constexpr Region DtmfMemories{0x400, 0x100};
inline constexpr Region InfoCodeGroups{0x500, 0x100};
inline constexpr Region TwoToneCodeTable{0xB00, 0x200};
inline constexpr Region FiveToneCodeTable{0xD00, 0xC80};
inline constexpr std::size_t kFiveToneEntrySize = 32;
inline constexpr Region PhoneBook{0x1980, 0x680};         // rows 408 to 511
inline constexpr Region PhoneBookCallIds{0x1980, 0x280};  // 128 fields of 5 bytes
inline constexpr Region PhoneBookNames{0x1C00, 0x380};    // 128 fields of 7 bytes
inline constexpr Region PhoneBookTail{0x1F80, 0x080};     // carried by the file, never shown
inline constexpr Region MemoryChannels{0x2000, 200 * kChannelRecordSize};  // rows 512 to 911

// Row 35, shared with the function setup: DTMF ANI is bit 2 of the option flags byte alone.
inline constexpr std::size_t DtmfAniByte = 0x230;
inline constexpr unsigned DtmfAniBit = 2;
inline constexpr std::size_t DtmfTxTime = 0x232;  // 0..5: 30, 50, 100, 200, 300, 500 ms

// Row 46, DtmfSettings. 0x2E6 and 0x2EA..0x2EC are not used and never written.
inline constexpr std::size_t DtmfIntervalChar = 0x2E0;    // nibble code 10..15
inline constexpr std::size_t DtmfGroupCode = 0x2E1;       // 255 off, or 10..15
inline constexpr std::size_t DtmfDecodeResponse = 0x2E2;  // 0..2
inline constexpr std::size_t DtmfPretime = 0x2E3;         // 10 ms, 1..250
inline constexpr std::size_t DtmfFirstDigitTime = 0x2E4;  // 10 ms, 0..250
inline constexpr std::size_t DtmfAutoReset = 0x2E5;       // 0.1 s, 0..250
inline constexpr Region DtmfOwnId{0x2E7, 3};              // one decimal digit a byte
inline constexpr std::size_t DtmfSideTone = 0x2ED;        // 1 on, 0 off
inline constexpr std::size_t DtmfTimeLapse = 0x2EE;       // 10 ms, 1..250
inline constexpr std::size_t DtmfPttIdPause = 0x2EF;      // 0 off, or 5..75 s

// DTMF code fields: their data bytes, the length byte right behind them.
inline constexpr Region DtmfInhibitTx{0x2F0, 7};    // row 47, 14 characters, length at 0x2F7
inline constexpr Region DtmfInhibitTxRx{0x2F8, 7};  // length at 0x2FF
inline constexpr Region DtmfBotCode{0x340, 12};     // row 52, 24 characters, length at 0x34C
inline constexpr Region DtmfEotCode{0x350, 12};     // row 53, length at 0x35C

// Row 48, TwoToneDecoderBlock. 0x30F is not used and never written.
inline constexpr Region TwoToneDecoderTone1{0x300, 2};       // tenths, low byte first
inline constexpr Region TwoToneDecoderTone2{0x302, 2};       // the same; 0 for a long-tone call
inline constexpr Region TwoToneDecoderDivider1{0x304, 2};    // high byte first
inline constexpr Region TwoToneDecoderDivider2{0x306, 2};    // high byte first
inline constexpr std::size_t TwoToneDecodeResponse = 0x308;  // 0..2
inline constexpr std::size_t TwoToneFirstDuration = 0x309;   // 0.1 s, 5..100
inline constexpr std::size_t TwoToneSecondDuration = 0x30A;  // 0.1 s, 5..100
inline constexpr std::size_t TwoToneLongDuration = 0x30B;    // 0.1 s, 5..100
inline constexpr std::size_t TwoToneGapTime = 0x30C;         // 100 ms steps, 0..200
inline constexpr std::size_t TwoToneAutoReset = 0x30D;       // 0.1 s, 0..250
inline constexpr std::size_t TwoToneSideTone = 0x30E;        // 0 off, anything else on

// Row 49, TwoToneTones: tones A..D in tenths, high byte first; 0x318..0x31F are not used.
inline constexpr std::size_t kTwoToneToneCount = 4;
constexpr Region TwoToneTone(std::size_t tone) {
    return {TwoToneTones.offset + 2 * tone, 2};
}

// Rows 176..207: code i's TwoToneCodeEntry; its bit in TwoToneFreeMap is 1 while it is empty.
inline constexpr std::size_t kTwoToneCodeCount = 32;
inline constexpr std::size_t kTwoToneEntrySize = 16;
constexpr Region TwoToneCodeRecord(std::size_t code) {
    return {TwoToneCodeTable.offset + kTwoToneEntrySize * code, kTwoToneEntrySize};
}
}  // namespace region

// The bytes of EmergencySettings (row 58). 0x3A7 belongs to no field of the dialog. The two
// durations are named by their English captions; the Chinese ones name them the other way.
namespace emg {

inline constexpr std::size_t Mode = 0x3A0;
inline constexpr std::size_t EniType = 0x3A1;
inline constexpr std::size_t Identity = 0x3A2;
inline constexpr std::size_t AlarmTime = 0x3A3;
inline constexpr std::size_t RxDuration = 0x3A4;
inline constexpr std::size_t TxDuration = 0x3A5;
inline constexpr std::size_t SendSelect = 0x3A6;
inline constexpr std::size_t Channel = 0x3A8;
inline constexpr std::size_t Cycle = 0x3A9;

}  // namespace emg

// Byte +k of a ChannelRecord: offsets inside the 32-byte record, not image offsets.
namespace rec {

inline constexpr std::size_t RxFreq = 0x00;  // 4 BCD bytes, units of 100 Hz
inline constexpr std::size_t RxFreqSize = 4;
inline constexpr std::size_t TxOffset = 0x05;  // 3 BCD bytes, units of 100 Hz
inline constexpr std::size_t TxOffsetSize = 3;
inline constexpr std::size_t Step = 0x08;
inline constexpr std::size_t Flags09 = 0x09;    // TX off, reverse, bandwidth, TX DQT bits
inline constexpr std::size_t Flags0A = 0x0A;    // offset direction, power, RX DQT bits, ...
inline constexpr std::size_t ToneTypes = 0x0B;  // bits 1-0 TX, 3-2 RX, 7-4 DTMF memory
inline constexpr std::size_t TxQtTone = 0x0C;
inline constexpr std::size_t RxQtTone = 0x0D;
inline constexpr std::size_t TxDqtCode = 0x0E;  // bits 7-0 of the code
inline constexpr std::size_t RxDqtCode = 0x0F;
inline constexpr std::size_t OptSignal = 0x10;
inline constexpr std::size_t TwoToneCode = 0x11;
inline constexpr std::size_t FiveToneCode = 0x12;
inline constexpr std::size_t Name = 0x13;
inline constexpr std::size_t NameSize = 7;
inline constexpr std::size_t BusyLockout = 0x1A;
inline constexpr std::size_t PttId = 0x1C;
inline constexpr std::size_t SquelchMode = 0x1D;
inline constexpr std::size_t Scrambler = 0x1E;

}  // namespace rec

// Byte +k of a TwoToneCodeEntry record. +15 is not used and never written.
namespace twotone {

inline constexpr std::size_t EncDivider1 = 0x00;  // 16 bits each, low byte first
inline constexpr std::size_t EncDivider2 = 0x02;
inline constexpr std::size_t Tone1 = 0x04;  // tenths; 0 none
inline constexpr std::size_t Tone2 = 0x06;
inline constexpr std::size_t Name = 0x08;
inline constexpr std::size_t NameSize = 7;  // +8..+14

}  // namespace twotone
}  // namespace torvane
