// The scan settings dialog's rules over row 59: read rules, the scan-key and priority-mode
// rules, the revert kept by text, the time texts and the exact bytes its save writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ChannelRecord.h"
#include "core/DefaultImage.h"
#include "core/Regions.h"
#include "core/ScanSetup.h"
#include "core/SharedState.h"
#include "support/ImageFixtures.h"

namespace torvane {
namespace {

std::size_t ChannelAt(int number) {
    return region::MemoryChannels.offset +
           region::kChannelRecordSize * static_cast<std::size_t>(number);
}

void UseChannels(Image& image, std::initializer_list<int> numbers) {
    for (const int n : numbers) {
        image[ChannelAt(n) + rec::RxFreq] = 0x01;
    }
}

using test::DefaultImageOf;

TEST(ScanSetup, PlainChoiceBytesReadByTheirRange) {
    struct Case {
        int combo;
        std::size_t at;
        std::uint8_t stored;
        int shown;
    };
    const Case cases[] = {
        {scan::kScanKey, field::ScanKey, 1, 1},
        {scan::kScanKey, field::ScanKey, 0, 0},
        {scan::kScanKey, field::ScanKey, 2, 0},
        {scan::kScanKey, field::ScanKey, 0xFF, 0},
        {scan::kPriorityMode, field::PriorityMode, 3, 3},
        {scan::kPriorityMode, field::PriorityMode, 4, 0},
        {scan::kLookBackA, field::LookBackA, 45, 45},
        {scan::kLookBackA, field::LookBackA, 46, 0},
        {scan::kLookBackB, field::LookBackB, 0, 0},
        {scan::kLookBackB, field::LookBackB, 200, 0},
        {scan::kDropoutDelay, field::DropoutDelay, 49, 49},
        {scan::kDropoutDelay, field::DropoutDelay, 50, 0},
        {scan::kTxDwell, field::TxDwell, 7, 7},
        {scan::kTxDwell, field::TxDwell, 0xFF, 0},
    };
    for (const Case& c : cases) {
        Image image{};
        image[c.at] = c.stored;
        EXPECT_EQ(ShowScanData(image, 0).combo[static_cast<std::size_t>(c.combo)], c.shown)
            << "combo " << c.combo << " stored " << int(c.stored);
    }
    for (const auto& [stored, on] : {std::pair{0, false}, {1, true}, {2, false}, {0xFF, false}}) {
        Image image{};
        image[field::ScanTone] = static_cast<std::uint8_t>(stored);
        EXPECT_EQ(ShowScanData(image, 0).scanTone, on) << stored;
        SaveScanData(image, ShowScanData(image, 0));
        EXPECT_EQ(image[field::ScanTone], on ? 1 : 0);
    }
}

TEST(ScanSetup, TimesAreOneDecimalTextsFromTenths) {
    const NumberFormat dot;
    const NumberFormat comma{",", "."};
    const ScanTexts x = InitScanLists(Image{}, 0, dot);
    const ScanTexts y = InitScanLists(Image{}, 0, comma);
    ASSERT_EQ(x.lists[scan::kLookBackA].size(), 46U);
    ASSERT_EQ(x.lists[scan::kDropoutDelay].size(), 50U);
    EXPECT_EQ(x.lists[scan::kLookBackA].front(), "0.5");
    EXPECT_EQ(x.lists[scan::kLookBackA][10], "1.5");
    EXPECT_EQ(x.lists[scan::kLookBackB].back(), "5.0");
    EXPECT_EQ(x.lists[scan::kDropoutDelay].front(), "0.1");
    EXPECT_EQ(x.lists[scan::kDropoutDelay][8], "0.9");
    EXPECT_EQ(x.lists[scan::kDropoutDelay][9], "1.0");
    EXPECT_EQ(x.lists[scan::kTxDwell].back(), "5.0");
    EXPECT_EQ(y.lists[scan::kLookBackA].front(), "0,5");
    EXPECT_EQ(y.lists[scan::kTxDwell].back(), "5,0");
    // A byte beyond its list shows the first entry's text.
    Image image{};
    image[field::LookBackA] = 46;
    image[field::DropoutDelay] = 49;
    image[field::TxDwell] = 50;
    const ScanData d = ShowScanData(image, 0);
    EXPECT_EQ(x.lists[scan::kLookBackA][static_cast<std::size_t>(d.combo[scan::kLookBackA])],
              "0.5");
    EXPECT_EQ(x.lists[scan::kDropoutDelay][static_cast<std::size_t>(d.combo[scan::kDropoutDelay])],
              "5.0");
    EXPECT_EQ(x.lists[scan::kTxDwell][static_cast<std::size_t>(d.combo[scan::kTxDwell])], "0.1");
}

TEST(ScanSetup, RevertByteReadsAgainstTheStoredModesList) {
    struct Case {
        std::uint8_t mode;
        std::uint8_t stored;
        int shown;
        const char* text;
    };
    const Case cases[] = {
        {0, 3, 3, "Last Used"},
        {3, 3, 3, "priority channel2"},
        {0, 5, 0, "Selected"},
        {0, 0, 0, "Selected"},
        {1, 5, 5, "Priority Channel1+ Talk Back"},
        {2, 2, 2, "priority channel2"},
        {3, 7, 7, "Priority Channel2+ Talk Back"},
        {0, 9, 0, "Selected"},
        {1, 9, 0, "Selected"},
        {2, 9, 0, "Selected"},
        {3, 9, 0, "Selected"},
        {4, 5, 0, "Selected"},  // mode 4 reads as mode 0, whose list ends at 3
    };
    for (const Case& c : cases) {
        Image image{};
        image[field::PriorityMode] = c.mode;
        image[field::RevertChannel] = c.stored;
        const ScanData d = ShowScanData(image, 0);
        ASSERT_EQ(d.combo[scan::kRevert], c.shown) << int(c.mode) << " " << int(c.stored);
        EXPECT_EQ(d.revertEntries[static_cast<std::size_t>(d.combo[scan::kRevert])], c.text);
        Image saved = image;
        SaveScanData(saved, d);
        EXPECT_EQ(saved[field::RevertChannel], c.shown);
    }
}

TEST(ScanSetup, RevertIsKeptByTextAcrossEveryModeChange) {
    // kept[from mode][revert entry][to mode]: the entry selected after the change.
    struct Case {
        int from;
        int entry;
        std::array<int, 4> to;
    };
    const Case cases[] = {
        {0, 0, {0, 0, 0, 0}}, {0, 1, {1, 1, 1, 1}}, {0, 2, {2, 3, 3, 4}}, {0, 3, {3, 4, 4, 5}},
        {1, 2, {0, 2, 0, 2}}, {1, 3, {2, 3, 3, 4}}, {1, 4, {3, 4, 4, 5}}, {1, 5, {0, 5, 0, 6}},
        {2, 2, {0, 0, 2, 3}}, {2, 5, {0, 0, 5, 7}}, {3, 2, {0, 2, 0, 2}}, {3, 3, {0, 0, 2, 3}},
        {3, 4, {2, 3, 3, 4}}, {3, 5, {3, 4, 4, 5}}, {3, 6, {0, 5, 0, 6}}, {3, 7, {0, 0, 5, 7}},
    };
    for (const std::uint8_t language : {std::uint8_t{0}, std::uint8_t{1}}) {
        for (const Case& c : cases) {
            for (int to = 0; to < scan::kModes; ++to) {
                Image image{};
                image[field::PriorityMode] = static_cast<std::uint8_t>(c.from);
                image[field::RevertChannel] = static_cast<std::uint8_t>(c.entry);
                ScanData d = ShowScanData(image, language);
                const std::string before = d.revertEntries[static_cast<std::size_t>(c.entry)];
                PickPriorityMode(d, to);
                EXPECT_EQ(d.prevRevertText, before);
                EXPECT_EQ(d.revertEntries, RevertEntries(to, language));
                EXPECT_EQ(d.combo[scan::kRevert], c.to[static_cast<std::size_t>(to)])
                    << "from " << c.from << " entry " << c.entry << " to " << to;
                SaveScanData(image, d);
                EXPECT_EQ(image[field::RevertChannel], c.to[static_cast<std::size_t>(to)]);
            }
        }
    }
}

TEST(ScanSetup, ScanKeyAndModeRulesSetWhatIsEnabled) {
    struct Case {
        std::uint8_t scanKey;
        std::uint8_t mode;
        std::array<bool, scan::kComboCount> enabled;
        bool toneEnabled;
    };
    constexpr bool T = true;
    constexpr bool F = false;
    const Case cases[] = {
        {0, 1, {T, F, T, F, F, F, F, F, F}, F},  // the mode rule runs after the key rule
        {2, 0, {T, F, F, F, F, F, F, F, F}, F}, {1, 0, {T, T, F, F, T, T, T, T, T}, T},
        {1, 1, {T, T, T, F, T, T, T, T, T}, T}, {1, 2, {T, T, F, T, T, T, T, T, T}, T},
        {1, 3, {T, T, T, T, T, T, T, T, T}, T}, {0, 3, {T, F, T, T, F, F, F, F, F}, F},
    };
    for (const Case& c : cases) {
        Image image{};
        image[field::ScanKey] = c.scanKey;
        image[field::PriorityMode] = c.mode;
        const ScanData d = ShowScanData(image, 0);
        EXPECT_EQ(d.enabled, c.enabled) << int(c.scanKey) << " " << int(c.mode);
        EXPECT_EQ(d.scanToneEnabled, c.toneEnabled);
    }
    // Switching the key on enables both channel lists, whatever the mode.
    Image image{};
    image[field::PriorityMode] = 1;
    ScanData d = ShowScanData(image, 0);
    PickScanKey(d, 1);
    EXPECT_TRUE(d.enabled[scan::kPriority1]);
    EXPECT_TRUE(d.enabled[scan::kPriority2]);
    EXPECT_TRUE(d.scanToneEnabled);
    // A stored 2 saves as "Off".
    image[field::ScanKey] = 2;
    SaveScanData(image, ShowScanData(image, 0));
    EXPECT_EQ(image[field::ScanKey], 0);
}

TEST(ScanSetup, PriorityChannelsOfferOnlyMemoryChannelsInUse) {
    struct Case {
        std::initializer_list<int> inUse;
        std::uint8_t stored;
        std::vector<std::string> texts;
        int shown;
        std::uint8_t written;
    };
    const Case cases[] = {
        {{}, 0, {}, scan::kNoEntry, 0},
        {{}, 7, {}, scan::kNoEntry, 0},
        {{0}, 0, {"0"}, 0, 0},
        {{3, 5}, 5, {"3", "5"}, 1, 5},
        {{3, 8}, 5, {"3", "8"}, scan::kNoEntry, 0},
        {{3, 199}, 199, {"3", "199"}, 1, 199},
        {{3}, 200, {"3"}, scan::kNoEntry, 0},
        {{3}, 255, {"3"}, scan::kNoEntry, 0},
    };
    for (const Case& c : cases) {
        Image image{};
        UseChannels(image, c.inUse);
        image[region::PaChannel.offset] = 0x01;  // PA and PB are never offered
        image[region::PbChannel.offset] = 0x01;
        image[field::PriorityChannel1] = c.stored;
        image[field::PriorityChannel2] = c.stored;
        const ScanTexts x = InitScanLists(image, 0, NumberFormat{});
        EXPECT_EQ(x.lists[scan::kPriority1], c.texts);
        EXPECT_EQ(x.lists[scan::kPriority2], c.texts);
        const ScanData d = ShowScanData(image, 0);
        EXPECT_EQ(d.combo[scan::kPriority1], c.shown) << int(c.stored);
        EXPECT_EQ(d.combo[scan::kPriority2], c.shown) << int(c.stored);
        SaveScanData(image, d);
        EXPECT_EQ(image[field::PriorityChannel1], c.written) << int(c.stored);
        EXPECT_EQ(image[field::PriorityChannel2], c.written) << int(c.stored);
    }
}

TEST(ScanSetup, ListsAndCaptionsInBothLanguages) {
    const ScanTexts en = InitScanLists(Image{}, 0, NumberFormat{});
    const ScanTexts zh = InitScanLists(Image{}, 1, NumberFormat{});
    EXPECT_EQ(en.caption, "Information Of Scan");
    EXPECT_EQ(zh.caption, "信道扫描信息");
    const char* english[] = {"",
                             "Scan key",
                             "priority channel",
                             "priority channel1",
                             "priority channel2",
                             "Revert CH.",
                             "Look Back Time A [s]",
                             "Look Back Time B [s]",
                             "Dropout Delay Time [s]",
                             "Tx Dwell Time [s]"};
    const char* chinese[] = {
        "",         "扫描键",        "优先信道",      "优先信道1",        "优先信道2",
        "返回信道", "回查时间A [s]", "回查时间B [s]", "信号消失延时 [s]", "发射驻留时间 [s]"};
    for (std::size_t i = 0; i < scan::kLabelCount; ++i) {
        EXPECT_EQ(en.label[i], english[i]);
        EXPECT_EQ(zh.label[i], chinese[i]);
    }
    EXPECT_EQ(en.check, "Scanning tone");
    EXPECT_EQ(zh.check, "扫描音");
    EXPECT_EQ(zh.ok, "确定");
    EXPECT_EQ(en.lists[scan::kScanKey], (std::vector<std::string>{"Off", "On"}));
    EXPECT_EQ(zh.lists[scan::kScanKey], (std::vector<std::string>{"关", "开"}));
    EXPECT_EQ(en.lists[scan::kPriorityMode],
              (std::vector<std::string>{"Off", "priority channel1", "priority channel2",
                                        "priority channel1+priority channel2"}));
    EXPECT_EQ(zh.lists[scan::kPriorityMode][3], "优先信道1+优先信道2");
    EXPECT_EQ(en.lists[scan::kRevert], RevertEntries(3, 0));
    EXPECT_EQ(RevertEntries(0, 0), (std::vector<std::string>{"Selected", "Selected + Talk Back",
                                                             "Last Called", "Last Used"}));
    EXPECT_EQ(RevertEntries(1, 0)[5], "Priority Channel1+ Talk Back");
    EXPECT_EQ(RevertEntries(2, 1),
              (std::vector<std::string>{"选定", "选定 + 回话", "优先信道2", "最后呼叫", "最后使用",
                                        "优先信道2+ 回话"}));
    EXPECT_EQ(RevertEntries(3, 1).size(), 8U);
}

TEST(ScanSetup, DefaultImagesLoadAsFactoryAndSaveUnchanged) {
    for (const std::uint8_t code : {std::uint8_t{49}, std::uint8_t{3}}) {
        const Image image = DefaultImageOf(code);
        const ScanData d = ShowScanData(image, 0);
        EXPECT_EQ(d.combo[scan::kScanKey], 1);
        EXPECT_EQ(d.combo[scan::kPriorityMode], 0);
        EXPECT_EQ(d.combo[scan::kRevert], 0);
        EXPECT_EQ(d.combo[scan::kLookBackA], 15);
        EXPECT_EQ(d.combo[scan::kLookBackB], 25);
        EXPECT_EQ(d.combo[scan::kTxDwell], 30);
        EXPECT_EQ(d.combo[scan::kDropoutDelay], 30);
        EXPECT_TRUE(d.scanTone);
        Image saved = image;
        SaveScanData(saved, d);
        EXPECT_EQ(saved, image) << int(code);
    }
}

TEST(ScanSetup, SaveWritesExactlyRowFiftyNinesFields) {
    Image before = test::PatternedImage(37, 11);
    for (int n = 0; n < 200; ++n) {
        std::fill_n(before.begin() + static_cast<std::ptrdiff_t>(ChannelAt(n) + rec::RxFreq),
                    rec::RxFreqSize, std::uint8_t{0});
    }
    UseChannels(before, {4, 9, 120});
    ScanData d = ShowScanData(before, 0);
    PickScanKey(d, 1);
    PickPriorityMode(d, 3);
    d.combo[scan::kPriority1] = 2;
    d.combo[scan::kPriority2] = 0;
    d.combo[scan::kRevert] = 6;
    d.combo[scan::kLookBackA] = 45;
    d.combo[scan::kLookBackB] = 1;
    d.combo[scan::kDropoutDelay] = 49;
    d.combo[scan::kTxDwell] = 2;
    d.scanTone = true;
    Image after = before;
    SaveScanData(after, d);

    Image expected = before;
    expected[field::ScanKey] = 1;
    expected[field::PriorityMode] = 3;
    expected[field::PriorityChannel1] = 120;
    expected[field::PriorityChannel2] = 4;
    expected[field::RevertChannel] = 6;
    expected[field::LookBackA] = 45;
    expected[field::LookBackB] = 1;
    expected[field::DropoutDelay] = 49;
    expected[field::TxDwell] = 2;
    expected[field::ScanTone] = 1;
    for (std::size_t i = 0; i < kImageSize; ++i) {
        EXPECT_EQ(after[i], expected[i]) << "byte 0x" << std::hex << i;
    }
    for (const std::size_t k : {0x7U, 0x9U, 0xAU, 0xCU, 0xEU, 0xFU}) {
        const std::size_t at = region::ScanSettings.offset + k;
        EXPECT_EQ(after[at], before[at]) << std::hex << at;
    }
}

}  // namespace
}  // namespace torvane
