// The command bar: what the two layouts define, click and check-mark behaviour, the band-close
// event, and what a reload keeps and drops.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QTemporaryFile>
#include <QToolBar>
#include <set>

#include "platform/CommandBar.h"

namespace torvane::platform {
namespace {

const QString kEnglish = QStringLiteral(":/bar/KelmorE.tlb");
const QString kChinese = QStringLiteral(":/bar/KelmorC.tlb");

class CommandBarTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bar_.load(kEnglish)); }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QMainWindow window_;
    // The program draws the pictures the layouts name; here any name has one.
    CommandBar bar_{&window_, [](const QString& name) {
                        QPixmap picture(16, 16);
                        picture.fill(Qt::black);
                        return name.isEmpty() ? QIcon() : QIcon(picture);
                    }};
};

TEST_F(CommandBarTest, BothLayoutsDefineTheBandsAndToolsTheMainWindowAddresses) {
    const struct {
        const char* band;
        Band::Kind kind;
        std::vector<const char*> checkTools;
    } expected[] = {
        {"miView", Band::Kind::Menu, {"miTreeView", "miToolBar", "miStatusBar"}},
        {"miLanguage", Band::Kind::Menu, {"miEnglish", "miChinese"}},
        {"BandTree", Band::Kind::Dock, {}},
        {"ToolBar", Band::Kind::ToolBar, {}},
        {"StatusBar", Band::Kind::ToolBar, {}},
    };
    for (const QString& path : {kEnglish, kChinese}) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(bar_.load(path));
        for (const auto& e : expected) {
            SCOPED_TRACE(e.band);
            Band* band = bar_.band(QString::fromLatin1(e.band));
            ASSERT_NE(band, nullptr);
            EXPECT_EQ(band->name(), QString::fromLatin1(e.band));
            EXPECT_EQ(band->kind(), e.kind);
            for (const char* key : e.checkTools) {
                Tool* tool = band->tool(QString::fromLatin1(key));
                ASSERT_NE(tool, nullptr) << key;
                ASSERT_NE(tool->action(), nullptr);
                EXPECT_TRUE(tool->action()->isCheckable());
            }
        }
        Tool* host = bar_.tool(QStringLiteral("BandTree"), QStringLiteral("frmTreeView"));
        ASSERT_NE(host, nullptr);
        EXPECT_EQ(host->action(), nullptr);
    }
}

TEST_F(CommandBarTest, TheLayoutsHaveTheSameToolsInTheirOwnLanguage) {
    std::vector<std::pair<QString, QStringList>> english;
    for (const auto& band : bar_.bands()) {
        QStringList keys;
        for (const auto& t : band->tools()) {
            keys << t->key();
        }
        english.emplace_back(band->name(), keys);
    }
    const QString fileEn = bar_.band(QStringLiteral("miFile"))->caption();
    const QString newEn = bar_.tool(QStringLiteral("miFile"), QStringLiteral("miNew"))->caption();

    ASSERT_TRUE(bar_.load(kChinese));
    ASSERT_EQ(bar_.bands().size(), english.size());
    for (std::size_t i = 0; i < english.size(); ++i) {
        EXPECT_EQ(bar_.bands()[i]->name(), english[i].first);
        QStringList keys;
        for (const auto& t : bar_.bands()[i]->tools()) {
            keys << t->key();
        }
        EXPECT_EQ(keys, english[i].second) << english[i].first.toStdString();
    }
    EXPECT_EQ(fileEn, QStringLiteral("&File"));
    EXPECT_EQ(newEn, QStringLiteral("&New"));
    EXPECT_EQ(bar_.band(QStringLiteral("miFile"))->caption(), QStringLiteral("文件(&F)"));
    EXPECT_EQ(bar_.tool(QStringLiteral("miFile"), QStringLiteral("miNew"))->caption(),
              QStringLiteral("新建(&N)"));
    // The menus appear in the menu bar in this order.
    QStringList menus;
    for (const auto& band : bar_.bands()) {
        if (band->kind() == Band::Kind::Menu) {
            menus << band->name();
        }
    }
    EXPECT_EQ(menus, (QStringList{"miFile", "miEdit", "miRadio", "miView", "miWindow", "miLanguage",
                                  "miHelp"}));
}

TEST_F(CommandBarTest, ToolBarToolsHaveIconsAndNoShortcutIsTakenTwice) {
    for (const QString& path : {kEnglish, kChinese}) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(bar_.load(path));
        for (const auto& t : bar_.band(QStringLiteral("ToolBar"))->tools()) {
            EXPECT_FALSE(t->action()->icon().isNull()) << t->key().toStdString();
        }
        std::set<QString> shortcuts;
        for (const auto& band : bar_.bands()) {
            for (const auto& t : band->tools()) {
                if (t->action() != nullptr && !t->action()->shortcut().isEmpty()) {
                    EXPECT_TRUE(shortcuts.insert(t->action()->shortcut().toString()).second)
                        << t->key().toStdString();
                }
            }
        }
        EXPECT_FALSE(shortcuts.empty());
    }
}

TEST_F(CommandBarTest, AClickReportsItsKeyLaterAndNeverTogglesTheCheckMark) {
    QStringList clicked;
    QObject::connect(&bar_, &CommandBar::toolClick, &window_,
                     [&](const QString& key) { clicked << key; });
    Tool* english = bar_.tool(QStringLiteral("miLanguage"), QStringLiteral("miEnglish"));
    ASSERT_NE(english, nullptr);

    english->action()->trigger();
    EXPECT_FALSE(english->checked());
    EXPECT_TRUE(clicked.isEmpty());  // after the click's own handling
    QCoreApplication::processEvents();
    EXPECT_EQ(clicked, QStringList{QStringLiteral("miEnglish")});

    english->setChecked(true);
    english->action()->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(english->checked());

    bar_.tool(QStringLiteral("miFile"), QStringLiteral("miSave As"))->action()->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(clicked.last(), QStringLiteral("miSave As"));
}

