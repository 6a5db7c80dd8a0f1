// The program's own small pictures, drawn in code: the navigation tree's image list, the
// about box's picture and the program icon.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace torvane::app {

// Picture n (1 to 4) of the tree's image list, 18 x 18 pixels: 1 a selected area, 2 an area,
// 3 a spare page, 4 the radio.
QPixmap TreePicture(int n);

// The radio, drawn to fill `size`.
QPixmap RadioPicture(QSize size);

// The program's icon, the same one for every window of the run.
QIcon ProgramIcon();

}  // namespace torvane::app
