// The two-tone dialog: from construction (its load) to shown, on the default image.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTemporaryDir>
#include <memory>

#include "core/DefaultImage.h"
#include "core/ModelTable.h"
#include "signalling/frm2Tone.h"
#include "ui/AppState.h"
#include "ui/ScriptedHost.h"

namespace {

void EnsureTwoToneApplication() {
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
    new QApplication(argc, argv);  // lives for the whole run
}

void BM_TwoToneDialogToShown(benchmark::State& state) {
    EnsureTwoToneApplication();
    torvane::SharedState& s = torvane::ui::Shared();
    s = torvane::SharedState{};
    s.modelCode = 49;
    torvane::InitImage(s);
    torvane::SetFreqLimits(s);
    torvane::test::ScriptedHost host;
    for (auto _ : state) {
        auto dialog = std::make_unique<torvane::signalling::frm2Tone>(host);
        dialog->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        dialog->reject();
        dialog.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TwoToneDialogToShown)->Unit(benchmark::kMillisecond);

}  // namespace
