#include "platform/Fonts.h"

#include <QApplication>
#include <QStringList>
#include <mutex>

namespace torvane::platform {

namespace {

// The design's Chinese family, whose Latin letters an English text does without.
constexpr const char* kChineseFamily = "宋体";

struct Fallback {
    const char* family;
    const char* substitutes[6];
};

// The families of the designs, each first with the installed font of the same metrics (the
// install script brings them), so that texts fit the designs' sizes; then what else a Linux
// desktop may have in its place.
constexpr Fallback kFallbacks[] = {
    {kChineseFamily,
     {"AR PL UMing CN", "SimSun", "Noto Serif CJK SC", "WenQuanYi Micro Hei", "Noto Sans CJK SC",
      "Droid Sans Fallback"}},
    {"Times New Roman",
     {"Liberation Serif", "DejaVu Serif", "Noto Serif", "FreeSerif", "serif", nullptr}},
    {"MS Sans Serif", {"Liberation Sans", "Arial", "DejaVu Sans", "sans-serif", nullptr, nullptr}},
    {"Arial", {"Liberation Sans", "DejaVu Sans", "sans-serif", nullptr, nullptr, nullptr}},
};

// Where a design names no font: one small sans serif, with the Ming font for Chinese texts.
constexpr const char* kProgramFamily = "MS Sans Serif";
constexpr double kProgramPointSize = 8;

QStringList Substitutes(const Fallback& f) {
    QStringList list;
    for (const char* s : f.substitutes) {
        if (s != nullptr) {
            list << QString::fromUtf8(s);
        }
    }
    return list;
}

}  // namespace

void InstallFontSubstitutions() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const Fallback& f : kFallbacks) {
            QFont::insertSubstitutions(QString::fromUtf8(f.family), Substitutes(f));
        }
    });
}

QFont ProgramFont() {
    QFont font = DesignFont(QString::fromUtf8(kProgramFamily), kProgramPointSize);
    QStringList families = font.families();
    families << QStringLiteral("AR PL UMing CN");
    font.setFamilies(families);
    return font;
}

void InstallProgramFont() {
    InstallFontSubstitutions();
    QApplication::setFont(ProgramFont());
}

QFont DesignFont(const QString& family, double pointSize, int language) {
    if (language != 0 || family != QString::fromUtf8(kChineseFamily)) {
        return DesignFont(family, pointSize);
    }
    QFont font = DesignFont(QString::fromUtf8(kProgramFamily), pointSize);
    QStringList families = font.families();
    families << DesignFont(family, pointSize).families();
    font.setFamilies(families);
    return font;
}

QFont DesignFont(const QString& family, double pointSize) {
    InstallFontSubstitutions();
    QStringList families{family};
    for (const Fallback& f : kFallbacks) {
        if (family == QString::fromUtf8(f.family)) {
            families << Substitutes(f);
        }
    }
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    return font;
}

}  // namespace torvane::platform
