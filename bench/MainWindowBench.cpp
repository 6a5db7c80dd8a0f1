// The main window: start-up up to the shown window, and a language switch (RefreshAll).
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QMainWindow>
#include <QTemporaryDir>
#include <memory>

#include "app/MDIForm1.h"
#include "platform/CommandBar.h"
#include "ui/AppState.h"

namespace {

using torvane::SharedState;
using torvane::app::MDIForm1;
using torvane::ui::Shared;

// One application for every benchmark of the run, offscreen, with settings of its own.
void EnsureApplication() {
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    static int argc = 1;
    static char name[] = "torvane_bench";
    static char* argv[] = {name, nullptr};
    // Lives for the whole run, past the benchmarks' own statics.
    new QApplication(argc, argv);
}

void FlushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_MainWindowStartUpToShown(benchmark::State& state) {
    EnsureApplication();
    for (auto _ : state) {
        Shared() = SharedState{};
        auto window = std::make_unique<MDIForm1>();
        window->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        window.reset();
        FlushDeletes();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainWindowStartUpToShown)->Unit(benchmark::kMillisecond);

void BM_LanguageSwitch(benchmark::State& state) {
    EnsureApplication();
    Shared() = SharedState{};
    MDIForm1 window;
    window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        window.MainBar_ToolClick(Shared().language == 0 ? QStringLiteral("miChinese")
                                                        : QStringLiteral("miEnglish"));
        QCoreApplication::processEvents();
        FlushDeletes();
    }
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMillisecond);

// The bar's share of a refresh: re-creating every band and tool from a layout.
void BM_CommandBarLoad(benchmark::State& state) {
    EnsureApplication();
    QMainWindow window;
    torvane::platform::CommandBar bar(&window);
    window.show();
    bool chinese = false;
    for (auto _ : state) {
        bar.load(chinese ? QStringLiteral(":/bar/KelmorC.tlb")
                         : QStringLiteral(":/bar/KelmorE.tlb"));
        chinese = !chinese;
        QCoreApplication::processEvents();
        FlushDeletes();
    }
}
BENCHMARK(BM_CommandBarLoad)->Unit(benchmark::kMillisecond);

}  // namespace
