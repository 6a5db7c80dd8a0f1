// The main window's arrangement of its children: the caption while the grid is maximised and
// its composition whatever the document area writes, the tilings, the icons and the cascade.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QTreeWidget>

#include <fstream>
#include <string>

#include "MainWindowFixture.h"
#include "app/frmTreeView.h"
#include "channels/frmChannel.h"
#include "core/DataFile.h"
#include "core/DefaultImage.h"
#include "core/ModelTable.h"
#include "platform/Form.h"

namespace torvane::app {
namespace {

using test::MainWindowTest;
using test::SendClick;
using Grid = platform::Form<channels::frmChannel>;
using Tree = platform::Form<frmTreeView>;

// The document area's child that holds the grid, found as the grid form's parent, or null while
// the grid is not loaded or its parent is not a sub-window.
QMdiSubWindow* GridChild() {
    return Grid::IsLoaded() ? qobject_cast<QMdiSubWindow*>(Grid::IfLoaded()->parentWidget())
                            : nullptr;
}

// The caption a main window with these limits would build, without touching the state.
QString CaptionOfModel(std::uint8_t code) {
    // A fresh state, so `ui::Shared()` is untouched; `SetFreqLimits` derives from the model code
    // the limits that `BuildCaption` writes into the caption.
    SharedState s;
    s.modelCode = code;
    SetFreqLimits(s);
    return QString::fromStdString(BuildCaption(s));
}

// --- the caption ---

class CaptionTest : public MainWindowTest {
protected:
    void ClickCell(int row, int col) {
        QTableWidget* grid = Grid::Get(Window()).ChannelGrid();
        // Rows and columns are counted from 1 and model indexes from 0: `ClickCell(3, 2)` clicks
        // the centre of index (2, 1).
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, col - 1));
        SendClick(grid->viewport(), cell.center());
    }
    void ExpectCaption(const QString& base, const char* step) {
        // The caption while the grid is maximised: the base, then the grid's current title in
        // brackets.
        EXPECT_EQ(Window().windowTitle(), base + QStringLiteral(" - [") +
                                              Grid::Get(Window()).windowTitle() + QLatin1Char(']'))
            << step;
    }
};

TEST_F(CaptionTest, TheCaptionKeepsTheCurrentLimitsWhileTheGridIsMaximised) {
    Start();
    ASSERT_NE(GridChild(), nullptr);
    ASSERT_TRUE(GridChild()->isMaximized());
    // The start-up caption matches the one built for model code 49.
    ExpectCaption(CaptionOfModel(49), "start-up");

    // A confirmed model change, as the model dialog makes it.
    SharedState& s = ui::Shared();
    // The steps of a confirmed model change: new image, new limits, both refreshes, then the
    // caption from the new state.
    s.modelCode = 2;
    InitImage(s);
    SetFreqLimits(s);
    Window().RefreshChannelGrid();
    Window().RefreshAll();
    Window().SetCaption(QString::fromStdString(BuildCaption(s)));
    ExpectCaption(CaptionOfModel(2), "model change");
    ClickCell(3, 2);
    // Checks that the click reached row 3 before the caption after it is checked.
    ASSERT_EQ(ui::Shared().curChannel, 3);
    ExpectCaption(CaptionOfModel(2), "cell move after the model change");

    Window().MainBar_ToolClick(QStringLiteral("miChinese"));
    ClickCell(5, 2);
    ExpectCaption(CaptionOfModel(2), "language switch and cell move");

    // Opening a data file of another model.
    SharedState other;
    other.modelCode = 16;
    InitImage(other);
    SetFreqLimits(other);
    // Another model's image, encoded and written as a binary data file under the test's config
    // home, for the open command to read.
    ByteBuffer file;
    ASSERT_TRUE(EncodeDataFile(other.image, file).ok);
    const std::string path = configHome_.filePath(QStringLiteral("band16.rk")).toStdString();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    // No to the unsaved-changes question, and the queued path as the file dialog's answer.
    messages_.answer(platform::MsgAnswer::No);  // the image was changed: do not save it
    files_.answer(QString::fromStdString(path));
    Window().MainBar_ToolClick(QStringLiteral("miOpen"));
    // The file's model, 16, replaces the current one.
    ASSERT_EQ(ui::Shared().modelCode, 16);
    ExpectCaption(CaptionOfModel(16), "open");
    ClickCell(2, 3);
    ExpectCaption(CaptionOfModel(16), "cell move after the open");

    // Restored, the grid adds no bracket; maximised again it brings it back.
    GridChild()->showNormal();
    EXPECT_EQ(Window().windowTitle(), CaptionOfModel(16)) << "restored";
    GridChild()->showMaximized();
    ExpectCaption(CaptionOfModel(16), "maximised again");
}

