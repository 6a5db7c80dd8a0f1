#include "platform/ModalDialogs.h"

#include <gtest/gtest.h>
#include <QDialog>

#include "platform/Form.h"

namespace torvane::platform {
namespace {

class FirstDialog : public QDialog {
    Q_OBJECT
};

class SecondDialog : public QDialog {
    Q_OBJECT
};

TEST(ScriptedModalDialogs, TheHandlerActsInTheExpectedDialogAndItsResultComesBack) {
    ScriptedModalDialogService modals;
    bool wasVisible = false;
    modals.expect(QStringLiteral("torvane::platform::FirstDialog"), [&](QDialog& d) {
        wasVisible = d.isVisible() && d.isModal();
        d.accept();
    });
    FirstDialog dialog;
    EXPECT_EQ(modals.run(dialog), QDialog::Accepted);
    EXPECT_TRUE(wasVisible);
    EXPECT_TRUE(modals.failures().isEmpty());
    EXPECT_TRUE(modals.pending().isEmpty());
}

TEST(ScriptedModalDialogs, UnexpectedMissingAndUnhandledDialogsNeverWait) {
    ScriptedModalDialogService modals;
    // Nothing queued: closed at once and recorded.
    FirstDialog first;
    EXPECT_EQ(modals.run(first), QDialog::Rejected);
    EXPECT_FALSE(first.isVisible());
    EXPECT_EQ(modals.failures(), QStringList{"torvane::platform::FirstDialog"});

    // Another class than the one expected: recorded, and the expectation stays unmet.
    modals.clear();
    modals.expect(QStringLiteral("torvane::platform::SecondDialog"));
    FirstDialog again;
    EXPECT_EQ(modals.run(again), QDialog::Rejected);
    EXPECT_EQ(modals.failures(), QStringList{"torvane::platform::FirstDialog"});
    EXPECT_EQ(modals.pending(), QStringList{"torvane::platform::SecondDialog"});

    // A handler that leaves the dialog open: it closes as the close box closes it.
    modals.clear();
    modals.expect(QStringLiteral("torvane::platform::SecondDialog"), [](QDialog&) {});
    SecondDialog second;
    EXPECT_EQ(modals.run(second), QDialog::Rejected);
    EXPECT_FALSE(second.isVisible());
    EXPECT_TRUE(modals.pending().isEmpty());
}

TEST(ScriptedModalDialogs, FormsOpenTheirModalDialogsThroughTheService) {
    ScriptedModalDialogService modals;
    SetModalDialogService(&modals);
    modals.expect(QString(), [](QDialog& d) { d.accept(); });
    EXPECT_EQ(Form<SecondDialog>::ShowModal(), QDialog::Accepted);
    SetModalDialogService(nullptr);
    EXPECT_EQ(modals.shown(), QStringList{"torvane::platform::SecondDialog"});
    delete Form<SecondDialog>::IfLoaded();
}

}  // namespace
}  // namespace torvane::platform

#include "ModalDialogsTest.moc"
