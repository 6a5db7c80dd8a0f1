#include "platform/Fonts.h"

#include <QStringList>
#include <mutex>

namespace torvane::platform {

namespace {

struct Fallback {
    const char* family;
    const char* substitutes[6];
};

// The families of the designs, each with what a Linux desktop has in its place.
constexpr Fallback kFallbacks[] = {
    {"宋体",
     {"SimSun", "WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Serif CJK SC", "AR PL UMing CN",
      "Droid Sans Fallback"}},
    {"Times New Roman",
     {"Liberation Serif", "DejaVu Serif", "Noto Serif", "FreeSerif", "serif", nullptr}},
};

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
