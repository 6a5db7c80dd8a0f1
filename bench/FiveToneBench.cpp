// The five-tone dialog: opening it (load to shown) and filling its code grid of 100 rows.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QWidget>

#include "core/DefaultImage.h"
#include "core/FiveToneFields.h"
#include "core/ModelTable.h"
#include "core/ToneTable.h"
#include "signalling/frm5Tone.h"
#include "ui/AppState.h"
#include "ui/ScriptedHost.h"

namespace {

using torvane::SharedState;
using torvane::ui::Shared;

void EnsureApplication() {
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "torvane_bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

using BenchHost = torvane::test::ScriptedHost;

void Prepare() {
    EnsureApplication();
    SharedState& s = Shared();
    s = SharedState{};
    s.modelCode = 49;
    s.toneTable = torvane::BuildToneTable(0, s.numberFormat);
    torvane::InitImage(s);
    torvane::SetFreqLimits(s);
    torvane::SaveImageCopy(s);
}

// Construction with its load, then shown: the figure to keep under 50 ms.
void BM_Open5Tone(benchmark::State& state) {
    Prepare();
    BenchHost host;
    for (auto _ : state) {
        auto* dialog = new torvane::signalling::frm5Tone(host);
        dialog->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        dialog->reject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Open5Tone)->Unit(benchmark::kMillisecond);

// The 100 rows from the image: the figure to keep under 20 ms.
void BM_Fill5ToneGrid(benchmark::State& state) {
    Prepare();
    BenchHost host;
    auto* dialog = new torvane::signalling::frm5Tone(host);
    dialog->show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        const auto data = torvane::Refresh5ToneData(Shared().image, 0);
        dialog->FillGrid(data);
        QCoreApplication::processEvents();
    }
    dialog->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_Fill5ToneGrid)->Unit(benchmark::kMillisecond);

}  // namespace
