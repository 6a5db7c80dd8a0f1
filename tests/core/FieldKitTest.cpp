// The shared field kit: bounded text and digit packers, byte orders, character rules and the
// paste filter, choice bytes, the rounder and the in-use lists.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ChannelRecord.h"
#include "core/CharRules.h"
#include "core/ChoiceRules.h"
#include "core/FieldCodec.h"
#include "core/InUseLists.h"
#include "core/Latin1.h"
#include "core/Rounding.h"

namespace torvane {
namespace {

using Bytes9 = std::array<std::uint8_t, 9>;

// A 7-byte field with a guard byte on either side, to see every writer stays inside.
struct Guarded {
    // All nine bytes start as 0xAA. The field is bytes 1 to 7, and bytes 0 and 8 are the guards.
    Bytes9 bytes{};
    Guarded() { bytes.fill(0xAA); }
    // Each call gives a fresh 7-byte span over the same storage, so writes through it reach bytes.
    Field field() { return Field(bytes).subspan(1, 7); }
    bool guardsKept() const { return bytes[0] == 0xAA && bytes[8] == 0xAA; }
};

TEST(FieldKit, TextWritersStayInsideAndPadAsTheirKind) {
    struct Case {
        const char* text;
        bool blankPadded;
        std::array<std::uint8_t, 7> expected;
    };
    // Text longer than seven characters is cut to seven. A zero-terminated field then has no room
    // left for a zero.
    const Case cases[] = {
        {"AB", true, {'A', 'B', ' ', ' ', ' ', ' ', ' '}},
        {"AB", false, {'A', 'B', 0, 0, 0, 0, 0}},
        {"", true, {' ', ' ', ' ', ' ', ' ', ' ', ' '}},
        {"ABCDEFGHIJKLMNOPQRST", true, {'A', 'B', 'C', 'D', 'E', 'F', 'G'}},
        {"ABCDEFGHIJKLMNOPQRST", false, {'A', 'B', 'C', 'D', 'E', 'F', 'G'}},
        {"\xC3\xA9\xE4\xB8\xAD", false, {0xE9, '?', 0, 0, 0, 0, 0}},  // é, then a CJK character
    };
    for (const Case& c : cases) {
        Guarded g;
        if (c.blankPadded) {
            WriteBlankPadded(g.field(), c.text);
        } else {
            WriteZeroTerminated(g.field(), c.text);
        }
        EXPECT_TRUE(g.guardsKept()) << c.text;
        // Only the seven field bytes are compared. The guards were checked just above.
        EXPECT_TRUE(std::equal(c.expected.begin(), c.expected.end(), g.field().begin())) << c.text;
    }
}

TEST(FieldKit, TextReadersFollowTheirZeroRule) {
    const std::array<std::uint8_t, 5> behindZero{0x31, 0x00, 0x33, 0x00, 0x00};
    // The zero-terminated reader stops at the first zero, so only '1' is read.
    EXPECT_EQ(ReadZeroTerminated(behindZero), "1");
    // The blank-padded reader gives empty text for this field even though it starts with '1'.
    EXPECT_EQ(ReadBlankPadded(behindZero), "");
    const std::array<std::uint8_t, 3> blanks{'A', ' ', ' '};
    // Neither reader trims trailing blanks.
    EXPECT_EQ(ReadBlankPadded(blanks), "A  ");
    EXPECT_EQ(ReadZeroTerminated(blanks), "A  ");
}

TEST(FieldKit, EveryHighLatin1ByteRoundTrips) {
    for (int b = 0x80; b <= 0xFF; ++b) {
        std::array<std::uint8_t, 1> field{static_cast<std::uint8_t>(b)};
        const std::string text = ReadZeroTerminated(field);
        // Each byte from 0x80 to 0xFF reads as exactly one character. CharCount counts characters,
        // not bytes.
        EXPECT_EQ(CharCount(text), 1U);
        field[0] = 0;
        WriteZeroTerminated(field, text);
        // Writing that character back gives the same byte, so every Latin-1 byte survives a read
        // and a write.
        EXPECT_EQ(field[0], b);
    }
}

TEST(FieldKit, DigitStringsPackTwoANibbleHighFirstAndStayInside) {
    struct Case {
        const char* digits;
        std::uint8_t pad;
        std::array<std::uint8_t, 7> expected;
        std::size_t stored;
    };
    const Case cases[] = {
        {"123", 0x0, {0x12, 0x30, 0, 0, 0, 0, 0}, 3},
        {"1A2", 0xF, {0x1A, 0x2F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 3},
        {"12345678901234567890", 0x0, {0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34}, 14},
        {"1x", 0x0, {0x10, 0, 0, 0, 0, 0, 0}, 2},  // outside the alphabet: nibble 0
    };
    for (const Case& c : cases) {
        Guarded g;
        // WriteDigits returns how many digits it stored. Twenty digits into seven bytes store 14,
        // two per byte, and a short string fills its remaining nibbles with pad. For example,
        // "1A2" with pad 0xF gives 1A 2F FF FF FF FF FF.
        EXPECT_EQ(WriteDigits(g.field(), c.digits, c.pad), c.stored);
        EXPECT_TRUE(g.guardsKept());
        EXPECT_TRUE(std::equal(c.expected.begin(), c.expected.end(), g.field().begin()))
            << c.digits;
    }
    const std::array<std::uint8_t, 2> field{0x1A, 0x2F};
    // The count limits how many nibbles are read, so the pad nibble F after "1A2" is left out.
    EXPECT_EQ(ReadDigits(field, 3), "1A2");
    EXPECT_EQ(ReadDigits(field, 200), "1A2F");  // a count beyond the field gives the field
}

TEST(FieldKit, NumbersInBothByteOrdersAndBcd) {
    std::array<std::uint8_t, 2> f{};
    // Little-endian puts the low byte first: 0x1234 is stored as 34 12.
    WriteU16Le(f, 0x1234);
    EXPECT_EQ(f, (std::array<std::uint8_t, 2>{0x34, 0x12}));
    EXPECT_EQ(ReadU16Le(f), 0x1234);
    WriteU16Be(f, 0x1234);
    EXPECT_EQ(f, (std::array<std::uint8_t, 2>{0x12, 0x34}));
    EXPECT_EQ(ReadU16Be(f), 0x1234);
    std::array<std::uint8_t, 2> bcd{};
    WriteBcd(bcd, 123456);  // only the lowest four digits fit
    EXPECT_EQ(bcd, (std::array<std::uint8_t, 2>{0x34, 0x56}));
    // The stored bytes 34 56 read back as 3456.
    EXPECT_EQ(ReadBcd(bcd), 3456U);
    bcd = {0x1A, 0x23};
    EXPECT_EQ(ReadBcd(bcd), 1U);  // a nibble above 9 ends the number
}

TEST(FieldKit, KeyVerdictsAndPasteFilterShareOneRule) {
    struct Case {
        const CharRule* rule;
        char32_t key;
        std::size_t length, selected, max;
        KeyVerdict verdict;
        char32_t insert;
    };
    const Case cases[] = {
        {&kDigitsRule, '5', 2, 0, 3, KeyVerdict::Accept, '5'},
        {&kDigitsRule, '5', 3, 0, 3, KeyVerdict::Reject, 0},    // full
        {&kDigitsRule, '5', 3, 1, 3, KeyVerdict::Accept, '5'},  // over a selection
        {&kDigitsRule, 'a', 0, 0, 3, KeyVerdict::Reject, 0},
        {&kDigitsRule, kKeyBackspace, 3, 0, 3, KeyVerdict::Accept, kKeyBackspace},
        {&kDigitsRule, kKeyEnter, 0, 0, 3, KeyVerdict::MoveOn, 0},
        {&kHexRule, 'f', 0, 0, 0, KeyVerdict::Accept, 'F'},
        {&kHexRule, 'g', 0, 0, 0, KeyVerdict::Reject, 0},
        {&kDtmfRule, '#', 0, 0, 0, KeyVerdict::Accept, '#'},
        {&kDtmfRule, 'e', 0, 0, 0, KeyVerdict::Reject, 0},
        {&kBangToZRule, 'q', 0, 0, 7, KeyVerdict::Accept, 'Q'},
        {&kBangToZRule, ' ', 0, 0, 7, KeyVerdict::Reject, 0},
        {&kLatin1Rule, U'\u00E9', 0, 0, 7, KeyVerdict::Accept, U'\u00E9'},
        {&kLatin1Rule, U'\u4E2D', 0, 0, 7, KeyVerdict::Reject, 0},
        {&kDigitsOrARule, 'a', 0, 0, 5, KeyVerdict::Accept, 'A'},
        {&kDigitsOrARule, 'B', 0, 0, 5, KeyVerdict::Reject, 0},
        {&kDigitsAndCapitalsRule, 'z', 0, 0, 16, KeyVerdict::Accept, 'Z'},
        {&kDigitsAndCapitalsRule, ' ', 0, 0, 16, KeyVerdict::Reject, 0},
        {&kHexLetterRule, 'f', 0, 0, 1, KeyVerdict::Accept, 'F'},
        {&kHexLetterRule, '5', 0, 0, 1, KeyVerdict::Reject, 0},
        {&kHexLetterRule, 'G', 0, 0, 1, KeyVerdict::Reject, 0},
    };
    for (const Case& c : cases) {
        // JudgeKey is given the rule, the key, the current text length, how many characters are
        // selected and the maximum length.
        const TypedKey k = JudgeKey(*c.rule, c.key, c.length, c.selected, c.max);
        // A full field rejects a character key unless a selection would be replaced. Backspace is
        // accepted even when the field is full, and Enter always gives MoveOn.
        EXPECT_EQ(k.verdict, c.verdict) << static_cast<int>(c.key);
        // Several rules upper-case the letters they accept, so insert can differ from the key
        // typed: 'f' becomes 'F' and 'q' becomes 'Q'.
        EXPECT_EQ(k.insert, c.insert) << static_cast<int>(c.key);
    }

    // FilterPaste keeps only the characters the rule accepts, upper-cased the way JudgeKey does
    // it, and stops at the maximum.
    EXPECT_EQ(FilterPaste(kLatin1Rule, u"ABCDEFGHIJKLMNOPQRST", 7), u"ABCDEFG");
    EXPECT_EQ(FilterPaste(kDigitsRule, u"1a2-3 4", 3), u"123");
    // The space and both CJK characters are dropped, and a, b, c and d are upper-cased, giving
    // "ABCD".
    EXPECT_EQ(FilterPaste(kBangToZRule, u"ab c\u4E2D\u6587d", 10), u"ABCD");
    EXPECT_EQ(FilterPaste(kLatin1Rule, u"\U0001F600x", 5), u"x");  // surrogates never pass
    EXPECT_EQ(FilterPaste(kDigitsRule, u"123", 0), u"");
    // '-' and 'b' are dropped, 'a' is upper-cased and 'A' is kept, giving "1AA2".
    EXPECT_EQ(FilterPaste(kDigitsOrARule, u"1a-bA2", 5), u"1AA2");
}

TEST(FieldKit, ChoiceBytesReadAsStoredBelowTheirCountElseTheFallback) {
    Image image{};
    // This choice covers the whole byte at 0x10 with three entries. A stored 3 or 0xFF reaches the
    // count and reads as entry 0.
    const ChoiceField whole{0x10, 3};
    // This choice uses the high nibble of 0x11 with four entries. 0x3F reads as 3, and 0x4F, whose
    // nibble 4 reaches the count, reads as 0.
    const ChoiceField highNibble{0x11, 4, 4, 4, 0, 0};
    // Per the cases, stored values 1 to 5 read as entries 0 to 4, and 0 or 6 fall back to entry 2.
    const ChoiceField fromOne{0x12, 5, 0, 8, 1, 2};
    struct Case {
        const ChoiceField* f;
        std::uint8_t stored;
        int index;
    };
    const Case cases[] = {{&whole, 0, 0},    {&whole, 2, 2},         {&whole, 3, 0},
                          {&whole, 0xFF, 0}, {&highNibble, 0x3F, 3}, {&highNibble, 0x4F, 0},
                          {&fromOne, 1, 0},  {&fromOne, 5, 4},       {&fromOne, 0, 2},
                          {&fromOne, 6, 2}};
    for (const Case& c : cases) {
        image[c.f->offset] = c.stored;
        EXPECT_EQ(LoadChoice(image, *c.f), c.index) << int(c.stored);
    }
    image[0x11] = 0xA5;
    StoreChoice(image, highNibble, 2);
    EXPECT_EQ(image[0x11], 0x25);  // the low nibble is another field's
    StoreChoice(image, fromOne, 0);
    // Entry 0 of fromOne is stored as 1, the reverse of the read above.
    EXPECT_EQ(image[0x12], 1);
}

// Exact halves go to the even neighbour: 288.5 gives 288 and 289.5 gives 290. Anything off a half
// rounds to the nearest whole number, as 2.4999 and 2.5001 show.
TEST(FieldKit, RoundsHalvesToEven) {
    const std::pair<double, double> cases[] = {{0.5, 0},     {1.5, 2},     {2.5, 2},   {288.5, 288},
                                               {289.5, 290}, {626.5, 626}, {-0.5, -0}, {-1.5, -2},
                                               {2.4999, 2},  {2.5001, 3}};
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(RoundHalfEven(in), out) << in;
    }
}

TEST(FieldKit, InUseListsFollowTheImage) {
    Image image{};
    Record(image, 3)[0] = 0x01;
    Record(image, 200)[3] = 0x50;  // a low first byte still counts: any receive byte does
    Record(image, kSlotPB)[0] = 0x44;
    // Positions are zero-based, so slots 3 and 200 show as 2 and 199.
    EXPECT_EQ(ChannelsInUse(image, false), (std::vector<std::uint8_t>{2, 199}));
    // Slot kSlotPB is listed only when the flag is true, and it shows as 201.
    EXPECT_EQ(ChannelsInUse(image, true), (std::vector<std::uint8_t>{2, 199, 201}));

    const std::array<std::uint8_t, 2> map{0xFE, 0x7F};  // codes 0 and 15 defined
    // A clear bit marks a defined code, with bit 0 of byte 0 first: 0xFE clears code 0, and 0x7F
    // clears code 15.
    EXPECT_EQ(DefinedCodes(map, 16), (std::vector<std::size_t>{0, 15}));
    // The count limits the codes scanned, so code 15 is left out.
    EXPECT_EQ(DefinedCodes(map, 15), (std::vector<std::size_t>{0}));
    EXPECT_EQ(PositionOf(std::vector<std::size_t>{0, 15}, 15), 1);
    // PositionOf gives the code's index in the list, or -1 when the code is not in it.
    EXPECT_EQ(PositionOf(std::vector<std::size_t>{0, 15}, 7), -1);
}

}  // namespace
}  // namespace torvane
