// The about box: its texts in both languages, its layout, and its release when it closes.
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>

#include "MainWindowFixture.h"
#include "app/frmAbout.h"
#include "platform/Form.h"
#include "platform/Twips.h"

namespace torvane::app {
namespace {

using About = platform::Form<frmAbout>;

TEST(AboutBox, TextsFollowTheLanguageButVersionAndDateDoNot) {
    const struct {
        std::uint8_t language;
        const char* caption;
        const char* button;
        const char* label;
    } cases[] = {
        {0, "About Torvane", "&OK", "Torvane Version v1.20\n\n2013-11-18"},
        {1, "关于 Torvane", "确定(&O)", "Torvane 版本 v1.20\n\n2013-11-18"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        ui::Shared() = SharedState{};
        ui::Shared().language = c.language;
        frmAbout about(nullptr);
        EXPECT_EQ(about.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(about.Command1()->text(), QString::fromUtf8(c.button));
        EXPECT_EQ(about.Label1()->text(), QString::fromUtf8(c.label));
    }
}

TEST(AboutBox, LaysOutTheDesignInTwips) {
    ui::Shared() = SharedState{};
    frmAbout about(nullptr);
    const auto tw = [&](double twips) { return platform::TwipsToPixels(twips, &about); };
    EXPECT_EQ(about.size(), QSize(tw(4125), tw(1725)));
    EXPECT_EQ(about.minimumSize(), about.maximumSize());
    EXPECT_EQ(about.Image1()->geometry(), QRect(tw(120), tw(360), tw(1365), tw(960)));
    EXPECT_EQ(about.Label1()->geometry(), QRect(tw(1800), tw(240), tw(2055), tw(855)));
    EXPECT_EQ(about.Command1()->geometry(), QRect(tw(2880), tw(1200), tw(1095), tw(375)));
    EXPECT_FALSE(about.Image1()->pixmap().isNull());
    EXPECT_FALSE(about.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(about.windowFlags() & Qt::WindowMaximizeButtonHint);
    // The design's "宋体", in English letters for an English caption.
    EXPECT_EQ(QFontInfo(about.Command1()->font()).family(), QStringLiteral("Liberation Sans"));
    ui::Shared().language = 1;
    const frmAbout chinese(nullptr);
    EXPECT_EQ(QFontInfo(chinese.Command1()->font()).family(), QStringLiteral("AR PL UMing CN"));
}

TEST(AboutBox, TheButtonClosesItAndTheNextOpeningBuildsAFreshOne) {
    ui::Shared() = SharedState{};
    QPointer<frmAbout> first = &About::Get(nullptr);
    first->show();
    first->Command1()->click();
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(first->result(), QDialog::Accepted);
    test::FlushDeletes();
    EXPECT_TRUE(first.isNull());
    EXPECT_FALSE(About::IsLoaded());
}

}  // namespace
}  // namespace torvane::app
