// The link's four commands, its tree node and the refresh's step 8 reach the link's windows.
#include <QCoreApplication>

#include "MainWindowFixture.h"
#include "app/frmTreeView.h"
#include "core/CloneMachine.h"
#include "link/frmClone.h"
#include "link/frmcloneemb.h"
#include "platform/Form.h"

namespace torvane::app {
namespace {

using platform::MsgAnswer;
using test::FlushDeletes;
using test::MainWindowTest;
using test::SendClick;

// Fixture with one helper: the texts of the message boxes shown since `messages_` was last
// cleared, in the order they were shown.
class LinkCommands : public MainWindowTest {
protected:
    QStringList Texts() const {
        QStringList t;
        for (const auto& r : messages_.shown()) {
            t << r.text;
        }
        return t;
    }
};

TEST_F(LinkCommands, ReadAndWriteAskFirstAndTheEmbeddedReadStartsAtOnce) {
    Start();
    // One command's run: its key, the answer given to its first message, how that message starts,
    // and whether a second message about the port follows.
    struct Case {
        const char* key;
        MsgAnswer answer;
        QString first;
        bool portError;
    };
    const QString noDevice = QStringLiteral("No serial device for COM1");
    // Cancelled read and write show only their question; an accepted read shows the question and
    // then the port failure; the embedded read shows the port failure at once, with no question.
    const Case kCases[] = {
        {"miRead", MsgAnswer::Cancel, "Read data from radio.\r\nDo you wish to continue?", false},
        {"miWrite", MsgAnswer::Cancel, "Write data to radio.\r\nDo you wish to continue?", false},
        {"miRead", MsgAnswer::Ok, "Read data from radio.\r\nDo you wish to continue?", true},
        {"miEmb", MsgAnswer::Ok, noDevice, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.key);
        // Clearing first makes `texts[0]` this command's first message, not one left from the case
        // before.
        messages_.clear();
        messages_.answer(c.answer);
        Window().MainBar_ToolClick(QString::fromLatin1(c.key));
        const QStringList texts = Texts();
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_TRUE(texts[0].startsWith(c.first)) << texts[0].toStdString();
        EXPECT_EQ(texts.size(), c.portError ? 2 : 1);
        if (c.portError) {
            EXPECT_TRUE(texts[1].startsWith(noDevice)) << texts[1].toStdString();
        }
        // Neither transfer window stays loaded, whether the question was cancelled or the port
        // failed.
        EXPECT_EQ(link::frmClone::Loaded(), nullptr);
        EXPECT_EQ(link::frmcloneemb::Loaded(), nullptr);
        // Deferred deletions run here, so windows the command queued for deletion are gone before
        // the next case.
        FlushDeletes();
    }

    // The tree's node starts the same read.
    messages_.clear();
    QTreeWidgetItem* node =
        platform::Form<frmTreeView>::Get(Window()).Node(QStringLiteral("Item9"));
    ASSERT_NE(node, nullptr);
    QTreeWidget* tree = platform::Form<frmTreeView>::Get(Window()).Tree0();
    SendClick(tree->viewport(), tree->visualItemRect(node).center());
    // One message, the port failure, as for the embedded read: the node asks nothing first.
    ASSERT_EQ(Texts().size(), 1);
    EXPECT_TRUE(Texts()[0].startsWith(noDevice));
}

TEST_F(LinkCommands, PortCommandOpensThePortDialog) {
    Start();
    QString shown;
    EXPECT_TRUE(RunWithModal(
        [&] { Window().MainBar_ToolClick(QStringLiteral("miCommunication Port")); },
        [&](QWidget* dialog) { shown = QString::fromLatin1(dialog->metaObject()->className()); }));
    // `className()` includes the namespace, so the qualified name is expected.
    EXPECT_EQ(shown, QStringLiteral("torvane::link::frmComPort"));
}

TEST_F(LinkCommands, RefreshAllClosesTheTransferWindow) {
    Start();
    // The test builds and shows the window itself and deletes it at the end, so only `RefreshAll`
    // can unload and hide it in between.
    auto* window = new link::frmClone(Window(), TransferKind::Read);
    window->InitCloneFace();
    window->show();
    ASSERT_EQ(link::frmClone::Loaded(), window);
    Window().RefreshAll();
    EXPECT_EQ(link::frmClone::Loaded(), nullptr);
    EXPECT_FALSE(window->isVisible());
    delete window;
}

}  // namespace
}  // namespace torvane::app
