// The five-tone dialog's fields: every list's entries and byte rule, the information groups,
// the load and the save of the whole dialog, and that the save writes only its own bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/FiveToneFields.h"
#include "core/FiveToneRegions.h"
#include "core/Regions.h"

namespace torvane {
namespace {

// Number format for the entry texts. With it, the AutoReset entries read "0.0" to "25.0".
const NumberFormat kPoint{".", ","};

using namespace fivetone;

constexpr std::uint8_t kEnglish = 0;
constexpr std::uint8_t kChinese = 1;

struct ListCase {
    FiveToneList list;
    std::size_t count;
    std::string first, last;
    std::function<int(unsigned)> index;         // the entry a stored byte selects
    std::function<unsigned(int)> value;         // the byte an entry stores
    std::function<std::string(unsigned)> text;  // the entry's text for a stored value
};

TEST(FiveToneLists, EveryListOverEveryStoredByte) {
    // A stored byte from lo to hi selects entry b - base, and any other byte selects entry 0.
    // Example: ToneLength with 3..10 and base 3 maps byte 10 to entry 7 ("100") and byte 11 to
    // entry 0.
    const auto inRange = [](unsigned lo, unsigned hi, unsigned base) {
        return [=](unsigned b) { return b >= lo && b <= hi ? static_cast<int>(b - base) : 0; };
    };
    // Entry i stores i + base, so entry 0 of ToneLength stores 3.
    const auto plus = [](unsigned base) {
        return [=](int i) { return static_cast<unsigned>(i) + base; };
    };
    // The entry text is ten times the stored value: ToneLength's byte 3 shows "30".
    const auto tens = [](unsigned b) { return std::to_string(10 * b); };
    const std::vector<ListCase> cases = {
        {FiveToneList::Standard, 14, "ZVEI1", "CCITT", inRange(0, 13, 0), plus(0), nullptr},
        {FiveToneList::DecodingResponse, 3, "None", "Beep Tone & Respond", inRange(0, 2, 0),
         plus(0), nullptr},
        {FiveToneList::ToneLength, 8, "30", "100", inRange(3, 10, 3), plus(3), tens},
        {FiveToneList::Delay, 255, "10", "2550", inRange(1, 255, 1), plus(1), tens},
        {FiveToneList::AutoReset, 251, "0.0", "25.0", inRange(0, 250, 0), plus(0),
         [](unsigned b) { return std::to_string(b / 10) + "." + std::to_string(b % 10); }},
        {FiveToneList::PttIdPause, 72, "Off", "75", inRange(5, 75, 4),
         [](int i) { return i == 0 ? 0u : static_cast<unsigned>(i) + 4; },
         [](unsigned b) { return b == 0 ? std::string("Off") : std::to_string(b); }},
        {FiveToneList::StopCode, 5, "Off", "F",
         [](unsigned b) {
             // Only bytes 11, 12, 13 and 15 select a stop code (B, C, D and F). Every other byte,
             // including 14, reads as "Off".
             return b == 11 ? 1 : b == 12 ? 2 : b == 13 ? 3 : b == 15 ? 4 : 0;
         },
         [](int i) {
             return std::vector<unsigned>{0, 11, 12, 13, 15}[static_cast<std::size_t>(i)];
         },
         [](unsigned b) {
             return b == 0 ? std::string("Off") : std::string(1, char('A' + b - 10));
         }},
        {FiveToneList::StopTime, 256, "0", "2550", inRange(0, 255, 0), plus(0), tens},
        {FiveToneList::DecodeTime, 201, "0", "2000", inRange(0, 200, 0), plus(0), tens},
        {FiveToneList::InfoGroup, 8, "1", "8", inRange(0, 7, 0), plus(0), nullptr},
        {FiveToneList::Function, 7, "Squelch Off", "Group Call", inRange(0, 6, 0), plus(0),
         nullptr},
    };
    for (const ListCase& c : cases) {
        const auto entries = FiveToneListEntries(c.list, kEnglish, kPoint);
        ASSERT_EQ(entries.size(), c.count) << c.first;
        EXPECT_EQ(entries.front(), c.first);
        EXPECT_EQ(entries.back(), c.last);
        EXPECT_EQ(FiveToneListEntries(c.list, kChinese, kPoint).size(), c.count);
        // All 256 stored bytes are run through load, save and FiveToneReadValue. The last must
        // give the value that a load followed by a save would write.
        for (unsigned b = 0; b < 256; ++b) {
            const int index = FiveToneListIndex(c.list, static_cast<std::uint8_t>(b));
            ASSERT_EQ(index, c.index(b)) << c.first << " stored " << b;
            const unsigned saved = FiveToneListValue(c.list, index);
            EXPECT_EQ(saved, c.value(index)) << c.first << " stored " << b;
            EXPECT_EQ(FiveToneReadValue(c.list, static_cast<std::uint8_t>(b)), saved);
            if (c.text) {
                EXPECT_EQ(entries[static_cast<std::size_t>(index)], c.text(saved)) << b;
            }
        }
        for (std::size_t i = 0; i < c.count; ++i) {  // every entry survives load after save
            const auto v = FiveToneListValue(c.list, static_cast<int>(i));
            EXPECT_EQ(FiveToneListIndex(c.list, v), static_cast<int>(i)) << c.first << " " << i;
        }
    }
    // The Chinese lists have the same sizes with their own texts, checked here on two entries.
    EXPECT_EQ(FiveToneListEntries(FiveToneList::Function, kChinese, kPoint)[6], "组呼");
    EXPECT_EQ(FiveToneListEntries(FiveToneList::StopCode, kChinese, kPoint)[0], "关");
}

TEST(InfoFunctions, ResponsesOfferedPreselectedAndEditable) {
    struct Case {
        int function;
        std::vector<std::string> responses;
        int preselected;
        bool responseEnabled;
        bool nameEnabled;
    };
    const std::vector<std::string> two{"None", "Beep Tone"};
    const std::vector<std::string> three{"None", "Beep Tone", "Beep Tone & Respond"};
    const Case cases[] = {
        {0, three, 0, true, false}, {1, two, 0, true, true},    {2, two, 0, false, true},
        {3, three, 2, false, true}, {4, three, 2, false, true}, {5, three, 2, false, true},
        {6, two, 0, false, false},
    };
    for (const Case& c : cases) {
        // Groups 0 and 7 are the first and last of the eight information groups.
        for (int g : {0, 7}) {
            Image image{};
            image.fill(0x33);
            const InfoGroupFields f = ChooseInfoFunction(image, g, c.function, kEnglish);
            // Functions 0 and 3 to 5 offer three responses, and 1, 2 and 6 offer two. Functions 3
            // to 5 preselect response 2, the response is editable only for functions 0 and 1, and
            // the name only for 1 to 5.
            EXPECT_EQ(f.responses, c.responses);
            EXPECT_EQ(f.response, c.preselected);
            EXPECT_EQ(f.responseEnabled, c.responseEnabled);
            EXPECT_EQ(f.nameEnabled, c.nameEnabled);
            const std::size_t at = InfoCodeGroup(static_cast<std::size_t>(g)).offset;
            // Choosing a function writes only the function byte and the preselected response after
            // it. All other bytes keep their 0x33.
            EXPECT_EQ(image[at], c.function);
            EXPECT_EQ(image[at + 1], c.preselected);
            for (std::size_t i = 0; i < image.size(); ++i) {
                if (i != at && i != at + 1) {
                    ASSERT_EQ(image[i], 0x33) << i;
                }
            }
        }
    }
}

TEST(InfoGroups, RefreshAndSaveForGroupsZeroAndSeven) {
    struct Case {
        std::vector<std::uint8_t> stored;  // +0 .. +22
        InfoGroupFields shown;             // function, response, id, name checked
        std::vector<std::uint8_t> saved;   // +0 .. +22 after the save
    };
    const std::vector<std::uint8_t> noName(7, 0);
    // The group is a 16-byte head padded with zeros, followed by the 7-byte name, so each case
    // covers bytes +0 to +22.
    auto bytes = [](std::vector<std::uint8_t> head, std::vector<std::uint8_t> name) {
        head.resize(16, 0);
        head.insert(head.end(), name.begin(), name.end());
        return head;
    };
    const std::vector<std::uint8_t> abName{'A', 'B', ' ', ' ', ' ', ' ', ' '};
    const Case cases[] = {
        // Squelch Off with response 1 shows Beep Tone and keeps it.
        {bytes({0, 1, 2, 1, 10}, abName),
         {0, {}, 1, true, false, "1A", "AB     "},
         bytes({0, 1, 2, 1, 10}, abName)},
        // Function 9 reads as Squelch Off; response 7 as None; a count above 12 as 12; a
        // byte above 15 as its low nibble.
        {bytes({9, 7, 13, 0x1F, 2, 3, 4, 5, 6, 7, 8, 9, 0xAB, 0xFC, 0x0D, 0xEE}, noName),
         {0, {}, 0, true, false, "F23456789BCD", ""},
         bytes({0, 0, 12, 15, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 0xEE}, noName)},
        // Call ALL with response 2 (not offered) keeps its preselected None.
        {bytes({1, 2, 0}, {'X', 0, 'Y', ' ', ' ', ' ', ' '}),
         {1, {}, 0, true, true, "", ""},
         bytes({1, 0, 0}, noName)},
        {bytes({4, 2, 1, 0}, abName),
         {4, {}, 2, false, true, "0", "AB     "},
         bytes({4, 2, 1, 0}, abName)},
    };
    for (const Case& c : cases) {
        for (int g : {0, 7}) {
            Image image{};
            image.fill(0x99);
            const std::size_t at = InfoCodeGroup(static_cast<std::size_t>(g)).offset;
            std::copy(c.stored.begin(), c.stored.end(), image.begin() + at);
            const Image before = image;
            const InfoGroupFields f = RefreshInfoData(image, g, kEnglish);
            EXPECT_EQ(f.function, c.shown.function);
            EXPECT_EQ(f.response, c.shown.response);
            EXPECT_EQ(f.id, c.shown.id);
            EXPECT_EQ(f.name, c.shown.name);
            EXPECT_EQ(f.responseEnabled, c.shown.responseEnabled);
            EXPECT_EQ(f.nameEnabled, c.shown.nameEnabled);
            // A refresh only reads, so the image must be unchanged.
            EXPECT_EQ(image, before);
            SaveInfoData(image, g, f);
            EXPECT_EQ(std::vector<std::uint8_t>(image.begin() + at, image.begin() + at + 23),
                      c.saved);
            for (std::size_t i = 0; i < image.size(); ++i) {
                // The save may write bytes +0 to +22 of the group, except grp::Name - 1.
                const bool written = i >= at && i < at + 23 && i != at + grp::Name - 1;
                if (!written) {
                    ASSERT_EQ(image[i], before[i]) << "group " << g << " byte " << i;
                }
            }
        }
    }
}

TEST(InfoGroups, WritersStayInsideTheirFields) {
    Image image{};
    image.fill(0x44);
    // Twenty id characters are cut to twelve. Each character is stored as its value in its own
    // byte, so the twelfth, 'B', is stored as 11.
    StoreInfoId(image, 4, "0123456789ABCDEF0123");
    StoreInfoName(image, 4, "ABCDEFGHIJKLMNOP");
    const std::size_t at = InfoCodeGroup(4).offset;
    EXPECT_EQ(image[at + grp::IdCount], 12);
    EXPECT_EQ(image[at + grp::Id + 11], 11);
    // Byte +15, between the id and the name, is left alone.
    EXPECT_EQ(image[at + 15], 0x44);
    // The name is cut to its seven bytes, so 'G' is the last one stored.
    EXPECT_EQ(image[at + grp::Name + 6], 'G');
    for (std::size_t i = 0; i < image.size(); ++i) {
        if (i < at + grp::IdCount || (i > at + 14 && i < at + grp::Name) || i >= at + 23) {
            ASSERT_EQ(image[i], 0x44) << i;
        }
    }
    StoreInfoId(image, 4, "1A");  // the Part's example for group 5
    EXPECT_EQ(image[0x582], 2);
    EXPECT_EQ(image[0x583], 1);
    EXPECT_EQ(image[0x584], 10);
    // After a shorter id, the unused id bytes are cleared to zero.
    for (std::size_t i = 0x585; i <= 0x58E; ++i) {
        EXPECT_EQ(image[i], 0);
    }
    // A non-hex id character, a non-Latin-1 name and group 8 each abort in debug builds.
    EXPECT_DEBUG_DEATH(StoreInfoId(image, 4, "1G"), "");
    EXPECT_DEBUG_DEATH(StoreInfoName(image, 4, "\u4e2d"), "");
    EXPECT_DEBUG_DEATH(SaveInfoData(image, 8, InfoGroupFields{}), "");
    // 0x600 still holds 0x44 after those writes.
    EXPECT_EQ(image[0x600], 0x44);
}

// A default-like image: every field in range, some entries of every kind.
Image SampleImage() {
    Image image{};
    image.fill(0);
    // The 0x77 bytes sit at decode offsets 0x00, 0x03, 0x0A and 0x11, which SaveMayWrite leaves
    // out, so the dialog tests can see that the save never touches them.
    const std::uint8_t decode[] = {0x77, 2,   6,  0x77, 10, 1, 2,    3,  4,   5,  0x77,
                                   255,  250, 75, 250,  1,  1, 0x77, 15, 255, 200};
    std::copy(std::begin(decode), std::end(decode), image.begin() + kDecodeBase);
    // Byte 1 reads as combo 14 (13), and byte 2 holds 11. The packed nibbles 67 89 0A 12 34 5E
    // read as the eleven digits "67890A12345", so the final E is not shown.
    auto bot = Bytes(image, region::PttIdBeginCode);
    bot[1] = 13;
    bot[2] = 11;
    bot[3] = 10;
    bot[4] = 0x67;
    bot[5] = 0x89;
    bot[6] = 0x0A;
    bot[7] = 0x12;
    bot[8] = 0x34;
    bot[9] = 0x5E;
    auto map = Bytes(image, region::CodeTableFreeMap);
    std::fill(map.begin(), map.end(), 0xFF);
    map[12] = 0x0F;  // bits 4-7 of the last byte are not used
    // The grid and info are filled through a refresh and a save, so the image holds only what the
    // save itself would write.
    FiveToneData data = Refresh5ToneData(image, kEnglish);
    data.grid[0] = {"", "12345", "CCIR1", "100", "AB"};
    data.grid[1] = {"PTT ID", "", "EEA", "40", ""};
    data.grid[2] = {"ANI", "67890A", "ZVEI2", "50", "ANI"};
    data.grid[3] = {"Send", "54321\u3000\u3000Information：HELLO", "ZVEI1", "70", ""};
    // Row 99 is the last grid row, and its 40-digit encode id is longer than the field.
    data.grid[99] = {"", std::string(40, '7'), "MODAL", "90", "LAST"};
    data.info = ChooseInfoFunction(image, 0, 3, kEnglish);
    data.info.id = "ABC";
    data.info.name = "KILL";
    SaveData(image, data, kEnglish);
    return image;
}

TEST(FiveToneDialog, LoadThenSaveKeepsAWellFormedImage) {
    Image image = SampleImage();
    const Image before = image;
    // The combo indexes below follow the decode bytes set in SampleImage. For example, tone length
    // 10 selects entry 7 ("100").
    const FiveToneData data = Refresh5ToneData(image, kEnglish);
    EXPECT_EQ(data.selfId, "12345");
    EXPECT_EQ(data.combo[0], 6);
    EXPECT_EQ(data.combo[2], 7);    // "100"
    EXPECT_EQ(data.combo[3], 254);  // a pretime of 255 keeps its entry "2550"
    EXPECT_EQ(data.combo[6], 71);
    EXPECT_EQ(data.combo[8], 4);
    EXPECT_EQ(data.combo[9], 255);
    EXPECT_EQ(data.combo[13], 200);
    EXPECT_TRUE(data.sideTone);
    EXPECT_EQ(data.bot, "67890A12345");
    EXPECT_EQ(data.combo[14], 13);
    EXPECT_EQ(data.grid[1].specialCall, "PTT ID");
    EXPECT_EQ(data.grid[2].encodeId, "67890A");
    EXPECT_EQ(data.grid[3].encodeId, "54321\u3000\u3000Information：HELLO");
    // A row never filled in reads as an empty row.
    EXPECT_EQ(data.grid[4], FiveToneGridRow{});
    EXPECT_EQ(data.info.function, 3);
    EXPECT_EQ(data.info.id, "ABC");
    SaveData(image, data, kEnglish);
    // Loading and saving a well-formed image changes no byte, and the same holds when it is read
    // and saved in Chinese.
    EXPECT_EQ(image, before);
    // The same image read in Chinese saves the same bytes.
    SaveData(image, Refresh5ToneData(image, kChinese), kChinese);
    EXPECT_EQ(image, before);
}

TEST(FiveToneDialog, OutOfRangeValuesLoadAsTheirEntryAndSaveItsValue) {
    struct Case {
        std::size_t offset;
        std::uint8_t stored;
        int combo;
        int index;
        std::uint8_t saved;
    };
    // Each case gives the offset, the stored byte, the combo to check (or -1 for none), the entry
    // index expected and the byte written by the save. For example, tone length 11 is out of
    // range, loads as entry 0 and saves 3.
    const Case cases[] = {
        {DecodeToneLength, 10, 2, 7, 10},
        {DecodeToneLength, 11, 2, 0, 3},
        {PttIdPause, 3, 6, 0, 0},
        {PttIdPause, 80, 6, 0, 0},
        {PttIdPause, 75, 6, 71, 75},
        {StopCode, 14, 8, 0, 0},
        {StopTime, 255, 9, 255, 255},
        {DecodeTime, 201, 13, 0, 0},
        {Pretime, 0, 3, 0, 1},
        {FirstDelay, 253, 7, 252, 253},
        {AutoReset, 251, 4, 0, 0},
        {DecodeStandard, 14, 0, 0, 0},
        {DecodeResponse, 3, 1, 0, 0},
        {SideTone, 7, -1, 0, 1},
    };
    for (const Case& c : cases) {
        Image image = SampleImage();
        image[c.offset] = c.stored;
        FiveToneData data = Refresh5ToneData(image, kEnglish);
        if (c.combo >= 0) {
            EXPECT_EQ(data.combo[static_cast<std::size_t>(c.combo)], c.index) << c.offset;
        }
        SaveData(image, data, kEnglish);
        EXPECT_EQ(image[c.offset], c.saved) << c.offset;
    }
    Image image = SampleImage();
    // Each self-id byte holds one digit value, so a 12 in the third byte reads as "12" and makes
    // six characters.
    image[SelfId.offset + 2] = 12;
    EXPECT_EQ(Refresh5ToneData(image, kEnglish).selfId, "121245");  // OK refuses six
}

// Bytes the save may write: the five regions, but for the reserved bytes.
bool SaveMayWrite(std::size_t i) {
    const auto in = [i](Region r) { return i >= r.offset && i < r.end(); };
    if (in(region::FiveToneDecodeBlock)) {
        const std::size_t b = i - kDecodeBase;
        return !(b == 0x00 || b == 0x03 || b == 0x0A || b == 0x11 || b >= 0x15);
    }
    if (in(region::PttIdBeginCode) || in(region::PttIdEndCode)) {
        return i % 16 != 0;
    }
    if (in(region::CodeTableFreeMap)) {
        return true;  // bits 4 to 7 of the last byte are checked apart
    }
    if (in(region::InfoCodeGroups)) {
        const std::size_t b = (i - region::InfoCodeGroups.offset) % kInfoGroupSize;
        return b != 15 && b < 23;
    }
    if (in(region::FiveToneCodeTable)) {
        const std::size_t b = (i - region::FiveToneCodeTable.offset) % region::kFiveToneEntrySize;
        return b != 0 && b != 31;
    }
    return false;
}

TEST(FiveToneDialog, SaveWritesNothingOutsideItsFieldsWhateverTheImage) {
    // The test covers an all-0xFF image and five random images. The fixed seeds make any failure
    // repeat.
    std::vector<Image> images(1);
    images[0].fill(0xFF);
    for (unsigned seed : {1u, 2u, 3u, 42u, 2026u}) {
        std::mt19937 random(seed);
        Image image{};
        for (auto& b : image) {
            b = static_cast<std::uint8_t>(random());
        }
        images.push_back(image);
    }
    for (const Image& original : images) {
        for (const std::uint8_t language : {kEnglish, kChinese}) {
            for (int g : {0, 7}) {
                Image image = original;
                FiveToneData data = Refresh5ToneData(image, language, g);
                // A valid self id is set because random bytes can load as one the save would abort
                // on, as "12A45" does below.
                data.selfId = "54321";
                SaveData(image, data, language);
                for (std::size_t i = 0; i < image.size(); ++i) {
                    if (!SaveMayWrite(i)) {
                        ASSERT_EQ(image[i], original[i]) << "byte " << i;
                    }
                }
                const std::size_t last = region::CodeTableFreeMap.end() - 1;
                // Bits 4 to 7 of the last free-map byte are not used, so the save must keep them.
                EXPECT_EQ(image[last] & 0xF0, original[last] & 0xF0);
                // Whatever the image held, the saved BOT and EOT digit counts stay at most 24.
                EXPECT_LE(image[region::PttIdBeginCode.offset + ptt::Count], 24);
                EXPECT_LE(image[region::PttIdEndCode.offset + ptt::Count], 24);
                // Rounds settle: a defined entry without digits turns free at the first save,
                // and shows the free row's cells from then on.
                SaveData(image, Refresh5ToneData(image, language, g), language);
                // After this first save settles the image, a further load and save must change no
                // byte.
                const Image once = image;
                SaveData(image, Refresh5ToneData(image, language, g), language);
                for (std::size_t i = 0; i < image.size(); ++i) {
                    ASSERT_EQ(image[i], once[i]) << "byte " << i;
                }
            }
        }
    }
}

TEST(FiveToneDialog, OverLongTextsStayInsideTheirFields) {
    Image image = SampleImage();
    const Image original = image;
    FiveToneData data = Refresh5ToneData(image, kEnglish);
    data.selfId = "1234567890";
    // 40 and 41 digits are both cut to 24, as the count checks below show.
    data.bot = std::string(40, '1');  // must not run into the EOT record
    data.eot = std::string(41, '2');  // nor into the two-tone free map at 0x380
    data.info.id = std::string(30, 'A');
    data.info.name = std::string(30, 'n');
    for (auto& row : data.grid) {
        row = {"", std::string(50, '9'), "ZVEI1", "70", std::string(12, 'x')};
    }
    SaveData(image, data, kEnglish);
    for (std::size_t i = 0; i < image.size(); ++i) {
        if (!SaveMayWrite(i)) {
            ASSERT_EQ(image[i], original[i]) << "byte " << i;
        }
    }
    EXPECT_EQ(image[region::PttIdBeginCode.offset + ptt::Count], 24);
    EXPECT_EQ(image[region::PttIdEndCode.offset + ptt::Count], 24);
    // Only five self-id digits are stored, so the fifth byte holds 5.
    EXPECT_EQ(image[SelfId.offset + 4], 5);
    data.selfId = "12A45";
    // A letter in the self id aborts the save in debug builds.
    EXPECT_DEBUG_DEATH(SaveData(image, data, kEnglish), "");
}

}  // namespace
}  // namespace torvane
