#include "app/AreaCommands.h"

#include <gtest/gtest.h>
#include <QSet>
#include <QTreeWidgetItem>

#include "app/MDIForm1.h"
#include "app/frmTreeView.h"
#include "ui/AppState.h"
#include "ui/ScriptedHost.h"

namespace torvane::app {
namespace {

QString Key(std::string_view key) {
    return QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
}

// A node or a tool whose key is misspelt in the table would silently open nothing.
TEST(AreaCommands, EveryTreeNodeHasItsRowAndNoKeyStandsTwice) {
    ui::Shared() = SharedState{};
    test::ScriptedHost host;
    frmTreeView tree(host);
    QTreeWidgetItem* root = tree.Node(QStringLiteral("Root"));
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->childCount(), 10);
    for (int i = 0; i < root->childCount(); ++i) {
        const QString key = root->child(i)->data(0, Qt::UserRole + 1).toString();
        EXPECT_NE(FindTreeCommand(key.toStdString()), nullptr) << key.toStdString();
    }

    QSet<QString> barKeys;
    QSet<QString> treeKeys;
    for (const AreaCommand& row : AreaCommands()) {
        EXPECT_NE(row.open, nullptr);
        EXPECT_FALSE(row.barKey.empty() && row.treeKey.empty());
        if (!row.barKey.empty()) {
            EXPECT_FALSE(barKeys.contains(Key(row.barKey))) << row.barKey;
            barKeys << Key(row.barKey);
        }
        if (!row.treeKey.empty()) {
            EXPECT_FALSE(treeKeys.contains(Key(row.treeKey))) << row.treeKey;
            treeKeys << Key(row.treeKey);
        }
    }
    // The bar's own commands and the area commands never share a key.
    const QStringList all = MDIForm1::CommandKeys();
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), all.size());
    EXPECT_EQ(FindTreeCommand(""), nullptr);
    EXPECT_EQ(FindBarCommand(""), nullptr);
}

}  // namespace
}  // namespace torvane::app
