// The DTMF dialog's and the special-call composer's rules without a window: the choice lists
// and how their positions are stored, the load and store of every control, the own-ID zero
// fill and the rewrite of the memories that end in it, the composed codes and the key rules.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/CharRules.h"
#include "core/ChoiceRules.h"
#include "core/DtmfMemory.h"
#include "core/Image.h"
#include "core/NumberFormat.h"

namespace torvane {

// The lists Combo1(0) to Combo1(10) by index; there is no Combo1(2) (the own-ID box stands
// there), and its slot in the tables below is unused.
inline constexpr std::size_t kDtmfComboCount = 11;
inline constexpr std::size_t kDtmfNoCombo = 2;

// Where each list's position is stored (ChoiceRules' binder). Combo1(0) is bit 2 of 0x230
// alone; entry [kDtmfNoCombo] is never loaded or stored.
std::span<const ChoiceField, kDtmfComboCount> DtmfChoiceFields();

// The entries of Combo1(i) in `language`, in list order (entry p is position p), the times
// with one decimal written with the locale's separator. Empty for Combo1(2).
std::vector<std::string> DtmfChoiceEntries(std::size_t combo, std::uint8_t language,
                                           const NumberFormat& fmt);

// Label1(31): text 12018 followed directly by "0～9,A,B,C,D,*,#" ("～" is U+FF5E).
std::string DtmfHintText(std::uint8_t language);

// What the dialog shows, control by control. Texts are UTF-8.
struct DtmfDialogFields {
    std::array<int, kDtmfComboCount> combo{};            // positions of Combo1(i); [2] unused
    std::string ownId;                                   // TxtID: the three bytes joined, cut to 3
    bool sideTone = false;                               // Check1
    std::string bot;                                     // TxtBot, 24 characters
    std::string eot;                                     // TxtEot, 24
    std::string inhibitTx;                               // Txtbi, 14
    std::string inhibitTxRx;                             // Txtyun, 14
    std::array<std::string, kDtmfMemoryCount> memories;  // Txtdtmf(0..15), 24 each
};

// RefreshDTMFData without the widgets: a stored byte outside its list reads as position 0.
DtmfDialogFields LoadDtmfFields(const Image& image);
// SaveData without the widgets: every field of the table, nothing else (0x2E6, 0x2EA..0x2EC,
// 0x34D..0x34F, 0x35D..0x35F, memory bytes +13..+15 and the other bits of 0x230 stay). The
// own ID is zero-filled first; a character that is not a digit is stored as 0.
void StoreDtmfFields(Image& image, const DtmfDialogFields& fields);

// The own ID and the other station's ID padded with "0" on the right to 3 characters: ""
// gives "000", "7" gives "700", "12" gives "120"; longer texts stay as they are.
std::string ZeroFillId(std::string_view id);

// The own ID changed from `oldId` to `newId` (both as zero-filled): every memory longer than
// 3 characters that ends in `oldId` ends in `newId` instead. Nothing happens when the two are
// equal or `oldId` is empty. Gives the number of memories rewritten.
std::size_t RewriteMemoriesForId(std::array<std::string, kDtmfMemoryCount>& memories,
                                 std::string_view oldId, std::string_view newId);

// The composer's kinds, in the order of its list; their texts are the same in both languages.
enum class DtmfCallKind { Ani = 0, PttId = 1 };
inline constexpr std::array<std::string_view, 2> kDtmfCallKinds{"ANI", "PTT ID"};
inline constexpr std::string_view kSpecialCallStartId = "000";  // Text1 when the composer opens

// ANI: the other station's ID (zero-filled), "*", the own ID; PTT ID: "*" and the own ID,
// whatever `otherId` holds. The own ID is zero-filled too, so the code always ends in 3 digits.
std::string ComposeDtmfSpecialCall(DtmfCallKind kind, std::string_view otherId,
                                   std::string_view ownId);

// Key rules, for JudgeKey (typed keys) and FilterPaste (pastes, up to the room left).
inline constexpr BoxRule kOwnIdBox{kDigitsRule, 3};                 // TxtID
inline constexpr BoxRule kOtherIdBox{kDigitsRule, 5};               // the composer's Text1
inline constexpr BoxRule kLongCodeBox{kDtmfRule, kDtmfLongCode};    // TxtBot, TxtEot, Txtdtmf
inline constexpr BoxRule kShortCodeBox{kDtmfRule, kDtmfShortCode};  // Txtbi, Txtyun

}  // namespace torvane
