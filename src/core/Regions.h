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
inline constexpr Region kRows16To31{0x100, 0x100};        // filled with 0xFF by the default image
inline constexpr Region ChannelEmptyBits{0x100, 0x01A};   // one bit per channel number 0..201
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
inline constexpr Region TwoToneFreeMap{0x380, 0x004};     // one bit per two-tone code 0..31
inline constexpr Region kRow57{0x390, 0x010};
inline constexpr Region CodeTableFreeMap{0x390, 0x00D};   // one bit per five-tone entry 0..99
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
inline constexpr Region MemoryChannels{0x2000, 200 * kChannelRecordSize};  // rows 512 to 911

}  // namespace region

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
}  // namespace torvane
