// The fonts the window designs name ("宋体", "Times New Roman") are Windows fonts; this maps
// them onto installed equivalents so both languages render.
#pragma once

#include <QFont>
#include <QString>

namespace torvane::platform {

// A font of the design's family and point size, falling back to an installed equivalent
// (a CJK font for "宋体", a serif font for "Times New Roman").
QFont DesignFont(const QString& family, double pointSize);

// Registers the fallbacks with QFont, so a plain QFont("宋体") finds them as well.
void InstallFontSubstitutions();

}  // namespace torvane::platform
