// Two-tone signalling without a window: frequencies as tenths, whole hertz and dividers, the
// code entries and their free-map bits, the call formats and their detection, the dialog's
// lists and the load and store of every control, and the code grid's editing rules.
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
#include "core/Image.h"
#include "core/NumberFormat.h"

namespace torvane {

// Frequencies. Texts are shown with the locale's decimal separator, and read as every typed
// number is ("." or "," the decimal point, the locale's separator too, no grouping), so that
// what is shown reads back as it was.

// The stored tenths as hertz with one decimal: 3217 gives "321.7" ("321,7" with a decimal
// comma), 0xFFFF gives "6553.5".
std::string ToneText(std::uint16_t tenths, const NumberFormat& fmt);
// Ten times the text's leading number, half to even on its digits, held to 0..65535.
std::uint16_t ToneTenths(std::string_view text, const NumberFormat& fmt);
// The leading number rounded half to even (288.5 gives 288, 289.5 gives 290); 0 and below
// give 0.
std::int64_t WholeHertz(std::string_view text, const NumberFormat& fmt);
// 4800000 and 600000 divided by the whole hertz, the remainder dropped. A whole hertz of 0
// gives 0; a quotient above 65535 is stored as 65535.
std::uint16_t DecoderDivider(std::string_view text, const NumberFormat& fmt);
std::uint16_t EncoderDivider(std::string_view text, const NumberFormat& fmt);

// The tones a box or a code may hold, in tenths.
inline constexpr std::uint16_t kToneMinTenths = 2880;   // 288.0 Hz
inline constexpr std::uint16_t kToneMaxTenths = 31160;  // 3116.0 Hz
// The tone boxes' leave rule and the cell editor's tone commit: the leading number (0 when
// there is none) held to 288..3116 and shown with one decimal, half to even: "500" gives
// "500.0", "." and "1.2.3" give "288.0", "5000" gives "3116.0", "300.25" gives "300.2",
// "1000,5" gives "1000.5".
std::string HoldToneText(std::string_view typed, const NumberFormat& fmt);

// A code of the table as the grid shows it: empty texts for no tone and no name. Names are
// UTF-8 of their Latin-1 bytes.
struct TwoToneCodeEntry {
    std::string tone1;
    std::string tone2;
    std::string name;
    bool operator==(const TwoToneCodeEntry&) const = default;
};

// Code 0..31. A code whose TwoToneFreeMap bit is 1 reads as empty whatever its bytes hold;
// otherwise a tone of 0 reads as none, other tones without a range check, and the name as
// its seven bytes (blanks kept), empty when any of them is 0.
TwoToneCodeEntry ReadTwoToneCode(const Image& image, std::size_t code, const NumberFormat& fmt);
// Writes +0..+14 of the record and the code's map bit. A tone: its tenths and its encoder
// divider; no tone 1: +0, +1, +4, +5 = 0 and the bit set (else cleared); no tone 2: +2, +3,
// +6, +7 = 0. A name: at most seven characters padded with blanks (a character without a
// one-byte code as "?"); no name: +8..+14 = 0. +15 and the other 31 bits are never touched.
void WriteTwoToneCode(Image& image, std::size_t code, const TwoToneCodeEntry& entry,
                      const NumberFormat& fmt);
bool TwoToneCodeEmpty(const Image& image, std::size_t code);

// Call formats, the entries of Combo1(5): the tones (0..3 = A..D) of the decoder pair; a long
// format has no second tone. A box is enabled when its tone is in the pair.
struct TwoToneCallFormat {
    std::string_view text;  // the same in both languages
    int first;
    int second;  // -1: long tone, none
};
inline constexpr std::size_t kTwoToneFormatCount = 15;
inline constexpr std::array<TwoToneCallFormat, kTwoToneFormatCount> kTwoToneCallFormats{{
    {"A-B", 0, 1},
    {"A-C", 0, 2},
    {"A-D", 0, 3},
    {"B-A", 1, 0},
    {"B-C", 1, 2},
    {"B-D", 1, 3},
    {"C-A", 2, 0},
    {"C-B", 2, 1},
    {"C-D", 2, 3},
    {"D-A", 3, 0},
    {"D-B", 3, 1},
    {"D-C", 3, 2},
    {"Long A", 0, -1},
    {"Long B", 1, -1},
    {"Long C", 2, -1},
}};
bool ToneBoxEnabled(std::size_t format, std::size_t box);
// The format the stored decoder pair names, by the texts of the tone boxes A..D and of the
// pair (`first`, `second` as ToneText reads them): the first pair format whose boxes hold
// both; else a long format on A, B or C when `second` reads as 0; else "A-B" (0).
std::size_t DetectCallFormat(const std::array<std::string, 4>& boxes, std::string_view first,
                             std::string_view second, const NumberFormat& fmt);

// The lists Combo1(0) to Combo1(6). Combo1(5), the call format, is stored nowhere: its entry
// in the field table is never loaded or stored.
inline constexpr std::size_t kTwoToneComboCount = 7;
inline constexpr std::size_t kCallFormatCombo = 5;
std::span<const ChoiceField, kTwoToneComboCount> TwoToneChoiceFields();
// The times with one decimal are written with the locale's separator.
std::vector<std::string> TwoToneChoiceEntries(std::size_t combo, std::uint8_t language,
                                              const NumberFormat& fmt);

// What the dialog shows.
struct TwoToneDialogFields {
    std::array<int, kTwoToneComboCount> combo{};  // positions of Combo1(i); [5] the call format
    bool sideTone = false;                        // Check1
    std::array<std::string, 4> tones;             // Text1(0..3), tones A..D
    std::array<TwoToneCodeEntry, 32> codes;       // grid rows 1..32
};

// Refresh2ToneData without the widgets. A tone of row 49 outside 288.0..3116.0 shows
// "288.0"; the call format is detected from the stored pair.
TwoToneDialogFields LoadTwoToneFields(const Image& image, const NumberFormat& fmt);
// SaveData without the widgets: the lists and the side tone, the four tones (each held to
// the range first, as its box's leave does), the decoder pair and dividers by the call
// format (a long format stores 0 as the second tone and divider) and all 32 codes. 0x30F,
// 0x318..0x31F, 0x384..0x38F and every record's +15 stay.
void StoreTwoToneFields(Image& image, const TwoToneDialogFields& fields, const NumberFormat& fmt);

// Code grid and its cell editor: columns 1 and 2 the tones, 3 the name.
inline constexpr std::size_t kToneBoxLength = 6;
BoxRule ToneBoxRule(const NumberFormat& fmt);                // Text1(0..3) and tone cells
inline constexpr BoxRule kNameCell{kPrintableAsciiRule, 7};  // typed keys, 32..126
inline constexpr CharRule kNamePasteRule = kLatin1Rule;      // pastes: one-byte characters
BoxRule TwoToneCellRule(int column, const NumberFormat& fmt);

// The column the editor opens in: an empty code is filled from column 1.
int CellEditorColumn(const TwoToneCodeEntry& row, int column);
// The commit of the editor's text into `row`: a tone held by HoldToneText; an emptied tone 1
// clears the row; an emptied tone 2 or name, or a name, as it stands.
void CommitCell(TwoToneCodeEntry& row, int column, std::string_view text, const NumberFormat& fmt);

struct GridCell {
    int row;     // 1..32
    int column;  // 1..3
    bool operator==(const GridCell&) const = default;
};
// Enter's move after a commit: column 1 to 2 to 3, then column 1 of the next row, row 32 on
// to row 1.
GridCell NextCellAfterEnter(GridCell cell);

// Grid layout: header texts by id, column widths and the row height in twips.
inline constexpr std::array<int, 4> kTwoToneGridHeaderIds{1846, 1581, 1582, 1559};
inline constexpr std::array<int, 4> kTwoToneGridColumnTwips{800, 1680, 1680, 1380};
inline constexpr int kTwoToneGridRowTwips = 310;
// Label1(7..10): the letter A..D followed directly by text 1667.
std::string TwoToneToneLabel(std::size_t box, std::uint8_t language);

}  // namespace torvane
