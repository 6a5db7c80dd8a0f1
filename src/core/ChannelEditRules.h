// The channel editor's own rules: its fixed lists, the squelch list that follows the decode
// tone and the signalling, the code list of the optional signalling, the key filters of its
// boxes, and the record fields that only the editor loads and stores.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/ChannelRecord.h"
#include "core/CharRules.h"
#include "core/Image.h"
#include "core/ToneTable.h"

namespace torvane {

// Fixed lists in list order; an entry's position is the value the record stores.
std::vector<std::string_view> PttIdChoices(std::uint8_t language);        // +1C, either nibble
std::vector<std::string_view> ScramblerChoices(std::uint8_t language);    // +1E
std::vector<std::string_view> BusyLockoutChoices(std::uint8_t language);  // +1A

// Squelch mode, +1D: 0 carrier, 1 receive tone, 2 optional signal, 3 both, 4 either.
inline constexpr std::uint8_t kSquelchModeCount = 5;
// The text of a mode in `language`; a value outside the table reads as carrier.
std::string SquelchText(std::uint8_t mode, std::uint8_t language);
// The mode a text names; nothing for any other text.
std::optional<std::uint8_t> SquelchModeOf(std::string_view text, std::uint8_t language);
// A decode tone counts as a tone unless it reads "None" (an empty text is a tone).
bool DecodeIsTone(std::string_view decodeText, std::uint8_t language);
// The modes the squelch list offers, in order, and the position a rebuild selects.
std::span<const std::uint8_t> SquelchModesOffered(bool decodeTone, bool signallingOn);
std::size_t SquelchDefaultPosition(bool decodeTone, bool signallingOn);

// Optional signalling types: +10, and the position in the editor's type list.
enum SignallingType : std::uint8_t {
    kSignalOff = 0,
    kSignalDtmf = 1,
    kSignalTwoTone = 2,
    kSignalFiveTone = 3,
};
inline constexpr std::uint8_t kSignallingTypeCount = 4;

// The code box of a signalling type and the entry the slot's record selects. DTMF offers the
// memories "M1" to "M16"; two-tone and five-tone the defined codes of their free maps (a lone
// "0" when none is), and the record stores a position in that list, not a code.
struct CodeList {
    std::vector<std::string> entries;  // none for kSignalOff
    int selected = 0;
};
CodeList BuildCodeList(std::uint8_t type, const Image& image, ChannelSlot slot);

// The settings of a slot that only the editor shows: record bytes and the scan-skip bit.
struct EditorFields {
    std::uint8_t signalling = kSignalOff;                    // the type, 0..3
    int codePosition = 0;                                    // in the type's code list
    std::optional<std::uint8_t> squelchMode = std::nullopt;  // nothing keeps +1D as it is
    std::uint8_t dtmfPttId = 0;                              // 0..3 each
    std::uint8_t fiveTonePttId = 0;
    std::uint8_t scrambler = 0;    // 0..1
    std::uint8_t busyLockout = 0;  // 0..2
    bool txOff = false;
    bool compander = false;
    bool scanSkip = false;
    bool reverse = false;
    bool talkAround = false;
};

// The values the load selects: a stored value outside its list as 0, the squelch byte as it
// stands. The two PTT IDs and reverse and talk around come as stored; the exclusions between
// them are the dialog's.
EditorFields LoadEditorFields(const Image& image, ChannelSlot slot);

// What OK writes beside the grid's cells: the code of the type (off clears the two-tone
// code only), the squelch byte, +1C whole, scrambler, lock-out, the four flag bits of +09 and
// +0A and the scan-skip bit ("VFO" has none). Every other bit stays.
void StoreEditorFields(Image& image, ChannelSlot slot, const EditorFields& fields);

// Key filters. A character is judged against the box's text before the key takes effect.

// Receive and transmit boxes: NumberRule's characters (digits, ".", "," and the locale's mark)
// up to 9 characters (any length over a selection). Enter in an empty box moves on only where
// `emptyMovesOn` (the transmit box).
KeyVerdict FreqBoxKey(char32_t c, std::size_t length, bool partSelected, bool emptyMovesOn,
                      const NumberFormat& fmt);
// Name box: printable ASCII, as Admit folds it, up to 7 characters (any length over a
// selection).
KeyVerdict NameBoxKey(char32_t c, std::size_t length, bool partSelected);

// Tone boxes: a CTCSS value of up to five characters with one decimal point after one to three,
// or "D", three digits and "N" or "I". The point is ".", "," or `decimal`, the locale's
// separator, each typed as it is, or the Arabic "٫"; a character as PlainNumberChar folds it
// (a digit of any script, a full-width form) goes in folded, "٫" as ".". `insert` is the
// character to type in place of `c` (an upper-case letter, a plain digit or point),
// `openList` asks for the drop-down list.
struct ToneKey {
    KeyVerdict verdict = KeyVerdict::Reject;
    char32_t insert = 0;
    bool openList = false;
};
ToneKey ToneBoxKey(char32_t c, std::u16string_view text, bool wholeSelected,
                   char16_t decimal = u'.');
// What a text composed elsewhere (an input method's commit) puts into a tone box holding
// `text` with `selLength` characters selected from `selStart`: its characters typed one by
// one, each judged by ToneBoxKey against the text as it stands by then, the first taken
// replacing the selection. Only printable characters count; the text to insert over the
// selection.
std::u16string ToneBoxTyped(std::u16string_view text, std::size_t selStart, std::size_t selLength,
                            std::u16string_view typed, char16_t decimal = u'.');
// What a paste puts there: as ToneBoxTyped, but nothing when the box would then hold only a
// decimal point, as no tone is.
std::u16string ToneBoxPaste(std::u16string_view text, std::size_t selStart, std::size_t selLength,
                            std::u16string_view pasted, char16_t decimal = u'.');
// A paste (UTF-8) that is exactly one of the tone list's `entries`, or the no-tone text of
// either language, blanks and line ends around it aside, is taken whole as that entry: its
// position (the no-tone texts at 0). Nothing for any other paste, which ToneBoxPaste types.
std::optional<std::size_t> PastedToneEntry(std::string_view pasted, const ToneTable& entries);

}  // namespace torvane
