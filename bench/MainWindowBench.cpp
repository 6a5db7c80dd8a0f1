// The main window: start-up up to the shown window, and a language switch (RefreshAll).
#include <benchmark/benchmark.h>
#include <QMainWindow>
#include <memory>

#include "BenchSupport.h"
#include "app/MDIForm1.h"
#include "platform/CommandBar.h"
#include "ui/AppState.h"

namespace {

using torvane::SharedState;
using torvane::app::MDIForm1;
using torvane::bench::EnsureApplication;
using torvane::bench::FlushDeletes;
using torvane::ui::Shared;

void BM_MainWindowStartUpToShown(benchmark::State& state) {
    EnsureApplication();
    torvane::bench::TimeToShown(
        state,
        [] {
            Shared() = SharedState{};
            return std::make_unique<MDIForm1>();
        },
        [](std::unique_ptr<MDIForm1>& window) {
            window.reset();
            FlushDeletes();
        });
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