// The caption is the base the program last set and, while the active child is maximised, that
// child's current title once: whatever the document area writes back on its own.
class CaptionCompositionTest : public CaptionTest {
protected:
    // The active child, or with none active, as while the application is deactivated, the topmost
    // one; only a maximised one adds its title.
    QString Expected(const QString& base) {
        QMdiArea* area = Window().DocumentArea();
        const QMdiSubWindow* active = area->activeSubWindow();
        if (active == nullptr && !area->subWindowList().isEmpty()) {
            active = area->subWindowList(QMdiArea::StackingOrder).last();
        }
        if (active == nullptr || !active->isMaximized()) {
            return base;
        }
        return base + QStringLiteral(" - [") + active->windowTitle() + QLatin1Char(']');
    }
    void Check(const QString& base, const std::string& step) {
        EXPECT_EQ(Window().windowTitle(), Expected(base)) << step;
        // The number of " - [" must match too, so a child title written in twice fails on its own
        // line.
        EXPECT_EQ(Window().windowTitle().count(QStringLiteral(" - [")),
                  Expected(base).count(QStringLiteral(" - [")))
            << step;
    }
    // The focus goes to another program and comes back: no window of this one is active
    // for a while, and the application hears that it lost and regained the activation.
    void LeaveAndComeBack() {
        // No window active, then the deactivate event, as when another program takes the focus.
        QApplication::setActiveWindow(nullptr);
        QEvent deactivate(QEvent::ApplicationDeactivate);
        QCoreApplication::sendEvent(qApp, &deactivate);
        ASSERT_EQ(QApplication::activeWindow(), nullptr);
        QEvent activate(QEvent::ApplicationActivate);
        QCoreApplication::sendEvent(qApp, &activate);
        QApplication::setActiveWindow(&Window());
        ASSERT_EQ(QApplication::activeWindow(), &Window());
        // Lets the area's queued updates reach the caption before the next check.
        QApplication::processEvents();
    }
};

TEST_F(CaptionCompositionTest, TheCaptionHoldsTheActiveMaximisedChildsCurrentTitleOnce) {
    Start();
    Window().activateWindow();
    // Activation can arrive later than the call, so the test waits for it.
    ASSERT_TRUE(test::WaitFor([&] { return QApplication::activeWindow() == &Window(); }));
    const QString base = CaptionOfModel(49);
    ASSERT_TRUE(GridChild()->isMaximized());
    Check(base, "start-up");

    // Clicks in the grid rename the child; every focus change brings the area's cached
    // titles back.
    for (const int row : {8, 3, 12, 8}) {
        ClickCell(row, 2);
        Check(base, "click on row " + std::to_string(row));
        LeaveAndComeBack();
        Check(base, "focus back after row " + std::to_string(row));
    }

    Window().MainBar_ToolClick(QStringLiteral("miChinese"));
    Check(base, "switched to Chinese");
    ClickCell(5, 2);
    LeaveAndComeBack();
    Check(base, "click and focus change in Chinese");
    Window().MainBar_ToolClick(QStringLiteral("miEnglish"));
    Check(base, "switched back to English");

    // A second child, activated while the grid is maximised, renamed, and left again.
    QMdiArea* area = Window().DocumentArea();
    // A plain page as second child; `Expected` covers it whether or not the area maximises it on
    // activation.
    auto* page = new QWidget;
    page->setWindowTitle(QStringLiteral("Second"));
    QMdiSubWindow* second = area->addSubWindow(page);
    second->show();
    area->setActiveSubWindow(second);
    QApplication::processEvents();
    Check(base, "second child active");
    // Renaming the page renames its sub-window; the caption must follow the new title once.
    page->setWindowTitle(QStringLiteral("Second, renamed"));
    Check(base, "second child renamed");
    LeaveAndComeBack();
    Check(base, "focus back to the second child");
    area->setActiveSubWindow(GridChild());
    QApplication::processEvents();
    ClickCell(9, 2);
    Check(base, "grid active again");
    LeaveAndComeBack();
    Check(base, "focus back to the grid");

    // A new base from the program's own caption setter, then restore and maximise.
    const QString other = CaptionOfModel(2);
    // The base now comes from the program's own caption setter and must survive later focus
    // changes.
    Window().SetCaption(other);
    Check(other, "new base");
    LeaveAndComeBack();
    Check(other, "focus back after the new base");
    GridChild()->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(Window().windowTitle(), other) << "restored";
    GridChild()->showMaximized();
    QApplication::processEvents();
    Check(other, "maximised again");
    ClickCell(4, 2);
    LeaveAndComeBack();
    Check(other, "click and focus change after maximising again");

    // The cascade restores the children, so the caption is the base alone.
    Window().MainBar_ToolClick(QStringLiteral("miCascade"));
    QApplication::processEvents();
    EXPECT_EQ(Window().windowTitle(), other) << "cascaded";
    LeaveAndComeBack();
    EXPECT_EQ(Window().windowTitle(), other) << "focus back after the cascade";
}

