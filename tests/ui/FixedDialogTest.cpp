#include "ui/FixedDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "ScriptedHost.h"
#include "platform/Twips.h"

namespace torvane::ui {
namespace {

class Probe : public FixedDialog {
public:
    explicit Probe(Host& host) : FixedDialog(host, 4800, 2400) {
        first = new QLineEdit(this);
        second = new QLineEdit(this);
        ok = new QPushButton(QStringLiteral("OK"), this);
        first->setGeometry(10, 10, 100, 20);
        second->setGeometry(10, 40, 100, 20);
        ok->setGeometry(10, 70, 100, 20);
        EnterMovesOn(first);
        connect(ok, &QPushButton::clicked, this, [this] { accept(); });
    }
    QLineEdit* first;
    QLineEdit* second;
    QPushButton* ok;
};

// On screen and active, so the focus and the keys move as a user sees them.
bool ShownActive(QDialog* dialog) {
    dialog->show();
    dialog->activateWindow();
    return QTest::qWaitForWindowActive(dialog);
}

TEST(FixedDialog, EveryCloseReleasesTheDialogAndSelectsItem1Once) {
    test::ScriptedHost host;
    host.DialogOwner()->show();
    const struct {
        const char* what;
        std::function<void(Probe&)> close;
    } closes[] = {
        {"OK", [](Probe& d) { d.ok->click(); }},
        {"Cancel", [](Probe& d) { d.reject(); }},
        {"close box", [](Probe& d) { d.close(); }},
    };
    for (const auto& c : closes) {
        SCOPED_TRACE(c.what);
        host.ClearCalls();
        QPointer<Probe> dialog = new Probe(host);
        dialog->show();
        EXPECT_TRUE(dialog->isModal());
        EXPECT_EQ(dialog->parentWidget(), host.DialogOwner());
        EXPECT_EQ(dialog->size(), QSize(platform::TwipsToPixels(4800, dialog),
                                        platform::TwipsToPixels(2400, dialog)));
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
        EXPECT_LE((dialog->frameGeometry().center() - host.DialogOwner()->frameGeometry().center())
                      .manhattanLength(),
                  2);
        c.close(*dialog);
        dialog->reject();  // a second close does nothing more
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialog.isNull());
        EXPECT_EQ(host.Count("SelectTreeItem1"), 1);
    }
}

TEST(FixedDialog, EnterClosesNothingAndEnterOnAButtonPressesIt) {
    test::ScriptedHost host;
    QPointer<Probe> dialog = new Probe(host);
    ASSERT_TRUE(ShownActive(dialog));
    EXPECT_FALSE(dialog->ok->isDefault());
    EXPECT_FALSE(dialog->ok->autoDefault());

    dialog->first->setFocus();
    QTest::keyClick(dialog->first, Qt::Key_Return);  // Enter as Tab
    EXPECT_TRUE(dialog->second->hasFocus());
    QTest::keyClick(dialog->second, Qt::Key_Return);  // no default button to press
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(host.Count("SelectTreeItem1"), 0);

    dialog->ok->setFocus();
    QTest::keyClick(dialog->ok, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(host.Count("SelectTreeItem1"), 1);
}

TEST(FixedDialog, OkLeavesTheFocusedFieldFirstAndNotWhileARuleRunsOrAfterTheClose) {
    test::ScriptedHost host;
    QPointer<Probe> dialog = new Probe(host);
    int leaves = 0;
    bool okDuringRule = true;
    dialog->Fields().SetLeaveRule([&](QWidget*) {
        ++leaves;
        okDuringRule = dialog->LeaveFields();  // OK pressed while the rule's box is open
        return true;
    });
    dialog->Fields().Track(dialog->first);
    ASSERT_TRUE(ShownActive(dialog));
    dialog->first->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(dialog->LeaveFields());
    EXPECT_EQ(leaves, 1);
    EXPECT_FALSE(okDuringRule);
    // The field kept the focus through OK: it is entered again, and leaving it runs its rule.
    dialog->second->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(leaves, 2);
    dialog->first->setFocus(Qt::MouseFocusReason);  // entered again
    EXPECT_EQ(dialog->Fields().Focused(), dialog->first);
    dialog->reject();
    EXPECT_FALSE(dialog->LeaveFields());
    EXPECT_EQ(leaves, 2);  // nothing runs after the close
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace torvane::ui
