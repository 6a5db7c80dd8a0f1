// Twips scaling, the locale's number rules and the font fallbacks.
#include <gtest/gtest.h>
#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QRawFont>
#include <QScreen>

#include "platform/Fonts.h"
#include "platform/SystemLocale.h"
#include "platform/Twips.h"

namespace torvane::platform {
namespace {

TEST(Twips, AnInchIsTheScreensLogicalDpi) {
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
    EXPECT_EQ(TwipsToPixels(1440), qRound(dpi));
    EXPECT_EQ(TwipsToPixels(0), 0);
    EXPECT_EQ(TwipsToPixels(2900), qRound(2900 * dpi / 1440));
    EXPECT_EQ(TwipsToPixels(350, nullptr), TwipsToPixels(350));
}

TEST(SystemLocale, TakesTheDecimalPointAndGroupSeparator) {
    const struct {
        QLocale::Language language;
        QLocale::Territory territory;
        const char* decimal;
        const char* group;
    } cases[] = {
        {QLocale::English, QLocale::UnitedStates, ".", ","},
        {QLocale::German, QLocale::Germany, ",", "."},
        {QLocale::Chinese, QLocale::China, ".", ","},
    };
    for (const auto& c : cases) {
        const NumberFormat fmt = NumberFormatOf(QLocale(c.language, c.territory));
        EXPECT_EQ(fmt.decimal, c.decimal);
        EXPECT_EQ(fmt.group, c.group);
    }
    // A separator of more than one byte comes through whole.
    const NumberFormat french = NumberFormatOf(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(french.decimal, ",");
    EXPECT_EQ(QString::fromStdString(french.group), QLocale(QLocale::French).groupSeparator());
}

TEST(Fonts, TheDesignsFontsFallBackToInstalledOnes) {
    const QFont song = DesignFont(QStringLiteral("宋体"), 9.75);
    EXPECT_DOUBLE_EQ(song.pointSizeF(), 9.75);
    EXPECT_EQ(song.families().value(0), QStringLiteral("宋体"));
    const QRawFont raw = QRawFont::fromFont(song);
    EXPECT_TRUE(raw.supportsCharacter(U'信')) << QFontInfo(song).family().toStdString();
    EXPECT_TRUE(raw.supportsCharacter(U'A'));

    InstallFontSubstitutions();
    EXPECT_FALSE(QFont::substitutes(QStringLiteral("宋体")).isEmpty());
    EXPECT_FALSE(QFont::substitutes(QStringLiteral("Times New Roman")).isEmpty());
    EXPECT_FALSE(QFontInfo(DesignFont(QStringLiteral("Times New Roman"), 10.5)).family().isEmpty());
}

// Each design family resolves to the installed font of its metrics, and the program's font
// is one 8-point sans serif.
TEST(Fonts, DesignFamiliesResolveToTheirMetricTwins) {
    const struct {
        const char* family;
        double size;
        const char* resolved;
    } cases[] = {
        {"宋体", 9.75, "AR PL UMing CN"},
        {"Times New Roman", 10.5, "Liberation Serif"},
        {"MS Sans Serif", 8.25, "Liberation Sans"},
        {"Arial", 10, "Liberation Sans"},
    };
    for (const auto& c : cases) {
        const QFont font = DesignFont(QString::fromUtf8(c.family), c.size);
        EXPECT_EQ(QFontInfo(font).family(), QString::fromUtf8(c.resolved)) << c.family;
        EXPECT_DOUBLE_EQ(font.pointSizeF(), c.size) << c.family;
        // The Chinese texts of every family take the design's font.
        EXPECT_EQ(DesignFont(QString::fromUtf8(c.family), c.size, 1), font) << c.family;
    }
    // English texts take the Latin letters of "宋体" from the program's sans serif, and a
    // Chinese character among them still finds the Ming font.
    const QFont englishSong = DesignFont(QStringLiteral("宋体"), 9.75, 0);
    EXPECT_EQ(QFontInfo(englishSong).family(), QStringLiteral("Liberation Sans"));
    EXPECT_DOUBLE_EQ(englishSong.pointSizeF(), 9.75);
    EXPECT_TRUE(englishSong.families().contains(QStringLiteral("AR PL UMing CN")));
    EXPECT_EQ(DesignFont(QStringLiteral("Times New Roman"), 10.5, 0),
              DesignFont(QStringLiteral("Times New Roman"), 10.5));
    const QFont program = ProgramFont();
    EXPECT_EQ(QFontInfo(program).family(), QStringLiteral("Liberation Sans"));
    EXPECT_DOUBLE_EQ(program.pointSizeF(), 8);
    EXPECT_EQ(QApplication::font().family(), program.family());
}

}  // namespace
}  // namespace torvane::platform
