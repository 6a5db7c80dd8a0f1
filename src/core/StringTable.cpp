#include "core/StringTable.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace torvane {

namespace {

// Entry number and text, for both languages, sorted by entry.
const std::vector<std::pair<int, std::string_view>>& Entries() {
    static const auto entries = [] {
        std::vector<std::pair<int, std::string_view>> list;
        for (const StringEntry& e : AllStrings()) {
            if (e.english != nullptr) {
                list.emplace_back(e.id, e.english);
            }
            if (e.chinese != nullptr) {
                list.emplace_back(e.id + 1000, e.chinese);
            }
        }
        std::sort(list.begin(), list.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        return list;
    }();
    return entries;
}

}  // namespace

std::string_view StringTableEntry(int entry) {
    const auto& entries = Entries();
    const auto it = std::lower_bound(entries.begin(), entries.end(), entry,
                                     [](const auto& e, int n) { return e.first < n; });
    if (it == entries.end() || it->first != entry) {
        return {};
    }
    return it->second;
}

std::string_view Text(int id, std::uint8_t language) {
    return StringTableEntry(id + (language == 1 ? 1000 : 0));
}

}  // namespace torvane
