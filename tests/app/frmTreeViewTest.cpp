// The navigation tree: its nodes, texts and pictures, and what a user's click (and only a
// user's click) does on each node.
#include <QFontInfo>
#include <QImage>
#include <QTreeWidgetItem>
#include <string_view>
#include <utility>

#include "MainWindowFixture.h"
#include "app/Artwork.h"
#include "app/frmTreeView.h"
#include "channels/frmChannel.h"
#include "core/ChannelFields.h"
#include "core/Regions.h"
#include "platform/Form.h"
#include "ui/ScriptedHost.h"

namespace torvane::app {
namespace {

using test::kUnownedByte;
using test::MainWindowTest;
using test::SendClick;
using test::SendMouse;
using Grid = platform::Form<channels::frmChannel>;
using Tree = platform::Form<frmTreeView>;

constexpr std::size_t kSlot1 = region::MemoryChannels.offset;

struct NodeCase {
    const char* key;
    const char* english;
    const char* chinese;
};

// The ten areas in the order of creation, indices 2 to 11.
constexpr NodeCase kAreas[] = {
    {"Item1", "CH Information", "信道信息"},
    {"Item2", "Function Setup", "整机功能设置"},
    {"Item3", "DTMF", "DTMF"},
    {"Item4", "2Tone", "2Tone"},
    {"Item5", "5Tone", "5Tone"},
    {"Item6", "Information Of Scan", "信道扫描信息"},
    {"Item7", "Emergency Information", "紧急报警信息"},
    {"Item10", "Key Lock", "按键锁定"},
    {"Item8", "Communication Note", "通信簿"},
    {"Item9", "Embedded Message", "嵌入信息"},
};

bool SamePicture(const QIcon& icon, QIcon::Mode mode, int picture) {
    return icon.pixmap(QSize(18, 18), mode).toImage().convertToFormat(QImage::Format_ARGB32) ==
           TreePicture(picture).toImage().convertToFormat(QImage::Format_ARGB32);
}

class TreeViewTest : public MainWindowTest {
protected:
    frmTreeView& TreeWindow() { return Tree::Get(Window()); }

    void ClickNode(const char* key) {
        QTreeWidget* tree = TreeWindow().Tree0();
        QTreeWidgetItem* node = TreeWindow().Node(QString::fromLatin1(key));
        ASSERT_NE(node, nullptr);
        SendClick(tree->viewport(), tree->visualItemRect(node).center());
    }

