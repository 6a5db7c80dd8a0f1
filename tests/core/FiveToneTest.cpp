// Five-tone codes: the packed digit strings, the repeat tone, the kinds of code-table entry
// read and stored byte by byte, the grid's code rules, the composers' codes and the tone table.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/FiveTone.h"
#include "core/FiveToneRegions.h"
#include "core/Regions.h"
#include "core/StringTable.h"

namespace torvane {
namespace {

using namespace fivetone;

// Language bytes passed to the reader, storer and composers; the cases use 0 for the English texts
// and 1 for the Chinese ones.
constexpr std::uint8_t kEnglish = 0;
constexpr std::uint8_t kChinese = 1;
// The self ID the tests pass in. Codes are matched against it, so "E612345E" reads as a PTT ID
// only because 12345 is this value.
const std::string kSelf = "12345";
// Two ideographic spaces (U+3000): the gap that Send row text puts between the called ID and the
// information label.
const std::string kSpaces = "\u3000\u3000";

// Turns hex text into bytes, two characters per byte, so "12345E" gives 0x12, 0x34, 0x5E. The i +
// 1 bound drops an odd trailing character, and std::stoul throws on a pair it cannot parse. Each
// hex character stands for one five-tone digit, since entries hold one digit per nibble.
std::vector<std::uint8_t> Hex(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(text.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// Copies a span into a vector so that EXPECT_EQ can compare two entries and print them on a
// mismatch.
std::vector<std::uint8_t> ToVector(std::span<const std::uint8_t> bytes) {
    return {bytes.begin(), bytes.end()};
}

// Joins times copies of part, and zero times gives an empty string. For example, Repeat("5A", 16)
// is the 32 hex digits of sixteen 'Z' characters.
std::string Repeat(const std::string& part, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += part;
    }
    return text;
}

// Packing writes the digits high nibble first and adds an E in the low nibble after an odd count.
// It zero-fills the rest and cuts the text at two digits per field byte, so a 12-byte field takes
// 24 and 25 'B's store 24 with count 24 and no E.
TEST(FiveToneDigits, PackStaysInItsFieldWithCountAndRepeatPad) {
    struct Case {
        std::size_t size;
        std::string text;
        std::uint8_t count;
        std::string field;  // the whole field, hex
    };
    // "0123" is an even count, so it fills two bytes with no E. "7" gives 0x7E, and 39 'D's leave
    // the E in the low nibble of the last byte.
    const Case cases[] = {
        {20, "12345", 5, "12345E" + std::string(34, '0')},
        {12, "0123", 4, "0123" + std::string(20, '0')},
        {12, "", 0, std::string(24, '0')},
        {12, "7", 1, "7E" + std::string(22, '0')},
        {12, std::string(24, 'A'), 24, std::string(24, 'A')},
        {12, std::string(25, 'B'), 24, std::string(24, 'B')},  // no E beyond the field
        {12, std::string(40, '1'), 24, std::string(24, '1')},  // must not reach the EOT record
        {20, std::string(41, 'C'), 40, std::string(40, 'C')},
        {20, std::string(39, 'D'), 39, std::string(39, 'D') + "E"},
    };
    for (const Case& c : cases) {
        // The field is passed as subspan(1, size), so one 0xFF guard byte sits on each side of it.
        // A write past either end shows up in front() or back().
        std::vector<std::uint8_t> buffer(c.size + 2, 0xFF);
        // Starts at 0x77 so each case proves the count is written, including 0 for empty text.
        std::uint8_t count = 0x77;
        PackFiveToneDigits(Field(buffer).subspan(1, c.size), count, c.text);
        EXPECT_EQ(count, c.count) << c.text;
        EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin() + 1, buffer.end() - 1), Hex(c.field))
            << c.text;
        EXPECT_EQ(buffer.front(), 0xFF);
        EXPECT_EQ(buffer.back(), 0xFF) << c.text;
    }
}

// Unpacking reads count digits but never more than the field holds. A count of 25 or 255 on a
// 12-byte field gives its 24 digits, count 0 gives an empty string, and the E pad after 39 digits
// is not returned.
TEST(FiveToneDigits, UnpackTakesCountCharactersOrTheWholeField) {
    struct Case {
        std::string field;
        std::size_t count;
        std::string text;
    };
    const Case cases[] = {
        {"12345E" + std::string(18, '0'), 5, "12345"},
        {"01" + std::string(22, '0'), 2, "01"},  // a leading 0 stays
        {"ABCDEF" + std::string(18, '9'), 255, "ABCDEF" + std::string(18, '9')},
        {"ABCDEF" + std::string(18, '9'), 25, "ABCDEF" + std::string(18, '9')},
        {std::string(40, 'F'), 0, ""},
        {std::string(38, '3') + "4E", 39, std::string(38, '3') + "4"},
        {std::string(40, '5'), 200, std::string(40, '5')},
    };
    for (const Case& c : cases) {
        const auto bytes = Hex(c.field);
        EXPECT_EQ(UnpackFiveToneDigits(bytes, c.count), c.text) << c.field;
    }
}

// A code-table entry is 32 bytes. Byte 0 is left alone, byte 1 is the standard index, byte 2 the
// digit count and byte 3 the tone length in tens of milliseconds. Bytes 4 to 23 hold the digits,
// bytes 24 to 30 the name, and byte 31 is not written; the 0x5A fill shows which bytes change.
TEST(FiveToneDigits, TwentyFifthDigitGoesToRowBWithTheRepeatPad) {
    Image image{};
    image.fill(0x5A);
    const std::string code =
        "123456789012345678901234"
        "7";
    StoreCodeEntry(image, 3, {"", code, "CCIR1", "100", ""}, kSelf, kEnglish);
    const auto rec = Bytes(image, FiveToneCodeEntry(3));
    EXPECT_EQ(rec[0], 0x5A);  // reserved, standard 6, count 25, tone 10
    EXPECT_EQ(rec[1], 6);
    EXPECT_EQ(rec[2], 25);
    EXPECT_EQ(rec[3], 10);
    EXPECT_EQ(std::vector<std::uint8_t>(rec.begin() + 4, rec.begin() + 16),
              Hex("123456789012345678901234"));
    // The 25th digit fills the high nibble of byte 16 and the odd count puts the E pad below it,
    // giving 0x7E. The rest of the 20-byte field is zero.
    EXPECT_EQ(rec[16], 0x7E);
    for (std::size_t i = 17; i < 24; ++i) {
        EXPECT_EQ(rec[i], 0) << i;
    }
    EXPECT_EQ(rec[31], 0x5A);
    EXPECT_EQ(ReadCodeEntry(image, 3, kSelf, kEnglish).encodeId, code);
}

// In builds without debug checks, EXPECT_DEBUG_DEATH runs the call normally. The guard bytes then
// show that the refused 'G' causes no write outside the field.
TEST(FiveToneDigits, CharacterOutsideTheAlphabetIsRefusedInsideTheField) {
    std::array<std::uint8_t, 14> buffer{};
    buffer.fill(0xFF);
    std::uint8_t count = 0;
    EXPECT_DEBUG_DEATH(PackFiveToneDigits(Field(buffer).subspan(1, 12), count, "12G4"), "");
    EXPECT_EQ(buffer.front(), 0xFF);
    EXPECT_EQ(buffer.back(), 0xFF);
}

// Each character equal to the character just written becomes E, so the comparison uses the output.
// "111" becomes "1E1" because the third 1 follows an E, and "998877" becomes "9E8E7E".
TEST(RepeatTone, ReplacesEachSecondOfEqualNeighbours) {
    const std::pair<const char*, const char*> cases[] = {
        {"11", "1E"},
        {"111", "1E1"},
        {"1111", "1E1E"},
        {"1223", "12E3"},
        {"12345", "12345"},
        {"", ""},
        {"998877", "9E8E7E"},
        {"4444", "4E4E"},
        {"1234512345", "1234512345"},
        {"1234554321", "12345E4321"},
        {"1123", "1E23"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(RepeatTone(text), expected) << text;
    }
}

// With an E at index 7, the rule runs over the first seven characters and the message digits after
// them are kept, so "E155555E4411" keeps its "11". Without that E, as in "E11234567" or the short
// "E1123E", the rule runs over the whole text.
TEST(RepeatTone, DataFormKeepsTheMessageDigits) {
    const std::pair<const char*, const char*> cases[] = {
        {"E112345E4444", "E1E2345E4444"},
        {"E154321E4444", "E154321E4444"},
        {"E155555E4411", "E15E5E5E4411"},
        {"E11234567", "E1E234567"},  // 8th is not E: the whole text
        {"E1123E", "E1E23E"},        // too short for the data form
        {"4444", "4E4E"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(RepeatToneForCode(text), expected) << text;
    }
}

// Undoing looks only at indexes 1 and 3: an E there takes the character before it, so "1E3E5"
// becomes "11335". The E at index 2 in "12E45" and at index 4 in "1234EA" stays.
TEST(RepeatTone, UndoTouchesOnlyCharactersTwoAndFour) {
    const std::pair<const char*, const char*> cases[] = {
        {"1E345A", "11345A"}, {"1E3E5", "11335"}, {"12345", "12345"},
        {"123E5A", "12335A"}, {"12E45", "12E45"}, {"1234EA", "1234EA"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(RepeatToneUndo(text), expected) << text;
    }
}

// An image with entry k defined by count and the field's hex text.
Image WithEntry(std::size_t k, std::uint8_t count, const std::string& digits,
                const std::string& name = "") {
    // Builds a zeroed image whose entry k is ZVEI3 (standard 2) at 70 ms (tone byte 7), with the
    // hex digits zero-padded to the field's 40. The name is copied raw, and the free map is all
    // ones except bit k, so k is the one defined entry. digits may hold at most 40 characters for
    // the padding length.
    Image image{};
    image.fill(0);
    auto rec = Bytes(image, FiveToneCodeEntry(k));
    rec[entry::Standard] = 2;
    rec[entry::Count] = count;
    rec[entry::ToneLength] = 7;
    const auto bytes = Hex(digits + std::string(40 - digits.size(), '0'));
    std::copy(bytes.begin(), bytes.end(), rec.begin() + entry::Digits);
    std::copy(name.begin(), name.end(), rec.begin() + entry::Name);
    // A set map bit marks an entry free, which is why a set bit later makes ReadCodeEntry return
    // an empty row.
    std::ranges::fill(Bytes(image, region::CodeTableFreeMap), std::uint8_t{0xFF});
    SetMapBit(Bytes(image, region::CodeTableFreeMap), k, false);
    return image;
}

// Reading picks the kind from the digits and the self ID. Count 7 "E6"+self+"E" is a PTT ID with
// an empty code, and 11 digits ending in self+"E" or 10 ending in self are ANI. "E1", five digits,
// "E" and message digits as hex characters is Send; other codes show their first count digits, at
// most 40.
TEST(SpecialCallKind, RecognisedAgainstTheSelfIdInOrder) {
    struct Case {
        std::uint8_t count;
        std::string digits;
        std::uint8_t language;
        std::string special;
        std::string encodeId;
    };
    // In these cases the 11-digit ANI "1E3E5A12345E" reads as "11335A", while the 10-digit
    // "1E34512345" keeps "1E345". Send "E12E345E4849" reads its ID as "22345" and 0x48 0x49 as
    // "HI". Count 200 reads as 40 digits, 32 of them message, giving 16 'D's.
    const Case cases[] = {
        {5, "12345E", kEnglish, "", "12345"},
        {7, "E612345E", kEnglish, "PTT ID", ""},
        {7, "E654321E", kEnglish, "", "E654321"},
        {11, "11345A12345E", kEnglish, "ANI", "11345A"},
        {11, "1E345A12345E", kEnglish, "ANI", "11345A"},
        {11, "1E3E5A12345E", kEnglish, "ANI", "11335A"},
        {10, "6789012345", kEnglish, "ANI", "67890"},
        {10, "1E34512345", kEnglish, "ANI", "1E345"},  // shown as stored
        {12, "E1E2345E4849", kEnglish, "Send", "12345" + kSpaces + "Information：HI"},
        {12, "E12E345E4849", kEnglish, "Send", "22345" + kSpaces + "Information：HI"},
        {12, "E1E2345E4849", kChinese, "发送", "12345" + kSpaces + "信息：HI"},
        {8, "E154321E", kEnglish, "Send", "54321" + kSpaces + "Information："},
        {9, "E154321E41", kEnglish, "Send", "54321" + kSpaces + "Information："},  // 0.5 -> 0
        {11, "E154321E414243", kEnglish, "Send", "54321" + kSpaces + "Information：AB"},
        {200, "E154321E" + std::string(32, '4'), kEnglish, "Send",
         "54321" + kSpaces + "Information：" + std::string(16, 'D')},
        {7, "E154321E", kEnglish, "", "E154321"},  // count 7 is no Send
        {40, std::string(40, '9'), kEnglish, "", std::string(40, '9')},
        {255, std::string(40, '8'), kEnglish, "", std::string(40, '8')},
    };
    for (const Case& c : cases) {
        const Image image = WithEntry(5, c.count, c.digits);
        const FiveToneGridRow row = ReadCodeEntry(image, 5, kSelf, c.language);
        EXPECT_EQ(row.specialCall, c.special) << c.digits;
        EXPECT_EQ(row.encodeId, c.encodeId) << c.digits;
        // Standard byte 2 and tone byte 7 from WithEntry read back as "ZVEI3" and "70".
        EXPECT_EQ(row.standard, "ZVEI3");
        EXPECT_EQ(row.toneLength, "70");
    }
}

// Out-of-range bytes read as fallbacks: standard 14 reads as ZVEI1 (index 0), and tone length 11
// reads as 3, shown as "30".
TEST(SpecialCallKind, FreeEntryAndBadBytesReadAsTheirFallbacks) {
    Image image = WithEntry(0, 5, "12345E", "AB");
    Bytes(image, FiveToneCodeEntry(0))[entry::Standard] = 14;
    Bytes(image, FiveToneCodeEntry(0))[entry::ToneLength] = 11;
    FiveToneGridRow row = ReadCodeEntry(image, 0, kSelf, kEnglish);
    EXPECT_EQ(row.standard, "ZVEI1");
    EXPECT_EQ(row.toneLength, "30");
    EXPECT_EQ(row.name, "");  // "AB" and five 0 bytes: a 0 byte means no name
    EXPECT_EQ(DefinedFiveToneCodes(image), std::vector<std::size_t>{0});
    // Setting the entry's bit marks it free, and a free entry reads as a default row whatever its
    // bytes hold.
    SetMapBit(Bytes(image, region::CodeTableFreeMap), 0, true);
    EXPECT_EQ(ReadCodeEntry(image, 0, kSelf, kEnglish), FiveToneGridRow{});
    EXPECT_TRUE(DefinedFiveToneCodes(image).empty());
    // 0xE7 clears bits 3 and 4 of map byte 12, which covers entries from 96. Bit 3 is entry 99,
    // the only one listed.
    Bytes(image, region::CodeTableFreeMap)[12] = 0xE7;  // bit 4 of the last byte is no entry
    EXPECT_EQ(DefinedFiveToneCodes(image), std::vector<std::size_t>{99});
}

// One store expectation: the row, the language byte, whether the entry ends up free, and the
// expected count and digits. Row fields are, in order, special call, encode ID, standard, tone
// length and name.
struct StoreCase {
    FiveToneGridRow row;
    std::uint8_t language;
    bool free;
    std::uint8_t count;
    std::string digits;  // the 20-byte field, hex, zero-filled after
};

// Storing an ANI row with no code gives the plain self ID. "12335A" and "123E5A" both store
// "123E5A12345E" because the repeat rule runs over the six characters, while the five-character
// "11345" keeps its equal neighbours in the 10-digit form. An empty row frees the entry with count
// 0, and a 20-'Z' message keeps 16 characters, count 40.
TEST(SpecialCallKind, StoredByKindByteExact) {
    const StoreCase cases[] = {
        {{"", "12345", "ZVEI1", "70", ""}, kEnglish, false, 5, "12345E"},
        {{"", "", "ZVEI1", "70", ""}, kEnglish, true, 0, ""},
        {{"PTT ID", "", "ZVEI1", "70", ""}, kEnglish, false, 7, "E612345E"},
        {{"ANI", "11345A", "ZVEI1", "70", ""}, kEnglish, false, 11, "1E345A12345E"},
        {{"ANI", "123E5A", "ZVEI1", "70", ""}, kEnglish, false, 11, "123E5A12345E"},
        {{"ANI", "12335A", "ZVEI1", "70", ""}, kEnglish, false, 11, "123E5A12345E"},
        {{"ANI", "11345", "ZVEI1", "70", ""}, kEnglish, false, 10, "1134512345"},
        {{"ANI", "", "ZVEI1", "70", ""}, kEnglish, false, 5, "12345E"},
        {{"Send", "12345" + kSpaces + "Information：HI", "ZVEI1", "70", ""},
         kEnglish,
         false,
         12,
         "E1E2345E4849"},
        {{"Send", "22345" + kSpaces + "Information：", "ZVEI1", "70", ""},
         kEnglish,
         false,
         8,
         "E12E345E"},
        {{"Send", "2E345" + kSpaces + "Information：A", "ZVEI1", "70", ""},
         kEnglish,
         false,
         10,
         "E12E345E41"},
        {{"发送", "54321" + kSpaces + "信息：OK", "ZVEI1", "70", ""},
         kChinese,
         false,
         12,
         "E154321E4F4B"},
        {{"Send", "54321" + kSpaces + "Information：" + std::string(20, 'Z'), "ZVEI1", "70", ""},
         kEnglish,
         false,
         40,
         "E154321E" + Repeat("5A", 16)},
    };
    for (const StoreCase& c : cases) {
        // The 0xFF fill shows that bytes 0 and 31 stay unwritten and that the store writes the
        // standard, tone, count and all 20 digit bytes itself.
        Image image{};
        image.fill(0xFF);
        StoreCodeEntry(image, 9, c.row, kSelf, c.language);
        const auto rec = Bytes(image, FiveToneCodeEntry(9));
        EXPECT_EQ(GetMapBit(Bytes(image, region::CodeTableFreeMap), 9), c.free) << c.row.encodeId;
        EXPECT_EQ(rec[entry::Count], c.count) << c.row.encodeId;
        std::string expected = c.digits;
        // Pads the expectation to 40 hex digits, the 20 bytes of the digit field.
        expected += std::string(40 - expected.size(), '0');
        EXPECT_EQ(std::vector<std::uint8_t>(rec.begin() + 4, rec.begin() + 24), Hex(expected))
            << c.row.encodeId;
        EXPECT_EQ(rec[0], 0xFF);
        EXPECT_EQ(rec[31], 0xFF);
        EXPECT_EQ(rec[1], 0);
        EXPECT_EQ(rec[3], 7);
    }
}

// CCITT stores standard 13, and "100" stores tone 10. A name is padded with spaces to 7 bytes and
// reads back with them, while an empty name stores 7 zero bytes. A 10-character name is cut after
// 'G' with byte 31 untouched, and a zero byte inside the name makes the whole name read as empty.
TEST(SpecialCallKind, NameAndFieldsOfTheRow) {
    Image image{};
    image.fill(0xFF);
    StoreCodeEntry(image, 99, {"", "1", "CCITT", "100", "AB"}, kSelf, kEnglish);
    // rec is a view into image, so later stores show up in it, and the write to rec[26] changes
    // what ReadCodeEntry sees.
    auto rec = Bytes(image, FiveToneCodeEntry(99));
    EXPECT_EQ(rec[1], 13);
    EXPECT_EQ(rec[3], 10);
    EXPECT_EQ(std::vector<std::uint8_t>(rec.begin() + 24, rec.begin() + 31),
              (std::vector<std::uint8_t>{'A', 'B', ' ', ' ', ' ', ' ', ' '}));
    EXPECT_EQ(ReadCodeEntry(image, 99, kSelf, kEnglish).name, "AB     ");
    StoreCodeEntry(image, 99, {"", "1", "CCITT", "100", ""}, kSelf, kEnglish);
    EXPECT_EQ(std::vector<std::uint8_t>(rec.begin() + 24, rec.begin() + 31),
              std::vector<std::uint8_t>(7, 0));
    StoreCodeEntry(image, 99, {"", "1", "CCITT", "100", "ABCDEFGHIJ"}, kSelf, kEnglish);
    EXPECT_EQ(rec[30], 'G');
    EXPECT_EQ(rec[31], 0xFF);
    rec[26] = 0;
    EXPECT_EQ(ReadCodeEntry(image, 99, kSelf, kEnglish).name, "");
}

// Reading an entry and storing the row back leaves the whole image as it was, in both languages.
// The exceptions are the cases with after, where storing applies the repeat rule to equal
// neighbours the stored digits kept, e.g. "E112345E" becomes "E1E2345E".
TEST(SpecialCallKind, LoadThenSaveKeepsEveryWellFormedEntry) {
    struct Case {
        std::uint8_t count;
        std::string digits;
        std::string after;  // empty: unchanged
    };
    std::vector<Case> cases = {
        {5, "12345E", ""},
        {7, "E612345E", ""},
        {10, "6789012345", ""},
        {10, "1134512345", ""},
        {10, "1E3E512345", ""},
        {11, "67890A12345E", ""},
        {11, "11345A12345E", "1E345A12345E"},  // equal digits at an undone position
        {11, "12335A12345E", "123E5A12345E"},
        {8, "E112345E", "E1E2345E"},  // a Send code beginning with 1
        {12, "E122345E4849", "E12E345E4849"},
        {12, "E1E2345E4849", ""},
        {40, "E154321E" + std::string(32, '6'), ""},
        {9, "121212123E", ""},
        {40, std::string(40, '3'), ""},
    };
    // Every position of each form once the repeat tone E.
    for (std::size_t at = 0; at < 6; ++at) {
        // The ANI form has a six-character code before self+"E", and the plain form has six
        // digits. With an E in each place, these must read and store back unchanged.
        std::string ani = "67890A";
        ani[at] = 'E';
        cases.push_back({11, ani + "12345E", ""});
        std::string plain = "123456";
        plain[at] = 'E';
        cases.push_back({6, plain, ""});
    }
    // The 10-digit ANI form and the Send form get an E at each of the five positions of their
    // five-character code.
    for (std::size_t at = 0; at < 5; ++at) {
        std::string code = "67890";
        code[at] = 'E';
        cases.push_back({10, code + "12345", ""});
        cases.push_back({12, "E1" + code + "E4142", ""});
    }
    for (const Case& c : cases) {
        for (const std::uint8_t language : {kEnglish, kChinese}) {
            // "NAME 12" fills all 7 name bytes, so the round trip also covers the name field.
            Image image = WithEntry(4, c.count, c.digits, "NAME 12");
            const auto before = image;
            StoreCodeEntry(image, 4, ReadCodeEntry(image, 4, kSelf, language), kSelf, language);
            // expected starts from the untouched copy and takes after over the digit field alone.
            Image expected = before;
            if (!c.after.empty()) {
                const auto bytes = Hex(c.after);
                std::copy(bytes.begin(), bytes.end(),
                          expected.begin() + FiveToneCodeEntry(4).offset + entry::Digits);
            }
            const Region rec = FiveToneCodeEntry(4);
            // Comparing the entry first gives a short byte diff on failure. The whole-image
            // compare then catches writes elsewhere, such as in the free map.
            EXPECT_EQ(ToVector(Bytes(image, rec)), ToVector(Bytes(expected, rec))) << c.digits;
            EXPECT_EQ(image, expected) << c.digits;
        }
    }
}

// Rows too long or odd for the entry must change nothing outside it. Under a 0xC3 fill, only the
// bytes between the entry's first and last byte and the map byte holding entry 50's bit may
// change, and the stored count stays at most 40.
TEST(SpecialCallKind, OddRowsStayInsideTheEntry) {
    const FiveToneGridRow rows[] = {
        {"", std::string(80, 'A'), "ZVEI1", "70", std::string(30, 'n')},
        {"ANI", std::string(50, '1'), "ZVEI1", "70", ""},
        {"Send", "1", "ZVEI1", "70", ""},
        {"Send", "12345" + kSpaces + "Information：" + std::string(100, 'x'), "ZVEI1", "70", ""},
        {"PTT ID", "999", "EEA", "40", "é"},
    };
    for (const FiveToneGridRow& row : rows) {
        Image image{};
        image.fill(0xC3);
        StoreCodeEntry(image, 50, row, kSelf, kEnglish);
        const Region rec = FiveToneCodeEntry(50);
        for (std::size_t i = 0; i < image.size(); ++i) {
            const bool inEntry = i > rec.offset && i + 1 < rec.end();
            // Entry 50's free bit lies in map byte 50 / 8 = 6.
            const bool mapByte = i == region::CodeTableFreeMap.offset + 50 / 8;
            if (!inEntry && !mapByte) {
                ASSERT_EQ(image[i], 0xC3) << row.encodeId.substr(0, 8) << " byte " << i;
            }
        }
        EXPECT_LE(image[rec.offset + entry::Count], 40);
    }
    // A 'G' in the code, a CJK character in the name, and a PTT ID with self ID "12A45" are each
    // expected to stop at a debug check. The "é" name above instead must stay inside the entry.
    Image image{};
    EXPECT_DEBUG_DEATH(StoreCodeEntry(image, 1, {"", "12G", "ZVEI1", "70", ""}, kSelf, kEnglish),
                       "");
    EXPECT_DEBUG_DEATH(
        StoreCodeEntry(image, 1, {"", "1", "ZVEI1", "70", "\u4e2d"}, kSelf, kEnglish), "");
    EXPECT_DEBUG_DEATH(
        StoreCodeEntry(image, 1, {"PTT ID", "", "ZVEI1", "70", ""}, "12A45", kEnglish), "");
}

// Committing typed text gives a kind and the cell text. "E612345" is a PTT ID with an empty cell,
// "6789012345" ends in the self ID and is ANI "67890", and "E15432117" is Send with ID 54321. Text
// of no kind gets only the repeat rule, so "E1543211" becomes "E154321E".
TEST(CodeRules, CommittedEncodeIdGivesItsKind) {
    struct Case {
        std::string typed;
        std::uint8_t language;
        std::string special;
        std::string encodeId;
    };
    const Case cases[] = {
        {"E612345", kEnglish, "PTT ID", ""},
        {"E6123456789", kEnglish, "PTT ID", ""},
        {"E123", kEnglish, "", ""},
        {"E154321E41", kEnglish, "Send", "54321" + kSpaces + "Information："},
        {"E154321E41", kChinese, "发送", "54321" + kSpaces + "信息："},
        {"E1543211", kEnglish, "", "E154321E"},  // 8 characters: no kind, the rule only
        {"E15432117", kEnglish, "Send", "54321" + kSpaces + "Information："},
        {"E11234567", kEnglish, "", "E1E234567"},
        {"E154321E", kEnglish, "", "E154321E"},
        {"6789012345", kEnglish, "ANI", "67890"},
        {"67890A12345", kEnglish, "ANI", "67890A"},
        {"E234512345", kEnglish, "ANI", "E2345"},
        {"1123", kEnglish, "", "1E23"},
        {"11", kEnglish, "", "1E"},
        {"", kEnglish, "", ""},
    };
    for (const Case& c : cases) {
        const EncodeIdCommit got = CommitEncodeId(c.typed, kSelf, c.language);
        EXPECT_EQ(got.specialCall, c.special) << c.typed;
        EXPECT_EQ(got.encodeId, c.encodeId) << c.typed;
    }
}

// Following a self-ID change replaces the old ID at the end of a code, then applies the repeat
// rule. "1234512345" becomes "1234554321" and then "12345E4321", and "998877" gets the rule with
// no ID in it. An unchanged ID leaves the code as typed.
TEST(CodeRules, PttIdCodesFollowTheSelfId) {
    struct Case {
        std::string code, oldId, newId, expected;
    };
    const Case cases[] = {
        {"E612345", "12345", "54321", "E654321"},
        {"67890A12345", "12345", "54321", "67890A54321"},
        {"1234512345", "12345", "54321", "12345E4321"},
        {"998877", "12345", "54321", "9E8E7E"},
        {"12345E4321", "54321", "11111", "12345E4321"},
        {"998877", "12345", "12345", "998877"},  // unchanged ID: no rule
        {"E154321E4444", "12345", "54321", "E154321E4444"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FollowSelfId(c.code, c.oldId, c.newId), c.expected) << c.code;
    }
}

// A Send code is "E1", the ID, "E" and two hex digits per message character ('Z' is 5A, '9' is
// 39). An ANI code is code, separator and self ID, and a PTT ID code is "E6" and the self ID.
TEST(CodeRules, ComposersBuildTheirCodes) {
    EXPECT_EQ(ComposeSendCode("12345", "AB"), "E112345E4142");
    EXPECT_EQ(ComposeSendCode("12345", ""), "E112345E");
    EXPECT_EQ(ComposeSendCode("1234A", "Z9"), "E11234AE5A39");
    EXPECT_EQ(ComposeAniCode("67890", "D", "12345"), "67890D12345");
    EXPECT_EQ(ComposeAniCode("67890", "", "12345"), "6789012345");
    EXPECT_EQ(ComposePttIdCode("123"), "E6123");
    EXPECT_EQ(SendEncodeIdText("12345", "HI", kEnglish), "12345" + kSpaces + "Information：HI");
}

// Leaving the self-ID box refuses an ID that is not five characters and then rewrites nothing. A
// five-character change rewrites both bot and eot with the self-ID rule, while the same ID neither
// refuses nor rewrites, leaving both outputs empty.
TEST(CodeRules, OwnIdLeaveRewritesOnlyForAFiveCharacterChange) {
    struct Case {
        std::string newId, oldId, bot, eot;
        bool refused, rewrite;
        std::string botAfter, eotAfter;
    };
    const Case cases[] = {
        {"54321", "12345", "E612345", "998877", false, true, "E654321", "9E8E7E"},
        {"54321", "12345", "1234512345", "67890A12345", false, true, "12345E4321", "67890A54321"},
        {"12345", "12345", "998877", "E612345", false, false, "", ""},
        // A short or long ID rewrites nothing: 67890A12345 never becomes 67890A1234.
        {"1234", "12345", "67890A12345", "E612345", true, false, "", ""},
        {"", "12345", "67890A12345", "E612345", true, false, "", ""},
        {"123456", "12345", "67890A12345", "E612345", true, false, "", ""},
    };
    for (const Case& c : cases) {
        const SelfIdLeave got = LeaveSelfId(c.newId, c.oldId, c.bot, c.eot);
        EXPECT_EQ(got.refused, c.refused) << c.newId;
        EXPECT_EQ(got.rewrite, c.rewrite) << c.newId;
        EXPECT_EQ(got.bot, c.botAfter) << c.newId;
        EXPECT_EQ(got.eot, c.eotAfter) << c.newId;
    }
}

// A composer ID is valid here at five characters. A separator counts only when SeparatorEntry
// gives it a list position: 'A', 'D' and 'F' give 1, 4 and 6, while partial "No Stop" text, lower
// case, 'G', two letters, a digit or empty text give 0 and compose as no separator.
TEST(CodeRules, ComposersGiveTheBoxCodeAndTheRowCells) {
    EXPECT_TRUE(ComposerIdValid("1234A"));
    EXPECT_FALSE(ComposerIdValid("1234"));
    EXPECT_FALSE(ComposerIdValid(""));
    EXPECT_EQ(ComposerSeparator("No Stop"), "");
    EXPECT_EQ(ComposerSeparator(""), "");
    EXPECT_EQ(ComposerSeparator("D"), "D");
    EXPECT_EQ(ComposerSeparator(std::string(Text(13012, 0))), "");
    // What an edit can leave in the editable separator box: only a letter of the list is one.
    const struct {
        const char* text;
        std::size_t entry;
    } separators[] = {{"A", 1}, {"D", 4}, {"F", 6},  {"No Sto", 0}, {"o Stop", 0},
                      {"d", 0}, {"G", 0}, {"AB", 0}, {"1", 0},      {"", 0}};
    for (const auto& c : separators) {
        EXPECT_EQ(SeparatorEntry(c.text), c.entry) << c.text;
        EXPECT_EQ(ComposerSeparator(c.text), c.entry == 0 ? "" : c.text) << c.text;
    }

    // ComposerInput fields are, in order, the kind, the Send ID, the message, the ANI code and the
    // separator.
    struct Case {
        ComposerInput in;
        std::string boxCode;
        std::string special, encodeId;
    };
    const Case cases[] = {
        {{SpecialCallKind::Send, "12345", "", "11111", "D"},
         "E112345E",
         "Send",
         "12345" + kSpaces + "Information："},
        {{SpecialCallKind::Send, "12345", "AB", "11111", "D"},
         "E112345E4142",
         "Send",
         "12345" + kSpaces + "Information：AB"},
        // The box code carries 8 characters, the row all 16.
        {{SpecialCallKind::Send, "12345", "ABCDEFGHIJKLMNOP", "", ""},
         "E112345E4142434445464748",
         "Send",
         "12345" + kSpaces + "Information：ABCDEFGHIJKLMNOP"},
        {{SpecialCallKind::Ani, "", "", "67890", "D"}, "67890D12345", "ANI", "67890D"},
        {{SpecialCallKind::Ani, "", "", "67890", ""}, "6789012345", "ANI", "67890"},
        {{SpecialCallKind::PttId, "", "", "", ""}, "E612345", "PTT ID", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComposePttIdBoxCode(c.in, kSelf), c.boxCode);
        const EncodeIdCommit cells = ComposeEntryCells(c.in, kEnglish);
        EXPECT_EQ(cells.specialCall, c.special) << c.boxCode;
        EXPECT_EQ(cells.encodeId, c.encodeId) << c.boxCode;
    }
    // The PTT ID box code is "E6" and whatever self ID is passed, here a three-character one.
    EXPECT_EQ(ComposePttIdBoxCode({SpecialCallKind::PttId, "", "", "", ""}, "123"), "E6123");
    // The Send label follows the language byte, and 1 gives the Chinese label.
    EXPECT_EQ(
        ComposeEntryCells({SpecialCallKind::Send, "12345", "HI", "", ""}, kChinese).specialCall,
        "发送");
}

// The frequencies as the standards define them; "-" where a digit has no tone.
struct Standard {
    const char* name;
    const char* length;
    std::array<const char*, 16> tones;
    bool decimals;
};
// Kept in standard-index order: the test checks each name against kFiveToneStandardNames at the
// same index. The stored bytes elsewhere agree, with ZVEI3 as 2, CCIR1 as 6 and CCITT as 13.
const Standard kStandards[] = {
    {"ZVEI1",
     "(ms) 70",
     {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200", "2800", "810",
      "970", "885", "2600", "680"},
     false},
    {"ZVEI2",
     "(ms) 70",
     {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200", "885", "810",
      "740", "680", "970", "260"},
     false},
    {"ZVEI3",
     "(ms) 70",
     {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "885", "-",
      "-", "-", "2400", "-"},
     false},
    {"PZVEI",
     "(ms) 70",
     {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200", "970", "810",
      "2800", "885", "2600", "680"},
     false},
    {"DVEI1",
     "(ms) 70",
     {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "825/885",
      "740", "2600", "885", "2400", "680"},
     false},
    {"PDVEI1",
     "(ms) 70",
     {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "825", "886",
      "2600", "856", "2400", "-"},
     false},
    {"CCIR1",
     "(ms) 100",
     {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "2400", "930",
      "2247", "991", "2110", "1055"},
     false},
    {"CCIR2",
     "(ms) 70",
     {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "2400", "930",
      "2247", "991", "2110", "1055"},
     false},
    {"PCCIR",
     "(ms) 100",
     {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "1050", "930",
      "2400", "991", "2110", "-"},
     false},
    {"EEA",
     "(ms) 40",
     {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "1055", "930",
      "2400", "991", "2110", "2247"},
     false},
    {"EURO SIGNAL",
     "(ms) 100",
     {"979.8", "903.1", "832.5", "767.4", "707.4", "652.0", "601.0", "554.0", "510.7", "470.8", "-",
      "-", "-", "-", "1062.9", "-"},
     true},
    {"NATEL",
     "(ms) 70",
     {"1633", "631", "697", "770", "852", "941", "1040", "1209", "1336", "1477", "1995", "571",
      "2205", "2437", "1805", "2694"},
     false},
    {"MODAL",
     "(ms) 40",
     {"637.5", "787.5", "937.5", "1087.5", "1237.5", "1387.5", "1537.5", "1687.5", "1837.5",
      "1987.5", "-", "-", "-", "-", "487.5", "-"},
     true},
    {"CCITT",
     "(ms) 70",
     {"400.0", "697.0", "770.0", "852.0", "941.0", "1209.0", "1335.0", "1477.0", "1663.0", "1800.0",
      "1900.0", "2000.0", "2100.0", "2200.0", "2300.0", "0.0"},
     true},
};

// Splits on CRLF alone and keeps the text after the last one. Text ending in CRLF gives a final
// empty line, and empty text gives one empty line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2) {
        lines.push_back(text.substr(from, at - from));
    }
    lines.push_back(text.substr(from));
    return lines;
}

// Each table is 23 CRLF-separated lines: an empty line, the name, a blank, the frequency heading
// and 16 digit lines. Then come the length heading joined to the tone length, such as "LENGTH(ms)
// 70", and the group and repeat tone lines. Language 7 is expected to get the English headings.
TEST(ToneTable, EveryStandardInBothLanguages) {
    struct Headings {
        std::uint8_t language;
        const char* frequency;
        const char* length;
        const char* group;
        const char* repeat;
    };
    const Headings headings[] = {
        {kEnglish, "TONE FREQ(Hz)", "LENGTH", "GROUP TONE A", "REPEAT TONE E"},
        {kChinese, "音频(Hz)", "音长", "组音A", "重复音E"},
        {7, "TONE FREQ(Hz)", "LENGTH", "GROUP TONE A", "REPEAT TONE E"},
    };
    for (int s = 0; s < 14; ++s) {
        const Standard& st = kStandards[s];
        EXPECT_EQ(kFiveToneStandardNames[static_cast<std::size_t>(s)], st.name);
        for (const Headings& h : headings) {
            const auto text = ShowToneTable(s, h.language);
            ASSERT_TRUE(text.has_value());
            EXPECT_TRUE(text->starts_with("\r\n"));
            // The table starts with CRLF but has no line break after its last line.
            EXPECT_FALSE(text->ends_with("\n"));
            const auto lines = SplitLines(*text);
            ASSERT_EQ(lines.size(), 23u) << st.name;
            EXPECT_EQ(lines[0], "");
            EXPECT_EQ(lines[1], st.name);
            EXPECT_EQ(lines[2], "");
            EXPECT_EQ(lines[3], h.frequency);
            for (std::size_t d = 0; d < 16; ++d) {
                // Digit d prints as its hex character, and a digit with no tone ("-") prints as
                // that character alone.
                const std::string digit(1, "0123456789ABCDEF"[d]);
                const std::string tone = st.tones[d];
                std::string expected = digit;
                if (tone != "-") {
                    // Whole hertz line up: two blanks before three digits, one before four.
                    // PDVEI1's "A 825" is the one exception.
                    const bool threeDigits = !st.decimals && tone.size() == 3 &&
                                             !(std::string(st.name) == "PDVEI1" && d == 10);
                    // For example, ZVEI1 digit B "810" gives "B  810" and digit 0 "2400" gives "0
                    // 2400". Decimal standards such as MODAL take one blank whatever the width.
                    expected += (threeDigits ? "  " : " ") + tone;
                }
                EXPECT_EQ(lines[4 + d], expected) << st.name << " digit " << digit;
            }
            EXPECT_EQ(lines[20], std::string(h.length) + st.length);
            EXPECT_EQ(lines[21], h.group);
            EXPECT_EQ(lines[22], h.repeat);
        }
    }
    // Indexes outside 0 to 13, including a negative one, give no table.
    EXPECT_FALSE(ShowToneTable(14, kEnglish).has_value());
    EXPECT_FALSE(ShowToneTable(-1, kChinese).has_value());
}

// Name lookup matches the exact upper-case names, so "zvei1" fails.
TEST(FiveToneStandard, NamesAndToneLengthsBothWays) {
    for (std::uint8_t s = 0; s < 14; ++s) {
        EXPECT_EQ(FiveToneStandardOf(kFiveToneStandardNames[s]), s);
    }
    EXPECT_FALSE(FiveToneStandardOf("zvei1").has_value());
    // Standard bytes above 13 read as 0, and tone bytes outside 3 to 10 read as 3, so byte 11
    // reads as 3 and shows "30". The text is ten times the tone and converts back, while "110"
    // converts to nothing.
    for (unsigned b = 0; b < 256; ++b) {
        const auto stored = static_cast<std::uint8_t>(b);
        EXPECT_EQ(ReadFiveToneStandard(stored), b < 14 ? b : 0u);
        const unsigned tone = b >= 3 && b <= 10 ? b : 3u;
        EXPECT_EQ(ReadToneLength(stored), tone);
        EXPECT_EQ(ToneLengthText(stored), std::to_string(10 * tone));
        EXPECT_EQ(ToneLengthOf(ToneLengthText(stored)), tone);
    }
    EXPECT_FALSE(ToneLengthOf("110").has_value());
}

}  // namespace
}  // namespace torvane