TEST_F(CommandBarTest, OnlyTheDocksOwnCloseButtonRaisesBandClosed) {
    QStringList closed;
    QObject::connect(&bar_, &CommandBar::bandClosed, &window_,
                     [&](const QString& name) { closed << name; });
    window_.show();
    Band* band = bar_.band(QStringLiteral("BandTree"));
    auto* dock = qobject_cast<QDockWidget*>(band->widget());
    ASSERT_NE(dock, nullptr);

    band->setVisible(false);
    band->setVisible(true);
    bar_.band(QStringLiteral("ToolBar"))->setVisible(false);
    EXPECT_TRUE(closed.isEmpty());

    auto* button = dock->findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_closebutton"));
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(closed, QStringList{QStringLiteral("BandTree")});
    EXPECT_FALSE(band->visible());
}

TEST_F(CommandBarTest, AReloadKeepsDocksToolBarsAndTheHostedWindowAndRetiresTheOldTools) {
    auto* hosted = new QLabel(QStringLiteral("tree"));
    bar_.tool(QStringLiteral("BandTree"), QStringLiteral("frmTreeView"))->setHostedWidget(hosted);
    QWidget* dock = bar_.band(QStringLiteral("BandTree"))->widget();
    QWidget* toolBar = bar_.band(QStringLiteral("ToolBar"))->widget();
    QPointer<QAction> oldSave =
        bar_.tool(QStringLiteral("miFile"), QStringLiteral("miSave"))->action();
    QPointer<QWidget> oldMenu = bar_.band(QStringLiteral("miFile"))->widget();

    ASSERT_TRUE(bar_.load(kChinese));
    EXPECT_EQ(bar_.band(QStringLiteral("BandTree"))->widget(), dock);
    EXPECT_EQ(qobject_cast<QDockWidget*>(dock)->widget(), hosted);
    EXPECT_EQ(bar_.band(QStringLiteral("ToolBar"))->widget(), toolBar);
    EXPECT_EQ(
        qobject_cast<QToolBar*>(toolBar)->actions().size(),
        qobject_cast<QToolBar*>(bar_.band(QStringLiteral("ToolBar"))->widget())->actions().size());
    ASSERT_FALSE(oldSave.isNull());
    EXPECT_FALSE(oldSave->isEnabled());
    EXPECT_TRUE(oldSave->shortcut().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(oldSave.isNull());
    EXPECT_TRUE(oldMenu.isNull());
    EXPECT_EQ(window_.findChildren<QToolBar*>().size(), 2);  // "ToolBar" and "StatusBar"
    EXPECT_EQ(window_.findChildren<QDockWidget*>().size(), 1);
}

TEST_F(CommandBarTest, ReloadsLeaveNoActionBehindThatNoBarShowsAnyMore) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const qsizetype actions = window_.findChildren<QAction*>().size();
    const qsizetype barActions = bar_.findChildren<QAction*>().size();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(bar_.load(kEnglish));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(window_.findChildren<QAction*>().size(), actions);
    EXPECT_EQ(bar_.findChildren<QAction*>().size(), barActions);
}

TEST_F(CommandBarTest, AnUnreadableLayoutLeavesTheBarAsItWas) {
    const std::size_t bands = bar_.bands().size();
    EXPECT_FALSE(bar_.load(QStringLiteral(":/bar/Missing.tlb")));
    QTemporaryFile broken;
    ASSERT_TRUE(broken.open());
    broken.write("{\"format\": \"Torvane bar layout 1\", \"bands\": [{\"kind\": \"menu\"}]}");
    broken.close();
    EXPECT_FALSE(bar_.load(broken.fileName()));
    QTemporaryFile foreign;
    ASSERT_TRUE(foreign.open());
    foreign.write("{\"bands\": []}");
    foreign.close();
    EXPECT_FALSE(bar_.load(foreign.fileName()));
    EXPECT_EQ(bar_.bands().size(), bands);
    EXPECT_NE(bar_.tool(QStringLiteral("miFile"), QStringLiteral("miNew")), nullptr);
    EXPECT_TRUE(
        bar_.tool(QStringLiteral("miFile"), QStringLiteral("miNew"))->action()->isEnabled());
}

TEST_F(CommandBarTest, NothingOffersAMenuThatHidesBands) {
    EXPECT_EQ(window_.contextMenuPolicy(), Qt::PreventContextMenu);
    auto* toolBar = qobject_cast<QToolBar*>(bar_.band(QStringLiteral("ToolBar"))->widget());
    ASSERT_NE(toolBar, nullptr);
    EXPECT_EQ(toolBar->contextMenuPolicy(), Qt::PreventContextMenu);
    EXPECT_FALSE(toolBar->isFloatable());
    EXPECT_EQ(bar_.band(QStringLiteral("BandTree"))->widget()->contextMenuPolicy(),
              Qt::PreventContextMenu);
}

TEST_F(CommandBarTest, TheDockTakesTheWidthItIsGiven) {
    Band* band = bar_.band(QStringLiteral("BandTree"));
    band->setWidth(210);
    EXPECT_EQ(band->width(), 210);
    window_.setCentralWidget(new QWidget);
    window_.resize(900, 600);
    window_.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(band->widget()->width(), 210);
}

}  // namespace
}  // namespace torvane::platform
