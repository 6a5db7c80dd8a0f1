// What the window benchmarks share: one offscreen application for the whole run with a
// settings home of its own, a fresh shared state, a main window that does nothing, and the
// "construct and show" timing loop.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdint>

#include "ui/AppState.h"
#include "ui/Host.h"

namespace torvane::bench {

// Creates the application on first use; it lives for the whole run, past the benchmarks'
// own statics, so it is never deleted.
inline void EnsureApplication(const char* programName = "torvane_bench") {
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    static int argc = 1;
    static char name[64] = {};
    qstrncpy(name, programName, sizeof name);
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

inline void FlushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The shared state as at start-up, for the model `modelCode`; the image is still to be made.
inline SharedState& ResetShared(std::uint8_t modelCode) {
    SharedState& s = ui::Shared();
    s = SharedState{};
    s.modelCode = modelCode;
    return s;
}

// A main window that only owns the dialogs and has no document area.
class QuietHost : public ui::Host {
public:
    QWidget* DialogOwner() override { return &owner_; }
    QMdiArea* DocumentArea() override { return nullptr; }
    void RefreshAll() override {}
    void SetCaption(const QString&) override {}
    void SelectTreeItem1() override {}
    bool EndChannelEdit() override { return true; }
    bool ChannelEditOpen() override { return false; }
    void StoreChannelGrid() override {}
    void RefreshChannelGrid() override {}
    void FocusMainWindow() override {}
    void OpenMemoryMapModeless() override {}
    void ShowPortPanel() override {}

private:
    QWidget owner_;
};

// Times `make()` (construction with its load) up to the shown window; `dispose(window)`
// closes and frees it outside the timing.
template <class Make, class Dispose>
void TimeToShown(benchmark::State& state, Make make, Dispose dispose) {
    for (auto _ : state) {
        auto window = make();
        window->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        dispose(window);
        state.ResumeTiming();
    }
}

}  // namespace torvane::bench
