// The string table's texts. One row per English id: the English text, the Chinese text of
// entry id + 1000, and where the Chinese text comes from: kGiven for the program's own text,
// kOurs where the original has none on record and ours stands in (for review).
#include "core/StringTable.h"

namespace torvane {

namespace {

constexpr bool kGiven = false;
constexpr bool kOurs = true;

constexpr StringEntry kStrings[] = {
    {1137, "None", "无", kGiven},
    {1654, "Frequency is out of range", "频率超出范围.", kGiven},
    {1655, "Caution", "注意", kGiven},
};

}  // namespace

std::span<const StringEntry> AllStrings() { return kStrings; }

}  // namespace torvane
