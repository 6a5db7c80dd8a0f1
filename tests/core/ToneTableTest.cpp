/*
 * Checks the tone list. BuildToneTable makes its texts for a given language and number format,
 * FindTone looks a text up to its index, and QtToneIndex and DqtToneIndex map codes to indexes.
 * Index 0 is the none entry and 1 to 51 hold the CTCSS tones. Indexes 52 to 563 hold the octal DCS
 * codes with N, and 564 to 1075 hold the same codes with I.
 */
#include "core/ToneTable.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

const NumberFormat kPoint{".", ","};

TEST(ToneTable, HoldsNoneTheCtcssTonesAndEveryDcsCode) {
    const ToneTable table = BuildToneTable(0, kPoint);
    ASSERT_EQ(table.size(), kToneTableSize);
    const struct {
        std::size_t index;
        const char* text;
    } cases[] = {{0, "None"},    {1, "62.5"},    {2, "67.0"},    {14, "100.0"},  {51, "254.1"},
                 {52, "D000N"},  {53, "D001N"},  {59, "D007N"},  {60, "D010N"},  {135, "D123N"},
                 {563, "D777N"}, {564, "D000I"}, {647, "D123I"}, {1075, "D777I"}};
    for (const auto& c : cases) {
        EXPECT_EQ(table[c.index], c.text) << c.index;
    }
}

TEST(ToneTable, OnlyEntryZeroFollowsTheLanguage) {
    const ToneTable english = BuildToneTable(0, kPoint);
    const ToneTable chinese = BuildToneTable(1, kPoint);
    EXPECT_EQ(chinese[0], "无");
    for (std::size_t i = 1; i < kToneTableSize; ++i) {
        ASSERT_EQ(english[i], chinese[i]) << i;
    }
}

TEST(ToneTable, DecimalCommaLocaleWritesQtTonesWithAComma) {
    const ToneTable table = BuildToneTable(0, NumberFormat{",", "."});
    EXPECT_EQ(table[1], "62,5");
    EXPECT_EQ(table[51], "254,1");
    EXPECT_EQ(table[52], "D000N");
    EXPECT_EQ(FindTone(table, "62,5"), 1u);
    EXPECT_FALSE(FindTone(table, "62.5"));
}

TEST(ToneTable, ReverseSearchFindsTheFirstExactEntry) {
    const ToneTable table = BuildToneTable(0, kPoint);
    // D123 is octal 83, so its indexes are 52 + 83 = 135 and 564 + 83 = 647. D128 has no entry
    // because 8 is not an octal digit, and the search is case-sensitive.
    EXPECT_EQ(FindTone(table, "D123N"), 135u);
    EXPECT_EQ(FindTone(table, "D123I"), 647u);
    EXPECT_EQ(FindTone(table, "62.5"), 1u);
    EXPECT_EQ(FindTone(table, "None"), 0u);
    EXPECT_FALSE(FindTone(table, "d123n"));
    EXPECT_FALSE(FindTone(table, "D128N"));
    EXPECT_FALSE(FindTone(table, ""));
    EXPECT_EQ(QtToneIndex(50), 51u);
    EXPECT_EQ(DqtToneIndex(511, true), 1075u);
}

}  // namespace
}  // namespace torvane
