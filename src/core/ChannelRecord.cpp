// Channel slots, the channel bit maps, the step lists and the record codec. Inside, the codec
// works on whole numbers: frequencies in units of 10 Hz, stored digits as BCD nibbles.
#include "core/ChannelRecord.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/Latin1.h"
#include "core/Regions.h"
#include "core/ToneTable.h"

namespace torvane {

namespace {

static_assert(region::kChannelRecordSize == 32);

constexpr std::size_t kSlotRowStride = region::kChannelRecordSize / kImageCols;

// Bits of +0A and of the flag bytes +09 (transmit) and +0A (receive).
constexpr unsigned kDirectionLow = 0;
constexpr unsigned kDirectionWidth = 2;
constexpr unsigned kDirectionNone = 0;
constexpr unsigned kDirectionMinus = 2;
constexpr unsigned kDirectionPlus = 3;
constexpr unsigned kDqtInvertedBit = 4;
constexpr unsigned kDqtCodeBit8 = 5;

// Tone types in +0B.
constexpr unsigned kToneTypeWidth = 2;
constexpr unsigned kToneNone = 0;
constexpr unsigned kToneQt = 1;
constexpr unsigned kToneDqt = 2;

// Frequencies in units of 10 Hz.
constexpr std::int64_t kUnitsPerMHz = 100000;
constexpr std::int64_t kUnitsPer100Hz = 10;
constexpr std::int64_t kMaxRxUnits = 1000 * kUnitsPerMHz - 1;  // three integer digits
constexpr std::int64_t kMaxOffsetUnits = 100 * kUnitsPerMHz;   // the field holds 99.9999 MHz
constexpr std::int64_t kParseLimitMHz = 1000000;               // far beyond any band

constexpr unsigned kRxFreqDigits = 2 * rec::RxFreqSize;
constexpr unsigned kTxOffsetDigits = 2 * rec::TxOffsetSize;

constexpr std::size_t kMaxNameChars = rec::NameSize;
constexpr std::uint8_t kNameBlank = 0x20;

// clang-format off
constexpr std::string_view kStepsModels2To7[] = {
    "2.5K", "5K", "6.25K", "8.33K", "10K", "12.5K", "20K", "25K", "30K", "50K"};
constexpr std::string_view kStepsOtherModels[] = {
    "5K", "6.25K", "8.33K", "10K", "12.5K", "20K", "25K", "30K", "50K"};
// clang-format on
constexpr std::string_view kStepFallback = "5K";

// The record's digits as one decimal number. A nibble above 9 (a record that we did not
// write) ends the number: the digits before it are the value, as the old program read them.
std::int64_t ReadBcd(std::span<const std::uint8_t> bytes, unsigned digits) {
    std::int64_t value = 0;
    for (unsigned i = 0; i < digits; ++i) {
        const std::uint8_t byte = bytes[i / 2];
        const unsigned nibble = (i % 2 == 0) ? byte >> 4 : byte & 0x0F;
        if (nibble > 9) {
            break;
        }
        value = value * 10 + nibble;
    }
    return value;
}

void WriteBcd(std::span<std::uint8_t> bytes, unsigned digits, std::int64_t value) {
    assert(digits == 2 * bytes.size());
    assert(value >= 0);
    for (unsigned i = digits; i-- > 0;) {
        const auto digit = static_cast<std::uint8_t>(value % 10);
        value /= 10;
        std::uint8_t& byte = bytes[i / 2];
        byte = (i % 2 == 0) ? static_cast<std::uint8_t>((byte & 0x0F) | (digit << 4))
                            : static_cast<std::uint8_t>((byte & 0xF0) | digit);
    }
    assert(value == 0);
}

// The 5 kHz and 6.25 kHz channel rasters meet every 25 kHz, so the part below 100 kHz
// tells whether a frequency lies on one of them.
bool OnRaster(std::int64_t units) {
    const std::int64_t r = ((units % 10000) + 10000) % 10000;
    return r % 625 == 0 || r % 500 == 0;
}

// The record keeps frequencies to 100 Hz; a 6.25 kHz raster point whose 10 Hz digit was 5
// reads 50 Hz low, and this puts it back.
std::int64_t Apply50HzRule(std::int64_t units) {
    return OnRaster(units) ? units : units + 5;
}

// A frequency text of the state's number format in units of 10 Hz.
std::optional<std::int64_t> TextToUnits(std::string_view text, const NumberFormat& fmt) {
    const std::optional<double> mhz = ParseLocaleNumber(text, fmt);
    if (!mhz || std::fabs(*mhz) > kParseLimitMHz) {
        return std::nullopt;
    }
    return std::llround(*mhz * kUnitsPerMHz);
}

std::string UnitsToText(std::int64_t units, const NumberFormat& fmt) {
    return FormatFixed(units, 5, fmt);
}

// The fields of one kind's tone: decode ("Rx") or encode ("Tx").
struct ToneFields {
    unsigned typeLow;  // bits of the type in +0B
    std::size_t qt;
    std::size_t dqt;
    std::size_t flags;
};

constexpr ToneFields kTxTone{0, rec::TxQtTone, rec::TxDqtCode, rec::Flags09};
constexpr ToneFields kRxTone{2, rec::RxQtTone, rec::RxDqtCode, rec::Flags0A};

const ToneFields& FieldsOf(FreqKind kind) {
    return kind == FreqKind::Rx ? kRxTone : kTxTone;
}

}  // namespace

std::size_t ChannelRow(ChannelSlot slot) {
    assert(slot >= kFirstSlot && slot <= kSlotCount);
    switch (slot) {
        case kSlotPA:
            return region::PaChannel.offset / kImageCols;
        case kSlotPB:
            return region::PbChannel.offset / kImageCols;
        case kSlotVFO:
            return region::VfoChannel.offset / kImageCols;
        default:
            // Any other slot number stays inside the image, should one slip past the assert.
            return region::MemoryChannels.offset / kImageCols +
                   kSlotRowStride * (static_cast<std::size_t>(slot) - 1);
    }
}

std::span<std::uint8_t, 32> Record(Image& image, ChannelSlot slot) {
    return std::span<std::uint8_t, 32>(image.data() + ChannelRow(slot) * kImageCols, 32);
}

std::span<const std::uint8_t, 32> Record(const Image& image, ChannelSlot slot) {
    return std::span<const std::uint8_t, 32>(image.data() + ChannelRow(slot) * kImageCols, 32);
}

// "VFO" has no bit: it reads as neither empty nor skipped.
bool ChannelEmptyBit(const Image& image, ChannelSlot slot) {
    return slot != kSlotVFO &&
           GetMapBit(Bytes(image, region::ChannelEmptyBits), ChannelNumber(slot));
}

void SetChannelEmptyBit(Image& image, ChannelSlot slot, bool empty) {
    if (slot != kSlotVFO) {
        SetMapBit(Bytes(image, region::ChannelEmptyBits), ChannelNumber(slot), empty);
    }
}

bool ScanSkipBit(const Image& image, ChannelSlot slot) {
    return slot != kSlotVFO && GetMapBit(Bytes(image, region::ScanSkipBits), ChannelNumber(slot));
}

void SetScanSkipBit(Image& image, ChannelSlot slot, bool skip) {
    if (slot != kSlotVFO) {
        SetMapBit(Bytes(image, region::ScanSkipBits), ChannelNumber(slot), skip);
    }
}

// Not byte +00 alone: below 100 MHz that byte is 0 for every frequency.
bool ChannelInUse(const Image& image, ChannelSlot slot) {
    const auto rx = Record(image, slot).subspan(rec::RxFreq, rec::RxFreqSize);
    for (const std::uint8_t byte : rx) {
        if (byte != 0) {
            return true;
        }
    }
    return false;
}

std::span<const std::string_view> StepList(std::uint8_t modelCode) {
    if (modelCode >= 2 && modelCode <= 7) {
        return kStepsModels2To7;
    }
    return kStepsOtherModels;
}

std::string_view StepText(std::uint8_t modelCode, std::uint8_t stepCode) {
    const auto list = StepList(modelCode);
    return stepCode < list.size() ? list[stepCode] : kStepFallback;
}

std::uint8_t StepCode(std::uint8_t modelCode, std::string_view text) {
    const auto list = StepList(modelCode);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == text) {
            return static_cast<std::uint8_t>(i);
        }
    }
    return 0;
}

