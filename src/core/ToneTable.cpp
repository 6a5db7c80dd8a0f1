#include "core/ToneTable.h"

#include "core/StringTable.h"

namespace torvane {

namespace {

constexpr int kNoneStringId = 1137;

// The CTCSS tones in tenths of a hertz, ascending.
constexpr int kCtcssTenths[kQtToneCount] = {
    625,  670,  693,  719,  744,  770,  797,  825,  854,  885,  915,  948,  974,
    1000, 1035, 1072, 1109, 1148, 1188, 1230, 1273, 1318, 1365, 1413, 1462, 1514,
    1567, 1598, 1622, 1655, 1679, 1713, 1738, 1773, 1799, 1835, 1862, 1899, 1928,
    1966, 1995, 2035, 2065, 2107, 2181, 2257, 2291, 2336, 2418, 2503, 2541,
};

std::string DqtText(unsigned code, char suffix) {
    std::string text = "D000";
    text[1] = static_cast<char>('0' + ((code >> 6) & 7));
    text[2] = static_cast<char>('0' + ((code >> 3) & 7));
    text[3] = static_cast<char>('0' + (code & 7));
    text += suffix;
    return text;
}

}  // namespace

std::string_view NoneToneText(std::uint8_t language) {
    return Text(kNoneStringId, language);
}

ToneTable BuildToneTable(std::uint8_t language, const NumberFormat& fmt) {
    ToneTable table;
    table.reserve(kToneTableSize);
    table.emplace_back(NoneToneText(language));
    for (const int tenths : kCtcssTenths) {
        table.push_back(FormatFixed(tenths, 1, fmt));
    }
    for (unsigned code = 0; code < 512; ++code) {
        table.push_back(DqtText(code, 'N'));
    }
    for (unsigned code = 0; code < 512; ++code) {
        table.push_back(DqtText(code, 'I'));
    }
    return table;
}

std::optional<std::size_t> FindTone(const ToneTable& table, std::string_view text) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] == text) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace torvane
