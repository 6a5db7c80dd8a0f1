// The channel grid's shape, as its layout and its editors both read it: the column table,
// the body rows, the text editor's length limits and the colours of the headers and rows.
// Private to the channel windows.
#pragma once

#include <QColor>

#include "core/ChannelFields.h"
#include "core/ChannelRecord.h"

namespace torvane::channels {

// The header texts and widths of the columns. Columns 7 and 8 put "QT/DQT " before their
// text; column 10 has a fixed English and Chinese text.
struct ColumnSpec {
    int textId;
    const char* prefix;
    int width;
};
inline constexpr ColumnSpec kColumns[kGridColumns] = {
    {1120, "", 750},         {1121, "", 1250}, {1122, "", 1250}, {1349, "", 1250},
    {1357, "", 900},         {1417, "", 1100}, {1631, "", 1100}, {1123, "QT/DQT ", 1450},
    {1124, "QT/DQT ", 1450}, {1125, "", 1050}, {0, "", 1100},
};

inline const QColor kHeaderFore(19, 58, 149);     // &H953A13&
inline const QColor kEvenRowBack(254, 252, 248);  // &HF8FCFE&
inline constexpr int kHeaderPointSize = 10;

inline constexpr int kTextMaxName = 7;
inline constexpr int kTextMaxFreq = 9;

inline constexpr int kFirstRow = 1;
inline constexpr int kLastRow = kSlotCount;

inline bool IsEvenRow(int row) {
    return row % 2 == 0;
}

}  // namespace torvane::channels