std::string GetChannelFreq(const SharedState& s, FreqKind kind, ChannelSlot slot,
                           std::string_view rxCell) {
    const auto record = Record(s.image, slot);
    if (kind == FreqKind::Rx) {
        if (!ChannelInUse(s.image, slot)) {
            return {};
        }
        const std::int64_t units =
            kUnitsPer100Hz * ReadBcd(record.subspan(rec::RxFreq, rec::RxFreqSize), kRxFreqDigits);
        return UnitsToText(Apply50HzRule(units), s.numberFormat);
    }

    // The grid wrote the receive cell in the state's format; a cell that is no number reads
    // as 0, as an empty text did in the old program.
    const std::int64_t rx = TextToUnits(rxCell, s.numberFormat).value_or(0);
    const std::int64_t offset =
        kUnitsPer100Hz * ReadBcd(record.subspan(rec::TxOffset, rec::TxOffsetSize), kTxOffsetDigits);
    // The writer dropped the offset's 10 Hz digit, so the sum lies up to 50 Hz short of the
    // transmit frequency in the direction of the offset: a plus offset reads low, a minus
    // offset high. Off the raster, the 50 Hz goes back in that direction.
    std::int64_t tx = rx;
    switch (GetBits(record[rec::Flags0A], kDirectionLow, kDirectionWidth)) {
        case kDirectionPlus:
            tx = Apply50HzRule(rx + offset);
            break;
        case kDirectionMinus:
            tx = rx - offset;
            if (!OnRaster(tx)) {
                tx -= 5;
            }
            break;
        default:
            break;  // no offset: transmit is the receive cell itself
    }
    return UnitsToText(tx, s.numberFormat);
}

