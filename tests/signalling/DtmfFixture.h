// What the DTMF dialog's and the composer's tests share: a fresh state and default image, a
// scripted host and modal-dialog service, the dialog opened through its opener with a test
// body run inside it, and a few helpers to drive its boxes as a user does.
#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "core/DefaultImage.h"
#include "core/Regions.h"
#include "platform/ModalDialogs.h"
#include "signalling/SignallingWindows.h"
#include "signalling/frmDTMF.h"
#include "signalling/frmSpecialDTMF.h"
#include "support/ModalDialogFixture.h"
#include "ui/AppState.h"
#include "ui/ScriptedHost.h"

namespace torvane::test {

inline const QString kDtmfClass = QStringLiteral("torvane::signalling::frmDTMF");
inline const QString kComposerClass = QStringLiteral("torvane::signalling::frmSpecialDTMF");

class DtmfTest : public ModalDialogTest {
protected:
    void SetUp() override {
        ModalDialogTest::SetUp();
        SharedState& s = ResetShared(3);
        InitImage(s);
        SaveImageCopy(s);
    }

    static Image& image() { return ui::Shared().image; }

    // Opens the dialog as the bar does and runs `body` in it while it is shown; returns when
    // the dialog has closed (a body that leaves it open gets it closed by the close box).
    // Composers queued before are expected after the dialog.
    void RunDtmf(const std::function<void(signalling::frmDTMF&)>& body) {
        modals_.expect(kDtmfClass, [&body](QDialog& d) {
            auto& dialog = static_cast<signalling::frmDTMF&>(d);
            Activate(dialog);
            body(dialog);
        });
        for (auto& composer : composers_) {
            modals_.expect(kComposerClass, std::move(composer));
        }
        composers_.clear();
        open_ = true;
        signalling::OpenDtmf(host_);
        open_ = false;
    }

    // Queues the composer for a Special Call, with `body` run in it.
    void ExpectComposer(const std::function<void(signalling::frmSpecialDTMF&)>& body) {
        auto handler = [body](QDialog& d) {
            auto& composer = static_cast<signalling::frmSpecialDTMF&>(d);
            Activate(composer);
            body(composer);
        };
        if (open_) {
            modals_.expect(kComposerClass, handler);
        } else {
            composers_.push_back(handler);
        }
    }

    static void Activate(QWidget& window) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The focus into a control as Tab brings it.
    static void FocusIn(QWidget* w) {
        if (!w->window()->isActiveWindow()) {
            Activate(*w->window());
        }
        w->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(w->hasFocus());
    }

    // Types `keys` into `box` after selecting all of its text, then leaves it for `next`.
    static void Retype(QLineEdit* box, const char* keys, QWidget* next) {
        FocusIn(box);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QString::fromLatin1(keys));
        FocusIn(next);
    }

    static std::string Str(const QLineEdit* box) { return box->text().toStdString(); }

    std::vector<platform::ScriptedModalDialogService::Handler> composers_;
    bool open_ = false;
    ScriptedHost host_;
};

}  // namespace torvane::test
