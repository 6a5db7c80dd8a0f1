/*
 * Checks the string table from three sides. AllStrings lists rows, each with an id, an English
 * text and a Chinese text. StringTableEntry looks up a flat entry number, with English at the id
 * and Chinese at the id plus 1000. Text(id, language) picks one of the two texts. The helpers
 * below restate which ids exist and which hold one language only, so each test can hold the rows
 * to those rules.
 */
#include "core/StringTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

namespace torvane {
namespace {

// English ids are 10, 1001 to 1913, 10000 to 10008 and 12001 to 12027; any other row id must be
// one of the two Chinese-only ids.
bool IsEnglishId(int id) {
    return id == 10 || (id >= 1001 && id <= 1913) || (id >= 10000 && id <= 10008) ||
           (id >= 12001 && id <= 12027);
}

// English-only ids, whose entry at id plus 1000 must stay empty.
bool HasNoChineseTwin(int id) {
    return (id >= 1090 && id <= 1092) || (id >= 1899 && id <= 1913);
}

// 11009 and 11010 are Chinese entries without an English one; their rows carry ids 10009, 10010.
bool HasNoEnglishTwin(int id) {
    return id == 10009 || id == 10010;
}

TEST(StringTable, RowsAscendByIdWithinTheIdRanges) {
    const auto rows = AllStrings();
    ASSERT_FALSE(rows.empty());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_TRUE(IsEnglishId(rows[i].id) || HasNoEnglishTwin(rows[i].id)) << rows[i].id;
        if (i > 0) {
            // Ids must be strictly ascending, so a duplicate id fails just as a row out of order
            // does.
            EXPECT_LT(rows[i - 1].id, rows[i].id) << "row " << i;
        }
    }
}

TEST(StringTable, ChineseTextOfIdIsEntryIdPlusThousand) {
    EXPECT_EQ(Text(1322, 1), StringTableEntry(2322));
    EXPECT_EQ(Text(1322, 0), StringTableEntry(1322));
    for (const StringEntry& row : AllStrings()) {
        // Rows with a null text are skipped here; the one-language tests check those rows.
        if (row.english != nullptr) {
            EXPECT_EQ(Text(row.id, 0), row.english) << row.id;
            EXPECT_EQ(StringTableEntry(row.id), row.english) << row.id;
        }
        if (row.chinese != nullptr) {
            EXPECT_EQ(Text(row.id, 1), row.chinese) << row.id;
            EXPECT_EQ(StringTableEntry(row.id + 1000), row.chinese) << row.id;
        }
    }
}

TEST(StringTable, KeepsTheProgramsTextsExactly) {
    const struct {
        int id;
        const char* english;
        const char* chinese;
    } cases[] = {
        {1137, "None", "无"},
        {1654, "Frequency is out of range", "频率超出范围."},
        {1655, "Caution", "注意"},
        {1602, "CH Information", "信道信息"},
        {1156, "&OK", "确定(&O)"},
        {1877, "Off", "无"},
        {1150, "Off", "关"},
        {1538, "Reverse ", "倒频"},
        {1627, "QT/DQT Deconde", "QT/DQT解码"},
    };
    // The same English word can carry different Chinese texts, as 1877 and 1150 show, so a lookup
    // must go by id and never by English text.
    for (const auto& c : cases) {
        EXPECT_EQ(Text(c.id, 0), c.english) << c.id;
        EXPECT_EQ(Text(c.id, 1), c.chinese) << c.id;
    }
    // Odd spellings, trailing blanks and full-width signs are the program's own.
    EXPECT_EQ(Text(12006, 0), "ID Length shonld be 5");
    EXPECT_EQ(Text(1868, 0), "TX lnhibit");
    EXPECT_EQ(Text(1581, 0), "1stTone Freq[Hz] ");
    EXPECT_EQ(Text(1576, 0), "Transpond＋Backgound");
    EXPECT_EQ(Text(12015, 0), "Information：");
    EXPECT_FALSE(Text(12006, 1).empty());
}

TEST(StringTable, LanguageOtherThanZeroOrOneReadsEnglish) {
    const std::uint8_t languages[] = {2, 7, 255};
    for (const std::uint8_t language : languages) {
        EXPECT_EQ(Text(1137, language), "None") << int{language};
        EXPECT_EQ(Text(1654, language), "Frequency is out of range") << int{language};
    }
}

TEST(StringTable, UnknownIdsGiveTheEmptyText) {
    EXPECT_TRUE(Text(999, 0).empty());
    // 1914 is one past the end of the 1001 to 1913 range.
    EXPECT_TRUE(Text(1914, 1).empty());
    EXPECT_TRUE(StringTableEntry(0).empty());
    EXPECT_TRUE(StringTableEntry(-1).empty());
}

TEST(StringTable, OneLanguageIdsHoldOnlyThatLanguage) {
    for (const StringEntry& row : AllStrings()) {
        if (HasNoChineseTwin(row.id)) {
            EXPECT_EQ(row.chinese, nullptr) << row.id;
            // The translated flag must be false where there is no Chinese text to flag.
            EXPECT_FALSE(row.chineseTranslated) << row.id;
        }
        if (HasNoEnglishTwin(row.id)) {
            EXPECT_EQ(row.english, nullptr) << row.id;
        }
    }
    // For the English-only ids, the flat table must also hold nothing at id plus 1000; a null in
    // the row is not enough.
    for (int id = 1090; id <= 1092; ++id) {
        EXPECT_TRUE(StringTableEntry(id + 1000).empty()) << id;
    }
    for (int id = 1899; id <= 1913; ++id) {
        EXPECT_TRUE(StringTableEntry(id + 1000).empty()) << id;
    }
}

TEST(StringTable, EveryRowHasTextsAndEveryTranslationIsPresent) {
    for (const StringEntry& row : AllStrings()) {
        EXPECT_TRUE(row.english != nullptr || row.chinese != nullptr) << row.id;
        if (row.english != nullptr) {
            EXPECT_NE(std::string(row.english), "") << row.id;
        }
        if (row.chinese != nullptr) {
            EXPECT_NE(std::string(row.chinese), "") << row.id;
        }
        if (row.chineseTranslated) {
            EXPECT_NE(row.chinese, nullptr) << row.id;
        }
        // Every id outside the English-only sets needs its Chinese text, and that includes the
        // Chinese-only rows.
        if (!HasNoChineseTwin(row.id)) {
            EXPECT_NE(row.chinese, nullptr) << row.id << " lacks its Chinese text";
        }
    }
}

// Chinese entries sit at id plus 1000, so a Chinese text must not land on an entry number that an
// English text already uses; the set catches any such collision.
TEST(StringTable, NoTwoTextsShareAnEntry) {
    std::set<int> entries;
    for (const StringEntry& row : AllStrings()) {
        if (row.english != nullptr) {
            EXPECT_TRUE(entries.insert(row.id).second) << "entry " << row.id;
        }
        if (row.chinese != nullptr) {
            EXPECT_TRUE(entries.insert(row.id + 1000).second) << "entry " << row.id + 1000;
        }
    }
}

}  // namespace
}  // namespace torvane
