// Texts for widget tests, written as UTF-8 literals and short enough for a table of cases.
#pragma once

#include <QString>

namespace torvane::test {

inline QString Q(const char* text) {
    return QString::fromUtf8(text);
}

}  // namespace torvane::test
