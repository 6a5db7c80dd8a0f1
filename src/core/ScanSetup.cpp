#include "core/ScanSetup.h"

#include <cassert>
#include <string_view>

#include "core/InUseLists.h"
#include "core/StringTable.h"

namespace torvane {

namespace {

constexpr int kCaption = 1529;
constexpr int kScanKeyLabel = 1821;
constexpr int kPriorityChannel = 1734;
constexpr int kScanTone = 1730;
constexpr int kOff = 1150;
constexpr int kOn = 1149;
constexpr int kSelected = 1210;
constexpr int kSelectedTalkBack = 1214;
constexpr int kLastCalled = 1084;
constexpr int kLastUsed = 1086;
constexpr int kPriority1TalkBack = 1565;
constexpr int kPriority2TalkBack = 1566;
// Not string-table entries: the priority channel's text followed by its number.
constexpr int kPriority1 = -1;
constexpr int kPriority2 = -2;

// Each mode's revert entries in position order; 0 ends a shorter list.
constexpr int kRevertLists[scan::kModes][8] = {
    {kSelected, kSelectedTalkBack, kLastCalled, kLastUsed},
    {kSelected, kSelectedTalkBack, kPriority1, kLastCalled, kLastUsed, kPriority1TalkBack},
    {kSelected, kSelectedTalkBack, kPriority2, kLastCalled, kLastUsed, kPriority2TalkBack},
    {kSelected, kSelectedTalkBack, kPriority1, kPriority2, kLastCalled, kLastUsed,
     kPriority1TalkBack, kPriority2TalkBack},
};

std::string T(int id, std::uint8_t language) {
    return std::string(Text(id, language));
}

std::string PriorityText(int n, std::uint8_t language) {
    return T(kPriorityChannel, language) + std::to_string(n);
}

std::string RevertText(int entry, std::uint8_t language) {
    if (entry == kPriority1) {
        return PriorityText(1, language);
    }
    if (entry == kPriority2) {
        return PriorityText(2, language);
    }
    return T(entry, language);
}

const ChoiceField& ChoiceOf(int combo) {
    for (const ScanChoice& c : kScanChoices) {
        if (c.combo == combo) {
            return c.field;
        }
    }
    assert(false && "not a plain choice list");
    return kScanChoices[0].field;
}

int ChannelPosition(const std::vector<std::uint8_t>& channels, std::uint8_t stored) {
    return PositionOf(channels, stored);  // kNoEntry when the channel is not in use
}

std::uint8_t ChannelByte(const std::vector<std::uint8_t>& channels, int position) {
    if (position < 0) {
        return 0;
    }
    assert(static_cast<std::size_t>(position) < channels.size());
    return channels[static_cast<std::size_t>(position)];
}

}  // namespace

std::string TenthsText(int tenths, const NumberFormat& fmt) {
    return FormatFixed(tenths, 1, fmt);
}

std::vector<std::string> RevertEntries(int mode, std::uint8_t language) {
    assert(mode >= 0 && mode < scan::kModes);
    std::vector<std::string> entries;
    for (const int entry : kRevertLists[mode]) {
        if (entry == 0) {
            break;
        }
        entries.push_back(RevertText(entry, language));
    }
    return entries;
}

ScanTexts InitScanLists(const Image& image, std::uint8_t language, const NumberFormat& fmt) {
    ScanTexts x;
    x.caption = T(kCaption, language);
    x.label[1] = T(kScanKeyLabel, language);
    x.label[2] = T(kPriorityChannel, language);
    x.label[3] = PriorityText(1, language);
    x.label[4] = PriorityText(2, language);
    x.label[5] = T(1207, language);
    x.label[6] = T(1205, language);
    x.label[7] = T(1206, language);
    x.label[8] = T(1208, language);
    x.label[9] = T(1209, language);
    x.check = T(kScanTone, language);
    x.ok = T(kOkTextId, language);
    x.cancel = T(kCancelTextId, language);

    auto& lists = x.lists;
    lists[scan::kScanKey] = {T(kOff, language), T(kOn, language)};
    lists[scan::kPriorityMode] = {T(kOff, language), PriorityText(1, language),
                                  PriorityText(2, language),
                                  PriorityText(1, language) + "+" + PriorityText(2, language)};
    for (const std::uint8_t n : ChannelsInUse(image, false)) {
        lists[scan::kPriority1].push_back(std::to_string(n));
    }
    lists[scan::kPriority2] = lists[scan::kPriority1];
    lists[scan::kRevert] = RevertEntries(3, language);
    for (int i = 0; i < scan::kLookBackEntries; ++i) {
        lists[scan::kLookBackA].push_back(TenthsText(LookBackTenths(i), fmt));
    }
    lists[scan::kLookBackB] = lists[scan::kLookBackA];
    for (int i = 0; i < scan::kDelayEntries; ++i) {
        lists[scan::kDropoutDelay].push_back(TenthsText(DelayTenths(i), fmt));
    }
    lists[scan::kTxDwell] = lists[scan::kDropoutDelay];
    return x;
}

void PickScanKey(ScanData& data, int position) {
    data.combo[scan::kScanKey] = position;
    const bool on = position == 1;
    for (int c = scan::kPriorityMode; c < scan::kComboCount; ++c) {
        data.enabled[static_cast<std::size_t>(c)] = on;
    }
    data.scanToneEnabled = on;
}

void PickPriorityMode(ScanData& data, int mode) {
    const int revert = data.combo[scan::kRevert];
    data.prevRevertText =
        revert >= 0 && static_cast<std::size_t>(revert) < data.revertEntries.size()
            ? data.revertEntries[static_cast<std::size_t>(revert)]
            : std::string();
    data.combo[scan::kPriorityMode] = mode;
    data.enabled[scan::kPriority1] = mode == 1 || mode == 3;
    data.enabled[scan::kPriority2] = mode == 2 || mode == 3;
    data.revertEntries = RevertEntries(mode, data.language);
    const int kept = PositionOf(data.revertEntries, data.prevRevertText);
    data.combo[scan::kRevert] = kept < 0 ? 0 : kept;
}

ScanData ShowScanData(const Image& image, std::uint8_t language) {
    ScanData d;
    d.language = language;
    d.enabled.fill(true);
    d.channels = ChannelsInUse(image, false);
    d.revertEntries = RevertEntries(3, language);  // as the lists were filled, nothing selected
    d.combo[scan::kRevert] = scan::kNoEntry;
    d.combo[scan::kPriority1] = scan::kNoEntry;
    d.combo[scan::kPriority2] = scan::kNoEntry;

    PickScanKey(d, LoadChoice(image, ChoiceOf(scan::kScanKey)));
    PickPriorityMode(d, LoadChoice(image, ChoiceOf(scan::kPriorityMode)));
    d.combo[scan::kPriority1] = ChannelPosition(d.channels, image[field::PriorityChannel1]);
    d.combo[scan::kPriority2] = ChannelPosition(d.channels, image[field::PriorityChannel2]);
    d.combo[scan::kRevert] =
        ChoiceIndex(image[field::RevertChannel], static_cast<unsigned>(d.revertEntries.size()));
    for (const int c : {scan::kLookBackA, scan::kLookBackB, scan::kDropoutDelay, scan::kTxDwell}) {
        d.combo[static_cast<std::size_t>(c)] = LoadChoice(image, ChoiceOf(c));
    }
    d.scanTone = LoadChoice(image, kScanToneField) == 1;
    return d;
}

void SaveScanData(Image& image, const ScanData& data) {
    const auto store = [&](int c) {
        StoreChoice(image, ChoiceOf(c), data.combo[static_cast<std::size_t>(c)]);
    };
    store(scan::kScanKey);
    store(scan::kPriorityMode);
    image[field::PriorityChannel1] = ChannelByte(data.channels, data.combo[scan::kPriority1]);
    image[field::PriorityChannel2] = ChannelByte(data.channels, data.combo[scan::kPriority2]);
    assert(data.combo[scan::kRevert] >= 0 &&
           static_cast<std::size_t>(data.combo[scan::kRevert]) < data.revertEntries.size());
    image[field::RevertChannel] = static_cast<std::uint8_t>(data.combo[scan::kRevert]);
    store(scan::kLookBackA);
    store(scan::kLookBackB);
    store(scan::kDropoutDelay);
    store(scan::kTxDwell);
    StoreChoice(image, kScanToneField, data.scanTone ? 1 : 0);
}

}  // namespace torvane
