// The program's own small pictures, drawn in code: the navigation tree's image list, the
// tool bar's pictures, the about box's picture and the program icon.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace torvane::app {

// Picture n (1 to 4) of the tree's image list, 18 x 18 pixels: 1 a selected area, 2 an area,
// 3 a spare page, 4 the radio.
QPixmap TreePicture(int n);

// The tool bar's picture that a bar layout names: "New", "Open", "Save", "Channels", "Read",
// "Write", "Help" or "About"; a null icon for any other name. Each is drawn once for the run.
QIcon ToolPicture(const QString& name);

// The radio, drawn to fill `size`.
QPixmap RadioPicture(QSize size);

// The program's icon, the same one for every window of the run.
QIcon ProgramIcon();

}  // namespace torvane::app
