/*
 * Maps the five-tone dialog's controls to image bytes and back. Each list kind has a ListRule that
 * turns an entry index into a stored byte and a byte back into an index, and FiveToneListEntries
 * builds the matching texts. Refresh5ToneData reads the decode block, one information group, the
 * two PTT ID records and the 100 code entries into a FiveToneData. SaveData writes the same fields
 * back in the same order through the same tables. The information-group reactions write the image
 * at once and do nothing for a group outside 0..7.
 */
#include "core/FiveToneFields.h"

#include <algorithm>
#include <cassert>

#include "core/CharRules.h"
#include "core/ChoiceRules.h"
#include "core/FieldCodec.h"
#include "core/FiveToneRegions.h"
#include "core/Regions.h"
#include "core/StringTable.h"

namespace torvane {

namespace {

using namespace fivetone;

constexpr int kTextNone = 1137;
constexpr int kTextBeepTone = 1829;
constexpr int kTextBeepRespond = 1876;
constexpr int kTextOff = 1150;
// Entry i of the response list shows text i and stores byte i, so the stored response is directly
// an index here.
constexpr std::array kResponseTexts{kTextNone, kTextBeepTone, kTextBeepRespond};
// The function list's entry i shows this text and stores i, since the Function rule has base 0 and
// no values.
constexpr std::array kFunctionTexts{12002, 12001, 12003, 12004, 12005, 1786, 1787};
// Entry i of the stop-code list stores kStopCodes[i]: entry 0 stores 0 and shows "Off", the others
// show the hex digit of their code, e.g. entry 1 stores 11 and shows "B".
constexpr std::array<std::uint8_t, 5> kStopCodes{0, 11, 12, 13, 15};

// A list's rule: entry i stores base + i; with zeroFirst entry 0 stores 0 instead; with
// values entry i stores values[i].
struct ListRule {
    // Number of entries; the index range is 0..count-1.
    unsigned count;
    unsigned base = 0;
    bool zeroFirst = false;
    // When set, overrides base and zeroFirst: the byte is looked up in this array both ways.
    const std::uint8_t* values = nullptr;
};

// Examples: ToneLength has 8 entries with base 3, so entry 0 stores 3 ("30") and entry 7 stores 10
// ("100"); Delay entry 0 stores 1 ("10") and entry 254 stores 255 ("2550"); PttIdPause entry 0
// stores 0, entry 1 stores 5.
constexpr ListRule RuleOf(FiveToneList list) {
    switch (list) {
        case FiveToneList::Standard:
            return {kFiveToneStandardCount};
        case FiveToneList::DecodingResponse:
            return {3};
        case FiveToneList::ToneLength:
            return {kToneLengthMax - kToneLengthMin + 1, kToneLengthMin};
        case FiveToneList::Delay:
            return {255, 1};
        case FiveToneList::AutoReset:
            return {251};
        case FiveToneList::PttIdPause:
            return {72, 4, true};
        case FiveToneList::StopCode:
            return {kStopCodes.size(), 0, false, kStopCodes.data()};
        case FiveToneList::StopTime:
            return {256};
        case FiveToneList::DecodeTime:
            return {201};
        case FiveToneList::InfoGroup:
            return {kInfoGroupCount};
        case FiveToneList::Function:
            return {kFunctionTexts.size()};
    }
    // Reached only for a value outside the enumerators; a one-entry list keeps every index clamp
    // in range.
    return {1};
}

// The Combo1 members stored as plain choice bytes, in the order the save writes them.
struct ComboField {
    // Index into FiveToneData::combo.
    int combo;
    FiveToneList list;
    // Absolute image offset of the byte.
    std::size_t offset;
};
constexpr std::size_t kBot = region::PttIdBeginCode.offset;
constexpr std::size_t kEot = region::PttIdEndCode.offset;
// Combos 10 to 12 belong to the information group and 13 is written after it, so these ten form
// one loop and decode time is kept apart to hold the save order.
constexpr std::array<ComboField, 10> kDecodeCombos{{
    {0, FiveToneList::Standard, DecodeStandard},
    {1, FiveToneList::DecodingResponse, DecodeResponse},
    {2, FiveToneList::ToneLength, DecodeToneLength},
    {3, FiveToneList::Delay, Pretime},
    {4, FiveToneList::AutoReset, AutoReset},
    {5, FiveToneList::Delay, DelayAfterEncode},
    {6, FiveToneList::PttIdPause, PttIdPause},
    {7, FiveToneList::Delay, FirstDelay},
    {8, FiveToneList::StopCode, StopCode},
    {9, FiveToneList::StopTime, StopTime},
}};
constexpr ComboField kDecodeTimeCombo{13, FiveToneList::DecodeTime, DecodeTime};
struct PttIdBox {
    int standardCombo;
    int toneCombo;
    std::size_t base;
};
// BOT's standard and tone length are combos 14 and 15, EOT's 16 and 17; base is each record's
// start in the image.
constexpr std::array<PttIdBox, 2> kPttIdBoxes{{{14, 15, kBot}, {16, 17, kEot}}};

// Used for AutoReset, whose entries the header lists as "0.0".."25.0" for indexes 0..250.
std::string Tenths(unsigned i, const NumberFormat& fmt) {
    return FormatFixed(i, 1, fmt);
}

// The selector offers only the eight groups; another number writes nothing.
bool ValidGroup(int g) {
    // The assert catches a bad group in debug builds; the returned test still guards release
    // builds.
    assert(g >= 0 && g < static_cast<int>(kInfoGroupCount));
    return g >= 0 && g < static_cast<int>(kInfoGroupCount);
}

// Absolute region of a field `at` bytes into group g.
Region GroupField(int g, std::size_t at, std::size_t size) {
    const Region group = InfoCodeGroup(static_cast<std::size_t>(g));
    return {group.offset + at, size};
}

// Fills only the function-dependent parts; id and name stay as the caller left them, and the
// response starts at the function's preselected one.
void SetResponseSetUp(InfoGroupFields& fields, int function, std::uint8_t language) {
    const InfoFunctionRule& rule = InfoFunctionRuleOf(function);
    fields.function = function;
    fields.responses = InfoResponseEntries(function, language);
    fields.response = rule.preselected;
    fields.responseEnabled = rule.responseEditable;
    fields.nameEnabled = rule.nameEditable;
}

}  // namespace

std::vector<std::string> FiveToneListEntries(FiveToneList list, std::uint8_t language,
                                             const NumberFormat& fmt) {
    const ListRule rule = RuleOf(list);
    std::vector<std::string> entries;
    entries.reserve(rule.count);
    for (unsigned i = 0; i < rule.count; ++i) {
        switch (list) {
            case FiveToneList::Standard:
                entries.emplace_back(kFiveToneStandardNames[i]);
                break;
            case FiveToneList::DecodingResponse:
                entries.emplace_back(Text(kResponseTexts[i], language));
                break;
            case FiveToneList::ToneLength:
            case FiveToneList::Delay:
                // The text is ten times the stored byte: ToneLength entry 4 stores 7 and shows
                // "70".
                entries.push_back(std::to_string(10 * (rule.base + i)));
                break;
            case FiveToneList::AutoReset:
                entries.push_back(Tenths(i, fmt));
                break;
            case FiveToneList::PttIdPause:
                entries.push_back(i == 0 ? std::string(Text(kTextOff, language))
                                         : std::to_string(rule.base + i));
                break;
            case FiveToneList::StopCode:
                entries.push_back(i == 0 ? std::string(Text(kTextOff, language))
                                         : std::string(1, kHexAlphabet[kStopCodes[i]]));
                break;
            case FiveToneList::StopTime:
            case FiveToneList::DecodeTime:
                // The index is stored and the text is ten times it: 256 entries give "0".."2550",
                // DecodeTime's 201 give "0".."2000".
                entries.push_back(std::to_string(10 * i));
                break;
            case FiveToneList::InfoGroup:
                entries.push_back(std::to_string(i + 1));
                break;
            case FiveToneList::Function:
                entries.emplace_back(Text(kFunctionTexts[i], language));
                break;
        }
    }
    return entries;
}

// Any byte the list does not offer selects entry 0, e.g. a stored 14 in StopCode gives "Off".
int FiveToneListIndex(FiveToneList list, std::uint8_t stored) {
    const ListRule rule = RuleOf(list);
    if (rule.values != nullptr) {
        const auto* end = rule.values + rule.count;
        const auto* at = std::find(rule.values, end, stored);
        return at == end ? 0 : static_cast<int>(at - rule.values);
    }
    if (rule.zeroFirst) {
        // Bytes 1 to 4 of PttIdPause also select "Off", so a load followed by a save turns them
        // into 0.
        if (stored == 0 || stored <= rule.base) {
            return 0;
        }
    }
    return ChoiceIndex(stored, rule.count, 0, rule.base);
}

std::uint8_t FiveToneListValue(FiveToneList list, int index) {
    const ListRule rule = RuleOf(list);
    assert(index >= 0 && static_cast<unsigned>(index) < rule.count);
    // In release builds an out-of-range index is clamped, e.g. ToneLength index 9 stores 10, so
    // the byte is always one the list offers.
    const auto i = static_cast<unsigned>(std::clamp(index, 0, static_cast<int>(rule.count) - 1));
    if (rule.values != nullptr) {
        return rule.values[i];
    }
    if (rule.zeroFirst && i == 0) {
        return 0;
    }
    return static_cast<std::uint8_t>(rule.base + i);
}

const InfoFunctionRule& InfoFunctionRuleOf(int function) {
    // Fields in order: responses offered, preselected response, response editable, name editable.
    static constexpr std::array<InfoFunctionRule, 7> kRules{{
        {3, 0, true, false},   // Squelch Off
        {2, 0, true, true},    // Call ALL
        {2, 0, false, true},   // Emergency Alarm
        {3, 2, false, true},   // Remotely Kill
        {3, 2, false, true},   // Remotely Stun
        {3, 2, false, true},   // Remotely Wake Up
        {2, 0, false, false},  // Group Call
    }};
    assert(function >= 0 && function < static_cast<int>(kRules.size()));
    // The clamp sends any other function to rule 0 or 6 in release builds.
    return kRules[static_cast<std::size_t>(std::clamp(function, 0, 6))];
}

std::vector<std::string> InfoResponseEntries(int function, std::uint8_t language) {
    std::vector<std::string> entries;
    for (int i = 0; i < InfoFunctionRuleOf(function).responsesOffered; ++i) {
        entries.emplace_back(Text(kResponseTexts[static_cast<std::size_t>(i)], language));
    }
    return entries;
}

// A group outside 0..7 is read as group 0.
InfoGroupFields RefreshInfoData(const Image& image, int g, std::uint8_t language) {
    g = ValidGroup(g) ? g : 0;
    const auto group = Bytes(image, InfoCodeGroup(static_cast<std::size_t>(g)));
    const std::uint8_t stored = group[grp::Response];
    InfoGroupFields fields;
    SetResponseSetUp(fields, FiveToneListIndex(FiveToneList::Function, group[grp::Function]),
                     language);
    // Any other value selects "None"; a response the list lacks keeps the preselected one.
    const int response = stored < kResponseTexts.size() ? stored : 0;
    if (response < static_cast<int>(fields.responses.size())) {
        fields.response = response;
    }
    // A count byte above 12 is capped at the field size.
    const std::size_t count = std::min<std::size_t>(group[grp::IdCount], grp::IdSize);
    for (std::size_t i = 0; i < count; ++i) {
        // One character a byte: a byte above 15 shows its low nibble.
        fields.id += kHexAlphabet[LowNibble(group[grp::Id + i])];
    }
    fields.name = ReadBlankPadded(group.subspan(grp::Name, grp::NameSize));
    return fields;
}

// The set-up is returned even for an invalid group, but nothing is written then.
InfoGroupFields ChooseInfoFunction(Image& image, int g, int function, std::uint8_t language) {
    InfoGroupFields fields;
    SetResponseSetUp(fields, function, language);
    if (!ValidGroup(g)) {
        return fields;
    }
    image[GroupField(g, grp::Function, 1).offset] =
        FiveToneListValue(FiveToneList::Function, function);
    // The old response byte is replaced by the function's preselected one, matching what the
    // returned set-up shows.
    ChooseInfoResponse(image, g, fields.response);
    return fields;
}

void ChooseInfoResponse(Image& image, int g, int response) {
    if (!ValidGroup(g)) {
        return;
    }
    assert(response >= 0 && response < static_cast<int>(kResponseTexts.size()));
    image[GroupField(g, grp::Response, 1).offset] =
        static_cast<std::uint8_t>(std::clamp(response, 0, 2));
}

// Writes the count, zeroes all 12 bytes, then one hex value a byte; "1A" stores count 2 and bytes
// 1, 10, then zeros. Characters past 12 are dropped.
void StoreInfoId(Image& image, int g, std::string_view id) {
    if (!ValidGroup(g)) {
        return;
    }
    const auto field = Bytes(image, GroupField(g, grp::Id, grp::IdSize));
    const std::size_t count = std::min(id.size(), grp::IdSize);
    image[GroupField(g, grp::IdCount, 1).offset] = static_cast<std::uint8_t>(count);
    std::ranges::fill(field, std::uint8_t{0});
    for (std::size_t i = 0; i < count; ++i) {
        const auto value = kHexAlphabet.find(id[i]);
        assert(value != std::string_view::npos);
        field[i] = value == std::string_view::npos ? 0 : static_cast<std::uint8_t>(value);
    }
}

void StoreInfoName(Image& image, int g, std::string_view name) {
    if (!ValidGroup(g)) {
        return;
    }
    StoreFiveToneName(Bytes(image, GroupField(g, grp::Name, grp::NameSize)), name);
}

// Same writes and order as the single reactions, so OK leaves the group as if each control had
// been left in turn.
void SaveInfoData(Image& image, int g, const InfoGroupFields& fields) {
    if (!ValidGroup(g)) {
        return;
    }
    image[GroupField(g, grp::Function, 1).offset] =
        FiveToneListValue(FiveToneList::Function, fields.function);
    ChooseInfoResponse(image, g, fields.response);
    StoreInfoId(image, g, fields.id);
    StoreInfoName(image, g, fields.name);
}

// A byte above 9 gives two or three characters, e.g. 12 gives "12", which makes the ID longer than
// five.
std::string ReadSelfId(const Image& image) {
    std::string id;
    for (const std::uint8_t digit : Bytes(image, SelfId)) {
        id += std::to_string(digit);
    }
    return id;
}

// Only the first min(text, 5) bytes are written; a shorter ID leaves the remaining bytes as they
// were, and a non-digit stores 0.
void StoreSelfId(Image& image, std::string_view selfId) {
    const auto field = Bytes(image, SelfId);
    for (std::size_t k = 0; k < std::min(selfId.size(), field.size()); ++k) {
        assert(IsDecimalDigit(static_cast<unsigned char>(selfId[k])));
        field[k] = IsDecimalDigit(static_cast<unsigned char>(selfId[k]))
                       ? static_cast<std::uint8_t>(selfId[k] - '0')
                       : 0;
    }
}

FiveToneData Refresh5ToneData(const Image& image, std::uint8_t language, int infoGroup) {
    FiveToneData data;
    data.selfId = ReadSelfId(image);
    for (const ComboField& f : kDecodeCombos) {
        data.combo[static_cast<std::size_t>(f.combo)] = FiveToneListIndex(f.list, image[f.offset]);
    }
    // Stored unchecked; RefreshInfoData falls back to group 0 for a bad number while this keeps
    // it.
    data.combo[10] = infoGroup;
    // Combos 11 and 12 are not used from this array: their state is in data.info.
    data.combo[11] = -1;
    data.combo[12] = -1;
    data.info = RefreshInfoData(image, infoGroup, language);
    data.combo[static_cast<std::size_t>(kDecodeTimeCombo.combo)] =
        FiveToneListIndex(kDecodeTimeCombo.list, image[kDecodeTimeCombo.offset]);
    data.sideTone = image[SideTone] != 0;
    for (const PttIdBox& box : kPttIdBoxes) {
        data.combo[static_cast<std::size_t>(box.standardCombo)] =
            FiveToneListIndex(FiveToneList::Standard, image[box.base + ptt::Standard]);
        data.combo[static_cast<std::size_t>(box.toneCombo)] =
            FiveToneListIndex(FiveToneList::ToneLength, image[box.base + ptt::ToneLength]);
        std::string& text = box.base == kBot ? data.bot : data.eot;
        // The count byte limits the text; a count beyond the field's digits yields the whole field
        // text.
        text = UnpackFiveToneDigits(Bytes(image, {box.base + ptt::Digits, ptt::DigitsSize}),
                                    image[box.base + ptt::Count]);
    }
    for (std::size_t k = 0; k < kCodeEntryCount; ++k) {
        data.grid[k] = ReadCodeEntry(image, k, data.selfId, language);
    }
    return data;
}

void SaveData(Image& image, const FiveToneData& data, std::uint8_t language) {
    StoreSelfId(image, data.selfId);
    for (const ComboField& f : kDecodeCombos) {
        image[f.offset] = FiveToneListValue(f.list, data.combo[static_cast<std::size_t>(f.combo)]);
    }
    // A group number outside 0..7 makes this write nothing.
    SaveInfoData(image, data.combo[10], data.info);
    image[kDecodeTimeCombo.offset] = FiveToneListValue(
        kDecodeTimeCombo.list, data.combo[static_cast<std::size_t>(kDecodeTimeCombo.combo)]);
    image[SideTone] = data.sideTone ? 1 : 0;
    for (const PttIdBox& box : kPttIdBoxes) {
        image[box.base + ptt::Standard] = FiveToneListValue(
            FiveToneList::Standard, data.combo[static_cast<std::size_t>(box.standardCombo)]);
        image[box.base + ptt::ToneLength] = FiveToneListValue(
            FiveToneList::ToneLength, data.combo[static_cast<std::size_t>(box.toneCombo)]);
        const std::string& text = box.base == kBot ? data.bot : data.eot;
        // The record's count byte is passed by reference and receives the number of digits packed.
        PackFiveToneDigits(Bytes(image, {box.base + ptt::Digits, ptt::DigitsSize}),
                           image[box.base + ptt::Count], text);
    }
    for (std::size_t k = 0; k < kCodeEntryCount; ++k) {
        // Each entry is stored with the self ID being saved, not the one in the image before this
        // call.
        StoreCodeEntry(image, k, data.grid[k], data.selfId, language);
    }
}

}  // namespace torvane
