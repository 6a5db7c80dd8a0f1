// The scan settings dialog without its window: captions and lists by language, what every
// control shows after a load, the scan-key and priority-mode rules and the save of row 59.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ChoiceRules.h"
#include "core/Image.h"
#include "core/NumberFormat.h"
#include "core/RadioWideFields.h"

namespace torvane {

// Combo1(i) of the dialog, top to bottom.
namespace scan {
inline constexpr int kScanKey = 0, kPriorityMode = 1, kPriority1 = 2, kPriority2 = 3, kRevert = 4,
                     kLookBackA = 5, kLookBackB = 6, kDropoutDelay = 7, kTxDwell = 8;
inline constexpr int kComboCount = 9;
inline constexpr int kLabelCount = 10;       // Label1(1..9); [0] stays empty
inline constexpr int kNoEntry = -1;          // a list without a selection
inline constexpr int kLookBackEntries = 46;  // 0.5 to 5.0 s
inline constexpr int kDelayEntries = 50;     // 0.1 to 5.0 s
inline constexpr int kModes = 4;
}  // namespace scan

// The plain choice bytes. The scan key reads "On" only for exactly 1; a look-back or delay
// byte beyond its list reads as entry 0.
struct ScanChoice {
    int combo;
    ChoiceField field;
};
inline constexpr ScanChoice kScanChoices[] = {
    {scan::kScanKey, {field::ScanKey, 2}},
    {scan::kPriorityMode, {field::PriorityMode, scan::kModes}},
    {scan::kLookBackA, {field::LookBackA, scan::kLookBackEntries}},
    {scan::kLookBackB, {field::LookBackB, scan::kLookBackEntries}},
    {scan::kDropoutDelay, {field::DropoutDelay, scan::kDelayEntries}},
    {scan::kTxDwell, {field::TxDwell, scan::kDelayEntries}},
};
inline constexpr ChoiceField kScanToneField{field::ScanTone, 2};  // checked only for exactly 1

// Entry texts of the time lists: a whole number of tenths of a second, one decimal, with
// the program's decimal separator ("0.5", "5,0").
std::string TenthsText(int tenths, const NumberFormat& fmt);
constexpr int LookBackTenths(int position) {
    return position + 5;
}
constexpr int DelayTenths(int position) {
    return position + 1;
}

// The revert list of a priority mode 0-3: 4, 6, 6 and 8 entries.
std::vector<std::string> RevertEntries(int mode, std::uint8_t language);

struct ScanTexts {
    std::string caption;
    std::array<std::string, scan::kLabelCount> label;  // Label1(1..9)
    std::string check;                                 // Check1
    std::string ok;
    std::string cancel;
    std::array<std::vector<std::string>, scan::kComboCount> lists;  // Combo1(i) entries
};
// Combo1(4) holds mode 3's entries until the load runs the priority-mode rule.
ScanTexts InitScanLists(const Image& image, std::uint8_t language, const NumberFormat& fmt);

// What every control shows.
struct ScanData {
    std::array<int, scan::kComboCount> combo{};     // Combo1(i) position, kNoEntry for none
    bool scanTone = false;                          // Check1
    std::array<bool, scan::kComboCount> enabled{};  // Combo1(0) is always enabled
    bool scanToneEnabled = true;
    std::vector<std::string> revertEntries;  // Combo1(4)'s present entries
    std::string prevRevertText;              // PrevRevertText
    std::vector<std::uint8_t> channels;      // values of Combo1(2)'s and Combo1(3)'s entries
    std::uint8_t language = 0;
};

// Loads the controls in the dialog's order; each list's rule runs when its selection is set.
ScanData ShowScanData(const Image& image, std::uint8_t language);
// The user picked scan key `position` (0 Off, 1 On): enables or disables the rest.
void PickScanKey(ScanData& data, int position);
// The user picked priority mode `mode`: the revert list is rebuilt, its choice kept by text.
void PickPriorityMode(ScanData& data, int mode);
// Writes the controls in the dialog's order; a list without a selection writes 0.
void SaveScanData(Image& image, const ScanData& data);

}  // namespace torvane
