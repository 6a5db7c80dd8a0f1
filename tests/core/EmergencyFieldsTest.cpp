// The emergency dialog's lists, its load of row 58 (every read rule) and its save (exactly the
// nine fields, by a whole-image diff).
#include "core/EmergencyFields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/DefaultImage.h"
#include "core/DtmfMemory.h"
#include "core/Regions.h"
#include "core/SharedState.h"
#include "support/ImageFixtures.h"

namespace torvane {
namespace {

using Texts = std::vector<std::string>;

// The default image that the OK-only test compares against.
Image DefaultImage() {
    return test::DefaultImageOf(48);
}

// An image of nothing in use, every five-tone code undefined, and marked bytes around row 58.
Image Blank() {
    // Zeroed, so no DTMF memory count and no channel record byte marks anything as in use.
    Image image{};
    // A set bit in this map leaves a five-tone code undefined; DefineFiveToneCodes clears bits to
    // define codes.
    std::ranges::fill(Bytes(image, region::CodeTableFreeMap), 0xFF);
    // Row 58 starts at 0x3A0, so this is its byte 7. None of the nine fields lives there, and a
    // save must leave the 0x77 as it is.
    image[0x3A7] = 0x77;
    // Fills row 58 from its byte 0x0A onward, so any write past the ten field bytes shows up in a
    // diff.
    std::ranges::fill(Bytes(image, region::kRow58).subspan(0x0A), 0x5C);
    return image;
}

void UseDtmfMemories(Image& image, std::initializer_list<std::size_t> memories) {
    // A non-zero count byte is enough for the memory to count as in use; memory m is record m - 1.
    for (const std::size_t m : memories) {  // M1 is 1
        image[DtmfMemoryRecord(m - 1).offset + kDtmfMemoryLength] = 3;
    }
}

void DefineFiveToneCodes(Image& image, std::initializer_list<std::size_t> codes) {
    for (const std::size_t code : codes) {
        SetMapBit(Bytes(image, region::CodeTableFreeMap), code, false);
    }
}

void UseChannels(Image& image, std::initializer_list<std::size_t> numbers) {
    for (const std::size_t j : numbers) {
        // Only the first byte of record j is set; that is enough for the channel list to offer
        // channel j.
        Bytes(image, region::MemoryChannels)[region::kChannelRecordSize * j] = 0x14;
    }
}

// The three seconds lists hold 255 entries, "1" to "255". The cycle list adds a "Keep" entry in
// front, for 256 entries in all.
TEST(EmergencyFields, FixedListsAndCaptionsInBothLanguages) {
    const EmgCaptions en = EmgCaptionTexts(0);
    EXPECT_EQ(en.window, "Emergency Information");
    EXPECT_EQ(en.labels[kEmgMode], "Emergency");
    EXPECT_EQ(en.labels[kEmgTxDuration], "Duration of TX(s)");
    EXPECT_EQ(en.labels[kEmgRxDuration], "Duration of RX(s)");
    EXPECT_EQ(en.labels[kEmgCycle], "Emergency Cycle");
    EXPECT_EQ(en.ok, "OK");
    EXPECT_EQ(en.cancel, "Cancel");
    // The Chinese captions of the durations say the reverse; they are shown as they stand.
    const EmgCaptions zh = EmgCaptionTexts(1);
    EXPECT_EQ(zh.window, "紧急报警信息");
    EXPECT_EQ(zh.labels[kEmgTxDuration], "接收持续时间(s)");
    EXPECT_EQ(zh.labels[kEmgRxDuration], "发射持续时间(s)");

    EXPECT_EQ(EmgFixedEntries(kEmgMode, 0),
              (Texts{"Alarm", "Transpond＋Backgound", "Transpond＋Alarm", "Both"}));
    EXPECT_EQ(EmgFixedEntries(kEmgMode, 1), (Texts{"报警", "转发＋后台", "转发＋报警", "两者"}));
    EXPECT_EQ(EmgFixedEntries(kEmgEniType, 0), (Texts{"Off", "DTMF", "5Tone"}));
    EXPECT_EQ(EmgFixedEntries(kEmgEniType, 1), (Texts{"关", "DTMF", "5Tone"}));
    EXPECT_EQ(EmgFixedEntries(kEmgSendSelect, 0), (Texts{"Assigned Channel", "Selected Channel"}));
    for (const EmgCombo seconds : {kEmgAlarmTime, kEmgTxDuration, kEmgRxDuration}) {
        const Texts list = EmgFixedEntries(seconds, 1);
        ASSERT_EQ(list.size(), 255u);
        EXPECT_EQ(list.front(), "1");
        EXPECT_EQ(list[199], "200");
        EXPECT_EQ(list.back(), "255");
    }
    for (const std::uint8_t language : {0, 1}) {
        const Texts cycle = EmgFixedEntries(kEmgCycle, language);
        ASSERT_EQ(cycle.size(), 256u);
        EXPECT_EQ(cycle[0], language == 0 ? "Keep" : "持续");
        EXPECT_EQ(cycle[1], "1");
        EXPECT_EQ(cycle[255], "255");
    }
}

// Mode 0 enables the alarm time and disables the ENI type, identity and both durations. Every
// other mode reverses those five. A stored mode outside 0..3 loads as 0, so it gets the alarm
// layout.
TEST(EmergencyFields, ModeRuleEnablesEitherTheAlarmTimeOrTheEniFields) {
    //                       mode  type  id   alarm tx   rx   send chan cycle
    const std::array<bool, 9> alarm{true, false, false, true, false, false, true, true, true};
    const std::array<bool, 9> other{true, true, true, false, true, true, true, true, true};
    EXPECT_EQ(EmgEnabledFor(0), alarm);
    for (const int mode : {1, 2, 3}) {
        EXPECT_EQ(EmgEnabledFor(mode), other) << mode;
    }
    Image image = Blank();
    image[emg::Mode] = 5;  // out of range: "Alarm"
    EXPECT_EQ(LoadEmgFields(image).enabled, alarm);
    image[emg::Mode] = 2;
    EXPECT_EQ(LoadEmgFields(image).enabled, other);
}

// The alarm time and both durations store n at position n - 1, so 0 and 1 both show "1". The cycle
// is stored as its position. A mode above 3, an ENI type above 2 or a send selection above 1 reads
// as 0.
TEST(EmergencyFields, PlainBytesReadByTheirRules) {
    const struct {
        std::size_t offset;
        std::uint8_t stored;
        EmgCombo combo;
        int shown;
    } cases[] = {
        {emg::Mode, 3, kEmgMode, 3},
        {emg::Mode, 5, kEmgMode, 0},
        {emg::EniType, 2, kEmgEniType, 2},
        {emg::EniType, 3, kEmgEniType, 0},
        {emg::AlarmTime, 0, kEmgAlarmTime, 0},  // "1"
        {emg::AlarmTime, 1, kEmgAlarmTime, 0},
        {emg::AlarmTime, 255, kEmgAlarmTime, 254},
        {emg::TxDuration, 0, kEmgTxDuration, 0},  // 0x3A5 is Combo1(4)
        {emg::TxDuration, 30, kEmgTxDuration, 29},
        {emg::RxDuration, 0, kEmgRxDuration, 0},
        {emg::RxDuration, 255, kEmgRxDuration, 254},
        {emg::SendSelect, 1, kEmgSendSelect, 1},
        {emg::SendSelect, 2, kEmgSendSelect, 0},
        {emg::SendSelect, 255, kEmgSendSelect, 0},
        {emg::Cycle, 0, kEmgCycle, 0},  // "Keep"
        {emg::Cycle, 200, kEmgCycle, 200},
        {emg::Cycle, 255, kEmgCycle, 255},
    };
    for (const auto& c : cases) {
        Image image = Blank();
        image[c.offset] = c.stored;
        EXPECT_EQ(LoadEmgFields(image).position[c.combo], c.shown)
            << "byte " << c.offset << " = " << int(c.stored);
    }
}

// For DTMF the list names the memories in use, "M" followed by the memory number, and the stored
// byte is a 0-based memory index: 4 selects "M5" at position 1. For five-tone it lists the defined
// codes and the stored byte is the code. If no code is defined, a lone "0" is offered and a stored
// 0 selects it. An ENI type of off, or 3, gives an empty list.
TEST(EmergencyFields, IdentityListAndSelectionByEniType) {
    const struct {
        const char* name;
        std::uint8_t type;
        std::initializer_list<std::size_t> memories;
        std::initializer_list<std::size_t> codes;
        std::uint8_t stored;
        Texts list;
        int shown;
    } cases[] = {
        {"off", 0, {1}, {0}, 0, {}, kEmgNoEntry},
        {"type 3 reads as off", 3, {1}, {0}, 0, {}, kEmgNoEntry},
        {"dtmf 2 and 5, stored 4", 1, {2, 5}, {}, 4, {"M2", "M5"}, 1},
        {"dtmf memory 1 not in use", 1, {2, 5}, {}, 0, {"M2", "M5"}, kEmgNoEntry},
        {"dtmf memory 1 in use", 1, {1}, {}, 0, {"M1"}, 0},
        {"dtmf all 16, stored 15",
         1,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         {},
         15,
         {"M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9", "M10", "M11", "M12", "M13", "M14",
          "M15", "M16"},
         15},
        {"dtmf beyond 16", 1, {1}, {}, 16, {"M1"}, kEmgNoEntry},
        {"dtmf none in use", 1, {}, {0}, 0, {}, kEmgNoEntry},
        {"5tone 0, 3, 7, stored 3", 2, {}, {0, 3, 7}, 3, {"0", "3", "7"}, 1},
        {"5tone 3, 7, stored 0", 2, {}, {3, 7}, 0, {"3", "7"}, kEmgNoEntry},
        {"5tone none defined, stored 0", 2, {1}, {}, 0, {"0"}, 0},
        {"5tone 99 defined", 2, {}, {99}, 99, {"99"}, 0},
        {"5tone undefined code", 2, {}, {3}, 4, {"3"}, kEmgNoEntry},
    };
    for (const auto& c : cases) {
        Image image = Blank();
        UseDtmfMemories(image, c.memories);
        DefineFiveToneCodes(image, c.codes);
        // Mode 1 so the identity fields are enabled.
        image[emg::Mode] = 1;
        image[emg::EniType] = c.type;
        image[emg::Identity] = c.stored;
        const EmgForm form = LoadEmgFields(image);
        EXPECT_EQ(form.identities, c.list) << c.name;
        EXPECT_EQ(form.position[kEmgIdentity], c.shown) << c.name;
    }
}

// Switching the ENI type rebuilds the identity list and selects its first real entry. A save then
// writes the memory index or code of that entry, or 0 when nothing is selected.
TEST(EmergencyFields, EniTypeRuleRebuildsTheListAndPicksTheFirstRealEntry) {
    Image image = Blank();
    UseDtmfMemories(image, {4, 9});
    image[emg::Mode] = 1;
    image[emg::EniType] = 1;
    image[emg::Identity] = 8;
    EmgForm form = LoadEmgFields(image);
    ASSERT_EQ(form.position[kEmgIdentity], 1);  // "M9"

    // No code defined: the lone "0" is offered but stays unselected, and OK writes 0.
    ApplyEniType(image, form, kEniFiveTone);
    EXPECT_EQ(form.position[kEmgEniType], kEniFiveTone);
    EXPECT_EQ(form.identities, Texts{"0"});
    EXPECT_EQ(form.position[kEmgIdentity], kEmgNoEntry);
    // The lists come from image, and the saves go to a separate copy.
    Image saved = image;
    SaveEmgFields(saved, form);
    EXPECT_EQ(saved[emg::EniType], 2);
    EXPECT_EQ(saved[emg::Identity], 0);

    DefineFiveToneCodes(image, {12, 40});
    ApplyEniType(image, form, kEniFiveTone);
    EXPECT_EQ(form.identities, (Texts{"12", "40"}));
    EXPECT_EQ(form.position[kEmgIdentity], 0);
    SaveEmgFields(saved, form);
    EXPECT_EQ(saved[emg::Identity], 12);

    ApplyEniType(image, form, kEniDtmf);
    EXPECT_EQ(form.identities, (Texts{"M4", "M9"}));
    EXPECT_EQ(form.position[kEmgIdentity], 0);
    SaveEmgFields(saved, form);
    EXPECT_EQ(saved[emg::EniType], 1);
    // "M4" is memory index 3.
    EXPECT_EQ(saved[emg::Identity], 3);

    ApplyEniType(image, form, kEniOff);
    EXPECT_TRUE(form.identities.empty());
    EXPECT_EQ(form.position[kEmgIdentity], kEmgNoEntry);
    SaveEmgFields(saved, form);
    EXPECT_EQ(saved[emg::EniType], 0);
    EXPECT_EQ(saved[emg::Identity], 0);

    // With no memory in use, the DTMF list is empty; it gets no "0" placeholder the way the
    // five-tone list does.
    Image none = Blank();
    ApplyEniType(none, form, kEniDtmf);
    EXPECT_TRUE(form.identities.empty());
    EXPECT_EQ(form.position[kEmgIdentity], kEmgNoEntry);
}

// The channel byte stores the channel number itself: 5 and 199 select their entries. 0 and 7 are
// not in use, and 200 and above never select.
TEST(EmergencyFields, ChannelListHoldsTheMemoryChannelsInUse) {
    const struct {
        std::uint8_t stored;
        int shown;
    } cases[] = {{0, kEmgNoEntry},   {5, 1},
                 {199, 3},           {7, kEmgNoEntry},
                 {200, kEmgNoEntry}, {201, kEmgNoEntry},
                 {255, kEmgNoEntry}};
    Image image = Blank();
    UseChannels(image, {2, 5, 150, 199});
    Bytes(image, region::PaChannel)[0] = 0x14;  // "PA" and "PB" are never offered
    Bytes(image, region::PbChannel)[0] = 0x14;
    for (const auto& c : cases) {
        image[emg::Channel] = c.stored;
        const EmgForm form = LoadEmgFields(image);
        EXPECT_EQ(form.channels, (Texts{"2", "5", "150", "199"}));
        EXPECT_EQ(form.position[kEmgChannel], c.shown) << int(c.stored);
    }
    EXPECT_TRUE(EmgChannelEntries(Blank()).empty());
}

// The bytes of `after` that differ from `before`, as offset and new value.
std::vector<std::pair<std::size_t, int>> Diff(const Image& before, const Image& after) {
    // Offsets come out in ascending order, so the expectations below must list changes that way,
    // for example RxDuration before TxDuration.
    std::vector<std::pair<std::size_t, int>> changed;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] != after[i]) {
            changed.emplace_back(i, after[i]);
        }
    }
    return changed;
}