    void ClickEmptySpace() {
        QTreeWidget* tree = TreeWindow().Tree0();
        QTreeWidgetItem* last = TreeWindow().Node(QStringLiteral("Item9"));
        const QPoint below(4, tree->visualItemRect(last).bottom() + 6);
        ASSERT_LT(below.y(), tree->viewport()->height());
        ASSERT_EQ(tree->itemAt(below), nullptr);
        SendClick(tree->viewport(), below);
    }
};

TEST(TreeViewNodes, BuildsTheRootAndTenAreasWithKeysIndicesAndPictures) {
    ui::Shared() = SharedState{};
    test::ScriptedHost host;
    frmTreeView tree(host);
    QTreeWidgetItem* root = tree.Node(QStringLiteral("Root"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), QStringLiteral("Pavonix"));
    EXPECT_EQ(tree.IndexOf(root), 1);
    EXPECT_TRUE(root->isExpanded());
    EXPECT_TRUE(SamePicture(root->icon(0), QIcon::Normal, 4));
    EXPECT_TRUE(SamePicture(root->icon(0), QIcon::Selected, 4));
    ASSERT_EQ(root->childCount(), 10);
    int index = 2;
    for (const NodeCase& c : kAreas) {
        SCOPED_TRACE(c.key);
        QTreeWidgetItem* node = tree.Node(QString::fromLatin1(c.key));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->parent(), root);
        EXPECT_EQ(root->indexOfChild(node), index - 2);
        EXPECT_EQ(tree.IndexOf(node), index++);
        EXPECT_EQ(node->text(0), QString::fromUtf8(c.english));
        EXPECT_TRUE(SamePicture(node->icon(0), QIcon::Normal, 2));
        EXPECT_TRUE(SamePicture(node->icon(0), QIcon::Selected, 1));
    }
    EXPECT_EQ(tree.Tree0()->currentItem(), tree.Node(QStringLiteral("Item1")));
    // The design's "宋体" in English letters: no Chinese font for an English tree.
    EXPECT_EQ(QFontInfo(tree.Tree0()->font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_DOUBLE_EQ(tree.Tree0()->font().pointSizeF(), 9.75);
}

TEST(TreeViewNodes, RefreshFaceRenamesInTheLanguageAndKeepsSelectionAndExpansion) {
    ui::Shared() = SharedState{};
    test::ScriptedHost host;
    frmTreeView tree(host);
    tree.Tree0()->setCurrentItem(tree.Node(QStringLiteral("Item5")));
    ui::Shared().language = 1;
    tree.RefreshFace();
    EXPECT_EQ(tree.Node(QStringLiteral("Root"))->text(0), QStringLiteral("Torvane"));
    for (const NodeCase& c : kAreas) {
        EXPECT_EQ(tree.Node(QString::fromLatin1(c.key))->text(0), QString::fromUtf8(c.chinese))
            << c.key;
    }
    EXPECT_EQ(tree.Tree0()->currentItem(), tree.Node(QStringLiteral("Item5")));
    EXPECT_TRUE(tree.Node(QStringLiteral("Root"))->isExpanded());
    EXPECT_EQ(QFontInfo(tree.Tree0()->font()).family(), QStringLiteral("AR PL UMing CN"));

    ui::Shared().language = 0;
    tree.RefreshFace();
    EXPECT_EQ(tree.Node(QStringLiteral("Root"))->text(0), QStringLiteral("Torvane"));
    EXPECT_EQ(tree.Node(QStringLiteral("Item10"))->text(0), QStringLiteral("Key Lock"));
    EXPECT_EQ(QFontInfo(tree.Tree0()->font()).family(), QStringLiteral("Liberation Sans"));
}

TEST_F(TreeViewTest, EveryNodeActsAsItsRowSays) {
    Start();
    const struct {
        const char* key;
        bool storesGrid;
    } cases[] = {
        {"Item2", true},  {"Item6", true},  {"Item7", true},  {"Item10", true}, {"Item3", false},
        {"Item4", false}, {"Item5", false}, {"Item8", false}, {"Item9", false}, {"Root", false},
    };
    // Each node's dialog opens and closes again at once.
    const std::pair<std::string_view, const char*> dialogs[] = {
        {"Item2", "torvane::functions::frmOption"}, {"Item6", "torvane::functions::frmSC"},
        {"Item7", "torvane::functions::frmEmg"},    {"Item10", "torvane::functions::frmkey"},
        {"Item8", "torvane::functions::frmNote"},   {"Item3", "torvane::signalling::frmDTMF"},
        {"Item4", "torvane::signalling::frm2Tone"}, {"Item5", "torvane::signalling::frm5Tone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        for (const auto& [key, dialog] : dialogs) {
            if (key == c.key) {
                modals_.expect(QString::fromLatin1(dialog));
            }
        }
        // The grid holds an edit and shows slot 1 empty: its store puts zeros back into the
        // record.
        Grid::Get(Window()).setCellText(3, kColName, QString::fromLatin1(c.key));
        ui::Shared().image[kSlot1] = 0x44;
        ui::Shared().image[kUnownedByte] = 0xA5;
        ui::Shared().savedImage[kUnownedByte] = 0;
        ui::Shared().cloneMode = 1;
        RunWithModal([&] { ClickNode(c.key); });  // a dialog the node opens is closed again
        EXPECT_EQ(ui::Shared().image[kSlot1], c.storesGrid ? 0 : 0x44);
        EXPECT_EQ(ui::Shared().savedImage[kUnownedByte], 0);  // the tree takes no snapshot
        EXPECT_EQ(ui::Shared().cloneMode, std::string_view(c.key) == "Item9" ? 0 : 1);
    }
}

TEST_F(TreeViewTest, ChannelNodeBringsBackAClosedGrid) {
    Start();
    Window().MainBar_ToolClick(QStringLiteral("miCloseAll"));
    test::FlushDeletes();
    ASSERT_FALSE(Grid::IsLoaded());
    EXPECT_TRUE(RunWithModal([&] { ClickNode("Item3"); }));
    ClickNode("Item1");
    ASSERT_TRUE(Grid::IsLoaded());
    EXPECT_TRUE(Grid::Get(Window()).isVisible());
    EXPECT_EQ(ui::Shared().formFlags & 1, 1);
}

TEST_F(TreeViewTest, OnlyAUsersClickActsAndEmptySpaceActsOnTheSelection) {
    Start();
    Window().MainBar_ToolClick(QStringLiteral("miCloseAll"));
    test::FlushDeletes();

    // A dialog closing selects the channel node from code: nothing opens.
    EXPECT_TRUE(RunWithModal([&] { ClickNode("Item3"); }));
    TreeWindow().SelectItem1();
    EXPECT_EQ(TreeWindow().Tree0()->currentItem(), TreeWindow().Node(QStringLiteral("Item1")));
    EXPECT_FALSE(Grid::IsLoaded());

    // The next click on empty space acts on it.
    ClickEmptySpace();
    EXPECT_TRUE(Grid::IsLoaded());

    // A click on the node already selected acts again.
    ClickNode("Item9");
    ui::Shared().cloneMode = 1;
    ClickNode("Item9");
    EXPECT_EQ(ui::Shared().cloneMode, 0);

    // The right button is no click.
    ui::Shared().cloneMode = 1;
    QTreeWidget* tree = TreeWindow().Tree0();
    SendClick(tree->viewport(),
              tree->visualItemRect(TreeWindow().Node(QStringLiteral("Item9"))).center(),
              Qt::RightButton);
    EXPECT_EQ(ui::Shared().cloneMode, 1);
}

TEST_F(TreeViewTest, ADoubleClickActsOnce) {
    Start();
    QTreeWidget* tree = TreeWindow().Tree0();
    int clicks = 0;
    QObject::connect(TreeWindow().Tree0(), &TreeControl::clicked, tree, [&] { ++clicks; });
    const QPoint at = tree->visualItemRect(TreeWindow().Node(QStringLiteral("Item4"))).center();
    // Each click opens the two-tone dialog once.
    modals_.expect(QStringLiteral("torvane::signalling::frm2Tone"));
    modals_.expect(QStringLiteral("torvane::signalling::frm2Tone"));
    SendMouse(tree->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton);
    SendMouse(tree->viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton);
    SendMouse(tree->viewport(), QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    SendMouse(tree->viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    SendClick(tree->viewport(), at);
    EXPECT_EQ(clicks, 2);
}

TEST_F(TreeViewTest, TheTreeStaysWhileItsBandIsHidden) {
    Start();
    Window().MainBar_ToolClick(QStringLiteral("miTreeView"));
    ASSERT_TRUE(Tree::IsLoaded());
    EXPECT_EQ(TreeWindow().Node(QStringLiteral("Root"))->childCount(), 10);
    TreeWindow().Tree0()->setCurrentItem(TreeWindow().Node(QStringLiteral("Item3")));
    TreeWindow().SelectItem1();
    EXPECT_EQ(TreeWindow().Tree0()->currentItem(), TreeWindow().Node(QStringLiteral("Item1")));
}

}  // namespace
}  // namespace torvane::app
