// The emergency dialog's rules: the entries of its nine lists, what each list shows for row
// 58 of the image (the load) and the bytes its OK writes back (the save). The window only
// puts these entries and positions into its combo boxes and hands them back on OK.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Image.h"

namespace torvane {

// The combo boxes Combo1(0) to Combo1(8), top to bottom.
enum EmgCombo : std::size_t {
    kEmgMode = 0,        // 0x3A0
    kEmgEniType = 1,     // 0x3A1
    kEmgIdentity = 2,    // 0x3A2
    kEmgAlarmTime = 3,   // 0x3A3
    kEmgTxDuration = 4,  // 0x3A5 (shown above 0x3A4)
    kEmgRxDuration = 5,  // 0x3A4
    kEmgSendSelect = 6,  // 0x3A6
    kEmgChannel = 7,     // 0x3A8
    kEmgCycle = 8,       // 0x3A9
};
inline constexpr std::size_t kEmgComboCount = 9;

// A list without a selection.
inline constexpr int kEmgNoEntry = -1;

// ENI types, 0x3A1 and the position in Combo1(1).
enum EniType : std::uint8_t { kEniOff = 0, kEniDtmf = 1, kEniFiveTone = 2 };

// The window caption, the captions Label1(1) to Label1(9) (index 0 is Label1(1), the caption
// of Combo1(0)) and the two buttons, in `language`.
struct EmgCaptions {
    std::string window;
    std::array<std::string, kEmgComboCount> labels;
    std::string ok;
    std::string cancel;
};
EmgCaptions EmgCaptionTexts(std::uint8_t language);

// The entries of a fixed list (every combo but kEmgIdentity and kEmgChannel), in `language`.
std::vector<std::string> EmgFixedEntries(EmgCombo combo, std::uint8_t language);
// Combo1(7): the memory channels in use, each its channel number in decimal.
std::vector<std::string> EmgChannelEntries(const Image& image);

// Combo1(2) for an ENI type: none for "Off" (and any other value), "M1".."M16" for the DTMF
// memories in use, the five-tone code list (a lone "0" while no code is defined).
// `ruleSelection` is what the ENI-type rule selects after the rebuild: the first entry for
// DTMF when there is one, for five-tone only when a code is defined, else kEmgNoEntry.
struct IdentityList {
    std::vector<std::string> entries;
    int ruleSelection = kEmgNoEntry;
};
IdentityList BuildIdentityList(const Image& image, int eniType);

// The mode rule: which of the nine lists are enabled for the position of Combo1(0).
std::array<bool, kEmgComboCount> EmgEnabledFor(int modePosition);

// What the nine lists show: their variable entries, every position (kEmgNoEntry for none)
// and the enabled state of the mode rule.
struct EmgForm {
    std::vector<std::string> identities;  // Combo1(2)
    std::vector<std::string> channels;    // Combo1(7)
    std::array<int, kEmgComboCount> position{};
    std::array<bool, kEmgComboCount> enabled{};
};

// The dialog's load in its order: the mode (and its rule), the ENI type, the identity list
// rebuilt for that type and the stored identity selected in it (none when the list lacks it),
// then the alarm time, 0x3A5, 0x3A4, the send select, the channel (none when not in use) and
// the cycle. Out-of-range choice bytes show their fallback entry.
EmgForm LoadEmgFields(const Image& image);

// The ENI-type rule for a type picked by the user (0..2): the type's position, the identity
// list rebuilt and its rule selection; the other fields stay.
void ApplyEniType(const Image& image, EmgForm& form, int eniType);

// The dialog's save in its order (0x3A0, 0x3A1, 0x3A2, 0x3A3, 0x3A5, 0x3A4, 0x3A6, 0x3A8,
// 0x3A9), disabled lists as they stand. The identity follows the type just written: 0 with
// no selection, "Mk" as k - 1, otherwise the entry's number; the channel is the entry's
// number, 0 with no selection. No other byte is written; 0x3A7 is kept.
void SaveEmgFields(Image& image, const EmgForm& form);

}  // namespace torvane