bool SetChannelFreq(SharedState& s, FreqKind kind, ChannelSlot slot, std::string_view freq,
                    std::string_view rxCell) {
    const auto record = Record(s.image, slot);
    if (kind == FreqKind::Rx) {
        const std::optional<std::int64_t> parsed = TextToUnits(freq, s.numberFormat);
        if (!parsed) {
            return false;
        }
        // The frequency checks leave at most three integer digits; the record has room for
        // no more.
        assert(*parsed >= 0 && *parsed <= kMaxRxUnits);
        const std::int64_t units = std::clamp<std::int64_t>(*parsed, 0, kMaxRxUnits);
        WriteBcd(record.subspan(rec::RxFreq, rec::RxFreqSize), kRxFreqDigits,
                 units / kUnitsPer100Hz);
        return true;
    }

    std::uint8_t& flags = record[rec::Flags0A];
    const auto offsetBytes = record.subspan(rec::TxOffset, rec::TxOffsetSize);
    // An empty transmit text has no frequency of its own: transmit on the receive frequency.
    if (freq.empty()) {
        WriteBcd(offsetBytes, kTxOffsetDigits, 0);
        SetBits(flags, kDirectionLow, kDirectionWidth, kDirectionNone);
        return true;
    }
    const std::optional<std::int64_t> tx = TextToUnits(freq, s.numberFormat);
    const std::optional<std::int64_t> rx = TextToUnits(rxCell, s.numberFormat);
    if (!tx || !rx) {
        return false;
    }
    const std::int64_t distance = *tx > *rx ? *tx - *rx : *rx - *tx;
    if (distance >= kMaxOffsetUnits) {
        return false;
    }
    const unsigned direction =
        distance == 0 ? kDirectionNone : (*tx > *rx ? kDirectionPlus : kDirectionMinus);
    WriteBcd(offsetBytes, kTxOffsetDigits, distance / kUnitsPer100Hz);
    SetBits(flags, kDirectionLow, kDirectionWidth, direction);
    return true;
}