// --- window arrangement ---

class WindowArrangementTest : public MainWindowTest {
protected:
    // A second child beside the grid, both restored.
    void AddSecondChild() {
        // The area takes the new page; every child is then restored, so each tiling starts from
        // normal windows.
        second_ = Window().DocumentArea()->addSubWindow(new QWidget);
        second_->show();
        for (QMdiSubWindow* w : Window().DocumentArea()->subWindowList()) {
            w->showNormal();
        }
    }
    QMdiSubWindow* second_ = nullptr;
};

TEST_F(WindowArrangementTest, TileVerticalPutsTheChildrenSideBySide) {
    Start();
    AddSecondChild();
    Window().MainBar_ToolClick(QStringLiteral("miTileV"));
    const QRect area = Window().DocumentArea()->viewport()->rect();
    const auto windows = Window().DocumentArea()->subWindowList();
    ASSERT_EQ(windows.size(), 2);
    // The first child gets the left half, rounded down; the second gets the rest, so a width of
    // 801 gives 400 and 401.
    EXPECT_EQ(windows[0]->geometry(), QRect(0, 0, area.width() / 2, area.height()));
    EXPECT_EQ(windows[1]->geometry(),
              QRect(area.width() / 2, 0, area.width() - area.width() / 2, area.height()));
}

TEST_F(WindowArrangementTest, TileHorizontalStacksTheChildren) {
    Start();
    AddSecondChild();
    // The grid is maximised first, so the tiling must also restore it.
    Grid::Get(Window()).parentWidget()->showMaximized();
    Window().MainBar_ToolClick(QStringLiteral("miTileH"));
    const QRect area = Window().DocumentArea()->viewport()->rect();
    const auto windows = Window().DocumentArea()->subWindowList();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_FALSE(windows[0]->isMaximized());
    // The heights split as the widths do in the vertical tiling: the upper half rounded down, the
    // rest below.
    EXPECT_EQ(windows[0]->geometry(), QRect(0, 0, area.width(), area.height() / 2));
    EXPECT_EQ(windows[1]->geometry(),
              QRect(0, area.height() / 2, area.width(), area.height() - area.height() / 2));
}

