// Names for the rows of parameterised suites, which gtest takes of letters, digits and '_'
// only, so that each row is reported and run by a name a reader knows.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace torvane::test {

// The words of a row's description run together, each capitalised: "hang-up middle row"
// and "middleRow" give HangUpMiddleRow and MiddleRow.
inline std::string RowName(std::string_view words) {
    std::string name;
    bool wordStarts = true;
    for (const char c : words) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u)) {
            wordStarts = true;
            continue;
        }
        name += wordStarts ? static_cast<char>(std::toupper(u)) : c;
        wordStarts = false;
    }
    return name;
}

}  // namespace torvane::test
