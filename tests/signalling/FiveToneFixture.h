// What the five-tone dialog's tests share: a fresh state with the default image, a scripted
// host, message boxes and modal dialogs, and the dialog opened on screen and active.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <cstdint>

#include "core/DefaultImage.h"
#include "core/ModelTable.h"
#include "core/ToneTable.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialogs.h"
#include "signalling/frm5Tone.h"
#include "support/ModalDialogFixture.h"
#include "ui/AppState.h"
#include "ui/ScriptedHost.h"

namespace torvane::test {

class FiveToneTest : public ModalDialogTest {
protected:
    void SetUp() override {
        ModalDialogTest::SetUp();
        Load(49, 0);
        platform::SetMessageBoxService(&boxes_);
        host_.DialogOwner()->show();
    }
    void TearDown() override {
        if (!dialog_.isNull()) {
            dialog_->reject();
        }
        ModalDialogTest::TearDown();
        platform::SetMessageBoxService(nullptr);
    }

    static void Load(std::uint8_t modelCode, std::uint8_t language) {
        SharedState& s = ResetShared(modelCode);
        s.language = language;
        s.toneTable = BuildToneTable(language, s.numberFormat);
        InitImage(s);
        SetFreqLimits(s);
        SaveImageCopy(s);
    }

    // The dialog, loaded from the image, shown and active.
    signalling::frm5Tone& Open() {
        dialog_ = new signalling::frm5Tone(host_);
        dialog_->show();
        dialog_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog_));
        return *dialog_;
    }

    // Leaves a box the way a user does: focus in, the text typed over it, Tab out.
    void TypeInto(QLineEdit* box, const QString& keys) {
        Activate();
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, keys);
    }
    void Leave() {
        Activate();
        dialog_->Check1()->setFocus(Qt::TabFocusReason);
    }
    // A composer that closed leaves the dialog to be activated again, as the system does.
    void Activate() {
        if (!dialog_->isActiveWindow()) {
            dialog_->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog_));
        }
    }

    Image& image() { return ui::Shared().image; }

    platform::ScriptedMessageBoxService boxes_;
    ScriptedHost host_;
    QPointer<signalling::frm5Tone> dialog_;
};

}  // namespace torvane::test
