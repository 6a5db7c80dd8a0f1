// The function setup, key lock and scan dialogs: from construction (their load) to shown,
// on an image whose every channel is in use, so the channel lists are at their longest.
// Each must open in under 50 ms.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>

#include "core/DefaultImage.h"
#include "core/Regions.h"
#include "functions/frmOption.h"
#include "functions/frmSC.h"
#include "functions/frmkey.h"
#include "ui/AppState.h"
#include "ui/ScriptedHost.h"

namespace {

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
    new QApplication(argc, argv);
}

void FullImage(std::uint8_t language) {
    torvane::SharedState& s = torvane::ui::Shared();
    s = torvane::SharedState{};
    s.modelCode = 49;
    s.language = language;
    torvane::InitImage(s);
    for (std::size_t n = 0; n < 200; ++n) {
        s.image[torvane::region::MemoryChannels.offset + n * torvane::region::kChannelRecordSize] =
            0x01;
    }
    s.image[torvane::region::PaChannel.offset] = 0x01;
    s.image[torvane::region::PbChannel.offset] = 0x01;
}

template <class W>
void OpenDialog(benchmark::State& state) {
    EnsureApplication();
    FullImage(static_cast<std::uint8_t>(state.range(0)));
    torvane::test::ScriptedHost host;
    host.DialogOwner()->show();
    for (auto _ : state) {
        QPointer<W> dialog = new W(host);
        dialog->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        dialog->reject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void BM_OpenFunctionSetup(benchmark::State& state) {
    OpenDialog<torvane::functions::frmOption>(state);
}
void BM_OpenKeyLock(benchmark::State& state) {
    OpenDialog<torvane::functions::frmkey>(state);
}
void BM_OpenScan(benchmark::State& state) {
    OpenDialog<torvane::functions::frmSC>(state);
}
// Argument: the language, 0 English, 1 Chinese.
BENCHMARK(BM_OpenFunctionSetup)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenKeyLock)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenScan)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
