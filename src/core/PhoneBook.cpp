// The phone book's fields, key rules and file.
#include "core/PhoneBook.h"

#include <algorithm>
#include <cassert>

#include "core/FieldCodec.h"
#include "core/StringTable.h"

namespace torvane {
namespace {

constexpr int kWindowText = 1531;  // "Communication Note"
constexpr int kImportText = 12023;
constexpr int kExportText = 12024;
constexpr int kNumberHeaderText = 1846;      // "NO."
constexpr int kNameHeaderText = 1559;        // "Name"
constexpr char kCallIdHeader[] = "CALL ID";  // the same in both languages

// Entry i's CALL ID is bytes 5*i to 5*i+4 of its region, so entry 3 starts at 15. The assert
// requires the index to be below 128.
std::span<std::uint8_t> CallIdField(Image& image, std::size_t index) {
    assert(index < kNoteEntryCount);
    return Bytes(image, region::PhoneBookCallIds).subspan(kCallIdWidth * index, kCallIdWidth);
}
std::span<const std::uint8_t> CallIdField(const Image& image, std::size_t index) {
    assert(index < kNoteEntryCount);
    return Bytes(image, region::PhoneBookCallIds).subspan(kCallIdWidth * index, kCallIdWidth);
}
// Entry i's name is bytes 7*i to 7*i+6, so entry 127 takes the last 7 of the 896 bytes.
std::span<std::uint8_t> NameField(Image& image, std::size_t index) {
    assert(index < kNoteEntryCount);
    return Bytes(image, region::PhoneBookNames).subspan(kNoteNameWidth * index, kNoteNameWidth);
}
std::span<const std::uint8_t> NameField(const Image& image, std::size_t index) {
    assert(index < kNoteEntryCount);
    return Bytes(image, region::PhoneBookNames).subspan(kNoteNameWidth * index, kNoteNameWidth);
}

// Column 0 shows the fixed entry numbers, so only columns 1 and 2 count as editable.
bool Editable(int column) {
    return column == kNoteCallIdCol || column == kNoteNameCol;
}

}  // namespace

// The regions lie back to back: 640 bytes of CALL IDs, then 896 of names, then the tail up to the
// end of the phone book. The field slices therefore stay inside the block that the file and the
// copy carry.
static_assert(region::PhoneBookCallIds.size == kCallIdWidth * kNoteEntryCount);
static_assert(region::PhoneBookNames.size == kNoteNameWidth * kNoteEntryCount);
static_assert(region::PhoneBookCallIds.end() == region::PhoneBookNames.offset);
static_assert(region::PhoneBookNames.end() == region::PhoneBookTail.offset);
static_assert(region::PhoneBookTail.end() == region::PhoneBook.end());

NoteEntry ReadNoteEntry(const Image& image, std::size_t index) {
    return {ReadZeroTerminated(CallIdField(image, index)),
            ReadZeroTerminated(NameField(image, index))};
}

void WriteNoteEntry(Image& image, std::size_t index, const NoteEntry& entry) {
    WriteZeroTerminated(CallIdField(image, index), entry.callId);
    WriteZeroTerminated(NameField(image, index), entry.name);
}

// Entries are read in index order, so grid row r can show element r - 1.
std::vector<NoteEntry> ReadNoteEntries(const Image& image) {
    std::vector<NoteEntry> entries;
    entries.reserve(kNoteEntryCount);
    for (std::size_t i = 0; i < kNoteEntryCount; ++i) {
        entries.push_back(ReadNoteEntry(image, i));
    }
    return entries;
}

void WriteNoteEntries(Image& image, std::span<const NoteEntry> entries) {
    assert(entries.size() == kNoteEntryCount);
    // The loop also stops at 128, so where the assert is compiled out, a shorter span writes only
    // its own entries and a longer one writes only the first 128.
    for (std::size_t i = 0; i < entries.size() && i < kNoteEntryCount; ++i) {
        WriteNoteEntry(image, i, entries[i]);
    }
}

// The whole phone-book region is copied, tail included. Restoring it therefore undoes edits to
// entries and an import alike.
PhoneBookBytes CopyPhoneBook(const Image& image) {
    PhoneBookBytes bytes;
    std::ranges::copy(Bytes(image, region::PhoneBook), bytes.begin());
    return bytes;
}

void RestorePhoneBook(Image& image, const PhoneBookBytes& bytes) {
    std::ranges::copy(bytes, Bytes(image, region::PhoneBook).begin());
}

NoteCaptions NoteCaptionTexts(std::uint8_t language) {
    NoteCaptions c;
    c.window = Text(kWindowText, language);
    c.ok = Text(kOkTextId, language);
    c.cancel = Text(kCancelTextId, language);
    c.import = Text(kImportText, language);
    c.exportFile = Text(kExportText, language);
    // The CALL ID header is a fixed literal; the other two headers come from the string table in
    // the chosen language.
    c.headers = {std::string(Text(kNumberHeaderText, language)), kCallIdHeader,
                 std::string(Text(kNameHeaderText, language))};
    return c;
}

const CharRule& NoteColumnRule(int column) {
    assert(Editable(column));
    // Any column other than the name column gets the digits rule, and the assert rejects column 0.
    return column == kNoteNameCol ? kBangToZRule : kDigitsRule;
}

std::size_t NoteColumnWidth(int column) {
    assert(Editable(column));
    return column == kNoteNameCol ? kNoteNameWidth : kCallIdWidth;
}

// A column that is not editable gives the default result, so openEditor is false and the grid
// keeps the key.
NoteGridKey JudgeNoteGridKey(int column, char32_t c) {
    if (!Editable(column)) {
        return {};
    }
    // Enter opens the editor without replacement text, so the cell's own text stays in it.
    if (c == kKeyEnter) {
        return {true, std::nullopt};
    }
    // The editor opens with the character that Admit returns, which may differ from the one typed.
    if (const auto taken = Admit(NoteColumnRule(column), c)) {
        return {true, std::u16string(1, static_cast<char16_t>(*taken))};
    }
    return {};
}

TypedKey JudgeNoteEditorKey(int column, char32_t c, std::size_t length, std::size_t selected) {
    // Esc is judged before the column rule, so it restores the opening text in either column.
    if (c == kKeyEscape) {
        return {KeyVerdict::Restore, 0};
    }
    return JudgeKey(NoteColumnRule(column), c, length, selected, NoteColumnWidth(column));
}

std::u16string FilterNotePaste(int column, std::u16string_view text, std::size_t length,
                               std::size_t selected) {
    // The room left is the width minus the characters kept outside the selection, and it is never
    // negative. For a name of width 7: length 5 with 2 selected leaves 4; length 7 with none
    // selected leaves 0; a selection larger than the length counts as the whole text, leaving 7.
    const std::size_t kept = length - std::min(selected, length);
    const std::size_t width = NoteColumnWidth(column);
    return FilterPaste(NoteColumnRule(column), text, kept < width ? width - kept : 0);
}

NoteCell NextNoteCell(NoteCell cell) {
    if (cell.col == kNoteCallIdCol) {
        return {cell.row, kNoteNameCol};
    }
    // Any column other than CALL ID moves on to the next row's CALL ID, and a row at or past 128
    // wraps: {128, 2} gives {1, 1}.
    return {cell.row >= kNoteLastRow ? kNoteFirstRow : cell.row + 1, kNoteCallIdCol};
}

CodecStatus EncodeNoteFile(const Image& image, ByteBuffer& file) {
    return EncodeBlockFile(Bytes(image, region::PhoneBook), file);
}

NoteImport DecodeNoteFile(std::span<const std::uint8_t> file, Image& image) {
    ByteBuffer body;
    // The image is touched only when decoding succeeds; each failure is mapped to its own refusal,
    // or to Ignored for an empty file.
    switch (DecodeBlockFile(file, kNoteBlockSize, body)) {
        case DataFileError::None:
            break;
        case DataFileError::Empty:
            return NoteImport::Ignored;
        case DataFileError::Undecodable:
            return NoteImport::RefusedTitledError;
        case DataFileError::WrongBlock:
            return NoteImport::RefusedTitledTorvane;
    }
    assert(body.size() == region::PhoneBook.size);
    std::ranges::copy(body, Bytes(image, region::PhoneBook).begin());
    return NoteImport::Imported;
}

std::string_view NoteImportTitle(NoteImport result) {
    // The titles are the same in both languages.
    switch (result) {
        case NoteImport::RefusedTitledError:
            return "Error";
        case NoteImport::RefusedTitledTorvane:
            return "Torvane";
        case NoteImport::Imported:
        case NoteImport::Ignored:
            break;
    }
    return {};
}

}  // namespace torvane
