// The phone book: 128 entries of a CALL ID and a name in rows 408-503, the key and paste rules
// of its grid and cell editor, and the phone-book file that carries rows 408-511 whole.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/CharRules.h"
#include "core/Compressor.h"
#include "core/DataFile.h"
#include "core/Image.h"
#include "core/Regions.h"

namespace torvane {

inline constexpr std::size_t kNoteEntryCount = 128;
inline constexpr std::size_t kCallIdWidth = 5;
inline constexpr std::size_t kNoteNameWidth = 7;

// The grid: row 0 and column 0 are fixed headers; grid row r shows entry r - 1.
inline constexpr int kNoteGridRows = 129;
inline constexpr int kNoteGridCols = 3;
inline constexpr int kNoteNumberCol = 0;
inline constexpr int kNoteCallIdCol = 1;
inline constexpr int kNoteNameCol = 2;
inline constexpr int kNoteFirstRow = 1;
inline constexpr int kNoteLastRow = 128;
inline constexpr int kNoteColWidthsTwips[kNoteGridCols] = {800, 1680, 1680};
inline constexpr int kNoteRowHeightTwips = 310;

// One entry as its two cells show it (UTF-8, one character per stored byte).
struct NoteEntry {
    std::string callId;
    std::string name;
    bool operator==(const NoteEntry&) const = default;
};

// A field reads up to its first 0 byte; a write clears it and stores at most its width of
// characters, one Latin-1 byte each, so a text read from a field writes back the same bytes
// up to that 0 (lower case and bytes above 0x7F included).
NoteEntry ReadNoteEntry(const Image& image, std::size_t index);
void WriteNoteEntry(Image& image, std::size_t index, const NoteEntry& entry);
// LoadNoteGrid's and SaveData's loops: all 128 entries; the write touches rows 408-503 only.
std::vector<NoteEntry> ReadNoteEntries(const Image& image);
void WriteNoteEntries(Image& image, std::span<const NoteEntry> entries);

// Rows 408-511 as they stand, to put back when the dialog is left without OK.
using PhoneBookBytes = std::array<std::uint8_t, region::PhoneBook.size>;
PhoneBookBytes CopyPhoneBook(const Image& image);
void RestorePhoneBook(Image& image, const PhoneBookBytes& bytes);

// Captions in `language`: the window, the buttons and the three column headers.
struct NoteCaptions {
    std::string window;
    std::string ok;
    std::string cancel;
    std::string import;
    std::string exportFile;
    std::array<std::string, kNoteGridCols> headers;  // "NO.", "CALL ID", "Name"
};
NoteCaptions NoteCaptionTexts(std::uint8_t language);

// The editable columns' characters and widths: digits in the CALL ID column (5); "!" to "Z"
// with lower case raised in the name column (7). Only columns 1 and 2 are editable.
const CharRule& NoteColumnRule(int column);
std::size_t NoteColumnWidth(int column);

// A key typed while the grid has the focus. Enter opens the editor with the cell's text
// selected; a character of the column's rule opens it holding that one character (`text`,
// raised to upper case), the caret behind it; any other key is left to the grid.
struct NoteGridKey {
    bool openEditor = false;
    std::optional<std::u16string> text;  // replaces the cell's text in the editor
};
NoteGridKey JudgeNoteGridKey(int column, char32_t c);

// A key typed in the editor holding `length` characters of which `selected` are selected:
// Accept (insert `insert`), Reject, MoveOn for Enter (commit, then NextNoteCell), Restore for
// Esc (the text of the opening comes back, nothing is committed). Backspace always passes.
TypedKey JudgeNoteEditorKey(int column, char32_t c, std::size_t length, std::size_t selected);

// Text pasted over `selected` of `length` characters: what passes the column's rule, cut to
// the room left in the field.
std::u16string FilterNotePaste(int column, std::u16string_view text, std::size_t length,
                               std::size_t selected);

// The cell Enter moves on to: the name of the same row, or the CALL ID of the next row
// (from row 128 to row 1).
struct NoteCell {
    int row = kNoteFirstRow;
    int col = kNoteCallIdCol;
    bool operator==(const NoteCell&) const = default;
};
NoteCell NextNoteCell(NoteCell cell);

// The phone-book file: the compressed plain block of "VARURO", ten 0xFF and rows 408-511.
inline constexpr std::size_t kNoteBlockSize = kBlockHeaderSize + region::PhoneBook.size;  // 1680
inline constexpr char kNoteFileFilter[] = "note Files (*.note)";
inline constexpr char kNoteFileSuffix[] = "note";  // for an export name typed without one

// The file's bytes for the image's rows 408-511; `file` is written only on success, and a
// failure's description goes into a message titled kNoteExportFailureTitle (exclamation).
CodecStatus EncodeNoteFile(const Image& image, ByteBuffer& file);
inline constexpr char kNoteExportFailureTitle[] = "Torvane";

// What an import does with a file's bytes, for the window to map to its message.
enum class NoteImport {
    Imported,              // rows 408-511 hold the file's region: reload the grid
    Ignored,               // empty (or unreadable) file: no message
    RefusedTitledError,    // not a compressed form, or over 1 MiB: 1319, stop icon, "Error"
    RefusedTitledTorvane,  // decoded, but not 1680 bytes or no "VARURO": 1319, stop, "Torvane"
};
// Writes rows 408-511 and nothing else, and only when the result is Imported.
NoteImport DecodeNoteFile(std::span<const std::uint8_t> file, Image& image);

inline constexpr int kIncorrectFileTypeText = 1319;  // "Incorrect File Type."
inline constexpr int kNoteFileReadOnlyText = 1321;   // "The file is read-only."
// The title of a refusal's message, empty for the two results that show none.
std::string_view NoteImportTitle(NoteImport result);

}  // namespace torvane
