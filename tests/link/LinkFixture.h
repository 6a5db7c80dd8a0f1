// What the link window tests share: scripted message boxes that can look at the windows while
// a box is up, and scripted modal dialogs checked at the test's end.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <functional>
#include <memory>
#include <random>

#include "core/SharedState.h"
#include "platform/FakeRadio.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialogs.h"
#include "platform/SerialLines.h"
#include "platform/VirtualClock.h"
#include "ui/Host.h"
#include "ui/ScriptedHost.h"

namespace torvane::test {

inline Image RandomImage(unsigned seed) {
    std::mt19937 rng(seed);
    Image image;
    for (auto& b : image) {
        b = static_cast<std::uint8_t>(rng() & 0xFF);
    }
    return image;
}

// Scripted boxes that also tell the test when each one is up.
class WatchedBoxes final : public platform::MessageBoxService {
public:
    platform::MsgAnswer show(QWidget* parent, const platform::MessageRequest& r) override {
        if (onShow) {
            onShow(r);
        }
        return inner.show(parent, r);
    }
    QStringList texts() const {
        QStringList t;
        for (const auto& r : inner.shown()) {
            t << r.text;
        }
        return t;
    }
    platform::ScriptedMessageBoxService inner;
    std::function<void(const platform::MessageRequest&)> onShow;
};

// Installs scripted modal dialogs for a test's lifetime and checks, at its end, that every
// dialog came as expected.
class ScopedModalDialogs {
public:
    ScopedModalDialogs() { platform::SetModalDialogService(&dialogs); }
    ~ScopedModalDialogs() {
        EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join(' ').toStdString();
        EXPECT_TRUE(dialogs.pending().isEmpty()) << dialogs.pending().join(' ').toStdString();
        platform::SetModalDialogService(nullptr);
    }
    int shown(const QString& className) const {
        return static_cast<int>(dialogs.shown().count(className));
    }
    platform::ScriptedModalDialogService dialogs;
};

}  // namespace torvane::test
