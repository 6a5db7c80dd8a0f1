// The function setup, key lock and scan dialogs: from construction (their load) to shown,
// on an image whose every channel is in use, so the channel lists are at their longest.
// Each must open in under 50 ms.
#include <benchmark/benchmark.h>
#include <QPointer>

#include "BenchImages.h"
#include "BenchSupport.h"
#include "core/DefaultImage.h"
#include "functions/frmOption.h"
#include "functions/frmSC.h"
#include "functions/frmkey.h"
#include "ui/AppState.h"
#include "ui/ScriptedHost.h"

namespace {

using torvane::bench::EnsureApplication;

void FullImage(std::uint8_t language) {
    torvane::SharedState& s = torvane::bench::ResetShared(49);
    s.language = language;
    torvane::InitImage(s);
    torvane::bench::UseEveryChannel(s.image);
}

template <class W>
void OpenDialog(benchmark::State& state) {
    EnsureApplication();
    FullImage(static_cast<std::uint8_t>(state.range(0)));
    torvane::test::ScriptedHost host;
    host.DialogOwner()->show();
    torvane::bench::TimeToShown(
        state, [&] { return QPointer<W>(new W(host)); },
        [](QPointer<W>& dialog) {
            dialog->reject();
            torvane::bench::FlushDeletes();
        });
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
