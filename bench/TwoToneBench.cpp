// The two-tone dialog: from construction (its load) to shown, on the default image.
#include <benchmark/benchmark.h>
#include <memory>

#include "BenchSupport.h"
#include "core/DefaultImage.h"
#include "core/ModelTable.h"
#include "signalling/frm2Tone.h"
#include "ui/AppState.h"
#include "ui/ScriptedHost.h"

namespace {

void BM_TwoToneDialogToShown(benchmark::State& state) {
    torvane::bench::EnsureApplication();
    torvane::SharedState& s = torvane::bench::ResetShared(49);
    torvane::InitImage(s);
    torvane::SetFreqLimits(s);
    torvane::test::ScriptedHost host;
    using Dialog = torvane::signalling::frm2Tone;
    torvane::bench::TimeToShown(
        state, [&] { return std::make_unique<Dialog>(host); },
        [](std::unique_ptr<Dialog>& dialog) {
            dialog->setAttribute(Qt::WA_DeleteOnClose, false);
            dialog->reject();
            dialog.reset();
            torvane::bench::FlushDeletes();
        });
}
BENCHMARK(BM_TwoToneDialogToShown)->Unit(benchmark::kMillisecond);

}  // namespace
