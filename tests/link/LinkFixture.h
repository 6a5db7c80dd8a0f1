// What the link window tests share: scripted message boxes that can look at the windows while
// a box is up, and scripted modal dialogs checked at the test's end.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <functional>
#include <memory>
#include <random>

#include "core/Regions.h"
#include "core/SharedState.h"
#include "platform/FakeRadio.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialogs.h"
#include "platform/SerialLines.h"
#include "platform/VirtualClock.h"
#include "ui/AppState.h"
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

// A radio twin of model 49 on COM1 with random memory, on the virtual clock, with watched
// boxes, checked modal dialogs and a scripted host: where a whole transfer runs.
class RadioOnTheLine : public ::testing::Test {
protected:
    RadioOnTheLine() {
        platform::SetMessageBoxService(&boxes);
        lines.lines.target = radio.get();
        lines.lines.map[0] = "/dev/ttyUSB0";
        radio->memory = RandomImage(7);
    }
    ~RadioOnTheLine() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::SetMessageBoxService(nullptr);
    }

    // The program's state before the transfer: a random image of `modelCode`, its model byte
    // agreeing; limits and snapshot are the test's to make.
    static SharedState& ResetShared(std::uint8_t modelCode) {
        SharedState& s = ui::Shared();
        s = SharedState{};
        s.image = RandomImage(8);
        s.modelCode = modelCode;
        s.image[region::ModelCodeByte] = modelCode;
        return s;
    }

    platform::ScopedVirtualClock scoped;
    platform::VirtualClock& clock = scoped.clock;
    std::unique_ptr<platform::FakeRadio> radio = std::make_unique<platform::FakeRadio>(clock, 49);
    platform::ScopedSerialLines lines;
    WatchedBoxes boxes;
    ScopedModalDialogs modal;
    ScriptedHost host;
    SharedState before;
};

}  // namespace torvane::test
