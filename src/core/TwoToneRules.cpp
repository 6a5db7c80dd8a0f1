#include "core/TwoToneRules.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "core/FieldCodec.h"
#include "core/NumberFormat.h"
#include "core/Regions.h"
#include "core/Rounding.h"
#include "core/StringTable.h"

namespace torvane {

namespace {

namespace r = region;

constexpr std::uint32_t kDecoderClock = 4'800'000;
constexpr std::uint32_t kEncoderClock = 600'000;

constexpr std::array<ChoiceField, kTwoToneComboCount> kFields{{
    {r::TwoToneFirstDuration, 96, 0, 8, 5},
    {r::TwoToneSecondDuration, 96, 0, 8, 5},
    {r::TwoToneLongDuration, 96, 0, 8, 5},
    {r::TwoToneGapTime, 201},  // 0..20000 ms; 201..255 read as 0 ms
    {r::TwoToneAutoReset, 251},
    {r::TwoToneDecodeResponse, 1},  // the call format: never loaded or stored
    {r::TwoToneDecodeResponse, 3},
}};

constexpr std::array<int, 3> kResponses{1137, 1829, 1876};
constexpr int kToneFrequency = 1667;

std::uint16_t Divide(std::uint32_t clock, std::string_view text, const NumberFormat& fmt) {
    const std::int64_t hertz = WholeHertz(text, fmt);
    if (hertz <= 0) {
        return 0;  // a stored code tone below 0.6 Hz: no divider rather than a division by 0
    }
    return static_cast<std::uint16_t>(std::min<std::int64_t>(clock / hertz, 0xFFFF));
}

std::string Tenths(int tenths, const NumberFormat& fmt) {
    return FormatFixed(tenths, 1, fmt);
}

Field RecordField(Image& image, std::size_t code, std::size_t at, std::size_t size) {
    return Bytes(image, r::TwoToneCodeRecord(code)).subspan(at, size);
}
ConstField RecordField(const Image& image, std::size_t code, std::size_t at, std::size_t size) {
    return Bytes(image, r::TwoToneCodeRecord(code)).subspan(at, size);
}

void WriteTone(Image& image, std::size_t code, std::size_t tone, std::size_t divider,
               std::string_view text, const NumberFormat& fmt) {
    const bool set = !text.empty();
    WriteU16Le(RecordField(image, code, tone, 2), set ? ToneTenths(text, fmt) : 0);
    WriteU16Le(RecordField(image, code, divider, 2), set ? EncoderDivider(text, fmt) : 0);
}

}  // namespace

std::string ToneText(std::uint16_t tenths, const NumberFormat& fmt) {
    return Tenths(tenths, fmt);
}

std::uint16_t ToneTenths(std::string_view text, const NumberFormat& fmt) {
    return static_cast<std::uint16_t>(
        std::clamp<std::int64_t>(RoundLeadingNumber(DecimalPointForm(text, fmt), 1), 0, 0xFFFF));
}

std::int64_t WholeHertz(std::string_view text, const NumberFormat& fmt) {
    const double hertz = RoundHalfEven(ParseLeadingNumber(DecimalPointForm(text, fmt)));
    if (!(hertz > 0)) {
        return 0;
    }
    return static_cast<std::int64_t>(std::min(hertz, 1e15));
}

std::uint16_t DecoderDivider(std::string_view text, const NumberFormat& fmt) {
    return Divide(kDecoderClock, text, fmt);
}
std::uint16_t EncoderDivider(std::string_view text, const NumberFormat& fmt) {
    return Divide(kEncoderClock, text, fmt);
}

std::string HoldToneText(std::string_view typed, const NumberFormat& fmt) {
    const std::int64_t tenths = std::clamp<std::int64_t>(
        RoundLeadingNumber(DecimalPointForm(typed, fmt), 1), kToneMinTenths, kToneMaxTenths);
    return Tenths(static_cast<int>(tenths), fmt);
}

bool TwoToneCodeEmpty(const Image& image, std::size_t code) {
    assert(code < r::kTwoToneCodeCount);
    return GetMapBit(Bytes(image, r::TwoToneFreeMap), code);
}

TwoToneCodeEntry ReadTwoToneCode(const Image& image, std::size_t code, const NumberFormat& fmt) {
    if (TwoToneCodeEmpty(image, code)) {
        return {};
    }
    const auto tone = [&](std::size_t at) {
        const std::uint16_t tenths = ReadU16Le(RecordField(image, code, at, 2));
        return tenths == 0 ? std::string() : ToneText(tenths, fmt);
    };
    return {tone(twotone::Tone1), tone(twotone::Tone2),
            ReadBlankPadded(RecordField(image, code, twotone::Name, twotone::NameSize))};
}

void WriteTwoToneCode(Image& image, std::size_t code, const TwoToneCodeEntry& entry,
                      const NumberFormat& fmt) {
    assert(code < r::kTwoToneCodeCount);
    WriteTone(image, code, twotone::Tone1, twotone::EncDivider1, entry.tone1, fmt);
    SetMapBit(Bytes(image, r::TwoToneFreeMap), code, entry.tone1.empty());
    WriteTone(image, code, twotone::Tone2, twotone::EncDivider2, entry.tone2, fmt);
    const Field name = RecordField(image, code, twotone::Name, twotone::NameSize);
    if (entry.name.empty()) {
        std::ranges::fill(name, std::uint8_t{0});
    } else {
        WriteBlankPadded(name, entry.name);
    }
}

bool ToneBoxEnabled(std::size_t format, std::size_t box) {
    assert(format < kTwoToneFormatCount);
    const TwoToneCallFormat& f = kTwoToneCallFormats[format];
    return static_cast<int>(box) == f.first || static_cast<int>(box) == f.second;
}

std::size_t DetectCallFormat(const std::array<std::string, 4>& boxes, std::string_view first,
                             std::string_view second, const NumberFormat& fmt) {
    for (std::size_t i = 0; i < kTwoToneFormatCount; ++i) {
        const TwoToneCallFormat& f = kTwoToneCallFormats[i];
        if (f.second >= 0 && boxes[static_cast<std::size_t>(f.first)] == first &&
            boxes[static_cast<std::size_t>(f.second)] == second) {
            return i;
        }
    }
    if (ParseLeadingNumber(DecimalPointForm(second, fmt)) == 0) {
        for (std::size_t i = 0; i < kTwoToneFormatCount; ++i) {
            const TwoToneCallFormat& f = kTwoToneCallFormats[i];
            if (f.second < 0 && boxes[static_cast<std::size_t>(f.first)] == first) {
                return i;
            }
        }
    }
    return 0;
}

std::span<const ChoiceField, kTwoToneComboCount> TwoToneChoiceFields() {
    return kFields;
}

std::vector<std::string> TwoToneChoiceEntries(std::size_t combo, std::uint8_t language,
                                              const NumberFormat& fmt) {
    std::vector<std::string> e;
    switch (combo) {
        case 0:
        case 1:
        case 2:
            for (int i = 0; i < 96; ++i) {
                e.push_back(Tenths(i + 5, fmt));
            }
            break;
        case 3:
            for (int i = 0; i <= 200; ++i) {
                e.push_back(std::to_string(100 * i));
            }
            break;
        case 4:
            for (int i = 0; i <= 250; ++i) {
                e.push_back(Tenths(i, fmt));
            }
            break;
        case kCallFormatCombo:
            for (const TwoToneCallFormat& f : kTwoToneCallFormats) {
                e.emplace_back(f.text);
            }
            break;
        case 6:
            for (const int id : kResponses) {
                e.emplace_back(Text(id, language));
            }
            break;
        default:
            break;
    }
    return e;
}

TwoToneDialogFields LoadTwoToneFields(const Image& image, const NumberFormat& fmt) {
    TwoToneDialogFields f;
    for (std::size_t i = 0; i < kTwoToneComboCount; ++i) {
        if (i != kCallFormatCombo) {
            f.combo[i] = LoadChoice(image, kFields[i]);
        }
    }
    f.sideTone = image[r::TwoToneSideTone] != 0;
    for (std::size_t t = 0; t < r::kTwoToneToneCount; ++t) {
        const std::uint16_t tenths = ReadU16Be(Bytes(image, r::TwoToneTone(t)));
        f.tones[t] = ToneText(
            tenths < kToneMinTenths || tenths > kToneMaxTenths ? kToneMinTenths : tenths, fmt);
    }
    f.combo[kCallFormatCombo] = static_cast<int>(
        DetectCallFormat(f.tones, ToneText(ReadU16Le(Bytes(image, r::TwoToneDecoderTone1)), fmt),
                         ToneText(ReadU16Le(Bytes(image, r::TwoToneDecoderTone2)), fmt), fmt));
    for (std::size_t code = 0; code < r::kTwoToneCodeCount; ++code) {
        f.codes[code] = ReadTwoToneCode(image, code, fmt);
    }
    return f;
}

void StoreTwoToneFields(Image& image, const TwoToneDialogFields& f, const NumberFormat& fmt) {
    for (std::size_t i = 0; i < kTwoToneComboCount; ++i) {
        if (i != kCallFormatCombo) {
            StoreChoice(image, kFields[i], f.combo[i]);
        }
    }
    image[r::TwoToneSideTone] = f.sideTone ? 1 : 0;
    std::array<std::string, r::kTwoToneToneCount> tones;
    for (std::size_t t = 0; t < tones.size(); ++t) {
        tones[t] = HoldToneText(f.tones[t], fmt);
        WriteU16Be(Bytes(image, r::TwoToneTone(t)), ToneTenths(tones[t], fmt));
    }
    const int format = f.combo[kCallFormatCombo];
    assert(format >= 0 && static_cast<std::size_t>(format) < kTwoToneFormatCount);
    const TwoToneCallFormat& pair = kTwoToneCallFormats[static_cast<std::size_t>(format)];
    const std::string& first = tones[static_cast<std::size_t>(pair.first)];
    WriteU16Le(Bytes(image, r::TwoToneDecoderTone1), ToneTenths(first, fmt));
    WriteU16Be(Bytes(image, r::TwoToneDecoderDivider1), DecoderDivider(first, fmt));
    const bool two = pair.second >= 0;
    const std::string second = two ? tones[static_cast<std::size_t>(pair.second)] : std::string();
    WriteU16Le(Bytes(image, r::TwoToneDecoderTone2), two ? ToneTenths(second, fmt) : 0);
    WriteU16Be(Bytes(image, r::TwoToneDecoderDivider2), two ? DecoderDivider(second, fmt) : 0);
    for (std::size_t code = 0; code < r::kTwoToneCodeCount; ++code) {
        WriteTwoToneCode(image, code, f.codes[code], fmt);
    }
}

BoxRule ToneBoxRule(const NumberFormat& fmt) {
    return {NumberRule(fmt), kToneBoxLength};
}

BoxRule TwoToneCellRule(int column, const NumberFormat& fmt) {
    return column == 3 ? kNameCell : ToneBoxRule(fmt);
}

int CellEditorColumn(const TwoToneCodeEntry& row, int column) {
    return row.tone1.empty() ? 1 : column;
}

void CommitCell(TwoToneCodeEntry& row, int column, std::string_view text, const NumberFormat& fmt) {
    assert(column >= 1 && column <= 3);
    if (column == 3) {
        row.name = text;
    } else if (text.empty()) {
        if (column == 1) {
            row = {};
        } else {
            row.tone2.clear();
        }
    } else {
        (column == 1 ? row.tone1 : row.tone2) = HoldToneText(text, fmt);
    }
}

GridCell NextCellAfterEnter(GridCell cell) {
    if (cell.column < 3) {
        return {cell.row, cell.column + 1};
    }
    return {cell.row % 32 + 1, 1};
}

std::string TwoToneToneLabel(std::size_t box, std::uint8_t language) {
    assert(box < r::kTwoToneToneCount);
    return std::string(1, static_cast<char>('A' + box)) +
           std::string(Text(kToneFrequency, language));
}

}  // namespace torvane