TEST_F(WindowArrangementTest, ArrangeLinesTheIconsUpAlongTheBottom) {
    Start();
    AddSecondChild();
    // Each icon is moved off its place, so only the arrange command can line the icons up.
    for (QMdiSubWindow* w : Window().DocumentArea()->subWindowList()) {
        w->showMinimized();
        w->move(40, 40);
    }
    Window().MainBar_ToolClick(QStringLiteral("miArrange"));
    const QRect area = Window().DocumentArea()->viewport()->rect();
    const auto windows = Window().DocumentArea()->subWindowList();
    ASSERT_EQ(windows.size(), 2);
    // Both icons sit on the area's bottom edge, the first at x 0 and the second just after it:
    // `right()` is inclusive, hence the +1.
    EXPECT_EQ(windows[0]->geometry().bottom(), area.bottom());
    EXPECT_EQ(windows[0]->x(), 0);
    EXPECT_EQ(windows[1]->geometry().bottom(), area.bottom());
    EXPECT_EQ(windows[1]->x(), windows[0]->geometry().right() + 1);
}

class CascadeTest : public MainWindowTest {
protected:
    // The viewport's rectangle, in the same coordinates as the children's geometry.
    QRect Area() { return Window().DocumentArea()->viewport()->rect(); }
    // Usable: restored, inside the area, and at least two thirds of it each way.
    void ExpectUsable(const QMdiSubWindow* w, const char* step) {
        // Two thirds by integer division: an area 900 wide needs a child at least 600 wide.
        EXPECT_FALSE(w->isMinimized()) << step;
        EXPECT_TRUE(Area().contains(w->geometry())) << step;
        EXPECT_GE(w->width(), Area().width() * 2 / 3) << step;
        EXPECT_GE(w->height(), Area().height() * 2 / 3) << step;
    }
    void ClickTreeNode(const char* key) {
        QTreeWidget* tree = Tree::Get(Window()).Tree0();
        QTreeWidgetItem* node = Tree::Get(Window()).Node(QString::fromLatin1(key));
        ASSERT_NE(node, nullptr);
        SendClick(tree->viewport(), tree->visualItemRect(node).center());
    }
};

TEST_F(CascadeTest, CascadeOverlapsEveryChildAtAUsableSize) {
    Start();
    QMdiSubWindow* second = Window().DocumentArea()->addSubWindow(new QWidget);
    second->show();
    GridChild()->showMaximized();
    Window().MainBar_ToolClick(QStringLiteral("miCascade"));
    // Stacking order lists the bottom child first and the top child last.
    const auto windows = Window().DocumentArea()->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(windows.size(), 2);
    for (const QMdiSubWindow* w : windows) {
        EXPECT_FALSE(w->isMaximized());
        ExpectUsable(w, "cascaded");
    }
    // The bottom child sits at the area's corner and the top one is moved by the same step down
    // and right; both are the same size.
    EXPECT_EQ(windows[0]->pos(), Area().topLeft());
    EXPECT_GT(windows[1]->x(), windows[0]->x());
    EXPECT_EQ(windows[1]->x() - windows[0]->x(), windows[1]->y() - windows[0]->y());
    EXPECT_EQ(windows[0]->size(), windows[1]->size());
}

TEST_F(CascadeTest, TheTreeNodeAndTheCommandBringTheGridBackToTheFront) {
    Start();
    QMdiSubWindow* second = Window().DocumentArea()->addSubWindow(new QWidget);
    second->show();
    Window().MainBar_ToolClick(QStringLiteral("miCascade"));
    QMdiArea* area = Window().DocumentArea();

    // The grid is either behind the second child or minimised, and is brought back by the tree
    // node or by the command.
    const struct {
        const char* name;
        bool minimise;
        bool byTree;
    } cases[] = {
        {"behind, by the tree", false, true},
        {"minimised, by the tree", true, true},
        {"behind, by the command", false, false},
        {"minimised, by the command", true, false},
    };
    for (const auto& c : cases) {
        // Each case starts with the second child active and on top, so the grid is not in front.
        area->setActiveSubWindow(second);
        second->raise();
        if (c.minimise) {
            GridChild()->showMinimized();
        }
        if (c.byTree) {
            ClickTreeNode("Item1");
        } else {
            Window().MainBar_ToolClick(QStringLiteral("miChannel Information"));
        }
        // The grid must be active, on top of the stacking order, and restored at a usable size.
        EXPECT_EQ(area->activeSubWindow(), GridChild()) << c.name;
        EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).last(), GridChild()) << c.name;
        ExpectUsable(GridChild(), c.name);
    }
}

}  // namespace
}  // namespace torvane::app
