// The base of the widget fixtures whose windows open through the modal-dialog service: the
// shared state saved and given back, and the scripted dialogs checked at the test's end.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include "core/SharedState.h"
#include "platform/ModalDialogs.h"
#include "ui/AppState.h"

namespace torvane::test {

class ModalDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = ui::Shared();
        platform::SetModalDialogService(&modals_);
    }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A dialog that came unasked, or one a test waited for that never came.
        EXPECT_TRUE(modals_.failures().isEmpty()) << modals_.failures().join(u' ').toStdString();
        EXPECT_TRUE(modals_.pending().isEmpty()) << modals_.pending().join(u' ').toStdString();
        platform::SetModalDialogService(nullptr);
        ui::Shared() = saved_;
    }

    // The shared state as at start-up for `modelCode`; the image is still to be made.
    static SharedState& ResetShared(std::uint8_t modelCode) {
        SharedState& s = ui::Shared();
        s = SharedState{};
        s.modelCode = modelCode;
        return s;
    }

    SharedState saved_;
    platform::ScriptedModalDialogService modals_;
};

}  // namespace torvane::test