std::string GetChannelTone(const SharedState& s, FreqKind kind, ChannelSlot slot) {
    const auto record = Record(s.image, slot);
    const ToneFields& f = FieldsOf(kind);
    std::size_t index = 0;
    switch (GetBits(record[rec::ToneTypes], f.typeLow, kToneTypeWidth)) {
        case kToneNone:
            return std::string(NoneToneText(s.language));
        case kToneQt:
            index = QtToneIndex(record[f.qt]);
            break;
        case kToneDqt:
            index = DqtToneIndex(record[f.dqt] + (GetBit(record[f.flags], kDqtCodeBit8) ? 256 : 0),
                                 GetBit(record[f.flags], kDqtInvertedBit));
            break;
        default:
            return {};  // type 3: no tone we know
    }
    assert(s.toneTable.size() == kToneTableSize);
    return index < s.toneTable.size() ? s.toneTable[index] : std::string();
}

void SetChannelTone(SharedState& s, FreqKind kind, ChannelSlot slot, std::string_view tone) {
    const auto record = Record(s.image, slot);
    const ToneFields& f = FieldsOf(kind);
    std::uint8_t& types = record[rec::ToneTypes];
    std::optional<std::size_t> index;
    if (tone != NoneToneText(s.language)) {
        index = FindTone(s.toneTable, tone);
        // No encoding for this text (the empty text of a type-3 tone): keep what the record
        // holds, so a record that we did not write survives a load and a store.
        if (!index) {
            return;
        }
    }
    if (!index || *index < kFirstQtTone) {
        // None: the tone bytes keep their values under type 0.
        SetBits(types, f.typeLow, kToneTypeWidth, kToneNone);
    } else if (*index < kFirstDqtNormal) {
        record[f.qt] = static_cast<std::uint8_t>(*index - kFirstQtTone);
        SetBits(types, f.typeLow, kToneTypeWidth, kToneQt);
    } else {
        const bool inverted = *index >= kFirstDqtInverted;
        const std::size_t code = *index - (inverted ? kFirstDqtInverted : kFirstDqtNormal);
        record[f.dqt] = static_cast<std::uint8_t>(code % 256);
        SetBit(record[f.flags], kDqtCodeBit8, code >= 256);
        SetBit(record[f.flags], kDqtInvertedBit, inverted);
        SetBits(types, f.typeLow, kToneTypeWidth, kToneDqt);
    }
}

std::string GetChannelName(const Image& image, ChannelSlot slot) {
    const auto name = Record(image, slot).subspan(rec::Name, rec::NameSize);
    std::string text;
    if (name[0] == 0) {
        return text;
    }
    for (const std::uint8_t byte : name) {
        AppendUtf8(text, byte);
    }
    return text;
}

void SetChannelName(Image& image, ChannelSlot slot, std::string_view nameCell) {
    const auto name = Record(image, slot).subspan(rec::Name, rec::NameSize);
    if (nameCell.empty()) {
        std::ranges::fill(name, 0x00);
        return;
    }
    std::ranges::fill(name, kNameBlank);
    std::size_t i = 0;
    for (std::size_t k = 0; k < kMaxNameChars && i < nameCell.size(); ++k) {
        const std::optional<char32_t> cp = NextCodePoint(nameCell, i);
        // Latin-1 is one byte per character; anything beyond it has no byte in the radio.
        name[k] = (cp && *cp <= 0xFF) ? static_cast<std::uint8_t>(*cp) : kNoByteForChar;
    }
}

}  // namespace torvane
