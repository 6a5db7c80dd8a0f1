/*
 * Exercises the channel editor's rules with GoogleTest: the fixed choice lists in languages 0 and
 * 1, the squelch modes offered for a decode tone and signalling, the code list built from an
 * image's free maps, loading and storing the editor's fields in one slot's 32-byte record, and the
 * key, paste and pasted-entry filters of the frequency, name and tone boxes. Each test starts from
 * a zeroed Image and writes the bytes it needs through Record, Bytes or the bit setters. It then
 * calls one rule and compares the result with a table of cases, tagging each failure with the
 * case's label.
 */
#include "core/ChannelEditRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/NumberFormat.h"
#include "core/Regions.h"
#include "core/ToneTable.h"

namespace torvane {
namespace {

// Copies the views into owned strings so EXPECT_EQ can compare a returned list with a Strings
// literal and print both sides on failure.
std::vector<std::string> Texts(const std::vector<std::string_view>& list) {
    return {list.begin(), list.end()};
}

using Strings = std::vector<std::string>;

// Language 0 yields the English texts and 1 the Chinese. The busy lock-out list keeps its last two
// entries in English in both languages, and only its first entry is translated.
TEST(ChannelEditRules, FixedListsInBothLanguages) {
    EXPECT_EQ(Texts(PttIdChoices(0)), (Strings{"Off", "Begin", "End", "Begin/End"}));
    EXPECT_EQ(Texts(PttIdChoices(1)), (Strings{"关", "开始", "结束", "开始/结束"}));
    EXPECT_EQ(Texts(ScramblerChoices(0)), (Strings{"Off", "On"}));
    EXPECT_EQ(Texts(ScramblerChoices(1)), (Strings{"关", "开"}));
    EXPECT_EQ(Texts(BusyLockoutChoices(0)), (Strings{"Off", "Repeater", "Busy"}));
    EXPECT_EQ(Texts(BusyLockoutChoices(1)), (Strings{"关", "Repeater", "Busy"}));
}

// Each case pairs the two flags with the exact modes offered and the list position selected by
// default. With neither flag only carrier (0) is offered, and with both all five modes are offered
// and position 3 is chosen.
TEST(ChannelEditRules, SquelchListFollowsDecodeToneAndSignalling) {
    const struct {
        bool tone;
        bool signalling;
        std::vector<std::uint8_t> modes;
        std::size_t selected;
    } cases[] = {
        {false, false, {0}, 0},
        {false, true, {0, 2}, 1},
        {true, false, {0, 1}, 1},
        {true, true, {0, 1, 2, 3, 4}, 3},
    };
    // Streaming the two bools labels a failure with the case's flags as 0 or 1.
    for (const auto& c : cases) {
        const auto modes = SquelchModesOffered(c.tone, c.signalling);
        EXPECT_EQ(std::vector<std::uint8_t>(modes.begin(), modes.end()), c.modes)
            << c.tone << c.signalling;
        EXPECT_EQ(SquelchDefaultPosition(c.tone, c.signalling), c.selected);
    }
}

// Checks both directions for each of the five modes: its text in each language, and that text read
// back to the mode.
TEST(ChannelEditRules, SquelchTextsAndTheModeEachNames) {
    const struct {
        std::uint8_t mode;
        const char* english;
        const char* chinese;
    } cases[] = {
        {0, "Carrier", "载波"},
        {1, "CTCSS/DCS", "CTCSS/DCS"},
        {2, "Opt.Signal", "可选信令"},
        {3, "CTCSS/DCSANDOpt.Signal", "CTCSS/DCS与可选信令"},
        {4, "CTCSS/DCSOROpt.Signal", "CTCSS/DCS或可选信令"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SquelchText(c.mode, 0), c.english);
        EXPECT_EQ(SquelchText(c.mode, 1), c.chinese);
        EXPECT_EQ(SquelchModeOf(c.english, 0), c.mode);
        EXPECT_EQ(SquelchModeOf(c.chinese, 1), c.mode);
    }
    // A mode outside 0 to 4 reads as the carrier text rather than failing.
    EXPECT_EQ(SquelchText(9, 0), "Carrier");
    // Reading back needs the text of the language given; an empty text names no mode.
    EXPECT_EQ(SquelchModeOf("", 0), std::nullopt);
    EXPECT_EQ(SquelchModeOf("载波", 0), std::nullopt);  // the other language's text

    // Only the no-tone text of the language passed counts as no tone. The English "None" under
    // language 1 is therefore taken as a tone, and so is an empty text.
    EXPECT_FALSE(DecodeIsTone("None", 0));
    EXPECT_FALSE(DecodeIsTone("无", 1));
    EXPECT_TRUE(DecodeIsTone("None", 1));
    EXPECT_TRUE(DecodeIsTone("", 0));  // an empty decode text counts as a tone
    EXPECT_TRUE(DecodeIsTone("67.0", 0));
}

// The code list reads the free maps (1 = empty) and the record's stored position.
TEST(ChannelEditRules, CodeListOffersDefinedCodesAndTheStoredPosition) {
    constexpr ChannelSlot kSlot = 12;
    struct Case {
        const char* what;
        std::uint8_t type;
        std::vector<std::size_t> defined;  // codes whose free bit is 0
        std::uint8_t stored;               // +0B for DTMF, +11 or +12 for the others
        Strings entries;
        int selected;
    };
    // DTMF offers sixteen fixed memories, M1 to M16, whatever the free maps hold.
    Strings memories;
    for (int m = 1; m <= 16; ++m) {
        memories.push_back("M" + std::to_string(m));
    }
    // For DTMF the stored byte's high nibble is the position: 0x26 selects 2 (M3) and 0xF3 selects
    // 15 (M16). For two-tone and five-tone the stored value is a list position that falls back to
    // 0 once it reaches the list's length, so stored 3 or 5 over three entries selects 0. With no
    // code defined, the list holds a lone "0".
    const Case cases[] = {
        {"dtmf", kSignalDtmf, {}, 0x26, memories, 2},
        {"dtmf M16", kSignalDtmf, {}, 0xF3, memories, 15},
        {"two-tone 3 and 7", kSignalTwoTone, {3, 7}, 1, {"3", "7"}, 1},
        {"two-tone beyond the list", kSignalTwoTone, {1, 2, 31}, 5, {"1", "2", "31"}, 0},
        {"two-tone at the count", kSignalTwoTone, {1, 2, 31}, 3, {"1", "2", "31"}, 0},
        {"two-tone none defined", kSignalTwoTone, {}, 0, {"0"}, 0},
        {"two-tone none defined, stored 1", kSignalTwoTone, {}, 1, {"0"}, 0},
        {"five-tone 0 and 99", kSignalFiveTone, {0, 99}, 1, {"0", "99"}, 1},
        {"five-tone none", kSignalFiveTone, {}, 4, {"0"}, 0},
        {"off", kSignalOff, {0}, 3, {}, 0},
    };
    // Both maps start all ones, meaning no code is defined, so only the case's own codes are
    // cleared.
    for (const Case& c : cases) {
        Image image{};
        std::ranges::fill(Bytes(image, region::TwoToneFreeMap), 0xFF);
        std::ranges::fill(Bytes(image, region::CodeTableFreeMap), 0xFF);
        // Five-tone reads the code-table map and every other type the two-tone map. The off case
        // clears code 0 in the two-tone map yet still expects an empty list.
        const Region map =
            c.type == kSignalFiveTone ? region::CodeTableFreeMap : region::TwoToneFreeMap;
        for (const std::size_t code : c.defined) {
            SetMapBit(Bytes(image, map), code, false);
        }
        auto record = Record(image, kSlot);
        // The stored position is in the tone-types byte for DTMF, the five-tone code byte for
        // five-tone, and the two-tone code byte otherwise.
        const std::size_t field = c.type == kSignalDtmf       ? rec::ToneTypes
                                  : c.type == kSignalFiveTone ? rec::FiveToneCode
                                                              : rec::TwoToneCode;
        record[field] = c.stored;
        const CodeList list = BuildCodeList(c.type, image, kSlot);
        EXPECT_EQ(list.entries, c.entries) << c.what;
        EXPECT_EQ(list.selected, c.selected) << c.what;
    }
}

TEST(ChannelEditRules, LoadSelectsStoredValuesAndTakesOthersAsOff) {
    // Each case sets one byte of slot 40's otherwise zero record, and a value out of its field's
    // range loads as the zero default. The PTT byte's nibbles are judged apart: 0x23 loads DTMF 3
    // and five-tone 2, 0x51 keeps DTMF 1 but drops the high nibble 5, and 0x04 drops both. In the
    // flag bytes only bits 0 and 1 of +09 and bits 6 and 7 of +0A are read.
    const struct {
        const char* what;
        std::size_t offset;
        std::uint8_t value;
        EditorFields expected;
    } cases[] = {
        {"signalling 3", rec::OptSignal, 3, {.signalling = 3}},
        {"signalling 7", rec::OptSignal, 7, {}},
        {"ptt 0x23", rec::PttId, 0x23, {.dtmfPttId = 3, .fiveTonePttId = 2}},
        {"ptt 0x04", rec::PttId, 0x04, {}},
        {"ptt 0x51", rec::PttId, 0x51, {.dtmfPttId = 1}},
        {"scrambler 1", rec::Scrambler, 1, {.scrambler = 1}},
        {"scrambler 2", rec::Scrambler, 2, {}},
        {"lock-out 2", rec::BusyLockout, 2, {.busyLockout = 2}},
        {"lock-out 3", rec::BusyLockout, 3, {}},
        {"+09 bits 0 and 1", rec::Flags09, 0x03, {.txOff = true, .reverse = true}},
        {"+09 other bits", rec::Flags09, 0xFC, {}},
        {"+0A bits 6 and 7", rec::Flags0A, 0xC0, {.compander = true, .talkAround = true}},
        {"+0A other bits", rec::Flags0A, 0x3F, {}},
    };
    // Every field is compared in every case, so a byte that leaks into a field other than its own
    // shows as a failure.
    for (const auto& c : cases) {
        Image image{};
        Record(image, 40)[c.offset] = c.value;
        const EditorFields f = LoadEditorFields(image, 40);
        EXPECT_EQ(f.signalling, c.expected.signalling) << c.what;
        EXPECT_EQ(f.dtmfPttId, c.expected.dtmfPttId) << c.what;
        EXPECT_EQ(f.fiveTonePttId, c.expected.fiveTonePttId) << c.what;
        EXPECT_EQ(f.scrambler, c.expected.scrambler) << c.what;
        EXPECT_EQ(f.busyLockout, c.expected.busyLockout) << c.what;
        EXPECT_EQ(f.txOff, c.expected.txOff) << c.what;
        EXPECT_EQ(f.reverse, c.expected.reverse) << c.what;
        EXPECT_EQ(f.compander, c.expected.compander) << c.what;
        EXPECT_EQ(f.talkAround, c.expected.talkAround) << c.what;
    }

    Image image{};
    Record(image, kSlotPB)[rec::SquelchMode] = 9;  // kept as it stands: the dialog maps it
    // The scan-skip flag lives outside the record, in the ScanSkipBits region, and is set through
    // its own setter.
    SetScanSkipBit(image, kSlotPB, true);
    // Unlike the other fields, a squelch mode outside 0 to 4 loads unchanged.
    EXPECT_EQ(LoadEditorFields(image, kSlotPB).squelchMode, 9);
    EXPECT_TRUE(LoadEditorFields(image, kSlotPB).scanSkip);
    // Setting every bit of the region shows the VFO slot reads none of them.
    std::ranges::fill(Bytes(image, region::ScanSkipBits), 0xFF);
    EXPECT_FALSE(LoadEditorFields(image, kSlotVFO).scanSkip);  // "VFO" has no bit
}

// What OK writes, byte for byte, over a record whose every byte is set.
TEST(ChannelEditRules, StoreWritesItsFieldsAndKeepsEveryOtherBit) {
    struct Write {
        std::size_t offset;
        std::uint8_t value;
    };
    struct Case {
        const char* what;
        EditorFields fields;
        std::uint8_t toneTypes;     // +0B before
        std::vector<Write> writes;  // the bytes that differ from the record before
    };
    // All four flag bits clear, squelch kept, the rest 0: the baseline writes.
    const std::vector<Write> base = {{rec::Flags09, 0xFC},
                                     {rec::Flags0A, 0x3F},
                                     {rec::PttId, 0x00},
                                     {rec::Scrambler, 0},
                                     {rec::BusyLockout, 0}};
    // Appends a case's extra writes after the baseline. The expected array is patched in list
    // order, so a later entry for the same offset, such as PttId 0x02, wins over the baseline's
    // 0x00.
    const auto with = [&base](std::vector<Write> extra) {
        std::vector<Write> all = base;
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    };
    // codePosition 1 over tone types 0x26 writes 0x16, replacing the high nibble and keeping the
    // low 6. Off writes 0 to the two-tone code even though its position is 5. Where codePosition
    // is 0xFF, the two-tone code byte already holds 0xFF, so no write appears as a difference.
    const Case cases[] = {
        {"DTMF M2 over 0x26",
         {.signalling = kSignalDtmf, .codePosition = 1},
         0x26,
         with({{rec::ToneTypes, 0x16}})},
        {"off clears the two-tone code only",
         {.signalling = kSignalOff, .codePosition = 5},
         0x26,
         with({{rec::TwoToneCode, 0}})},
        {"two-tone",
         {.signalling = kSignalTwoTone, .codePosition = 3},
         0x26,
         with({{rec::TwoToneCode, 3}})},
        {"five-tone",
         {.signalling = kSignalFiveTone, .codePosition = 4},
         0x26,
         with({{rec::FiveToneCode, 4}})},
        {"squelch AND",
         {.signalling = kSignalTwoTone, .codePosition = 0xFF, .squelchMode = 3},
         0x26,
         with({{rec::SquelchMode, 3}})},
        {"DTMF PTT ID End",
         {.signalling = kSignalTwoTone, .codePosition = 0xFF, .dtmfPttId = 2},
         0x26,
         with({{rec::PttId, 0x02}})},
        {"5Tone PTT ID Begin/End",
         {.signalling = kSignalTwoTone, .codePosition = 0xFF, .fiveTonePttId = 3},
         0x26,
         with({{rec::PttId, 0x30}})},
        {"scrambler and lock-out",
         {.signalling = kSignalTwoTone, .codePosition = 0xFF, .scrambler = 1, .busyLockout = 2},
         0x26,
         with({{rec::Scrambler, 1}, {rec::BusyLockout, 2}})},
        {"every flag",
         {.signalling = kSignalTwoTone,
          .codePosition = 0xFF,
          .txOff = true,
          .compander = true,
          .reverse = true,
          .talkAround = true},
         0x26,
         with({{rec::Flags09, 0xFF}, {rec::Flags0A, 0xFF}})},
    };
    constexpr ChannelSlot kSlot = 77;
    for (const Case& c : cases) {
        Image image{};
        auto record = Record(image, kSlot);
        // With every byte 0xFF, any byte the store changes without cause shows as a difference
        // from the snapshot.
        std::ranges::fill(record, 0xFF);
        record[rec::ToneTypes] = c.toneTypes;
        record[rec::Flags09] = 0xFC;  // every bit but the editor's two
        record[rec::Flags0A] = 0x3F;
        // Snapshot of the record before the store, then patched with the writes the case expects.
        std::array<std::uint8_t, 32> expected;
        std::ranges::copy(record, expected.begin());
        for (const Write& w : c.writes) {
            expected[w.offset] = w.value;
        }
        StoreEditorFields(image, kSlot, c.fields);
        // Only the record is compared; bits outside it, such as scan skip, are covered by the next
        // test.
        EXPECT_TRUE(std::ranges::equal(record, expected)) << c.what;
    }
}

// Each case pins the byte and bit of a slot's scan-skip flag. Slot 1 is bit 0 of 0x120 and slot
// 129 bit 0 of 0x130, sixteen bytes on for 128 slots. PA and PB are bits 0 and 1 of 0x139.
TEST(ChannelEditRules, StoreWritesTheScanSkipBitOfTheSlotOnly) {
    const struct {
        ChannelSlot slot;
        std::size_t byte;
        std::uint8_t bit;
    } cases[] = {
        {1, 0x120, 0x01}, {129, 0x130, 0x01}, {kSlotPA, 0x139, 0x01}, {kSlotPB, 0x139, 0x02}};
    for (const auto& c : cases) {
        Image image{};
        StoreEditorFields(image, c.slot, {.scanSkip = true});
        Image expected{};
        expected[c.byte] = c.bit;
        // Copying the stored record into the expected image limits the comparison to everything
        // outside the record, so only the one scan-skip bit may differ.
        std::ranges::copy(Record(image, c.slot), Record(expected, c.slot).begin());
        EXPECT_EQ(image, expected) << int(c.slot);
        StoreEditorFields(image, c.slot, {.scanSkip = false});
        // Storing false clears the bit again, leaving the byte zero.
        EXPECT_EQ(image[c.byte], 0) << int(c.slot);
    }
    Image image{};
    // The 0x5A fill mixes set and clear bits. It must survive a store for the VFO slot, which has
    // no scan-skip bit.
    std::ranges::fill(Bytes(image, region::ScanSkipBits), 0x5A);
    StoreEditorFields(image, kSlotVFO, {.scanSkip = true});
    EXPECT_TRUE(std::ranges::all_of(Bytes(image, region::ScanSkipBits),
                                    [](std::uint8_t b) { return b == 0x5A; }));
}

TEST(ChannelEditRules, FrequencyAndNameKeyFilters) {
    // U+066B and U+066C are the Arabic decimal and thousands separators, used here as this
    // format's decimal and group marks.
    const NumberFormat arabic{"\u066b", "\u066c"};
    // length is the box's current text length, and selected means the key replaces a selection. A
    // full box takes a key only when selected: a digit at length 9, or a name character at length
    // 7. The name box takes printable ASCII and the fullwidth A (U+FF21), but not the point, CJK
    // or accented letters. Enter on an empty receive box is refused, while the transmit box moves
    // on.
    const struct {
        char32_t c;
        std::size_t length;
        bool selected;
        KeyVerdict rx;
        KeyVerdict tx;
        KeyVerdict name;
        // The default format uses a point for decimals and a comma for grouping.
        NumberFormat fmt = {".", ","};
    } cases[] = {
        {'4', 0, false, KeyVerdict::Accept, KeyVerdict::Accept, KeyVerdict::Accept},
        {'.', 8, false, KeyVerdict::Accept, KeyVerdict::Accept, KeyVerdict::Reject},
        {'5', 9, false, KeyVerdict::Reject, KeyVerdict::Reject, KeyVerdict::Reject},
        {'5', 9, true, KeyVerdict::Accept, KeyVerdict::Accept, KeyVerdict::Accept},
        {'a', 0, false, KeyVerdict::Reject, KeyVerdict::Reject, KeyVerdict::Accept},
        {'a', 6, false, KeyVerdict::Reject, KeyVerdict::Reject, KeyVerdict::Accept},
        {'a', 7, false, KeyVerdict::Reject, KeyVerdict::Reject, KeyVerdict::Reject},
        {'a', 7, true, KeyVerdict::Reject, KeyVerdict::Reject, KeyVerdict::Accept},
        {',', 0, false, KeyVerdict::Accept, KeyVerdict::Accept, KeyVerdict::Accept},
        {' ', 0, false, KeyVerdict::Reject, KeyVerdict::Reject, KeyVerdict::Accept},
        {'~', 0, false, KeyVerdict::Reject, KeyVerdict::Reject, KeyVerdict::Accept},
        {U'中', 0, false, KeyVerdict::Reject, KeyVerdict::Reject, KeyVerdict::Reject},
        {U'é', 0, false, KeyVerdict::Reject, KeyVerdict::Reject, KeyVerdict::Reject},
        {22, 0, false, KeyVerdict::Reject, KeyVerdict::Reject, KeyVerdict::Reject},  // Ctrl+V
        {kKeyBackspace, 9, false, KeyVerdict::Accept, KeyVerdict::Accept, KeyVerdict::Accept},
        {kKeyEnter, 3, false, KeyVerdict::MoveOn, KeyVerdict::MoveOn, KeyVerdict::MoveOn},
        {kKeyEnter, 0, false, KeyVerdict::Reject, KeyVerdict::MoveOn, KeyVerdict::MoveOn},
        {kKeyEscape, 3, false, KeyVerdict::Reject, KeyVerdict::Reject, KeyVerdict::Restore},
        // The Arabic mark is a decimal point in every locale, the locale's own or not.
        {U'\u066b', 3, false, KeyVerdict::Accept, KeyVerdict::Accept, KeyVerdict::Reject, arabic},
        {U'\u066b', 9, false, KeyVerdict::Reject, KeyVerdict::Reject, KeyVerdict::Reject, arabic},
        {',', 3, false, KeyVerdict::Accept, KeyVerdict::Accept, KeyVerdict::Accept, arabic},
        {U'\u066b', 3, false, KeyVerdict::Accept, KeyVerdict::Accept, KeyVerdict::Reject},
        {U'\u066c', 3, false, KeyVerdict::Reject, KeyVerdict::Reject, KeyVerdict::Reject, arabic},
        {U'\uff21', 0, false, KeyVerdict::Reject, KeyVerdict::Reject, KeyVerdict::Accept},
    };
    for (const auto& k : cases) {
        // Labels a failure with the key's code point, the text length and whether a selection is
        // replaced.
        const std::string where = std::to_string(static_cast<unsigned>(k.c)) + "/" +
                                  std::to_string(k.length) + (k.selected ? " selected" : "");
        EXPECT_EQ(FreqBoxKey(k.c, k.length, k.selected, false, k.fmt), k.rx) << where;
        EXPECT_EQ(FreqBoxKey(k.c, k.length, k.selected, true, k.fmt), k.tx) << where;
        EXPECT_EQ(NameBoxKey(k.c, k.length, k.selected), k.name) << where;
    }
}

TEST(ChannelEditRules, ToneKeyFilter) {
    const struct {
        const char16_t* text;
        bool whole;
        char32_t c;
        KeyVerdict verdict;
        char32_t insert;
        bool openList;
        char16_t decimal = u'.';  // the locale's separator
    } cases[] = {
        {u"", false, '6', KeyVerdict::Accept, 0, true},
        {u"6", false, '7', KeyVerdict::Accept, 0, true},
        {u"123.4", false, '5', KeyVerdict::Reject, 0, true},
        {u"123.4", true, '5', KeyVerdict::Accept, 0, true},
        {u"1234", false, '5', KeyVerdict::Accept, 0, true},
        {u"D02", false, '3', KeyVerdict::Accept, 0, true},
        {u"D023", false, '4', KeyVerdict::Reject, 0, true},
        {u"", false, '.', KeyVerdict::Reject, 0, false},
        {u"123", false, '.', KeyVerdict::Accept, 0, false},
        {u"1234", false, '.', KeyVerdict::Reject, 0, false},
        {u"6.", false, '.', KeyVerdict::Reject, 0, false},
        {u"", false, 'd', KeyVerdict::Accept, 'D', true},
        {u"67.0", true, 'D', KeyVerdict::Accept, 'D', true},
        {u"67.0", false, 'D', KeyVerdict::Reject, 'D', true},
        {u"D023", false, 'i', KeyVerdict::Accept, 'I', true},
        {u"D023", false, 'n', KeyVerdict::Accept, 'N', true},
        {u"D12", false, 'N', KeyVerdict::Reject, 'N', true},
        {u"1234", false, 'N', KeyVerdict::Reject, 'N', true},
        {u"D023", false, 'x', KeyVerdict::Reject, 0, false},
        {u"D023", false, kKeyEscape, KeyVerdict::Restore, 0, false},
        {u"D023", false, kKeyBackspace, KeyVerdict::Accept, 0, false},
        {u"D023", false, kKeyEnter, KeyVerdict::MoveOn, 0, false},
        // "," is the filter's "." in every locale, as is the locale's separator, typed as it
        // is; any one ends the room for another.
        {u"67", false, ',', KeyVerdict::Accept, 0, false, u','},
        {u"67", false, '.', KeyVerdict::Accept, 0, false, u','},
        {u"67,", false, '.', KeyVerdict::Reject, 0, false, u','},
        {u"67.", false, ',', KeyVerdict::Reject, 0, false, u','},
        {u"", false, ',', KeyVerdict::Reject, 0, false, u','},
        {u"67", false, ',', KeyVerdict::Accept, 0, false},
        {u"67,", false, '.', KeyVerdict::Reject, 0, false},
        {u"67", false, u'\u066b', KeyVerdict::Accept, 0, false, u'\u066b'},
        {u"67\u066b", false, ',', KeyVerdict::Reject, 0, false, u'\u066b'},
    };
    for (const auto& k : cases) {
        // text is the box's content before the key, and whole says all of it is selected.
        const ToneKey key = ToneBoxKey(k.c, k.text, k.whole, k.decimal);
        const std::string where = std::to_string(static_cast<unsigned>(k.c)) + " after " +
                                  std::to_string(std::u16string_view(k.text).size()) + " chars";
        EXPECT_EQ(key.verdict, k.verdict) << where;
        EXPECT_EQ(key.insert, k.insert) << where;
        EXPECT_EQ(key.openList, k.openList) << where;
    }

    // The keys d, 0, 2, 3, i build "D023I".
    std::u16string text;
    // Chains the filter as typing would, appending insert when non-zero, so lowercase d and i land
    // as D and I.
    for (const char32_t c : {U'd', U'0', U'2', U'3', U'i'}) {
        // The decimal argument is left out here, so its default applies.
        const ToneKey key = ToneBoxKey(c, text, false);
        ASSERT_EQ(key.verdict, KeyVerdict::Accept);
        text += static_cast<char16_t>(key.insert != 0 ? key.insert : c);
    }
    EXPECT_EQ(text, u"D023I");
}

// A paste is the same keys typed in a row: what the filter takes goes over the selection.
TEST(ChannelEditRules, TonePasteTypesEachCharacterThroughTheFilter) {
    // selStart and selLength mark the selection the paste replaces. taken is the run of characters
    // the filter kept, in order, each judged against the text built so far. "8,8.5" therefore
    // gives "8,85": once one separator is in, the next is refused.
    const struct {
        const char16_t* text;
        std::size_t selStart, selLength;
        const char16_t* pasted;
        const char16_t* taken;
        char16_t decimal = u'.';
    } cases[] = {
        {u"None", 0, 4, u"D023N", u"D023N"},
        {u"None", 0, 4, u"d 0-2-3 n", u"D023N"},  // lower case raised, the rest dropped
        {u"None", 0, 4, u"xyz", u""},             // nothing taken: the text stays
        {u"D02", 3, 0, u"3N9", u"3N"},            // full after the N
        {u"67.0", 0, 4, u"123.45Hz", u"123.4"},
        {u"12", 2, 0, u".5.", u".5"},
        {u"12345", 5, 0, u"6", u""},        // no room left
        {u"", 0, 0, u"\t6\r7\n", u"67"},    // controls are no keys in a paste
        {u"67.0", 1, 2, u"D1", u"1"},       // D needs the whole text selected
        {u"", 0, 0, u"\U0001F6005", u"5"},  // beyond the basic plane: dropped
        {u"", 0, 0, u"88,5", u"88,5", u','},
        {u"", 0, 0, u"88.5", u"88.5", u','},
        {u"", 0, 0, u"88,5", u"88,5"},
        {u"", 0, 0, u"8,8.5", u"8,85"},
        {u"", 0, 0, u"67\u066b0", u"67\u066b0", u'\u066b'},  // the locale's own mark
        {u"", 0, 0, u"67\u066b0", u"67.0"},                  // "٫" is a point in every locale
        {u"88", 2, 0, u".", u"."},                           // judged by the box's "88.", as typed
        {u"88", 0, 2, u".", u""},                            // a lone point is no tone
    };
    // Labels a failure with the lengths of the pasted text and of the box's text.
    for (const auto& c : cases) {
        EXPECT_EQ(ToneBoxPaste(c.text, c.selStart, c.selLength, c.pasted, c.decimal), c.taken)
            << std::u16string_view(c.pasted).size() << " pasted over "
            << std::u16string_view(c.text).size();
    }
}

// Only a whole entry, or the no-tone text of either language, is taken as an entry; the blanks
// and line ends a copy brings along around it do not count.
TEST(ChannelEditRules, PastedToneEntryIsTakenWhole) {
    // The two tables differ in language and in decimal mark, so the 88.5 entry reads "88.5" in one
    // and "88,5" in the other. The no-tone text of both languages maps to entry 0 in either table.
    const ToneTable english = BuildToneTable(0, NumberFormat{".", ","});
    const ToneTable chinese = BuildToneTable(1, NumberFormat{",", "."});
    // The DQT codes are written as octal literals, so 023 is the code whose octal digits appear in
    // "D023". Leading and trailing blanks and line ends are trimmed, but inner spaces, lowercase,
    // extra digits or the other table's decimal mark match nothing.
    const struct {
        const ToneTable& table;
        const char* pasted;
        std::optional<std::size_t> entry;
    } cases[] = {
        {english, "None", 0},
        {english, "无", 0},
        {chinese, "None", 0},
        {chinese, "无", 0},
        {english, "88.5", QtToneIndex(9)},
        {chinese, "88,5", QtToneIndex(9)},
        {english, "D023N", DqtToneIndex(023, false)},
        {english, "D023I", DqtToneIndex(023, true)},
        {english, "none", std::nullopt},
        {english, " None", 0},
        {english, "None\n", 0},
        {chinese, " 88,5 \r\n", QtToneIndex(9)},
        {english, "\t", std::nullopt},
        {english, "88. 5", std::nullopt},
        {english, "88.50", std::nullopt},
        {chinese, "88.5", std::nullopt},
        {english, "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PastedToneEntry(c.pasted, c.table), c.entry) << c.pasted;
    }
}

}  // namespace
}  // namespace torvane
