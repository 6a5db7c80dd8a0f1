// The emergency and phone-book dialogs under test: a fresh default image, a scripted host,
// and every dialog, box and file dialog scripted; the dialogs are gone again after a test.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTest>
#include <functional>

#include "core/DefaultImage.h"
#include "core/ModelTable.h"
#include "core/SharedState.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialogs.h"
#include "ui/AppState.h"
#include "ui/ScriptedHost.h"

namespace torvane::test {

class EmgNoteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetState();
        platform::SetMessageBoxService(&messages_);
        platform::SetFileDialogService(&files_);
        platform::SetModalDialogService(&modals_);
    }

    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(modals_.failures().isEmpty()) << modals_.failures().join(u' ').toStdString();
        EXPECT_TRUE(modals_.pending().isEmpty()) << modals_.pending().join(u' ').toStdString();
        EXPECT_EQ(messages_.pendingAnswers(), 0);
        EXPECT_EQ(files_.pendingAnswers(), 0);
        platform::SetModalDialogService(nullptr);
        platform::SetMessageBoxService(nullptr);
        platform::SetFileDialogService(nullptr);
    }

    // The shared state as after start-up: the default image of model 49, also the snapshot.
    static void ResetState() {
        SharedState& s = ui::Shared();
        s = SharedState{};
        s.modelCode = 49;
        InitImage(s);
        SetFreqLimits(s);
        SaveImageCopy(s);
    }

    // Opens a dialog through `open`; `act` works in it while it is shown, then it closes as
    // the close box closes it, unless `act` closed it.
    template <class Dialog>
    void Run(const std::function<void(ui::Host&)>& open, const std::function<void(Dialog&)>& act) {
        modals_.expect(QString::fromLatin1(Dialog::staticMetaObject.className()),
                       [&](QDialog& dialog) {
                           dialog.activateWindow();
                           EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
                           act(static_cast<Dialog&>(dialog));
                       });
        open(host_);
    }

    static Image& image() { return ui::Shared().image; }

    ScriptedHost host_;
    platform::ScriptedMessageBoxService messages_;
    platform::ScriptedFileDialogService files_;
    platform::ScriptedModalDialogService modals_;
};

// A user's pick in a list: the selection and the list's activated signal.
inline void Choose(QComboBox* box, int position) {
    box->setCurrentIndex(position);
    emit box->activated(position);
}

}  // namespace torvane::test
