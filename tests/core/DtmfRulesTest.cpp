/*
 * Checks the DTMF code packing and the DTMF settings dialog's load and store rules against a
 * fixture image. EncodeDtmfDigits packs two characters per byte by their index in kDtmfAlphabet,
 * high nibble first, and DecodeDtmfDigits reads them back up to a character count. WriteDtmfCode
 * and ReadDtmfCode keep such a code in an image region whose byte after the data holds that count.
 * LoadDtmfFields turns the settings bytes into list positions, an own id, a side-tone flag and
 * code strings, and StoreDtmfFields writes them back; the tests compare this against list rules
 * written out separately and against the exact set of bytes a store may touch. The own-id,
 * special-call and key-judging helpers the dialog uses are checked after that.
 */
#include "core/DtmfRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/DefaultImage.h"
#include "core/DtmfMemory.h"
#include "core/SharedState.h"
#include "support/ImageFixtures.h"

namespace torvane {
namespace {

// Number format handed to DtmfChoiceEntries; under it the entries of combo 8 read as tenths such
// as "12.3".
const NumberFormat kPoint{".", ","};

// Shared starting image for the tests below; it is returned by value, so each test may change its
// copy freely.
Image Pattern() {
    return test::PatternedImage(7, 3);
}

// Only the first capacity/2 bytes hold packed digits: 12 bytes for a long code and 7 for a short
// one, as the expectations below show. Bytes past that are left out of the comparison.
std::vector<std::uint8_t> Data(const DtmfDigitString& code) {
    return {code.data.begin(), code.data.begin() + static_cast<std::ptrdiff_t>(code.capacity / 2)};
}

// Doubling a character puts its index in both nibbles, so every one of the 16 characters is
// checked in each nibble position and read back.
TEST(DtmfDigits, EveryCharacterHasItsNibbleBothWays) {
    for (unsigned n = 0; n < 16; ++n) {
        const std::string c(1, kDtmfAlphabet[n]);
        const DtmfDigitString code = EncodeDtmfDigits(c + c, kDtmfLongCode);
        // Index n in both nibbles is n * 0x11; for example '*', at index 14 by the decode cases
        // below, gives 0xEE.
        EXPECT_EQ(code.data[0], n * 0x11) << c;
        EXPECT_EQ(code.length, 2);
        EXPECT_EQ(DecodeDtmfDigits(code), c + c);
    }
}

// The high nibble decodes first. A count of 2 reads both nibbles of the one byte, for all 256 byte
// values.
TEST(DtmfDigits, EveryDataByteReadsAsItsTwoCharacters) {
    for (unsigned b = 0; b < 256; ++b) {
        const std::uint8_t data[1] = {static_cast<std::uint8_t>(b)};
        const std::string expected{kDtmfAlphabet[b >> 4], kDtmfAlphabet[b & 15]};
        EXPECT_EQ(DecodeDtmfDigits(data, 2), expected) << b;
    }
}

// "1*#" gives nibbles 1, E, F, packed as 0x1E and 0xF0. An odd count leaves the last low nibble 0,
// and the rest of the data is zeroed.
TEST(DtmfDigits, EncodesTheWorkedCases) {
    const DtmfDigitString code = EncodeDtmfDigits("1*#", kDtmfLongCode);
    EXPECT_EQ(Data(code), (std::vector<std::uint8_t>{0x1E, 0xF0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(code.length, 3);
    EXPECT_EQ(DecodeDtmfDigits(code), "1*#");

    // An empty short code still clears all 7 data bytes and stores a count of 0.
    const DtmfDigitString empty = EncodeDtmfDigits("", kDtmfShortCode);
    EXPECT_EQ(Data(empty), std::vector<std::uint8_t>(7, 0));
    EXPECT_EQ(empty.length, 0);

    // Lower case is another character, stored as 0 like any unlisted one.
    const DtmfDigitString odd = EncodeDtmfDigits("a9e\xC3\xA9", kDtmfShortCode);
    EXPECT_EQ(odd.length, 4);  // the two-byte character is one character
    EXPECT_EQ(DecodeDtmfDigits(odd), "0900");
}

// The count is in characters, not bytes, and it is capped at what the data holds. With 0x12 0x34
// 0x5F, a count of 5 stops before the F nibble, while 6 reads it as '#'. Counts of 30 and 255 on
// 12 bytes both stop at 24 characters, and 20 on 7 bytes stops at 14.
TEST(DtmfDigits, DecodesByTheLengthByte) {
    struct Case {
        std::vector<std::uint8_t> data;
        std::uint8_t length;
        std::string text;
    };
    // Twelve bytes, the data size of a long code; the first seven below are the size of a short
    // one.
    const std::vector<std::uint8_t> mem{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC,
                                        0xDE, 0xF0, 0x12, 0x34, 0x56, 0x78};
    const std::vector<std::uint8_t> inhibit(mem.begin(), mem.begin() + 7);
    const Case cases[] = {
        {{0x12, 0x34}, 0, ""},
        {{0x12, 0x34, 0x5F}, 5, "12345"},
        {{0x12, 0x34, 0x5F}, 6, "12345#"},
        {mem, 30, "123456789ABCD*#012345678"},
        {inhibit, 20, "123456789ABCD*"},
        {mem, 255, "123456789ABCD*#012345678"},
        {{0xAD}, 2, "AD"},
        {{0xEF}, 2, "*#"},
        {{0x00}, 2, "00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeDtmfDigits(c.data, c.length), c.text) << int(c.length);
    }
}

// The fixed seed makes any failing case reproducible. Lengths run from 0 to the full capacity
// inclusive, and bytes past the packed half must stay zero for both capacities.
TEST(DtmfDigits, RandomCodesOfBothCapacitiesReadBack) {
    std::mt19937 rng(1617);
    for (const std::size_t capacity : {kDtmfLongCode, kDtmfShortCode}) {
        for (int round = 0; round < 500; ++round) {
            // rng() % (capacity + 1) allows the empty string and a completely full code.
            std::string text(rng() % (capacity + 1), '0');
            for (char& c : text) {
                c = kDtmfAlphabet[rng() % 16];
            }
            const DtmfDigitString code = EncodeDtmfDigits(text, capacity);
            ASSERT_EQ(code.length, text.size());
            ASSERT_EQ(DecodeDtmfDigits(code), text);
            // The data array is larger than a short code needs; the encoder must leave that tail
            // zero.
            for (std::size_t i = capacity / 2; i < code.data.size(); ++i) {
                ASSERT_EQ(code.data[i], 0);
            }
        }
    }
}

// Every code field with its data bytes; the length byte follows.
const Region kCodeFields[] = {
    region::DtmfBotCode, region::DtmfEotCode, region::DtmfInhibitTx, region::DtmfInhibitTxRx,
    DtmfMemoryCode(0),   DtmfMemoryCode(7),   DtmfMemoryCode(15),
};

// Checks every byte outside the span from data.offset to data.end() inclusive; data.end() is the
// count byte that follows the data, so a write may change the data and its count but nothing else.
void ExpectOnlyFieldChanged(const Image& before, const Image& after, Region data) {
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (i < data.offset || i > data.end()) {
            ASSERT_EQ(after[i], before[i]) << std::hex << "byte 0x" << i;
        }
    }
}

// 'x' is not in the alphabet, so each one packs as nibble 0 and reads back as '0'. The count still
// records every character: 14 for a 7-byte field. Writing "" afterwards zeroes both the data and
// the count.
TEST(DtmfCodeField, UnlistedCharactersStayInsideTheField) {
    for (const Region data : kCodeFields) {
        const Image before = Pattern();
        Image image = before;
        const std::string text(2 * data.size, 'x');
        WriteDtmfCode(image, data, text);
        ExpectOnlyFieldChanged(before, image, data);
        EXPECT_EQ(ReadDtmfCode(image, data), std::string(2 * data.size, '0'));
        EXPECT_EQ(image[data.end()], 2 * data.size);

        WriteDtmfCode(image, data, "");
        ExpectOnlyFieldChanged(before, image, data);
        for (std::size_t i = data.offset; i <= data.end(); ++i) {
            EXPECT_EQ(image[i], 0);
        }
    }
}

// Release builds cut 40 characters down to 2 * size, for example 14 for a 7-byte field. Debug
// builds stop on the over-long text instead; an empty pattern in EXPECT_DEATH matches any message.
TEST(DtmfCodeField, OverLongTextIsCutToTheField) {
#ifdef NDEBUG
    for (const Region data : kCodeFields) {
        const Image before = Pattern();
        Image image = before;
        WriteDtmfCode(image, data, std::string(40, '#'));
        ExpectOnlyFieldChanged(before, image, data);
        EXPECT_EQ(image[data.end()], 2 * data.size);
        EXPECT_EQ(ReadDtmfCode(image, data), std::string(2 * data.size, '#'));
    }
#else
    Image image = Pattern();
    // 15 characters is one more than DtmfInhibitTx holds, which is 14 characters going by the
    // all-FF test below.
    EXPECT_DEATH(WriteDtmfCode(image, region::DtmfInhibitTx, std::string(15, '1')), "");
#endif
}

// A memory counts as in use when its count byte is non-zero. Record 15 at 0x4F0 fits records of 16
// bytes from 0x400, the same layout WrittenBytes uses.
TEST(DtmfMemory, InUseByItsLengthByte) {
    Image image = Pattern();
    image[DtmfMemoryRecord(3).offset + kDtmfMemoryLength] = 0;
    image[DtmfMemoryRecord(4).offset + kDtmfMemoryLength] = 1;
    EXPECT_FALSE(DtmfMemoryInUse(image, 3));
    EXPECT_TRUE(DtmfMemoryInUse(image, 4));
    EXPECT_EQ(DtmfMemoryRecord(15).offset, 0x4F0u);
}

// The Read and Write rules of each list, written out independently of the field table.
struct ListRule {
    // Index into DtmfDialogFields::combo, and the count of entries that DtmfChoiceEntries must
    // return for it.
    std::size_t combo;
    std::size_t offset;
    std::size_t entries;
    // read maps any stored byte to a list position, with 0 for bytes outside the list. write maps
    // a position back to the byte StoreDtmfFields must produce.
    std::function<int(unsigned)> read;
    std::function<unsigned(int)> write;
};

// Worked cases: combo 4 stores 255 for position 0 ("Off") and 10..15 for positions 1..6. Combo 10
// stores 0 for "Off" and p + 4 otherwise, so positions 1..71 become 5..75. Combos 7 and 9 store p
// + 1, so a stored 0 is out of range and reads as position 0.
const std::vector<ListRule>& ListRules() {
    static const std::vector<ListRule> rules = {
        {1, 0x232, 6, [](unsigned v) { return v < 6 ? int(v) : 0; },
         [](int p) { return unsigned(p); }},
        {3, 0x2E0, 6, [](unsigned v) { return v >= 10 && v <= 15 ? int(v) - 10 : 0; },
         [](int p) { return 10u + unsigned(p); }},
        {4, 0x2E1, 7,
         [](unsigned v) { return v == 255 ? 0 : (v >= 10 && v <= 15 ? int(v) - 9 : 0); },
         [](int p) { return p == 0 ? 255u : 9u + unsigned(p); }},
        {5, 0x2E2, 3, [](unsigned v) { return v < 3 ? int(v) : 0; },
         [](int p) { return unsigned(p); }},
        {6, 0x2E4, 251, [](unsigned v) { return v <= 250 ? int(v) : 0; },
         [](int p) { return unsigned(p); }},
        {7, 0x2E3, 250, [](unsigned v) { return v >= 1 && v <= 250 ? int(v) - 1 : 0; },
         [](int p) { return unsigned(p) + 1; }},
        {8, 0x2E5, 251, [](unsigned v) { return v <= 250 ? int(v) : 0; },
         [](int p) { return unsigned(p); }},
        {9, 0x2EE, 250, [](unsigned v) { return v >= 1 && v <= 250 ? int(v) - 1 : 0; },
         [](int p) { return unsigned(p) + 1; }},
        {10, 0x2EF, 72, [](unsigned v) { return v >= 5 && v <= 75 ? int(v) - 4 : 0; },
         [](int p) { return p == 0 ? 0u : unsigned(p) + 4; }},
    };
    return rules;
}

// All 256 byte values are run through each rule. Combo 0 is only bit 2 of 0x230; for example 0x04
// and 0xFF read as 1 and 0x03 reads as 0. The side tone is on only for a stored 1 at 0x2ED.
TEST(DtmfLists, EveryStoredValueSelectsByItsReadRule) {
    for (const ListRule& rule : ListRules()) {
        for (unsigned v = 0; v < 256; ++v) {
            Image image = Pattern();
            image[rule.offset] = static_cast<std::uint8_t>(v);
            ASSERT_EQ(LoadDtmfFields(image).combo[rule.combo], rule.read(v))
                << "Combo1(" << rule.combo << ") stored " << v;
        }
    }
    for (unsigned v = 0; v < 256; ++v) {
        Image image = Pattern();
        image[0x230] = static_cast<std::uint8_t>(v);
        image[0x2ED] = static_cast<std::uint8_t>(v);
        const DtmfDialogFields f = LoadDtmfFields(image);
        EXPECT_EQ(f.combo[0], (v >> 2) & 1) << v;
        EXPECT_EQ(f.sideTone, v == 1) << v;
    }
}

// For every position of every list, a store must change only that list's byte, to rule.write(p).
// The entry count must be the same in both languages.
TEST(DtmfLists, EveryPositionStoresItsByteAlone) {
    for (const ListRule& rule : ListRules()) {
        ASSERT_EQ(DtmfChoiceEntries(rule.combo, 0, kPoint).size(), rule.entries) << rule.combo;
        ASSERT_EQ(DtmfChoiceEntries(rule.combo, 1, kPoint).size(), rule.entries) << rule.combo;
        const Image before = Pattern();
        DtmfDialogFields f = LoadDtmfFields(before);
        // The baseline is a store of the unmodified fields rather than the raw pattern, because
        // storing already rewrites out-of-range pattern bytes to their first entries. Those bytes
        // are the same in every store and must not be counted as changes.
        const Image unchanged = [&] {
            Image image = before;
            StoreDtmfFields(image, f);
            return image;
        }();
        for (int p = 0; p < int(rule.entries); ++p) {
            f.combo[rule.combo] = p;
            Image image = before;
            StoreDtmfFields(image, f);
            for (std::size_t i = 0; i < image.size(); ++i) {
                const unsigned expected = i == rule.offset ? rule.write(p) : unchanged[i];
                ASSERT_EQ(image[i], expected)
                    << "Combo1(" << rule.combo << ") position " << p << " byte 0x" << std::hex << i;
            }
        }
    }
}

// Only bit 2 of 0x230 follows the position. 0x03 set to On becomes 0x07 and 0xFF set to Off
// becomes 0xFB; the other bits keep their values.
TEST(DtmfLists, AniTurnsBitTwoAlone) {
    struct Case {
        std::uint8_t before;
        int position;
        std::uint8_t after;
    };
    for (const Case c :
         {Case{0x03, 1, 0x07}, Case{0xFF, 0, 0xFB}, Case{0x04, 1, 0x04}, Case{0x00, 0, 0x00}}) {
        Image image = Pattern();
        image[0x230] = c.before;
        DtmfDialogFields f = LoadDtmfFields(image);
        f.combo[0] = c.position;
        StoreDtmfFields(image, f);
        EXPECT_EQ(image[0x230], c.after) << int(c.before);
    }
}

// Spot checks of entry text. Combo 6 counts in tens from "0" to "2500", while combo 7 starts at
// "10" and reaches "2500" at position 249. Combo 8 is in tenths, and combo 10 puts "Off" before
// 5..75. A combo with no list gives no entries.
TEST(DtmfLists, EntriesInListOrder) {
    struct Case {
        std::size_t combo;
        std::uint8_t language;
        std::size_t position;
        std::string text;
    };
    const Case cases[] = {
        {0, 0, 0, "Off"},
        {0, 0, 1, "On"},
        {0, 1, 1, "开"},
        {1, 0, 0, "30(ms)"},
        {1, 0, 5, "500(ms)"},
        {1, 1, 2, "100(毫秒)"},
        {3, 0, 0, "A"},
        {3, 0, 5, "#"},
        {4, 0, 0, "Off"},
        {4, 0, 6, "#"},
        {5, 0, 2, "Beep Tone & Respond"},
        {6, 0, 0, "0"},
        {6, 0, 250, "2500"},
        {7, 0, 0, "10"},
        {7, 0, 249, "2500"},
        {8, 0, 0, "0.0"},
        {8, 0, 123, "12.3"},
        {8, 0, 250, "25.0"},
        {9, 0, 0, "10"},
        {10, 0, 0, "Off"},
        {10, 1, 0, "关"},
        {10, 0, 1, "5"},
        {10, 0, 71, "75"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DtmfChoiceEntries(c.combo, c.language, kPoint).at(c.position), c.text)
            << "Combo1(" << c.combo << ") " << c.position;
    }
    EXPECT_TRUE(DtmfChoiceEntries(kDtmfNoCombo, 0, kPoint).empty());
    // The hint uses U+FF5E, a fullwidth tilde, between 0 and 9.
    EXPECT_EQ(DtmfHintText(0), "Please Input0\uFF5E9,A,B,C,D,*,#");
}

// Loading the default image and storing it straight back must leave every byte as it was; combo 4
// at position 1 stores 0x0A.
TEST(DtmfDialog, DefaultImageStoresBackUnchanged) {
    SharedState s;
    InitImage(s);
    Image image = s.image;
    const DtmfDialogFields f = LoadDtmfFields(image);
    EXPECT_EQ(f.ownId, "001");
    EXPECT_EQ(f.combo[3], 4);  // "*"
    EXPECT_EQ(f.combo[4], 1);  // group code 0x0A, "A"
    StoreDtmfFields(image, f);
    EXPECT_EQ(image, s.image);
}

// Stored bytes that no entry matches load as position 0, and a store then writes that entry's
// byte. A 0 under the p + 1 lists becomes 1, and 4 or 76 in the 5..75 list becomes 0 while 75 is
// kept. A 0 at 0x2E1 becomes 255 ("Off"), and a 2 at 0x2ED, where only 1 turns the side tone on,
// becomes 0.
TEST(DtmfDialog, OutOfRangeBytesShowTheFirstEntryAndStoreIt) {
    struct Case {
        std::size_t offset;
        std::uint8_t stored;
        std::uint8_t written;
    };
    const Case cases[] = {
        {0x2E3, 0, 1},   {0x2EE, 0, 1},  {0x2EF, 4, 0}, {0x2EF, 76, 0}, {0x2EF, 75, 75},
        {0x2E1, 0, 255}, {0x2E0, 9, 10}, {0x232, 6, 0}, {0x2ED, 2, 0},
    };
    for (const Case& c : cases) {
        Image image = Pattern();
        image[c.offset] = c.stored;
        StoreDtmfFields(image, LoadDtmfFields(image));
        EXPECT_EQ(image[c.offset], c.written) << std::hex << c.offset << " " << int(c.stored);
    }
}

// Each of the three bytes is written out in decimal, the texts are joined, and the result is cut
// to three characters. 12, 3, 4 gives "1234", shown as "123" and stored back one digit per byte as
// 1, 2, 3. 255, 255, 255 gives "255".
TEST(DtmfDialog, OwnIdJoinsItsBytesCutToThree) {
    struct Case {
        std::uint8_t a, b, c;
        std::string shown;
        std::uint8_t stored[3];
    };
    const Case cases[] = {
        {0, 0, 1, "001", {0, 0, 1}},
        {12, 3, 4, "123", {1, 2, 3}},
        {255, 255, 255, "255", {2, 5, 5}},
    };
    for (const Case& c : cases) {
        Image image = Pattern();
        image[0x2E7] = c.a;
        image[0x2E8] = c.b;
        image[0x2E9] = c.c;
        const DtmfDialogFields f = LoadDtmfFields(image);
        EXPECT_EQ(f.ownId, c.shown);
        StoreDtmfFields(image, f);
        EXPECT_EQ(image[0x2E7], c.stored[0]);
        EXPECT_EQ(image[0x2E8], c.stored[1]);
        EXPECT_EQ(image[0x2E9], c.stored[2]);
    }
}

// The bytes SaveData writes; every other byte of the image keeps its value.
std::set<std::size_t> WrittenBytes() {
    // The single list and settings bytes, then 0x2F0..0x2FF for the two inhibit codes. Bytes 0..12
    // of the two 16-byte rows at 0x340 and 0x350 and of each memory record are 12 data bytes plus
    // the count.
    std::set<std::size_t> bytes{0x230, 0x232, 0x2E0, 0x2E1, 0x2E2, 0x2E3, 0x2E4,
                                0x2E5, 0x2E7, 0x2E8, 0x2E9, 0x2ED, 0x2EE, 0x2EF};
    for (std::size_t i = 0x2F0; i <= 0x2FF; ++i)
        bytes.insert(i);
    for (std::size_t i = 0; i <= 12; ++i) {
        bytes.insert(0x340 + i);
        bytes.insert(0x350 + i);
        for (std::size_t k = 0; k < 16; ++k)
            bytes.insert(0x400 + 16 * k + i);
    }
    return bytes;
}

// Every control gets a non-default value, mostly the last entry of its list. The image must then
// equal an expectation built byte by byte, differ from the pattern only at WrittenBytes, and load
// back to the same fields.
TEST(DtmfDialog, StoresEveryControlAndNothingElse) {
    const Image before = Pattern();
    Image image = before;
    DtmfDialogFields f = LoadDtmfFields(image);
    // The last positions store as 5, 15, 15, 2, 250, 250, 250, 250, 250 and 75, as listed in bytes
    // below.
    f.combo = {1, 5, 0, 5, 6, 2, 250, 249, 250, 249, 71};
    f.ownId = "7";
    f.sideTone = true;
    f.bot = "123456789ABCD*#012345678";
    f.eot = "";
    f.inhibitTx = "ABCD";
    f.inhibitTxRx = "*#*#*#*#*#*#*#";
    for (std::size_t k = 0; k < kDtmfMemoryCount; ++k) {
        f.memories[k] = std::string(k + 1, kDtmfAlphabet[k]);
    }
    StoreDtmfFields(image, f);

    Image expected = before;
    expected[0x230] = before[0x230] | 0x04;
    const std::pair<std::size_t, std::uint8_t> bytes[] = {
        {0x232, 5}, {0x2E0, 15}, {0x2E1, 15}, {0x2E2, 2}, {0x2E3, 250}, {0x2E4, 250}, {0x2E5, 250},
        {0x2E7, 7}, {0x2E8, 0},  {0x2E9, 0},  {0x2ED, 1}, {0x2EE, 250}, {0x2EF, 75},
    };
    for (const auto& [at, value] : bytes)
        expected[at] = value;
    // Builds the expected code bytes with the encoder, which the earlier tests already checked,
    // and puts the character count after the data.
    const auto put = [&](Region data, const std::string& text) {
        const DtmfDigitString code = EncodeDtmfDigits(text, 2 * data.size);
        std::copy_n(code.data.begin(), data.size, expected.begin() + data.offset);
        expected[data.end()] = code.length;
    };
    put(region::DtmfBotCode, f.bot);
    put(region::DtmfEotCode, f.eot);
    put(region::DtmfInhibitTx, f.inhibitTx);
    put(region::DtmfInhibitTxRx, f.inhibitTxRx);
    for (std::size_t k = 0; k < kDtmfMemoryCount; ++k)
        put(DtmfMemoryCode(k), f.memories[k]);
    EXPECT_EQ(image, expected);

    const std::set<std::size_t> written = WrittenBytes();
    for (std::size_t i = 0; i < image.size(); ++i) {
        if (!written.contains(i)) {
            ASSERT_EQ(image[i], before[i]) << std::hex << i;
        }
    }
    // Within 0x230 only bit 2 may change.
    EXPECT_EQ(image[0x230] & ~0x04, before[0x230] & ~0x04);

    const DtmfDialogFields back = LoadDtmfFields(image);
    EXPECT_EQ(back.combo, f.combo);
    // "7" is stored as the digits 7, 0, 0, so it loads back as "700".
    EXPECT_EQ(back.ownId, "700");
    EXPECT_EQ(back.memories, f.memories);
    EXPECT_EQ(back.bot, f.bot);
    EXPECT_EQ(back.inhibitTxRx, f.inhibitTxRx);
}

// With every byte at 0xFF, each list reads as position 0. The exception is combo 0, because bit 2
// of 0xFF is set. Each code decodes as '#', since nibble F is '#' and the count of 255 is capped
// at the capacity.
TEST(DtmfDialog, AllFfRowsStoreAsTheirFirstEntries) {
    Image image = Pattern();
    for (const Region r : {region::DtmfSettings, region::DtmfInhibitCodes, region::DtmfPttIdCodes,
                           region::DtmfMemories}) {
        for (std::uint8_t& b : Bytes(image, r))
            b = 0xFF;
    }
    image[0x230] = 0xFF;
    image[0x232] = 0xFF;
    const DtmfDialogFields f = LoadDtmfFields(image);
    EXPECT_EQ(f.combo, (std::array<int, kDtmfComboCount>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(f.ownId, "255");
    EXPECT_EQ(f.memories[0], std::string(24, '#'));
    EXPECT_EQ(f.inhibitTx, std::string(14, '#'));
    StoreDtmfFields(image, f);
    // Combo 4 at position 0 is "Off", which stores as 255.
    EXPECT_EQ(image[0x2E1], 255);  // "Off"
    EXPECT_EQ(image[0x2E3], 1);
    EXPECT_EQ(image[0x2EF], 0);
    EXPECT_EQ(image[0x40C], 24);  // the length byte held to the capacity
    EXPECT_EQ(image[0x2F7], 14);
    // The byte after memory 0's count byte is not among those a store writes, so it keeps 0xFF.
    EXPECT_EQ(image[0x40D], 0xFF);
}

// Ids shorter than three are padded with '0' on the right, and longer ids are kept whole.
TEST(DtmfOwnId, ZeroFillsOnTheRight) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "000"},    {"7", "700"},     {"12", "120"},
        {"123", "123"}, {"1234", "1234"}, {"12345", "12345"},
    };
    for (const auto& [typed, filled] : cases)
        EXPECT_EQ(ZeroFillId(typed), filled) << typed;
}

// A memory longer than the old id that ends with it has that ending replaced, and the call returns
// the count rewritten. "001" on its own and "123#002" are left alone. Equal ids or an empty old id
// change nothing and return 0.
TEST(DtmfOwnId, RewritesMemoriesEndingInTheOldId) {
    std::array<std::string, kDtmfMemoryCount> memories{"123#001", "001",  "123#002", "",
                                                       "000*001", "*001", "1001"};
    auto expected = memories;
    expected[0] = "123#120";
    expected[4] = "000*120";
    expected[5] = "*120";
    expected[6] = "1120";
    EXPECT_EQ(RewriteMemoriesForId(memories, "001", "120"), 4u);
    EXPECT_EQ(memories, expected);

    EXPECT_EQ(RewriteMemoriesForId(memories, "120", "120"), 0u);
    EXPECT_EQ(memories, expected);
    EXPECT_EQ(RewriteMemoriesForId(memories, "", "120"), 0u);
    EXPECT_EQ(memories, expected);

    // 21 ones followed by "001" fill all 24 characters; putting "9999" in place of "001" would
    // need 25.
    std::array<std::string, kDtmfMemoryCount> full{std::string(21, '1') + "001"};
    EXPECT_EQ(RewriteMemoriesForId(full, "001", "9999"), 0u);  // would outgrow the memory
}

// ANI pads the other id as ZeroFillId does ("12" becomes "120", longer ids are kept), then adds
// '*' and the own id. PTT ID drops the other id and gives '*' and the padded own id, so "7"
// becomes "*700".
TEST(DtmfSpecialCall, ComposesTheCode) {
    struct Case {
        DtmfCallKind kind;
        std::string other;
        std::string own;
        std::string code;
    };
    const Case cases[] = {
        {DtmfCallKind::Ani, std::string(kSpecialCallStartId), "001", "000*001"},
        {DtmfCallKind::Ani, "12", "001", "120*001"},
        {DtmfCallKind::Ani, "1234", "456", "1234*456"},
        {DtmfCallKind::Ani, "12345", "456", "12345*456"},
        {DtmfCallKind::Ani, "", "456", "000*456"},
        {DtmfCallKind::PttId, "12345", "001", "*001"},
        {DtmfCallKind::PttId, "", "7", "*700"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComposeDtmfSpecialCall(c.kind, c.other, c.own), c.code) << c.other;
    }
    EXPECT_EQ(kDtmfCallKinds[0], "ANI");
    EXPECT_EQ(kDtmfCallKinds[1], "PTT ID");
}

// "000*001" packs as the nibbles 0, 0, 0, E, 0, 0, 1, giving 0x00 0x0E 0x00 0x10. The rest of the
// 12 data bytes are zero, and the count of 7 sits at byte 12 of record 4.
TEST(DtmfSpecialCall, ComposedCodeIsStoredByteExact) {
    Image image = Pattern();
    WriteDtmfCode(image, DtmfMemoryCode(4),
                  ComposeDtmfSpecialCall(DtmfCallKind::Ani, "000", "001"));
    const std::vector<std::uint8_t> expected{0x00, 0x0E, 0x00, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 7};
    const std::size_t at = DtmfMemoryRecord(4).offset;
    EXPECT_EQ(std::vector<std::uint8_t>(image.begin() + at, image.begin() + at + 13), expected);
}

// A character key is rejected once the text is at maxLength, unless a selection will be replaced:
// 3 characters with 1 selected still accept a digit. Backspace is accepted, and Enter moves on at
// any length. The code boxes accept a to d and return them in upper case. FilterPaste keeps only
// allowed characters, upper-cases them and stops at the given length.
TEST(DtmfKeys, BoxesJudgeTypedKeys) {
    struct Case {
        BoxRule box;
        char32_t key;
        std::size_t length;
        std::size_t selected;
        KeyVerdict verdict;
        char32_t insert;
    };
    const Case cases[] = {
        {kOwnIdBox, '5', 2, 0, KeyVerdict::Accept, '5'},
        {kOwnIdBox, '5', 3, 0, KeyVerdict::Reject, 0},
        {kOwnIdBox, '5', 3, 1, KeyVerdict::Accept, '5'},
        {kOwnIdBox, 'A', 0, 0, KeyVerdict::Reject, 0},
        {kOwnIdBox, kKeyBackspace, 3, 0, KeyVerdict::Accept, kKeyBackspace},
        {kOwnIdBox, kKeyEnter, 1, 0, KeyVerdict::MoveOn, 0},
        {kOtherIdBox, '9', 4, 0, KeyVerdict::Accept, '9'},
        {kOtherIdBox, '9', 5, 0, KeyVerdict::Reject, 0},
        {kOtherIdBox, '*', 0, 0, KeyVerdict::Reject, 0},
        {kOtherIdBox, 'a', 0, 0, KeyVerdict::Reject, 0},
        {kLongCodeBox, 'a', 0, 0, KeyVerdict::Accept, 'A'},
        {kLongCodeBox, 'd', 0, 0, KeyVerdict::Accept, 'D'},
        {kLongCodeBox, 'e', 0, 0, KeyVerdict::Reject, 0},
        {kLongCodeBox, ' ', 0, 0, KeyVerdict::Reject, 0},
        {kLongCodeBox, '*', 23, 0, KeyVerdict::Accept, '*'},
        {kLongCodeBox, '#', 24, 0, KeyVerdict::Reject, 0},
        {kShortCodeBox, '#', 13, 0, KeyVerdict::Accept, '#'},
        {kShortCodeBox, '1', 14, 0, KeyVerdict::Reject, 0},
        {kShortCodeBox, kKeyEnter, 14, 0, KeyVerdict::MoveOn, 0},
    };
    for (const Case& c : cases) {
        // The current length and selected count let JudgeKey work out the length after the key
        // goes in.
        const TypedKey k = JudgeKey(c.box.chars, c.key, c.length, c.selected, c.box.maxLength);
        EXPECT_EQ(k.verdict, c.verdict) << char(c.key) << " " << c.length;
        EXPECT_EQ(k.insert, c.insert) << char(c.key) << " " << c.length;
    }
    EXPECT_EQ(FilterPaste(kOwnIdBox.chars, u"1a2-3 4", 2), u"12");
    EXPECT_EQ(FilterPaste(kLongCodeBox.chars, u"1a*e#", 24), u"1A*#");
}

}  // namespace
}  // namespace torvane
