/*
 * Builds the function setup dialog's texts and control state from the image, and writes that state
 * back. InitOptionLists fills the caption, labels, check boxes and every Combo1 list for one
 * language. ShowOptionData reads each field into list positions, and runs PickDisplayMode and
 * PickPasswordOn so the dependent flags match the loaded values. SaveData writes the positions
 * back in the same order. The memory-channel combo holds a position in `mrChannels`, so the list
 * taken at load time must stay beside that position until the save.
 */
#include "core/FunctionSetup.h"

#include <cassert>
#include <string_view>

#include "core/FieldCodec.h"
#include "core/InUseLists.h"
#include "core/Regions.h"
#include "core/StringTable.h"

namespace torvane {

namespace {

// String-table ids, each passed to Text with the dialog's language.
constexpr int kCaption = 1528;
constexpr int kFirstLabel = 1540;  // Label1(0..14) are 1540..1554
constexpr int kLampLabel = 12027;  // Label1(15)
constexpr int kFirstCheck = 1555;  // Check1(0..3) are 1555..1558
constexpr int kOff = 1150;
constexpr int kMinutes = 1841;
constexpr int kHours = 1394;
constexpr int kSeconds = 1387;
constexpr int kDegree = 1564;

// Lists whose entries are all string-table texts, in position order.
struct TextList {
    // `count` says how many of `ids` are used; a two-entry list leaves its third id unread.
    int combo;
    std::array<int, 3> ids;
    int count;
};
// Each combo's entries are the texts of its ids, in order; for example, the display mode list gets
// three entries.
constexpr TextList kTextLists[] = {
    {opt::kDisplayMode, {1155, 1352, 1559}, 3}, {opt::kVfoMr, {1488, 1560}, 2},
    {opt::kVoicePrompt, {1561, 1562}, 2},       {opt::kSqlKey, {1563, 1198}, 2},
    {opt::kDisplayLock, {12021, 12022}, 2},
};

// Both ends are included: Numbers(0, 20) gives the 21 entries "0" to "20", matching the 21 choices
// of the squelch field.
std::vector<std::string> Numbers(int first, int last) {
    std::vector<std::string> entries;
    for (int i = first; i <= last; ++i) {
        entries.push_back(std::to_string(i));
    }
    return entries;
}

std::string Str(std::string_view s) {
    return std::string(s);
}

}  // namespace

// Includes PA and PB. An image with no channel in use still gives {0}, so the combo is never empty
// and a stored position can always index it.
std::vector<std::uint8_t> MrChannelList(const Image& image) {
    std::vector<std::uint8_t> list = ChannelsInUse(image, true);
    if (list.empty()) {
        list.push_back(0);
    }
    return list;
}

std::string MrChannelText(std::uint8_t number) {
    // 200 and 201 show as their names; every other number is shown in decimal.
    if (number == kChannelPA) {
        return "PA";
    }
    if (number == kChannelPB) {
        return "PB";
    }
    return std::to_string(number);
}

int MrChannelPosition(const std::vector<std::uint8_t>& list, std::uint8_t stored) {
    // 202 to 255 name the entry "0"; a missing entry falls back to the first.
    const std::uint8_t wanted = stored > kChannelPB ? 0 : stored;
    // Example: a stored 230 becomes 0, and if channel 0 is not in use, PositionOf gives -1, which
    // falls back to position 0.
    const int at = PositionOf(list, wanted);
    return at < 0 ? 0 : at;
}

OptionTexts InitOptionLists(const Image& image, std::uint8_t language) {
    // Every caption and entry is a copy of the string-table text for `language`.
    const auto t = [language](int id) { return Str(Text(id, language)); };
    OptionTexts x;
    x.caption = t(kCaption);
    for (int i = 0; i < opt::kLabelCount - 1; ++i) {
        x.label[static_cast<std::size_t>(i)] = t(kFirstLabel + i);
    }
    // Label1(15) is not in the consecutive run of ids that ends at Label1(14).
    x.label[opt::kLabelCount - 1] = t(kLampLabel);
    for (int i = 0; i < opt::kCheckCount; ++i) {
        x.check[static_cast<std::size_t>(i)] = t(kFirstCheck + i);
    }
    x.ok = t(kOkTextId);
    x.cancel = t(kCancelTextId);

    auto& lists = x.lists;
    for (const TextList& l : kTextLists) {
        for (int i = 0; i < l.count; ++i) {
            lists[l.combo].push_back(t(l.ids[static_cast<std::size_t>(i)]));
        }
    }
    for (const std::uint8_t n : MrChannelList(image)) {
        lists[opt::kMrChannel].push_back(MrChannelText(n));
    }
    lists[opt::kSquelchLevel] = Numbers(0, 20);
    lists[opt::kFrequencyScan] = {"TO", "CO", "SE"};
    lists[opt::kBrightness] = Numbers(1, 32);
    lists[opt::kTbst] = {"1750Hz", "2100Hz", "1000Hz", "1450Hz"};
    // "Off" followed by 1 to 30 minutes makes 31 entries, one for each of the field's 31 choices.
    lists[opt::kTimeOutTimer] = {t(kOff)};
    for (int i = 1; i <= 30; ++i) {
        lists[opt::kTimeOutTimer].push_back(std::to_string(i) + t(kMinutes));
    }
    lists[opt::kAutoPowerOff] = {t(kOff), "30" + t(kMinutes), "1" + t(kHours), "2" + t(kHours)};
    lists[opt::kTailEliminator] = {t(kOff), "120" + t(kDegree), "180" + t(kDegree)};
    lists[opt::kTxPower] = {"60W(VHF)   45W(UHF)", "25W(VHF)   25W(UHF)"};
    // Entry 0 followed by 1 to 25 seconds makes 26 entries, so positions 0 to 25 match
    // BacklightLampPosition.
    lists[opt::kBacklightLamp] = {t(12026)};
    for (int i = 1; i < kBacklightLampEntries; ++i) {
        lists[opt::kBacklightLamp].push_back(std::to_string(i) + " " + t(kSeconds));
    }
    return x;
}

namespace {

// Linear search of kOptionChoices. Only the combos listed there may be passed; the MR channel and
// backlight lamp combos are mapped by their own rules.
const ChoiceField& ChoiceOf(int combo) {
    for (const OptionChoice& c : kOptionChoices) {
        if (c.combo == combo) {
            return c.field;
        }
    }
    assert(false && "not a plain choice list");
    return kOptionChoices[0].field;
}

void LoadCombo(OptionData& d, const Image& image, int combo) {
    d.combo[static_cast<std::size_t>(combo)] = LoadChoice(image, ChoiceOf(combo));
}

void StoreCombo(Image& image, const OptionData& d, int combo) {
    StoreChoice(image, ChoiceOf(combo), d.combo[static_cast<std::size_t>(combo)]);
}

}  // namespace

void PickDisplayMode(OptionData& data, int mode) {
    // Example: mode 1 (channel) shows the lock combo, sets VFO/MR to MR and disables it. Mode 2
    // hides the lock and sets MR; mode 0 hides it and sets VFO, and both leave the combo enabled.
    const DisplayModeEffect e = DisplayModeRule(mode);
    data.combo[opt::kDisplayMode] = mode;
    data.lockShown = e.lockShown;
    data.combo[opt::kVfoMr] = e.vfoMr;
    data.vfoMrEnabled = e.vfoMrEnabled;
}

void PickPasswordOn(OptionData& data, bool on) {
    data.check[opt::kPasswordOn] = on;
    data.passwordShown = on;
}

OptionData ShowOptionData(const Image& image) {
    OptionData d;
    d.powerOnText = ReadBlankPadded(Bytes(image, region::PowerOnText));
    // The rule runs before the VFO/MR load. This way lockShown and vfoMrEnabled come from the
    // mode, while the VFO/MR entry comes from the byte.
    PickDisplayMode(d, LoadChoice(image, ChoiceOf(opt::kDisplayMode)));
    LoadCombo(d, image, opt::kDisplayLock);
    LoadCombo(d, image, opt::kVfoMr);  // the stored value wins over the mode's, also disabled
    d.mrChannels = MrChannelList(image);
    // The stored byte becomes a position in the list just built, which SaveData later indexes.
    d.combo[opt::kMrChannel] = MrChannelPosition(d.mrChannels, image[field::MrChannel]);
    LoadCombo(d, image, opt::kSquelchLevel);
    LoadCombo(d, image, opt::kFrequencyScan);
    // The stored byte is divided by 10: a byte of 70 selects entry 7 (7 seconds).
    d.combo[opt::kBacklightLamp] = BacklightLampPosition(image[field::BacklightLamp]);
    for (const int c : {opt::kBrightness, opt::kTbst, opt::kTimeOutTimer, opt::kAutoPowerOff,
                        opt::kVoicePrompt, opt::kSqlKey, opt::kTailEliminator, opt::kTxPower}) {
        LoadCombo(d, image, c);
    }
    for (std::size_t i = 0; i < kOptionChecks.size(); ++i) {
        // A field reads as checked only when LoadChoice gives 1.
        d.check[i] = LoadChoice(image, kOptionChecks[i]) == 1;
    }
    // Makes passwordShown follow the loaded check, as it does when the user clicks.
    PickPasswordOn(d, d.check[opt::kPasswordOn]);
    d.password = ReadBlankPadded(Bytes(image, region::PowerOnPassword));
    return d;
}

void SaveData(Image& image, const OptionData& data) {
    const auto check = [&](int i) {
        StoreChoice(image, kOptionChecks[static_cast<std::size_t>(i)],
                    data.check[static_cast<std::size_t>(i)] ? 1 : 0);
    };
    WriteBlankPaddedOrClear(Bytes(image, region::PowerOnText), data.powerOnText);
    StoreCombo(image, data, opt::kDisplayMode);
    StoreCombo(image, data, opt::kDisplayLock);
    StoreCombo(image, data, opt::kVfoMr);
    const auto mr = static_cast<std::size_t>(data.combo[opt::kMrChannel]);
    assert(mr < data.mrChannels.size());
    // The combo position is turned back into a channel number through the list taken at load time;
    // the assert requires the position to lie inside that list.
    image[field::MrChannel] = data.mrChannels[mr];
    StoreCombo(image, data, opt::kSquelchLevel);
    StoreCombo(image, data, opt::kFrequencyScan);
    StoreCombo(image, data, opt::kBrightness);
    // Position times 10: entry 7 is stored as 70.
    image[field::BacklightLamp] = BacklightLampByte(data.combo[opt::kBacklightLamp]);
    for (const int c : {opt::kTbst, opt::kTimeOutTimer, opt::kAutoPowerOff, opt::kVoicePrompt,
                        opt::kSqlKey, opt::kTailEliminator, opt::kTxPower}) {
        StoreCombo(image, data, c);
    }
    // Each check goes through its two-entry field in kOptionChecks, so the three flag bits are
    // written one at a time and PasswordOn is written as 1 or 0.
    check(opt::kInhibitBackground);
    check(opt::kInhibitInit);
    check(opt::kTailNoTone);
    check(opt::kPasswordOn);
    WriteBlankPaddedOrClear(Bytes(image, region::PowerOnPassword), data.password);
}

}  // namespace torvane
