#include "app/frmTreeView.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <string_view>

#include "app/AreaCommands.h"
#include "app/Artwork.h"
#include "channels/ChannelWindows.h"
#include "core/StringTable.h"
#include "platform/Fonts.h"
#include "platform/Form.h"
#include "platform/Twips.h"
#include "ui/AppState.h"
#include "ui/Host.h"

namespace torvane::app {

namespace {

// The ten areas under the root, in the order of creation (indices 2 to 11). A node has a
// string id, or a fixed English and Chinese text; what a click opens is its area command.
struct NodeDef {
    const char* key;
    int stringId;
    const char* english;
    const char* chinese;
};

constexpr NodeDef kAreas[] = {
    {"Item1", 1602, nullptr, nullptr}, {"Item2", 1528, nullptr, nullptr},
    {"Item3", 0, "DTMF", "DTMF"},      {"Item4", 0, "2Tone", "2Tone"},
    {"Item5", 0, "5Tone", "5Tone"},    {"Item6", 1529, nullptr, nullptr},
    {"Item7", 1530, nullptr, nullptr}, {"Item10", 0, "Key Lock", "按键锁定"},
    {"Item8", 1531, nullptr, nullptr}, {"Item9", 1107, nullptr, nullptr},
};

constexpr int kFirstAreaIndex = 2;
constexpr int kIndexRole = Qt::UserRole;
constexpr int kKeyRole = Qt::UserRole + 1;

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString AreaText(const NodeDef& def, std::uint8_t language) {
    if (def.stringId != 0) {
        return Utf8(Text(def.stringId, language));
    }
    return QString::fromUtf8(language == 1 ? def.chinese : def.english);
}

// The design's "宋体" in the letters of the language: an English tree opens no Chinese font.
QFont TreeFont(std::uint8_t language) {
    return platform::DesignFont(QStringLiteral("宋体"), 9.75, language);
}

QIcon NodeIcon(int normal, int selected) {
    QIcon icon;
    icon.addPixmap(TreePicture(normal), QIcon::Normal);
    icon.addPixmap(TreePicture(selected), QIcon::Selected);
    return icon;
}

}  // namespace

void TreeControl::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    secondClick_ = false;
    QTreeWidget::mousePressEvent(event);
}

void TreeControl::mouseReleaseEvent(QMouseEvent* event) {
    QTreeWidget::mouseReleaseEvent(event);
    const bool click = pressed_ && !secondClick_ && event->button() == Qt::LeftButton;
    pressed_ = false;
    secondClick_ = false;
    if (click) {
        emit clicked();
    }
}

void TreeControl::mouseDoubleClickEvent(QMouseEvent* event) {
    // The release that follows belongs to the double click: the first click has acted.
    secondClick_ = true;
    pressed_ = false;
    QTreeWidget::mouseDoubleClickEvent(event);
}

frmTreeView::frmTreeView(ui::Host& host) : host_(host), Tree0_(new TreeControl(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Tree0_);
    setBackgroundRole(QPalette::Window);
    resize(platform::TwipsToPixels(2190, this), platform::TwipsToPixels(4440, this));

    Tree0_->setFont(TreeFont(ui::Shared().language));
    Tree0_->setHeaderHidden(true);
    Tree0_->setColumnCount(1);
    Tree0_->setIconSize(QSize(18, 18));
    // The root has no expander of its own, so the longest node text fits the band's width.
    Tree0_->setRootIsDecorated(false);
    Tree0_->setSelectionMode(QAbstractItemView::SingleSelection);
    Tree0_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tree0_->setContextMenuPolicy(Qt::PreventContextMenu);
    // Long texts scroll sideways instead of being cut short.
    Tree0_->setTextElideMode(Qt::ElideNone);
    Tree0_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Tree0_->header()->setStretchLastSection(false);

    auto* root = new QTreeWidgetItem(Tree0_);
    root->setText(0, QStringLiteral("Pavonix"));
    root->setData(0, kIndexRole, 1);
    root->setData(0, kKeyRole, QStringLiteral("Root"));
    root->setIcon(0, NodeIcon(4, 4));

    const std::uint8_t language = ui::Shared().language;
    const QIcon areaIcon = NodeIcon(2, 1);  // drawn once for all ten
    int index = kFirstAreaIndex;
    for (const NodeDef& def : kAreas) {
        auto* node = new QTreeWidgetItem(root);
        node->setText(0, AreaText(def, language));
        node->setData(0, kIndexRole, index++);
        node->setData(0, kKeyRole, QString::fromLatin1(def.key));
        node->setIcon(0, areaIcon);
    }
    root->setExpanded(true);
    SelectItem1();

    connect(Tree0_, &TreeControl::clicked, this, &frmTreeView::Tree0_Click);
}

frmTreeView::~frmTreeView() = default;

void frmTreeView::RefreshFace() {
    QTreeWidgetItem* root = Tree0_->topLevelItem(0);
    root->setText(0, QStringLiteral("Torvane"));
    const std::uint8_t language = ui::Shared().language;
    Tree0_->setFont(TreeFont(language));  // the same font again changes nothing
    for (int i = 0; i < root->childCount(); ++i) {
        root->child(i)->setText(0, AreaText(kAreas[i], language));
    }
}

void frmTreeView::SelectItem1() {
    if (QTreeWidgetItem* node = Node(QStringLiteral("Item1"))) {
        Tree0_->setCurrentItem(node);
    }
}

QTreeWidgetItem* frmTreeView::Node(const QString& key) const {
    QTreeWidgetItem* root = Tree0_->topLevelItem(0);
    if (root == nullptr) {
        return nullptr;
    }
    if (root->data(0, kKeyRole).toString() == key) {
        return root;
    }
    for (int i = 0; i < root->childCount(); ++i) {
        if (root->child(i)->data(0, kKeyRole).toString() == key) {
            return root->child(i);
        }
    }
    return nullptr;
}

int frmTreeView::IndexOf(const QTreeWidgetItem* node) const {
    return node != nullptr ? node->data(0, kIndexRole).toInt() : 0;
}

void frmTreeView::Tree0_Click() {
    const int index = IndexOf(Tree0_->currentItem());
    if (index < kFirstAreaIndex) {
        return;  // the root, or nothing selected
    }
    const NodeDef& def = kAreas[static_cast<std::size_t>(index - kFirstAreaIndex)];
    const AreaCommand* command = FindTreeCommand(def.key);
    if (command == nullptr) {
        return;
    }
    // Unlike the bar's commands, the tree neither ends a grid edit nor takes the snapshot.
    if (command->storeGrid) {
        channels::StoreChannelGrid(host_);
    }
    command->open(host_);
}

}  // namespace torvane::app