using Changes = std::vector<std::pair<std::size_t, int>>;

// The default image keeps 0 in both durations; a 0 loads as position 0, the entry "1", and so
// saves as 1.
TEST(EmergencyFields, OkOnTheDefaultImageOnlyRaisesTheTwoDurationsToOne) {
    const Image before = DefaultImage();
    Image after = before;
    SaveEmgFields(after, LoadEmgFields(after));
    EXPECT_EQ(Diff(before, after), (Changes{{emg::RxDuration, 1}, {emg::TxDuration, 1}}));
}

// Each row gives bytes 0x3A0..0x3A9 as mode, ENI type, identity, alarm time, RX duration, TX
// duration, send selection, the untouched byte, channel and cycle. Every fix in the out-of-range
// case saves position 0. That writes 1 for the seconds fields and 0 for the rest. The cycle of 255
// is kept.
TEST(EmergencyFields, OkWritesTheNineFieldsCorrectedAndNothingElse) {
    const struct {
        const char* name;
        std::array<std::uint8_t, 10> row;  // 0x3A0..0x3A9
        Changes expected;
    } cases[] = {
        {"every value in range is kept", {2, 1, 4, 17, 30, 40, 1, 0x5C, 5, 200}, {}},
        {"five-tone identity kept", {3, 2, 7, 1, 1, 1, 0, 0x5C, 150, 0}, {}},
        {"out of range values corrected",
         {5, 3, 9, 0, 0, 0, 2, 0x5C, 7, 255},
         {{emg::Mode, 0},
          {emg::EniType, 0},
          {emg::Identity, 0},
          {emg::AlarmTime, 1},
          {emg::RxDuration, 1},
          {emg::TxDuration, 1},
          {emg::SendSelect, 0},
          {emg::Channel, 0}}},
        {"identity of a memory not in use and a channel number beyond 199",
         {1, 1, 2, 255, 255, 255, 0, 0x5C, 200, 1},
         {{emg::Identity, 0}, {emg::Channel, 0}}},
        {"undefined five-tone code", {1, 2, 8, 9, 9, 9, 1, 0x5C, 2, 9}, {{emg::Identity, 0}}},
    };
    for (const auto& c : cases) {
        Image before = Blank();
        // Memories 5 and 16, codes 0, 3 and 7, and channels 2, 5 and 150 exist, so the rows can
        // point at both valid and invalid identities and channels.
        UseDtmfMemories(before, {5, 16});
        DefineFiveToneCodes(before, {0, 3, 7});
        UseChannels(before, {2, 5, 150});
        std::ranges::copy(c.row, Bytes(before, region::kRow58).begin());
        Image after = before;
        SaveEmgFields(after, LoadEmgFields(before));
        EXPECT_EQ(Diff(before, after), c.expected) << c.name;
    }
}

TEST(EmergencyFields, SaveWritesThePositionsShown) {
    Image image = Blank();
    UseDtmfMemories(image, {2, 5});
    UseChannels(image, {10, 20});
    EmgForm form = LoadEmgFields(image);
    // Positions 29 and 59 save as 30 at 0x3A5 and 60 at 0x3A4, and the alarm position 9 saves as
    // 10. ApplyEniType then resets the identity to its first entry, so the identity is set again
    // after it.
    form.position = {3, 1, 1, 9, 29, 59, 1, 1, 255};
    ApplyEniType(image, form, kEniDtmf);
    form.position[kEmgIdentity] = 1;  // "M5"
    SaveEmgFields(image, form);
    // Identity 4 is the 0-based index of "M5", and channel 20 is position 1 of the list {10, 20}.
    const std::uint8_t row[] = {3, 1, 4, 10, 60, 30, 1, 0x77, 20, 255};
    EXPECT_TRUE(std::ranges::equal(Bytes(image, region::EmergencySettings), row));
}

}  // namespace
}  // namespace torvane
