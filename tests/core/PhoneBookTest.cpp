// The phone book's fields, the key and paste rules of its grid and editor, and the
// phone-book file: round trip and every refusal.
#include "core/PhoneBook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/DefaultImage.h"
#include "core/SharedState.h"

namespace torvane {
namespace {

// A seeded generator always gives the same bytes for the same seed, so each test can rebuild the
// image it expects.
Image Noise(unsigned seed) {
    Image image;
    std::mt19937 rng(seed);
    for (auto& b : image) {
        // Plenty of zeros, so that fields end early and hold bytes behind their 0.
        b = rng() % 4 == 0 ? 0 : static_cast<std::uint8_t>(rng());
    }
    return image;
}

// Writes the listed bytes from offset on, each cut to one byte.
void Put(Image& image, std::size_t offset, std::initializer_list<int> bytes) {
    for (const int b : bytes) {
        image[offset++] = static_cast<std::uint8_t>(b);
    }
}

// The n bytes from offset as ints, so they compare directly with the cases' int lists.
std::vector<int> Get(const Image& image, std::size_t offset, std::size_t n) {
    return {image.begin() + static_cast<std::ptrdiff_t>(offset),
            image.begin() + static_cast<std::ptrdiff_t>(offset + n)};
}

// Entry i has a 5-byte call ID at 0x1980 + 5i and a 7-byte name at 0x1C00 + 7i. With 128 entries
// the IDs end at 0x1C00 and the names at 0x1F80.
constexpr std::size_t CallIdAt(std::size_t i) {
    return 0x1980 + 5 * i;
}
constexpr std::size_t NameAt(std::size_t i) {
    return 0x1C00 + 7 * i;
}

// Reading stops at a field's first 0, and writing back clears the rest of the field, so bytes
// hidden behind the 0 are lost. Bytes above 0x7F are read as single characters into UTF-8 (0xE9
// becomes C3 A9) and written back as the same byte.
TEST(PhoneBook, FieldsReadUpToTheirFirstZeroAndWriteBackTheSameBytes) {
    const struct {
        const char* name;
        std::size_t offset;
        std::initializer_list<int> stored;
        std::string shown;
        std::vector<int> written;
    } cases[] = {
        {"bytes behind a 0 are dropped",
         CallIdAt(0),
         {0x31, 0x00, 0x33, 0x00, 0x00},
         "1",
         {0x31, 0, 0, 0, 0}},
        {"five digits, no 0",
         CallIdAt(127),
         {'9', '8', '7', '6', '5'},
         "98765",
         {'9', '8', '7', '6', '5'}},
        {"empty", CallIdAt(3), {0, '4', '4', 0, 0}, "", {0, 0, 0, 0, 0}},
        {"seven letters without a 0",
         NameAt(0),
         {'A', 'B', 'C', 'D', 'E', 'F', 'G'},
         "ABCDEFG",
         {'A', 'B', 'C', 'D', 'E', 'F', 'G'}},
        {"lower case and bytes above 0x7F kept",
         NameAt(127),
         {'a', 'b', 0xE9, 0x80, 'Z', 0x00, 0x41},
         "ab\xC3\xA9\xC2\x80Z",
         {'a', 'b', 0xE9, 0x80, 'Z', 0, 0}},
        {"a blank kept", NameAt(64), {' ', '1', 0, 0, 0, 0, 0}, " 1", {' ', '1', 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        Image image = Noise(1);
        Put(image, c.offset, c.stored);
        const std::vector<NoteEntry> entries = ReadNoteEntries(image);
        // Offsets from 0x1C00 on are names. The entry index comes from dividing the distance from
        // the first field by the field width.
        const bool isName = c.offset >= NameAt(0);
        const std::size_t index =
            isName ? (c.offset - NameAt(0)) / 7 : (c.offset - CallIdAt(0)) / 5;
        EXPECT_EQ(isName ? entries[index].name : entries[index].callId, c.shown) << c.name;
        // Writing back the entries just read must keep every byte up to each field's first 0.
        WriteNoteEntries(image, entries);
        EXPECT_EQ(Get(image, c.offset, c.written.size()), c.written) << c.name;
    }
}

// Text longer than a field is cut to its width, 5 for a call ID and 7 for a name, and shorter text
// is padded with zeros.
TEST(PhoneBook, WritesAreClearedAndCutToTheFieldWidth) {
    Image image = Noise(2);
    const Image before = image;
    WriteNoteEntry(image, 10, {"1234567", "ABCDEFGHIJ"});
    EXPECT_EQ(Get(image, CallIdAt(10), 5), (std::vector<int>{'1', '2', '3', '4', '5'}));
    EXPECT_EQ(Get(image, NameAt(10), 7), (std::vector<int>{'A', 'B', 'C', 'D', 'E', 'F', 'G'}));
    WriteNoteEntry(image, 10, {"", "X"});
    EXPECT_EQ(Get(image, CallIdAt(10), 5), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(Get(image, NameAt(10), 7), (std::vector<int>{'X', 0, 0, 0, 0, 0, 0}));
    // The neighbours are untouched.
    EXPECT_EQ(image[CallIdAt(10) - 1], before[CallIdAt(10) - 1]);
    EXPECT_EQ(image[CallIdAt(11)], before[CallIdAt(11)]);
    EXPECT_EQ(image[NameAt(10) - 1], before[NameAt(10) - 1]);
    EXPECT_EQ(image[NameAt(11)], before[NameAt(11)]);
}

// The expected image zeroes each field from its first 0 to its end and changes nothing else. The
// 16-byte rows 504-511 (0x1F80 to 0x2000) lie past the last name.
TEST(PhoneBook, SavingTheLoadedGridOnlyClearsBytesBehindAZero) {
    const Image before = Noise(3);
    Image expected = before;
    for (std::size_t i = 0; i < kNoteEntryCount; ++i) {
        for (const auto& [at, width] : {std::pair{CallIdAt(i), 5}, std::pair{NameAt(i), 7}}) {
            auto field = std::span(expected).subspan(at, static_cast<std::size_t>(width));
            std::fill(std::ranges::find(field, 0), field.end(), 0);
        }
    }
    Image after = before;
    WriteNoteEntries(after, ReadNoteEntries(after));
    EXPECT_EQ(after, expected);  // rows 504-511 and everything outside rows 408-503 kept

    // In the default image made for code 48 every field is already zero after its first 0, so the
    // round trip leaves it byte for byte.
    const Image defaults = [] {
        SharedState s;
        s.modelCode = 48;
        InitImage(s);
        return s.image;
    }();
    Image again = defaults;
    WriteNoteEntries(again, ReadNoteEntries(again));
    EXPECT_EQ(again, defaults);
}

// The copy covers 0x1980 to 0x2000, the 16-byte rows 408 (0x1980 / 16) to 511. Restoring it over
// another image changes nothing outside that range.
TEST(PhoneBook, CopyPutsBackRowsFourHundredEightToFiveHundredElevenOnly) {
    const Image opening = Noise(4);
    const PhoneBookBytes copy = CopyPhoneBook(opening);
    Image image = Noise(5);
    Image expected = image;
    std::copy(opening.begin() + 0x1980, opening.begin() + 0x2000, expected.begin() + 0x1980);
    RestorePhoneBook(image, copy);
    EXPECT_EQ(image, expected);
}

TEST(PhoneBook, CaptionsAndHeadersInBothLanguages) {
    const NoteCaptions en = NoteCaptionTexts(0);
    EXPECT_EQ(en.window, "Communication Note");
    EXPECT_EQ(en.ok, "OK");
    EXPECT_EQ(en.cancel, "Cancel");
    EXPECT_EQ(en.import, "Import");
    EXPECT_EQ(en.exportFile, "Export");
    EXPECT_EQ(en.headers, (std::array<std::string, 3>{"NO.", "CALL ID", "Name"}));
    const NoteCaptions zh = NoteCaptionTexts(1);
    EXPECT_EQ(zh.window, "通信簿");
    EXPECT_EQ(zh.headers, (std::array<std::string, 3>{"序号", "CALL ID", "名称"}));
}

// The call ID column opens on a digit or Enter only. The name column opens on letters, digits and
// some punctuation and raises lower case (a gives A), but not on a blank, "[", "{" or a non-ASCII
// letter. Enter opens the editor with no text, and the number column never opens it.
TEST(PhoneBook, GridKeysOpenTheEditor) {
    const struct {
        int column;
        char32_t key;
        bool opens;
        std::optional<std::u16string> text;
    } cases[] = {
        {kNoteCallIdCol, U'7', true, u"7"},
        {kNoteCallIdCol, U'x', false, std::nullopt},
        {kNoteCallIdCol, U'A', false, std::nullopt},
        {kNoteCallIdCol, U' ', false, std::nullopt},
        {kNoteCallIdCol, kKeyEnter, true, std::nullopt},
        {kNoteCallIdCol, kKeyBackspace, false, std::nullopt},
        {kNoteNameCol, U'a', true, u"A"},
        {kNoteNameCol, U'z', true, u"Z"},
        {kNoteNameCol, U'!', true, u"!"},
        {kNoteNameCol, U'Z', true, u"Z"},
        {kNoteNameCol, U'5', true, u"5"},
        {kNoteNameCol, U' ', false, std::nullopt},
        {kNoteNameCol, U'[', false, std::nullopt},
        {kNoteNameCol, U'{', false, std::nullopt},
        {kNoteNameCol, U'\u00e9', false, std::nullopt},
        {kNoteNameCol, kKeyEnter, true, std::nullopt},
        {kNoteNameCol, kKeyEscape, false, std::nullopt},
        {kNoteNumberCol, U'7', false, std::nullopt},
    };
    for (const auto& c : cases) {
        const NoteGridKey key = JudgeNoteGridKey(c.column, c.key);
        EXPECT_EQ(key.openEditor, c.opens) << c.column << " " << int(c.key);
        EXPECT_EQ(key.text, c.text) << c.column << " " << int(c.key);
    }
}

// The width counts the text left once the selection is replaced, so a full 5-digit call ID refuses
// a digit unless something is selected. Backspace is passed through as its own insert, Enter moves
// on and Escape restores.
TEST(PhoneBook, EditorKeysFollowTheColumnRuleAndWidth) {
    const struct {
        int column;
        char32_t key;
        std::size_t length;
        std::size_t selected;
        KeyVerdict verdict;
        char32_t insert;
    } cases[] = {
        {kNoteCallIdCol, U'0', 0, 0, KeyVerdict::Accept, U'0'},
        {kNoteCallIdCol, U'9', 4, 0, KeyVerdict::Accept, U'9'},
        {kNoteCallIdCol, U'9', 5, 0, KeyVerdict::Reject, 0},
        {kNoteCallIdCol, U'9', 5, 1, KeyVerdict::Accept, U'9'},
        {kNoteCallIdCol, U'a', 0, 0, KeyVerdict::Reject, 0},
        {kNoteCallIdCol, U' ', 0, 0, KeyVerdict::Reject, 0},
        {kNoteCallIdCol, kKeyBackspace, 5, 0, KeyVerdict::Accept, kKeyBackspace},
        {kNoteCallIdCol, kKeyEnter, 3, 0, KeyVerdict::MoveOn, 0},
        {kNoteCallIdCol, kKeyEscape, 3, 0, KeyVerdict::Restore, 0},
        {kNoteNameCol, U'a', 0, 0, KeyVerdict::Accept, U'A'},
        {kNoteNameCol, U'c', 6, 0, KeyVerdict::Accept, U'C'},
        {kNoteNameCol, U'c', 7, 0, KeyVerdict::Reject, 0},
        {kNoteNameCol, U'c', 7, 7, KeyVerdict::Accept, U'C'},
        {kNoteNameCol, U'#', 0, 0, KeyVerdict::Accept, U'#'},
        {kNoteNameCol, U' ', 0, 0, KeyVerdict::Reject, 0},
        {kNoteNameCol, U'~', 0, 0, KeyVerdict::Reject, 0},
        {kNoteNameCol, kKeyBackspace, 7, 0, KeyVerdict::Accept, kKeyBackspace},
        {kNoteNameCol, kKeyEnter, 7, 0, KeyVerdict::MoveOn, 0},
        {kNoteNameCol, kKeyEscape, 0, 0, KeyVerdict::Restore, 0},
    };
    for (const auto& c : cases) {
        const TypedKey key = JudgeNoteEditorKey(c.column, c.key, c.length, c.selected);
        EXPECT_EQ(key.verdict, c.verdict) << c.column << " " << int(c.key) << " " << c.length;
        EXPECT_EQ(key.insert, c.insert) << c.column << " " << int(c.key) << " " << c.length;
    }
}

// Characters the column refuses are dropped rather than the paste being refused, and the rest is
// cut to the room left, width minus length plus selected. So "999" into a 3-digit ID keeps "99",
// and a 4-letter name with 2 selected takes 7 - 2 = 5 letters.
TEST(PhoneBook, PastedTextPassesTheRuleAndIsCutToTheField) {
    const struct {
        int column;
        std::u16string pasted;
        std::size_t length;
        std::size_t selected;
        std::u16string taken;
    } cases[] = {
        {kNoteCallIdCol, u"12a3 4-56789", 0, 0, u"12345"},
        {kNoteCallIdCol, u"999", 3, 0, u"99"},
        {kNoteCallIdCol, u"999", 5, 0, u""},
        {kNoteCallIdCol, u"8", 5, 5, u"8"},
        {kNoteNameCol, u"john doe-smith", 0, 0, u"JOHNDOE"},
        {kNoteNameCol, u"\u00e9t\u00e9 \U0001F600ok", 0, 0, u"TOK"},
        {kNoteNameCol, u"abcdefgh", 4, 2, u"ABCDE"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FilterNotePaste(c.column, c.pasted, c.length, c.selected), c.taken);
    }
}

// Enter moves from column 1 to 2 of a row and from 2 to column 1 of the next row, and from row 128
// column 2 back to row 1 column 1.
TEST(PhoneBook, EnterMovesAcrossThenDownAndWrapsToTheFirstRow) {
    const struct {
        NoteCell from;
        NoteCell to;
    } cases[] = {
        {{1, 1}, {1, 2}},     {{1, 2}, {2, 1}},   {{64, 2}, {65, 1}},
        {{128, 1}, {128, 2}}, {{128, 2}, {1, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NextNoteCell(c.from), c.to) << c.from.row << "," << c.from.col;
    }
}

TEST(PhoneBook, ExportedFileImportsBackRowsFourHundredEightToFiveHundredEleven) {
    const Image source = Noise(6);
    ByteBuffer file;
    ASSERT_TRUE(EncodeNoteFile(source, file).ok);

    // The file is the compressed plain block: header, ten 0xFF, the region unchanged.
    ByteBuffer block = file;
    ASSERT_TRUE(DecodeData(block).ok);
    // 1680 bytes: the 6-byte header, ten 0xFF, and the 0x680 bytes from 0x1980 to 0x2000.
    ASSERT_EQ(block.size(), 1680u);
    EXPECT_EQ(std::string(block.begin(), block.begin() + 6), "VARURO");
    EXPECT_TRUE(
        std::all_of(block.begin() + 6, block.begin() + 16, [](auto b) { return b == 0xFF; }));
    EXPECT_TRUE(std::equal(block.begin() + 16, block.end(), source.begin() + 0x1980));

    Image target = Noise(7);
    Image expected = target;
    std::copy(source.begin() + 0x1980, source.begin() + 0x2000, expected.begin() + 0x1980);
    // Import copies that region alone into the target, and the rest of the noisy target stays as
    // it was.
    EXPECT_EQ(DecodeNoteFile(file, target), NoteImport::Imported);
    EXPECT_EQ(target, expected);
    EXPECT_EQ(ReadNoteEntries(target), ReadNoteEntries(source));
}

TEST(PhoneBook, RefusedFilesLeaveTheImageAlone) {
    const Image source = Noise(8);
    // Compresses a plain block the way an export does, so only the block's contents differ from a
    // good file.
    const auto compressed = [](ByteBuffer block) {
        EXPECT_TRUE(EncodeData(block).ok);
        return block;
    };
    const ByteBuffer region(source.begin() + 0x1980, source.begin() + 0x2000);
    ByteBuffer lowerCase = BuildPlainBlock(region);
    std::copy_n("varuro", 6, lowerCase.begin());
    ByteBuffer otherFill = BuildPlainBlock(region);
    std::fill(otherFill.begin() + 6, otherFill.begin() + 16, 0x00);
    ByteBuffer dataFile;
    ASSERT_TRUE(EncodeDataFile(source, dataFile).ok);
    // One byte short of the region's 0x680.
    ByteBuffer shortRegion(region.begin(), region.end() - 1);
    // One byte past kMaxDataFileSize.
    ByteBuffer huge(kMaxDataFileSize + 1, 0x00);

    // An empty file is ignored with no title. One byte, an uncompressed block or an oversized file
    // are titled Error. A data file, a lower-case header or a short region decompress but are
    // titled Torvane. Bytes 6-15 are not checked, so zeros there still import.
    const struct {
        const char* name;
        ByteBuffer file;
        NoteImport expected;
        std::string_view title;
    } cases[] = {
        {"empty file", {}, NoteImport::Ignored, ""},
        {"one byte", {0x56}, NoteImport::RefusedTitledError, "Error"},
        {"a data file", dataFile, NoteImport::RefusedTitledTorvane, "Torvane"},
        {"header in lower case", compressed(lowerCase), NoteImport::RefusedTitledTorvane,
         "Torvane"},
        {"one byte short", compressed(BuildPlainBlock(shortRegion)),
         NoteImport::RefusedTitledTorvane, "Torvane"},
        {"not compressed", BuildPlainBlock(region), NoteImport::RefusedTitledError, "Error"},
        {"over 1 MiB", huge, NoteImport::RefusedTitledError, "Error"},
        {"bytes 6-15 other than 0xFF", compressed(otherFill), NoteImport::Imported, ""},
    };
    for (const auto& c : cases) {
        Image image = Noise(9);
        const Image before = image;
        const NoteImport result = DecodeNoteFile(c.file, image);
        EXPECT_EQ(result, c.expected) << c.name;
        EXPECT_EQ(NoteImportTitle(result), c.title) << c.name;
        // A refused or ignored file leaves every byte of the image as it was; an imported one
        // carries the source's phone-book bytes.
        if (result != NoteImport::Imported) {
            EXPECT_EQ(image, before) << c.name;
        } else {
            EXPECT_EQ(CopyPhoneBook(image), CopyPhoneBook(source)) << c.name;
        }
    }
}

}  // namespace
}  // namespace torvane
