// The fonts the window designs name ("宋体", "Times New Roman") are Windows fonts; this maps
// them onto installed equivalents so both languages render.
#pragma once

#include <QFont>
#include <QString>

namespace torvane::platform {

// A font of the design's family and point size, falling back to an installed equivalent
// of the same metrics (a Ming font for "宋体", Liberation Serif for "Times New Roman",
// Liberation Sans for "MS Sans Serif" and "Arial").
QFont DesignFont(const QString& family, double pointSize);

// The same for the texts of `language` (0 English, 1 Chinese). "宋体" is a Chinese font with
// Latin letters of its own; English texts take theirs from the program's sans serif instead,
// so that an English window opens no Chinese font file (a Chinese character among them still
// finds the Ming font).
QFont DesignFont(const QString& family, double pointSize, int language);

// The font of every text whose design names none: an 8-point sans serif.
QFont ProgramFont();

// Registers the fallbacks and makes ProgramFont the application's font; main() and the widget
// tests call it before any window is built.
void InstallProgramFont();

// Registers the fallbacks with QFont, so a plain QFont("宋体") finds them as well.
void InstallFontSubstitutions();

}  // namespace torvane::platform
