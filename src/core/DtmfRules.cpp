/*
 * Implements the DTMF dialog's rules without a window. kFields gives each list's storage for
 * LoadChoice and StoreChoice, and both loops skip slot kDtmfNoCombo. DtmfChoiceEntries builds
 * lists whose position p matches stored position p. The own ID is kept as one decimal digit per
 * byte, and the codes and memories go through ReadDtmfCode and WriteDtmfCode. RewriteMemoriesForId
 * and ComposeDtmfSpecialCall work only on texts, and ZeroFillId pads ids to three characters.
 */
#include "core/DtmfRules.h"

#include <cassert>

#include "core/Regions.h"
#include "core/StringTable.h"

namespace torvane {

namespace {

namespace r = region;

constexpr std::array<ChoiceField, kDtmfComboCount> kFields{{
    {r::DtmfAniByte, 2, r::DtmfAniBit, 1},
    {r::DtmfTxTime, 6},
    {r::DtmfTxTime, 1},  // no Combo1(2): never loaded or stored
    {r::DtmfIntervalChar, 6, 0, 8, 10},
    {r::DtmfGroupCode, 7, 0, 8, 9, 0, 255},
    {r::DtmfDecodeResponse, 3},
    {r::DtmfFirstDigitTime, 251},
    {r::DtmfPretime, 250, 0, 8, 1},
    {r::DtmfAutoReset, 251},
    {r::DtmfTimeLapse, 250, 0, 8, 1},
    {r::DtmfPttIdPause, 72, 0, 8, 4, 0, 0},
}};

constexpr ChoiceField kSideTone{r::DtmfSideTone, 2};  // 1 ticked; any other value not

constexpr int kOff = 1150;
constexpr int kOn = 1149;
constexpr int kMs = 12019;
constexpr int kHint = 12018;
// Three entries in list order: positions 0 to 2 of Combo1(5), which has three choices.
constexpr std::array<int, 3> kResponses{1137, 1829, 1876};
// The characters for Combo1(3), and for Combo1(4) after its leading "Off".
constexpr std::array<const char*, 6> kCodeChars{"A", "B", "C", "D", "*", "#"};

// Gives count decimal texts first, first + step, and so on: Steps(250, 10, 10) gives "10" up to
// "2500".
std::vector<std::string> Steps(int count, int first, int step) {
    std::vector<std::string> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (int p = 0; p < count; ++p) {
        entries.push_back(std::to_string(first + step * p));
    }
    return entries;
}

}  // namespace

std::span<const ChoiceField, kDtmfComboCount> DtmfChoiceFields() {
    return kFields;
}

std::vector<std::string> DtmfChoiceEntries(std::size_t combo, std::uint8_t language,
                                           const NumberFormat& fmt) {
    std::vector<std::string> e;
    switch (combo) {
        case 0:
            // Position 0 is "Off" and position 1 is "On".
            return {std::string(Text(kOff, language)), std::string(Text(kOn, language))};
        case 1:
            // Six entries, each a number with text kMs appended.
            for (const int ms : {30, 50, 100, 200, 300, 500}) {
                e.push_back(std::to_string(ms) + std::string(Text(kMs, language)));
            }
            return e;
        case 3:
        case 4:
            // Only Combo1(4) starts with "Off", so its "A" sits at position 1 while Combo1(3) has
            // it at position 0.
            if (combo == 4) {
                e.emplace_back(Text(kOff, language));
            }
            e.insert(e.end(), kCodeChars.begin(), kCodeChars.end());
            return e;
        case 5:
            for (const int id : kResponses) {
                e.emplace_back(Text(id, language));
            }
            return e;
        case 6:
            // 251 entries, "0" to "2500" in steps of 10.
            return Steps(251, 0, 10);
        case 7:
        case 9:
            return Steps(250, 10, 10);
        case 8:
            // 251 entries of p with one decimal: 25 shows as "2.5" and 250 as "25.0", with fmt's
            // separator.
            for (int p = 0; p <= 250; ++p) {
                e.push_back(FormatFixed(p, 1, fmt));
            }
            return e;
        case 10:
            // 71 entries "5" to "75". Putting "Off" in front makes 72, so position 1 shows "5".
            e = Steps(71, 5, 1);
            e.insert(e.begin(), std::string(Text(kOff, language)));
            return e;
        // Combo1(2) and any index above 10 get an empty list.
        default:
            return e;
    }
}

std::string DtmfHintText(std::uint8_t language) {
    return std::string(Text(kHint, language)) + "0\uFF5E9,A,B,C,D,*,#";
}

DtmfDialogFields LoadDtmfFields(const Image& image) {
    DtmfDialogFields f;
    for (std::size_t i = 0; i < kDtmfComboCount; ++i) {
        // Slot 2 holds only a placeholder field, so touching it would read or write a byte that no
        // list owns.
        if (i != kDtmfNoCombo) {
            f.combo[i] = LoadChoice(image, kFields[i]);
        }
    }
    // Each byte is appended in decimal, so a byte above 9 adds two or three characters: bytes 12,
    // 3, 4 join to "1234" and are then cut to "123".
    for (const std::uint8_t digit : Bytes(image, r::DtmfOwnId)) {
        f.ownId += std::to_string(digit);
    }
    f.ownId.resize(kOwnIdBox.maxLength);  // the joined text is at least 3 characters
    // Ticked only for stored value 1.
    f.sideTone = LoadChoice(image, kSideTone) == 1;
    f.bot = ReadDtmfCode(image, r::DtmfBotCode);
    f.eot = ReadDtmfCode(image, r::DtmfEotCode);
    f.inhibitTx = ReadDtmfCode(image, r::DtmfInhibitTx);
    f.inhibitTxRx = ReadDtmfCode(image, r::DtmfInhibitTxRx);
    for (std::size_t k = 0; k < kDtmfMemoryCount; ++k) {
        f.memories[k] = ReadDtmfCode(image, DtmfMemoryCode(k));
    }
    return f;
}

void StoreDtmfFields(Image& image, const DtmfDialogFields& f) {
    for (std::size_t i = 0; i < kDtmfComboCount; ++i) {
        if (i != kDtmfNoCombo) {
            StoreChoice(image, kFields[i], f.combo[i]);
        }
    }
    // Padding makes id at least three characters long, so id[k] stays in range for the three
    // own-ID bytes.
    const std::string id = ZeroFillId(f.ownId);
    const auto own = Bytes(image, r::DtmfOwnId);
    for (std::size_t k = 0; k < own.size(); ++k) {
        const char c = id[k];
        // "7" becomes "700" and stores 7, 0, 0. "7a" becomes "7a0" and also stores 7, 0, 0.
        own[k] =
            static_cast<std::uint8_t>(IsDecimalDigit(static_cast<unsigned char>(c)) ? c - '0' : 0);
    }
    // Stores 1 for ticked and 0 for unticked.
    StoreChoice(image, kSideTone, f.sideTone ? 1 : 0);
    WriteDtmfCode(image, r::DtmfBotCode, f.bot);
    WriteDtmfCode(image, r::DtmfEotCode, f.eot);
    WriteDtmfCode(image, r::DtmfInhibitTx, f.inhibitTx);
    WriteDtmfCode(image, r::DtmfInhibitTxRx, f.inhibitTxRx);
    for (std::size_t k = 0; k < kDtmfMemoryCount; ++k) {
        WriteDtmfCode(image, DtmfMemoryCode(k), f.memories[k]);
    }
}

std::string ZeroFillId(std::string_view id) {
    std::string filled(id);
    // A longer id is kept whole, never cut.
    if (filled.size() < kOwnIdBox.maxLength) {
        filled.resize(kOwnIdBox.maxLength, '0');
    }
    return filled;
}

std::size_t RewriteMemoriesForId(std::array<std::string, kDtmfMemoryCount>& memories,
                                 std::string_view oldId, std::string_view newId) {
    // Every text ends with an empty string, so without this check newId would be appended to each
    // long memory.
    if (oldId.empty() || oldId == newId) {
        return 0;
    }
    std::size_t rewritten = 0;
    for (std::string& m : memories) {
        // A rewrite that would outgrow the memory is left out: only ids of other lengths could.
        if (m.size() > kOwnIdBox.maxLength && m.ends_with(oldId) &&
            m.size() - oldId.size() + newId.size() <= kDtmfLongCode) {
            // Only the tail is replaced: "555*123" with old "123" and new "456" becomes "555*456".
            m.replace(m.size() - oldId.size(), oldId.size(), newId);
            ++rewritten;
        }
    }
    return rewritten;
}

std::string ComposeDtmfSpecialCall(DtmfCallKind kind, std::string_view otherId,
                                   std::string_view ownId) {
    // With ownId "7" the tail is "*700". ANI with otherId "12" then gives "120*700".
    const std::string tail = "*" + ZeroFillId(ownId);
    return kind == DtmfCallKind::Ani ? ZeroFillId(otherId) + tail : tail;
}

}  // namespace torvane
