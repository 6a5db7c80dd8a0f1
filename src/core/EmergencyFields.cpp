// The emergency dialog's lists and the load and save of row 58.
#include "core/EmergencyFields.h"

#include <cassert>
#include <charconv>
#include <string_view>

#include "core/ChoiceRules.h"
#include "core/DtmfMemory.h"
#include "core/InUseLists.h"
#include "core/Regions.h"
#include "core/StringTable.h"

namespace torvane {
namespace {

constexpr int kWindowText = 1530;  // "Emergency Information"
constexpr int kLabelTexts[kEmgComboCount] = {1052, 1567, 1568, 1569, 1570, 1571, 1572, 1573, 1574};
constexpr int kModeTexts[] = {1575, 1576, 1577, 1578};  // "Alarm" .. "Both"
constexpr int kOffText = 1150;
constexpr int kSendSelectTexts[] = {1579, 1580};  // "Assigned Channel", "Selected Channel"
constexpr int kKeepText = 1505;                   // cycle 0

// Position p shows p + 1 seconds, from "1" to "255".
constexpr unsigned kSecondsCount = 255;  // "1" to "255"
// Position p shows "p", except that position 0 shows the "Keep" text.
constexpr unsigned kCycleCount = 256;    // "Keep", "1" to "255"

// The byte behind each combo, in the order the save writes them.
constexpr std::size_t kOffsets[kEmgComboCount] = {emg::Mode,       emg::EniType,    emg::Identity,
                                                  emg::AlarmTime,  emg::TxDuration, emg::RxDuration,
                                                  emg::SendSelect, emg::Channel,    emg::Cycle};

// The plain choice bytes; the identity and the channel store a number from their entry's text.
constexpr ChoiceField kChoices[kEmgComboCount] = {
    {emg::Mode, 4},
    {emg::EniType, 3},
    {emg::Identity, 0},  // not a choice byte
    {emg::AlarmTime, kSecondsCount, 0, 8, 1},
    {emg::TxDuration, kSecondsCount, 0, 8, 1},
    {emg::RxDuration, kSecondsCount, 0, 8, 1},
    {emg::SendSelect, 2},
    {emg::Channel, 0},  // not a choice byte
    {emg::Cycle, kCycleCount},
};

// These two lists depend on the image, so their positions are not stored through LoadChoice and
// StoreChoice.
bool IsChoice(std::size_t combo) {
    return combo != kEmgIdentity && combo != kEmgChannel;
}

std::string Str(int id, std::uint8_t language) {
    return std::string(Text(id, language));
}

std::vector<std::string> Numbers(unsigned first, unsigned last) {
    std::vector<std::string> list;
    for (unsigned n = first; n <= last; ++n) {
        list.push_back(std::to_string(n));
    }
    return list;
}

// The number a list entry's text stands for; 0 for text that is none.
std::uint8_t NumberOf(std::string_view text) {
    // When from_chars finds no leading digit it leaves value untouched, so such text gives 0.
    // Parsing stops at the first non-digit, so "12x" gives 12.
    unsigned value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return static_cast<std::uint8_t>(value);
}

// Returns null for kEmgNoEntry or a position past the list, and the save then writes 0.
const std::string* Selected(const std::vector<std::string>& entries, int position) {
    if (position < 0 || static_cast<std::size_t>(position) >= entries.size()) {
        return nullptr;
    }
    return &entries[static_cast<std::size_t>(position)];
}

std::string DtmfEntry(std::size_t memory) {
    // Memory index 0 gives "M1", so the stored identity byte is the memory index.
    return "M" + std::to_string(memory + 1);
}

}  // namespace

EmgCaptions EmgCaptionTexts(std::uint8_t language) {
    EmgCaptions c;
    c.window = Str(kWindowText, language);
    for (std::size_t i = 0; i < kEmgComboCount; ++i) {
        c.labels[i] = Str(kLabelTexts[i], language);
    }
    c.ok = Str(kOkTextId, language);
    c.cancel = Str(kCancelTextId, language);
    return c;
}

std::vector<std::string> EmgFixedEntries(EmgCombo combo, std::uint8_t language) {
    std::vector<std::string> list;
    switch (combo) {
        case kEmgMode:
            for (const int id : kModeTexts) {
                list.push_back(Str(id, language));
            }
            break;
        case kEmgEniType:
            // The position equals the stored EniType value: 0 is Off, 1 is DTMF, 2 is 5Tone.
            list = {Str(kOffText, language), "DTMF", "5Tone"};
            break;
        case kEmgAlarmTime:
        case kEmgTxDuration:
        case kEmgRxDuration:
            list = Numbers(1, kSecondsCount);
            break;
        case kEmgSendSelect:
            for (const int id : kSendSelectTexts) {
                list.push_back(Str(id, language));
            }
            break;
        case kEmgCycle:
            // "0" to "255" first, then entry 0 becomes the Keep text.
            list = Numbers(0, kCycleCount - 1);
            list.front() = Str(kKeepText, language);
            break;
        case kEmgIdentity:
        case kEmgChannel:
            // These lists need the image. With asserts compiled out, the result is an empty list.
            assert(false && "not a fixed list");
            break;
    }
    return list;
}

std::vector<std::string> EmgChannelEntries(const Image& image) {
    std::vector<std::string> list;
    // Each channel number is written in decimal, so the load finds the stored channel byte by its
    // text.
    for (const std::uint8_t number : ChannelsInUse(image, false)) {
        list.push_back(std::to_string(number));
    }
    return list;
}

IdentityList BuildIdentityList(const Image& image, int eniType) {
    IdentityList list;
    switch (eniType) {
        case kEniDtmf:
            for (std::size_t m = 0; m < kDtmfMemoryCount; ++m) {
                if (DtmfMemoryInUse(image, m)) {
                    list.entries.push_back(DtmfEntry(m));
                }
            }
            // The first in-use memory is selected, or none when no memory is in use.
            list.ruleSelection = list.entries.empty() ? kEmgNoEntry : 0;
            break;
        case kEniFiveTone:
            list.entries = FiveToneCodeTexts(image);
            // The placeholder "0" of an empty table is offered but not picked.
            list.ruleSelection = AnyFiveToneCodeDefined(image) ? 0 : kEmgNoEntry;
            break;
        default:
            // kEniOff and any unknown type get an empty list and no selection.
            break;
    }
    return list;
}

std::array<bool, kEmgComboCount> EmgEnabledFor(int modePosition) {
    // Only mode position 0 counts as the alarm mode. It enables the alarm time and disables the
    // ENI type, identity and both durations. Mode, send select, channel and cycle stay enabled in
    // every mode.
    const bool alarm = modePosition == 0;
    std::array<bool, kEmgComboCount> enabled;
    enabled.fill(true);
    enabled[kEmgEniType] = !alarm;
    enabled[kEmgIdentity] = !alarm;
    enabled[kEmgTxDuration] = !alarm;
    enabled[kEmgRxDuration] = !alarm;
    enabled[kEmgAlarmTime] = alarm;
    return enabled;
}

EmgForm LoadEmgFields(const Image& image) {
    EmgForm form;
    // The channel list is built first so that the stored channel can later be found in it.
    form.channels = EmgChannelEntries(image);

    form.position[kEmgMode] = LoadChoice(image, kChoices[kEmgMode]);
    form.enabled = EmgEnabledFor(form.position[kEmgMode]);

    form.position[kEmgEniType] = LoadChoice(image, kChoices[kEmgEniType]);
    const int type = form.position[kEmgEniType];
    // Rebuilt without the rule's selection: the stored identity decides.
    form.identities = BuildIdentityList(image, type).entries;
    // For DTMF this byte is a memory index (0 means "M1"). For five-tone it is the code's number.
    const std::uint8_t stored = image[emg::Identity];
    switch (type) {
        case kEniDtmf:
            // When the memory is not in use, for example stored 3 while M4 is empty, nothing is
            // selected.
            form.position[kEmgIdentity] = PositionOf(form.identities, DtmfEntry(stored));
            break;
        case kEniFiveTone:
            // With no code defined, a stored 0 matches the lone placeholder "0" at position 0.
            form.position[kEmgIdentity] = PositionOf(form.identities, std::to_string(stored));
            break;
        default:
            form.position[kEmgIdentity] = kEmgNoEntry;
            break;
    }

    for (const std::size_t combo :
         {kEmgAlarmTime, kEmgTxDuration, kEmgRxDuration, kEmgSendSelect}) {
        form.position[combo] = LoadChoice(image, kChoices[combo]);
    }
    // A channel byte that is not in use gives no selection.
    form.position[kEmgChannel] = PositionOf(form.channels, std::to_string(image[emg::Channel]));
    form.position[kEmgCycle] = LoadChoice(image, kChoices[kEmgCycle]);
    return form;
}

void ApplyEniType(const Image& image, EmgForm& form, int eniType) {
    IdentityList list = BuildIdentityList(image, eniType);
    form.position[kEmgEniType] = eniType;
    form.identities = std::move(list.entries);
    // The rule's selection replaces whatever identity was picked before.
    form.position[kEmgIdentity] = list.ruleSelection;
}

void SaveEmgFields(Image& image, const EmgForm& form) {
    for (std::size_t combo = 0; combo < kEmgComboCount; ++combo) {
        const int position = form.position[combo];
        if (IsChoice(combo)) {
            // A fixed list always shows an entry; none would be a fault of the window.
            assert(position >= 0);
            // With asserts compiled out, a missing selection is stored as position 0.
            StoreChoice(image, kChoices[combo], position < 0 ? 0 : position);
            continue;
        }
        std::uint8_t value = 0;
        if (combo == kEmgIdentity) {
            // With no selection, the byte written is 0.
            if (const std::string* text = Selected(form.identities, position)) {
                // By the type just written: a DTMF entry is "M" and the memory's number.
                std::string_view digits = *text;
                // kOffsets puts the ENI type at combo 1, so this loop has already written it. The
                // identity is therefore read by the type being saved.
                if (image[emg::EniType] == kEniDtmf) {
                    if (digits.starts_with('M')) {
                        digits.remove_prefix(1);
                    }
                    const std::uint8_t memory = NumberOf(digits);
                    // "M4" gives 4 and stores 3. "M" alone or "M0" stores 0.
                    value = memory == 0 ? 0 : static_cast<std::uint8_t>(memory - 1);
                } else {
                    value = NumberOf(digits);
                }
            }
        } else if (const std::string* text = Selected(form.channels, position)) {
            // Entry "12" stores 12.
            value = NumberOf(*text);
        }
        // Writes the identity or channel byte, 0 when nothing was selected.
        image[kOffsets[combo]] = value;
    }
}

}  // namespace torvane
