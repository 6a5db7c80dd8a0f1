// The channel grid's column tables and the rules that turn its cell texts into record bytes.
#include "core/ChannelFields.h"

#include <algorithm>
#include <cmath>

#include "core/Regions.h"
#include "core/StringTable.h"

namespace torvane {

namespace {

constexpr int kHighText = 1147;
constexpr int kLowText = 1148;
constexpr int kMidText = 1399;
constexpr int kOffText = 1877;
constexpr int kNoneText = 1137;

// Bandwidth and power share their place in their flag bytes: bits 3-2.
constexpr unsigned kFieldLow = 2;
constexpr unsigned kFieldWidth = 2;

struct BandwidthEntry {
    unsigned value;
    std::string_view text;
};
// In the list editor's order.
constexpr BandwidthEntry kBandwidths[] = {{0, "25K"}, {2, "20K"}, {1, "12.5K"}};

struct PowerEntry {
    unsigned value;
    int textId;
};
constexpr PowerEntry kPowers[] = {{0, kHighText}, {1, kMidText}, {2, kLowText}};

// Index = the byte +10; entry 0 is string 1877 of the language.
constexpr std::string_view kSignallings[] = {{}, "DTMF", "2Tone", "5Tone"};

std::string_view SignallingEntry(std::size_t code, std::uint8_t language) {
    return code == 0 ? Text(kOffText, language) : kSignallings[code];
}

constexpr std::int64_t kUnitsPerMHz = 100000;  // 10 Hz units
constexpr std::int64_t kUnitsPer100Hz = 10;
constexpr std::int64_t kMaxOffsetUnits = 100 * kUnitsPerMHz;
constexpr double kLimitUnitsPerMHz = 10000;  // 100 Hz units

constexpr float kMinToneValue = 60;
constexpr float kMaxToneValue = 260;
constexpr double kMaxDcsNumber = 777;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "D", a number as three digits whose second and third are at most 7, and "N" or "I".
std::string DcsText(std::string_view typed) {
    double n = ParseLeadingNumber(typed.substr(1));
    // A pasted sign has no code; the lowest code stands in.
    n = std::max(n, 0.0);
    std::string digits = "777";
    if (n <= kMaxDcsNumber) {
        const long code = std::lround(n);
        digits = std::to_string(code);
        digits.insert(0, 3 - std::min<std::size_t>(3, digits.size()), '0');
    }
    for (std::size_t i = 1; i < 3; ++i) {
        if (digits[i] == '8' || digits[i] == '9') {
            digits[i] = '7';
        }
    }
    std::string text = "D" + digits;
    text += typed.ends_with('I') ? 'I' : 'N';
    return text;
}

}  // namespace

std::string_view BandwidthText(std::uint8_t flags09) {
    const unsigned value = GetBits(flags09, kFieldLow, kFieldWidth);
    for (const BandwidthEntry& e : kBandwidths) {
        if (e.value == value) {
            return e.text;
        }
    }
    return kBandwidths[0].text;
}

void StoreBandwidth(std::uint8_t& flags09, std::string_view text) {
    unsigned value = 0;
    for (const BandwidthEntry& e : kBandwidths) {
        if (e.text == text) {
            value = e.value;
        }
    }
    SetBits(flags09, kFieldLow, kFieldWidth, value);
}

std::string_view PowerText(std::uint8_t flags0A, std::uint8_t language) {
    const unsigned value = GetBits(flags0A, kFieldLow, kFieldWidth);
    for (const PowerEntry& e : kPowers) {
        if (e.value == value) {
            return Text(e.textId, language);
        }
    }
    return Text(kHighText, language);
}

void StorePower(std::uint8_t& flags0A, std::string_view text, std::uint8_t language) {
    unsigned value = 0;
    for (const PowerEntry& e : kPowers) {
        if (Text(e.textId, language) == text) {
            value = e.value;
            break;
        }
    }
    SetBits(flags0A, kFieldLow, kFieldWidth, value);
}

std::string_view SignallingText(std::uint8_t byte10, std::uint8_t language) {
    if (byte10 < std::size(kSignallings)) {
        return SignallingEntry(byte10, language);
    }
    return Text(kNoneText, language);
}

std::uint8_t SignallingCode(std::string_view text, std::uint8_t language) {
    for (std::size_t code = 0; code < std::size(kSignallings); ++code) {
        if (SignallingEntry(code, language) == text) {
            return static_cast<std::uint8_t>(code);
        }
    }
    return 0;
}

std::vector<std::string_view> ColumnChoices(int column, std::uint8_t modelCode,
                                            std::uint8_t language) {
    std::vector<std::string_view> list;
    switch (column) {
        case kColStep: {
            const auto steps = StepList(modelCode);
            list.assign(steps.begin(), steps.end());
            break;
        }
        case kColBandwidth:
            for (const BandwidthEntry& e : kBandwidths) {
                list.push_back(e.text);
            }
            break;
        case kColPower:
            for (const PowerEntry& e : kPowers) {
                list.push_back(Text(e.textId, language));
            }
            break;
        case kColSignalling:
            for (std::size_t code = 0; code < std::size(kSignallings); ++code) {
                list.push_back(SignallingEntry(code, language));
            }
            break;
        default:
            break;
    }
    return list;
}

std::uint8_t SquelchModeFor(std::string_view decodeCell, std::string_view signallingCell,
                            std::uint8_t language) {
    const bool tone = decodeCell != Text(kNoneText, language);
    const bool signal = signallingCell != Text(kOffText, language);
    return static_cast<std::uint8_t>((tone ? 1 : 0) + (signal ? 2 : 0));
}

std::string NormaliseTone(std::string_view typed, std::string_view oldText, const ToneTable& table,
                          std::uint8_t language, const NumberFormat& fmt) {
    // The one rule of typed numbers: "." or "," the decimal point, digits of any script 0-9,
    // no grouping.
    const std::string plain = DecimalPointForm(typed, fmt);
    if (!plain.empty() && IsDigit(plain.front())) {
        const std::optional<double> read = ParseLocaleNumber(plain, NumberFormat{".", ""});
        // A digit text that is no number (a DCS text whose "D" was deleted) has no tone.
        if (!read) {
            return std::string(oldText);
        }
        // Single precision, as the tone has always been read.
        float v = static_cast<float>(*read);
        v = std::clamp(v, kMinToneValue, kMaxToneValue);
        const std::string s = FormatFixed(std::lround(static_cast<double>(v) * 10), 1, fmt);
        const std::size_t qtEnd = std::min(table.size(), kFirstQtTone + kQtToneCount);
        for (std::size_t i = 0; i < qtEnd; ++i) {
            if (table[i] == s) {
                return s;
            }
        }
        return std::string(oldText);
    }
    if (!typed.empty() && typed.front() == 'D') {
        return DcsText(typed);
    }
    return std::string(NoneToneText(language));
}

std::optional<std::int64_t> FreqTextUnits(std::string_view text, const NumberFormat& fmt) {
    const std::optional<double> mhz = ParseLocaleNumber(text, fmt);
    if (!mhz || std::fabs(*mhz) > 1e6) {
        return std::nullopt;
    }
    return std::llround(*mhz * kUnitsPerMHz);
}

bool RxInBand(std::string_view rxText, const FreqLimits& limits, const NumberFormat& fmt) {
    const std::optional<std::int64_t> units = FreqTextUnits(rxText, fmt);
    if (!units) {
        return false;
    }
    // The record keeps 100 Hz; the 10 Hz digit the reader puts back is not part of it.
    const std::int64_t stored = *units / kUnitsPer100Hz;
    const auto min = std::llround(limits.rxMin * kLimitUnitsPerMHz);
    const auto max = std::llround(limits.rxMax * kLimitUnitsPerMHz);
    return stored >= min && stored <= max;
}

bool TxOffsetFits(std::string_view rxText, std::string_view txText, const NumberFormat& fmt) {
    const std::optional<std::int64_t> rx = FreqTextUnits(rxText, fmt);
    const std::optional<std::int64_t> tx = FreqTextUnits(txText, fmt);
    if (!rx || !tx) {
        return false;
    }
    const std::int64_t distance = *tx > *rx ? *tx - *rx : *rx - *tx;
    return distance < kMaxOffsetUnits;
}

std::optional<ChannelCells> LoadChannelCells(const SharedState& s, ChannelSlot slot) {
    ChannelCells cells;
    cells[kColRx] = GetChannelFreq(s, FreqKind::Rx, slot);
    if (cells[kColRx].empty() || !RxInBand(cells[kColRx], s.limits, s.numberFormat)) {
        return std::nullopt;
    }
    const auto record = Record(s.image, slot);
    cells[kColName] = GetChannelName(s.image, slot);
    cells[kColStep] = StepText(s.modelCode, record[rec::Step]);
    cells[kColBandwidth] = BandwidthText(record[rec::Flags09]);
    cells[kColPower] = PowerText(record[rec::Flags0A], s.language);
    cells[kColDecode] = GetChannelTone(s, FreqKind::Rx, slot);
    cells[kColSignalling] = SignallingText(record[rec::OptSignal], s.language);
    cells[kColTx] = GetChannelFreq(s, FreqKind::Tx, slot, cells[kColRx]);
    cells[kColEncode] = GetChannelTone(s, FreqKind::Tx, slot);
    return cells;
}

void StoreChannelCells(SharedState& s, ChannelSlot slot, const ChannelCells& cells) {
    const auto record = Record(s.image, slot);
    if (cells[kColRx].empty()) {
        std::ranges::fill(record, 0);
        SetChannelEmptyBit(s.image, slot, true);
        return;
    }
    SetChannelEmptyBit(s.image, slot, false);
    SetChannelFreq(s, FreqKind::Rx, slot, cells[kColRx]);
    // The editors never leave a transmit cell 100 MHz or more from its receive cell; should
    // one get there, the codec keeps the offset the record held rather than store a wrong one.
    SetChannelFreq(s, FreqKind::Tx, slot, cells[kColTx], cells[kColRx]);
    SetChannelName(s.image, slot, cells[kColName]);
    record[rec::Step] = StepCode(s.modelCode, cells[kColStep]);
    StoreBandwidth(record[rec::Flags09], cells[kColBandwidth]);
    StorePower(record[rec::Flags0A], cells[kColPower], s.language);
    SetChannelTone(s, FreqKind::Rx, slot, cells[kColDecode]);
    SetChannelTone(s, FreqKind::Tx, slot, cells[kColEncode]);
    record[rec::OptSignal] = SignallingCode(cells[kColSignalling], s.language);
}

void SetNewChannelCells(ChannelCells& cells, std::uint8_t modelCode, std::uint8_t language) {
    cells[kColName].clear();
    cells[kColStep] = StepList(modelCode).front();
    cells[kColBandwidth] = kBandwidths[0].text;
    cells[kColPower] = Text(kHighText, language);
    cells[kColDecode] = NoneToneText(language);
    cells[kColEncode] = NoneToneText(language);
    cells[kColSignalling] = Text(kOffText, language);
}

void ResetNewChannelRecord(std::span<std::uint8_t, 32> record) {
    record[rec::OptSignal] = 0;
    record[rec::TwoToneCode] = 0;
    SetBits(record[rec::ToneTypes], 4, 4, 0);  // the DTMF memory; the tone types stay
    record[rec::FiveToneCode] = 0;
    record[rec::SquelchMode] = 0;
    record[rec::PttId] = 0;
    record[rec::Scrambler] = 0;
    record[rec::BusyLockout] = 0;
    record[rec::Flags09] = 0;
    record[rec::Flags0A] = 0;
}

}  // namespace torvane
