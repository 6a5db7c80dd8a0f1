// The function setup dialog's rules over the image: read rules, display mode, channel list,
// text boxes and the exact bytes and bits its save writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/CharRules.h"
#include "core/DefaultImage.h"
#include "core/FunctionSetup.h"
#include "core/Regions.h"
#include "core/SharedState.h"
#include "support/ImageFixtures.h"

namespace torvane {
namespace {

std::size_t ChannelAt(int number) {
    if (number == kChannelPA) {
        return region::PaChannel.offset;
    }
    if (number == kChannelPB) {
        return region::PbChannel.offset;
    }
    return region::MemoryChannels.offset +
           region::kChannelRecordSize * static_cast<std::size_t>(number);
}

void UseChannels(Image& image, std::initializer_list<int> numbers) {
    for (const int n : numbers) {
        image[ChannelAt(n)] = 0x01;
    }
}

// A record counts as in use by its receive frequency.
void ClearChannels(Image& image) {
    for (int n = 0; n <= kChannelPB; ++n) {
        std::fill_n(image.begin() + static_cast<std::ptrdiff_t>(ChannelAt(n) + rec::RxFreq),
                    rec::RxFreqSize, std::uint8_t{0});
    }
}

Image Patterned() {
    return test::PatternedImage(37, 11);
}

using test::DefaultImageOf;

TEST(FunctionSetup, PlainChoiceBytesReadByTheirRange) {
    struct Case {
        int combo;
        std::size_t at;
        std::uint8_t stored;
        int shown;
    };
    const Case cases[] = {
        {opt::kDisplayMode, field::DisplayMode, 2, 2},
        {opt::kDisplayMode, field::DisplayMode, 3, 0},
        {opt::kVfoMr, field::VfoMr, 1, 1},
        {opt::kVfoMr, field::VfoMr, 2, 0},
        {opt::kSquelchLevel, field::SquelchLevel, 20, 20},
        {opt::kSquelchLevel, field::SquelchLevel, 21, 0},
        {opt::kFrequencyScan, field::FrequencyScan, 3, 0},
        {opt::kDisplayLock, field::DisplayLock, 1, 1},
        {opt::kDisplayLock, field::DisplayLock, 0xFF, 0},
        {opt::kBacklightLamp, field::BacklightLamp, 0, 0},
        {opt::kBacklightLamp, field::BacklightLamp, 9, 0},
        {opt::kBacklightLamp, field::BacklightLamp, 15, 1},
        {opt::kBacklightLamp, field::BacklightLamp, 250, 25},
        {opt::kBacklightLamp, field::BacklightLamp, 255, 25},
        {opt::kBrightness, field::BacklightBrightness, 31, 31},
        {opt::kBrightness, field::BacklightBrightness, 32, 0},
        {opt::kTbst, field::TbstFrequency, 3, 3},
        {opt::kTbst, field::TbstFrequency, 4, 0},
        {opt::kTimeOutTimer, field::TimeOutTimer, 30, 30},
        {opt::kTimeOutTimer, field::TimeOutTimer, 31, 0},
        {opt::kTimeOutTimer, field::TimeOutTimer, 32, 0},
        {opt::kAutoPowerOff, field::AutoPowerOff, 4, 0},
        {opt::kVoicePrompt, field::VoicePrompt, 2, 0},
        {opt::kSqlKey, field::SquelchFlags, 0xFE, 0},
        {opt::kSqlKey, field::SquelchFlags, 0x01, 1},
        {opt::kTailEliminator, field::TailEliminator, 2, 2},
        {opt::kTailEliminator, field::TailEliminator, 3, 0},
        {opt::kTxPower, field::TxPower, 2, 0},
    };
    for (const Case& c : cases) {
        Image image{};
        image[c.at] = c.stored;
        EXPECT_EQ(ShowOptionData(image).combo[static_cast<std::size_t>(c.combo)], c.shown)
            << "combo " << c.combo << " stored " << int(c.stored);
    }
}

TEST(FunctionSetup, CheckBoxesReadTheirBitOrExactlyOne) {
    struct Case {
        std::size_t at;
        std::uint8_t stored;
        std::array<bool, 4> checked;
        bool passwordShown;
    };
    const Case cases[] = {
        {field::InhibitFlags, 0x02, {true, false, false, false}, false},
        {field::InhibitFlags, 0x08, {false, true, false, false}, false},
        {field::InhibitFlags, 0xF5, {false, false, false, false}, false},
        {field::SquelchFlags, 0x02, {false, false, true, false}, false},
        {field::SquelchFlags, 0xFD, {false, false, false, false}, false},
        {field::PasswordOn, 1, {false, false, false, true}, true},
        {field::PasswordOn, 2, {false, false, false, false}, false},
        {field::PasswordOn, 0xFF, {false, false, false, false}, false},
    };
    for (const Case& c : cases) {
        Image image{};
        image[c.at] = c.stored;
        const OptionData d = ShowOptionData(image);
        EXPECT_EQ(d.check, c.checked) << std::hex << c.at << " " << int(c.stored);
        EXPECT_EQ(d.passwordShown, c.passwordShown);
    }
}

TEST(FunctionSetup, StoredPasswordSwitchTwoSavesAsZero) {
    Image image{};
    image[field::PasswordOn] = 2;
    SaveData(image, ShowOptionData(image));
    EXPECT_EQ(image[field::PasswordOn], 0);
}

TEST(FunctionSetup, DisplayModeRuleSetsLockAndVfoMr) {
    struct Case {
        int mode;
        bool lockShown;
        int vfoMr;
        bool vfoMrEnabled;
    };
    const Case cases[] = {
        {opt::kModeFrequency, false, opt::kVfo, true},
        {opt::kModeChannel, true, opt::kMr, false},
        {opt::kModeName, false, opt::kMr, true},
    };
    for (const Case& c : cases) {
        OptionData d = ShowOptionData(Image{});
        PickDisplayMode(d, c.mode);
        EXPECT_EQ(d.lockShown, c.lockShown) << c.mode;
        EXPECT_EQ(d.combo[opt::kVfoMr], c.vfoMr) << c.mode;
        EXPECT_EQ(d.vfoMrEnabled, c.vfoMrEnabled) << c.mode;
    }
}

TEST(FunctionSetup, ChannelModeShowsTheStoredVfoMrDisabledAndKeepsIt) {
    Image image{};
    image[field::DisplayMode] = 1;
    image[field::VfoMr] = 0;
    image[field::DisplayLock] = 1;
    OptionData d = ShowOptionData(image);
    EXPECT_EQ(d.combo[opt::kVfoMr], opt::kVfo);
    EXPECT_FALSE(d.vfoMrEnabled);
    EXPECT_TRUE(d.lockShown);
    EXPECT_EQ(d.combo[opt::kDisplayLock], 1);
    Image saved = image;
    SaveData(saved, d);
    EXPECT_EQ(saved[field::VfoMr], 0);

    PickDisplayMode(d, opt::kModeFrequency);
    EXPECT_EQ(d.combo[opt::kVfoMr], opt::kVfo);
    PickDisplayMode(d, opt::kModeChannel);
    EXPECT_EQ(d.combo[opt::kVfoMr], opt::kMr);
    // The hidden lock list keeps its entry and is written in every mode.
    PickDisplayMode(d, opt::kModeName);
    EXPECT_FALSE(d.lockShown);
    SaveData(saved, d);
    EXPECT_EQ(saved[field::DisplayLock], 1);
    EXPECT_EQ(saved[field::VfoMr], 1);
}

TEST(FunctionSetup, MemoryChannelListHoldsChannelsInUseThenPaPb) {
    struct Case {
        std::initializer_list<int> inUse;
        std::uint8_t stored;
        std::vector<std::string> texts;
        int shown;
        std::uint8_t written;
    };
    const Case cases[] = {
        {{}, 0, {"0"}, 0, 0},
        {{}, 250, {"0"}, 0, 0},
        {{0, 5}, 250, {"0", "5"}, 0, 0},
        {{0, 5}, 5, {"0", "5"}, 1, 5},
        {{3, 17, kChannelPA}, 200, {"3", "17", "PA"}, 2, 200},
        {{3, 17, kChannelPA}, 17, {"3", "17", "PA"}, 1, 17},
        {{3, 17, kChannelPA}, 201, {"3", "17", "PA"}, 0, 3},  // PB not in use
        {{3, 17, kChannelPA}, 5, {"3", "17", "PA"}, 0, 3},    // 5 not in use
        {{3, 17, kChannelPA}, 0, {"3", "17", "PA"}, 0, 3},    // "0" replaced by "3"
        {{199, kChannelPA, kChannelPB}, 201, {"199", "PA", "PB"}, 2, 201},
        {{kChannelPB}, 230, {"PB"}, 0, 201},
    };
    for (const Case& c : cases) {
        Image image{};
        UseChannels(image, c.inUse);
        image[field::MrChannel] = c.stored;
        EXPECT_EQ(InitOptionLists(image, 0).lists[opt::kMrChannel], c.texts) << int(c.stored);
        const OptionData d = ShowOptionData(image);
        EXPECT_EQ(d.combo[opt::kMrChannel], c.shown) << int(c.stored);
        SaveData(image, d);
        EXPECT_EQ(image[field::MrChannel], c.written) << int(c.stored);
    }
}

TEST(FunctionSetup, TextsReadByteForByteAndAZeroEmptiesThem) {
    struct Case {
        std::vector<std::uint8_t> text;      // 7 bytes at the power-on text
        std::vector<std::uint8_t> password;  // 6 bytes
        std::string shownText;
        std::string shownPassword;
        std::vector<std::uint8_t> savedText;
        std::vector<std::uint8_t> savedPassword;
    };
    const Case cases[] = {
        {{'H', 'I', 0, 'a', 'b', 'c', 'd'},
         {'1', '2', '3', '4', 0, '6'},
         "",
         "",
         {0, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0}},
        {{'H', 'E', 'L', 'L', 'O', ' ', ' '},
         {'1', '2', '3', '4', ' ', ' '},
         "HELLO  ",
         "1234  ",
         {'H', 'E', 'L', 'L', 'O', ' ', ' '},
         {'1', '2', '3', '4', ' ', ' '}},
        {{'A', 0x80, 0xFF, 'b', ' ', 0x7F, '~'},
         {0xFF, 0x80, '9', '9', '9', '9'},
         "A\u0080\u00FFb \x7F~",
         "\u00FF\u0080"
         "9999",
         {'A', 0x80, 0xFF, 'b', ' ', 0x7F, '~'},
         {0xFF, 0x80, '9', '9', '9', '9'}},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         {0, 0, 0, 0, 0, 0},
         "\u00FF\u00FF\u00FF\u00FF\u00FF\u00FF\u00FF",
         "",
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Image image{};
        std::ranges::copy(c.text, Bytes(image, region::PowerOnText).begin());
        std::ranges::copy(c.password, Bytes(image, region::PowerOnPassword).begin());
        image[field::PasswordOn] = 1;
        const OptionData d = ShowOptionData(image);
        EXPECT_EQ(d.powerOnText, c.shownText);
        EXPECT_EQ(d.password, c.shownPassword);
        SaveData(image, d);
        const auto text = Bytes(image, region::PowerOnText);
        const auto password = Bytes(image, region::PowerOnPassword);
        EXPECT_EQ(std::vector<std::uint8_t>(text.begin(), text.end()), c.savedText);
        EXPECT_EQ(std::vector<std::uint8_t>(password.begin(), password.end()), c.savedPassword);
    }
}

// What the two boxes make of a key or a paste, and the bytes that text then saves as.
TEST(FunctionSetup, TextBoxesAdmitTypedAndPastedTextByOneRule) {
    enum Box { kText1, kText2 };
    struct Case {
        Box box;
        std::u16string text;
        std::size_t selStart;
        std::size_t selLength;
        char32_t key;  // 0: a paste
        std::u16string pasted;
        KeyVerdict verdict;
        std::u16string result;
    };
    const Case cases[] = {
        {kText1, u"ABC", 3, 0, 'd', u"", KeyVerdict::Accept, u"ABCd"},
        {kText1, u"ABCDEFG", 7, 0, 'H', u"", KeyVerdict::Reject, u"ABCDEFG"},
        {kText1, u"ABCDEFG", 6, 1, 'H', u"", KeyVerdict::Accept, u"ABCDEFH"},
        {kText1, u"ABCDEFG", 0, 7, ' ', u"", KeyVerdict::Accept, u" "},
        {kText1, u"ABC", 3, 0, U'\u00E9', u"", KeyVerdict::Reject, u"ABC"},
        {kText1, u"ABC", 3, 0, U'中', u"", KeyVerdict::Reject, u"ABC"},
        {kText1, u"ABC", 3, 0, 0x7F, u"", KeyVerdict::Reject, u"ABC"},
        {kText1, u"ABC", 3, 0, kKeyBackspace, u"", KeyVerdict::Accept, u"AB"},
        {kText1, u"ABC", 0, 3, kKeyBackspace, u"", KeyVerdict::Accept, u""},
        {kText1, u"ABC", 1, 0, kKeyEnter, u"", KeyVerdict::MoveOn, u"ABC"},
        {kText1, u"ABC", 1, 0, kKeyEscape, u"", KeyVerdict::Reject, u"ABC"},
        {kText2, u"12", 2, 0, '3', u"", KeyVerdict::Accept, u"123"},
        {kText2, u"12", 2, 0, 'a', u"", KeyVerdict::Reject, u"12"},
        {kText2, u"123456", 6, 0, '7', u"", KeyVerdict::Reject, u"123456"},
        {kText2, u"123456", 0, 1, '7', u"", KeyVerdict::Accept, u"723456"},
        {kText2, u"123456", 6, 0, kKeyBackspace, u"", KeyVerdict::Accept, u"12345"},
        {kText1, u"", 0, 0, 0, u"ABCDEFGHIJKLMNOPQRST", KeyVerdict::Accept, u"ABCDEFG"},
        {kText1, u"XY", 0, 2, 0, u"中文Text", KeyVerdict::Accept, u"Text"},
        {kText1, u"XY", 1, 0, 0, u"a\u00E9b\u4E2D\U0001F600c de", KeyVerdict::Accept, u"Xabc dY"},
        {kText1, u"ABCDEFG", 7, 0, 0, u"Z", KeyVerdict::Reject, u"ABCDEFG"},
        {kText1, u"AB", 2, 0, 0, u"中文", KeyVerdict::Reject, u"AB"},
        {kText2, u"", 0, 0, 0, u"12-34 56 7890abcdefg", KeyVerdict::Accept, u"123456"},
        {kText2, u"12", 1, 0, 0, u"密码9999", KeyVerdict::Accept, u"199992"},
        {kText2, u"123456", 0, 6, 0, u"０１２", KeyVerdict::Accept, u"012"},  // full-width
        {kText2, u"12", 2, 0, 0, u"۳٤５", KeyVerdict::Accept, u"12345"},      // Persian, Arabic
    };
    for (const Case& c : cases) {
        const TextBoxRule& rule = c.box == kText1 ? kPowerOnTextBox : kPasswordBox;
        const BoxEdit e = c.key != 0 ? TypeIntoBox(rule.chars, c.text, c.selStart, c.selLength,
                                                   c.key, rule.maxLength)
                                     : PasteIntoBox(rule.chars, c.text, c.selStart, c.selLength,
                                                    c.pasted, rule.maxLength);
        EXPECT_EQ(e.verdict, c.verdict) << int(c.key);
        EXPECT_EQ(e.text, c.result) << int(c.key);
    }
}

TEST(FunctionSetup, ListsAndCaptionsInBothLanguages) {
    const Image image{};
    const OptionTexts en = InitOptionLists(image, 0);
    const OptionTexts zh = InitOptionLists(image, 1);
    EXPECT_EQ(en.caption, "Function Setup");
    EXPECT_EQ(zh.caption, "整机功能设置");
    EXPECT_EQ(en.label[0], "Starting Display");
    EXPECT_EQ(en.label[14], "Starting PassWord");
    EXPECT_EQ(en.label[15], "Backlight Lamp And Keys");
    EXPECT_EQ(zh.label[15], "背光灯和按键");
    EXPECT_EQ(en.check[3], "Use Boot-Strap PassWord");
    EXPECT_EQ(zh.ok, "确定");
    EXPECT_EQ(zh.cancel, "取消");

    const std::size_t sizes[opt::kComboCount] = {3, 2, 1, 21, 3, 32, 4, 31, 4, 2, 2, 3, 2, 2, 26};
    for (int i = 0; i < opt::kComboCount; ++i) {
        EXPECT_EQ(en.lists[static_cast<std::size_t>(i)].size(), sizes[i]) << i;
        EXPECT_EQ(zh.lists[static_cast<std::size_t>(i)].size(), sizes[i]) << i;
    }
    struct Entry {
        int combo;
        std::size_t at;
        const char* english;
        const char* chinese;
    };
    const Entry entries[] = {
        {opt::kDisplayMode, 2, "Name", "名称"},
        {opt::kVfoMr, 1, "MR.", "MR."},
        {opt::kSquelchLevel, 20, "20", "20"},
        {opt::kFrequencyScan, 2, "SE", "SE"},
        {opt::kBrightness, 0, "1", "1"},
        {opt::kBrightness, 31, "32", "32"},
        {opt::kTbst, 3, "1450Hz", "1450Hz"},
        {opt::kTimeOutTimer, 0, "Off", "关"},
        {opt::kTimeOutTimer, 30, "30MIN", "30分钟"},
        {opt::kAutoPowerOff, 1, "30MIN", "30分钟"},
        {opt::kAutoPowerOff, 3, "2H", "2小时"},
        {opt::kVoicePrompt, 1, "Beep On", "提示音开"},
        {opt::kSqlKey, 0, "Squelch Off Momentary", "瞬时关闭静噪"},
        {opt::kSqlKey, 1, "SQ Off", "关闭静噪"},
        {opt::kTailEliminator, 2, "180Degree", "180度"},
        {opt::kTxPower, 0, "60W(VHF)   45W(UHF)", "60W(VHF)   45W(UHF)"},
        {opt::kDisplayLock, 1, "Lock", "锁定"},
        {opt::kBacklightLamp, 0, "Long Bright", "常亮"},
        {opt::kBacklightLamp, 25, "25 s", "25 秒"},
    };
    for (const Entry& e : entries) {
        EXPECT_EQ(en.lists[static_cast<std::size_t>(e.combo)][e.at], e.english);
        EXPECT_EQ(zh.lists[static_cast<std::size_t>(e.combo)][e.at], e.chinese);
    }
}

TEST(FunctionSetup, DefaultImagesLoadAsFactoryAndSaveUnchanged) {
    for (const std::uint8_t code : {std::uint8_t{49}, std::uint8_t{3}, std::uint8_t{48}}) {
        const Image image = DefaultImageOf(code);
        const OptionData d = ShowOptionData(image);
        EXPECT_EQ(d.powerOnText, "");
        EXPECT_EQ(d.password, code == 49 ? "000000" : "");
        EXPECT_FALSE(d.check[opt::kPasswordOn]);
        EXPECT_FALSE(d.passwordShown);
        EXPECT_EQ(d.combo[opt::kSquelchLevel], 4);
        EXPECT_EQ(d.combo[opt::kBrightness], 24);
        EXPECT_EQ(d.combo[opt::kTimeOutTimer], 3);
        EXPECT_EQ(d.combo[opt::kVoicePrompt], 1);
        Image saved = image;
        SaveData(saved, d);
        EXPECT_EQ(saved, image) << int(code);
    }
}

// Two opposite settings over a patterned image: only the fields' bytes and bits change.
TEST(FunctionSetup, SaveWritesExactlyItsBytesAndBits) {
    struct Setting {
        int value;  // every list to its last entry (1) or its first (0)
        bool checked;
    };
    const Image before = [] {
        Image image = Patterned();
        ClearChannels(image);
        UseChannels(image, {3, 17, kChannelPA});
        return image;
    }();
    for (const Setting s : {Setting{1, true}, Setting{0, false}}) {
        OptionData d = ShowOptionData(before);
        const OptionTexts lists = InitOptionLists(before, 0);
        for (int i = 0; i < opt::kComboCount; ++i) {
            d.combo[static_cast<std::size_t>(i)] =
                s.value == 1 ? static_cast<int>(lists.lists[static_cast<std::size_t>(i)].size()) - 1
                             : 0;
        }
        d.check.fill(s.checked);
        d.powerOnText = s.checked ? "AB" : "";
        d.password = s.checked ? "1234" : "";
        Image after = before;
        SaveData(after, d);

        Image expected = before;
        const auto put = [&](std::size_t at, int last, int first) {
            expected[at] = static_cast<std::uint8_t>(s.value == 1 ? last : first);
        };
        put(field::DisplayMode, 2, 0);
        put(field::VfoMr, 1, 0);
        put(field::MrChannel, 200, 3);
        put(field::SquelchLevel, 20, 0);
        put(field::FrequencyScan, 2, 0);
        put(field::DisplayLock, 1, 0);
        put(field::BacklightLamp, 250, 0);
        put(field::BacklightBrightness, 31, 0);
        put(field::TbstFrequency, 3, 0);
        put(field::TimeOutTimer, 30, 0);
        put(field::AutoPowerOff, 3, 0);
        put(field::VoicePrompt, 1, 0);
        put(field::TailEliminator, 2, 0);
        put(field::TxPower, 1, 0);
        put(field::PasswordOn, 1, 0);
        SetBit(expected[field::SquelchFlags], field::SqlKeyBit, s.value == 1);
        SetBit(expected[field::SquelchFlags], field::TailNoToneBit, s.checked);
        SetBit(expected[field::InhibitFlags], field::InhibitBackgroundBit, s.checked);
        SetBit(expected[field::InhibitFlags], field::InhibitInitBit, s.checked);
        const std::vector<std::uint8_t> text =
            s.checked ? std::vector<std::uint8_t>{'A', 'B', ' ', ' ', ' ', ' ', ' '}
                      : std::vector<std::uint8_t>(7, 0);
        const std::vector<std::uint8_t> password =
            s.checked ? std::vector<std::uint8_t>{'1', '2', '3', '4', ' ', ' '}
                      : std::vector<std::uint8_t>(6, 0);
        std::ranges::copy(text, Bytes(expected, region::PowerOnText).begin());
        std::ranges::copy(password, Bytes(expected, region::PowerOnPassword).begin());
        for (std::size_t i = 0; i < kImageSize; ++i) {
            EXPECT_EQ(after[i], expected[i]) << "byte 0x" << std::hex << i;
        }

        // The bytes and bits that belong to others or to nobody.
        const std::size_t row34 = region::OptionBytes.offset;
        const std::size_t row35 = region::OptionFlags.offset;
        for (const std::size_t at : {row34 + 0x4, row34 + 0x9, row34 + 0xA, row34 + 0xD,
                                     row35 + 0x1, row35 + 0x2, row35 + 0x6, row35 + 0x7}) {
            EXPECT_EQ(after[at], before[at]) << std::hex << at;
        }
        for (std::size_t at = row35 + 0x9; at < row35 + 0x10; ++at) {
            EXPECT_EQ(after[at], before[at]) << std::hex << at;
        }
        EXPECT_EQ(after[field::SquelchFlags] & 0xFC, before[field::SquelchFlags] & 0xFC);
        EXPECT_EQ(after[field::InhibitFlags] & 0xF5, before[field::InhibitFlags] & 0xF5);
    }
}

TEST(FunctionSetup, DtmfBitOfTheSharedByteSurvives) {
    Image image{};
    image[field::SquelchFlags] = 0x04;
    OptionData d = ShowOptionData(image);
    d.combo[opt::kSqlKey] = 1;
    d.check[opt::kTailNoTone] = true;
    SaveData(image, d);
    EXPECT_EQ(image[field::SquelchFlags], 0x07);
}

TEST(FunctionSetup, EmptyPasswordWritesZerosAlsoWhenSwitchedOn) {
    Image image{};
    std::ranges::fill(Bytes(image, region::PowerOnPassword), std::uint8_t{'5'});
    OptionData d = ShowOptionData(image);
    PickPasswordOn(d, true);
    EXPECT_TRUE(d.passwordShown);
    d.password.clear();
    SaveData(image, d);
    for (const std::uint8_t b : Bytes(image, region::PowerOnPassword)) {
        EXPECT_EQ(b, 0);
    }
    EXPECT_EQ(image[field::PasswordOn], 1);
}

}  // namespace
}  // namespace torvane
