// The function setup dialog without its window: captions and lists by language, what every
// control shows after a load, the display-mode rule and the save of the Part's bytes and bits.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/CharRules.h"
#include "core/ChoiceRules.h"
#include "core/Image.h"
#include "core/RadioWideFields.h"

namespace torvane {

// Combo1(i) of the dialog, by its meaning.
namespace opt {
inline constexpr int kDisplayMode = 0, kVfoMr = 1, kMrChannel = 2, kSquelchLevel = 3,
                     kFrequencyScan = 4, kBrightness = 5, kTbst = 6, kTimeOutTimer = 7,
                     kAutoPowerOff = 8, kVoicePrompt = 9, kSqlKey = 10, kTailEliminator = 11,
                     kTxPower = 12, kDisplayLock = 13, kBacklightLamp = 14;
inline constexpr int kComboCount = 15;
// Check1(i).
inline constexpr int kInhibitBackground = 0, kInhibitInit = 1, kTailNoTone = 2, kPasswordOn = 3;
inline constexpr int kCheckCount = 4;
inline constexpr int kLabelCount = 16;
// The display modes of Combo1(0) and the entries of Combo1(1).
inline constexpr int kModeFrequency = 0, kModeChannel = 1, kModeName = 2;
inline constexpr int kVfo = 0, kMr = 1;
}  // namespace opt

// The plain choice bytes, each Combo1(i) with its field; every other value reads as entry 0.
// Combo1(2) (channel list) and Combo1(14) (tenths of seconds) have rules of their own.
struct OptionChoice {
    int combo;
    ChoiceField field;
};
inline constexpr OptionChoice kOptionChoices[] = {
    {opt::kDisplayMode, {field::DisplayMode, 3}},
    {opt::kVfoMr, {field::VfoMr, 2}},
    {opt::kSquelchLevel, {field::SquelchLevel, 21}},
    {opt::kFrequencyScan, {field::FrequencyScan, 3}},
    {opt::kDisplayLock, {field::DisplayLock, 2}},
    {opt::kBrightness, {field::BacklightBrightness, 32}},
    {opt::kTbst, {field::TbstFrequency, 4}},
    {opt::kTimeOutTimer, {field::TimeOutTimer, 31}},
    {opt::kAutoPowerOff, {field::AutoPowerOff, 4}},
    {opt::kVoicePrompt, {field::VoicePrompt, 2}},
    {opt::kSqlKey, {field::SquelchFlags, 2, field::SqlKeyBit, 1}},
    {opt::kTailEliminator, {field::TailEliminator, 3}},
    {opt::kTxPower, {field::TxPower, 2}},
};
// The check boxes as two-entry fields: a single bit, or 0x238 checked only when exactly 1.
inline constexpr std::array<ChoiceField, opt::kCheckCount> kOptionChecks{{
    {field::InhibitFlags, 2, field::InhibitBackgroundBit, 1},
    {field::InhibitFlags, 2, field::InhibitInitBit, 1},
    {field::SquelchFlags, 2, field::TailNoToneBit, 1},
    {field::PasswordOn, 2},
}};

// Backlight lamp 0x227: entry i (0 "Long Bright", 1-25 seconds) is stored as 10 x i.
inline constexpr int kBacklightLampEntries = 26;
constexpr int BacklightLampPosition(std::uint8_t stored) {
    return stored / 10;
}
constexpr std::uint8_t BacklightLampByte(int position) {
    return static_cast<std::uint8_t>(position * 10);
}

// The memory-channel list of Combo1(2): channel numbers in use, then PA (200) and PB (201);
// just {0} when none is in use.
inline constexpr std::uint8_t kChannelPA = 200;
inline constexpr std::uint8_t kChannelPB = 201;
std::vector<std::uint8_t> MrChannelList(const Image& image);
std::string MrChannelText(std::uint8_t number);  // "17", "PA", "PB"
// The stored channel's position; a channel the list lacks selects entry 0.
int MrChannelPosition(const std::vector<std::uint8_t>& list, std::uint8_t stored);

// The text boxes: Text1 the power-on text, Text2 the password. Typing and paste both go
// through TypeIntoBox/PasteIntoBox with these rules and lengths.
using TextBoxRule = BoxRule;
inline constexpr TextBoxRule kPowerOnTextBox{kPrintableAsciiRule, 7};
inline constexpr TextBoxRule kPasswordBox{kDigitsRule, 6};

// Captions and list entries for a language (InitOptionLists); UTF-8.
struct OptionTexts {
    std::string caption;
    std::array<std::string, opt::kLabelCount> label;  // Label1(0..15)
    std::array<std::string, opt::kCheckCount> check;  // Check1(0..3)
    std::string ok;
    std::string cancel;
    std::array<std::vector<std::string>, opt::kComboCount> lists;  // Combo1(i) entries
};
OptionTexts InitOptionLists(const Image& image, std::uint8_t language);

// What the display mode does to its neighbours when it is picked.
struct DisplayModeEffect {
    bool lockShown;     // Combo1(13) visible
    int vfoMr;          // entry Combo1(1) is set to
    bool vfoMrEnabled;  // Combo1(1) enabled
};
constexpr DisplayModeEffect DisplayModeRule(int mode) {
    if (mode == opt::kModeChannel) {
        return {true, opt::kMr, false};
    }
    return {false, mode == opt::kModeName ? opt::kMr : opt::kVfo, true};
}

// What every control shows.
struct OptionData {
    std::string powerOnText;                    // Text1, one character per stored byte
    std::array<int, opt::kComboCount> combo{};  // Combo1(i) position
    std::array<bool, opt::kCheckCount> check{};
    std::string password;                  // Text2
    bool lockShown = false;                // Combo1(13)
    bool vfoMrEnabled = true;              // Combo1(1)
    bool passwordShown = false;            // Text2 and Label1(14)
    std::vector<std::uint8_t> mrChannels;  // the values of Combo1(2)'s entries
};

// Loads the controls in the dialog's order, running the display-mode rule on the way.
OptionData ShowOptionData(const Image& image);
// The user picked display mode `mode`.
void PickDisplayMode(OptionData& data, int mode);
// Check1(3) changed: Text2 and its caption follow it.
void PickPasswordOn(OptionData& data, bool on);
// Writes the controls in the dialog's order; 0x230 and 0x233 one bit at a time.
void SaveData(Image& image, const OptionData& data);

}  // namespace torvane
