// The five-tone dialog: opening it (load to shown) and filling its code grid of 100 rows.
#include <benchmark/benchmark.h>
#include <QWidget>

#include "BenchSupport.h"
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

using BenchHost = torvane::test::ScriptedHost;

void Prepare() {
    torvane::bench::EnsureApplication();
    SharedState& s = torvane::bench::ResetShared(49);
    s.toneTable = torvane::BuildToneTable(0, s.numberFormat);
    torvane::InitImage(s);
    torvane::SetFreqLimits(s);
    torvane::SaveImageCopy(s);
}

// Construction with its load, then shown: the figure to keep under 50 ms.
void BM_Open5Tone(benchmark::State& state) {
    Prepare();
    BenchHost host;
    torvane::bench::TimeToShown(
        state, [&] { return new torvane::signalling::frm5Tone(host); },
        [](torvane::signalling::frm5Tone* dialog) {
            dialog->reject();
            torvane::bench::FlushDeletes();
        });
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
        dialog->CodeGrid().FillGrid(data.grid);
        QCoreApplication::processEvents();
    }
    dialog->reject();
    torvane::bench::FlushDeletes();
}
BENCHMARK(BM_Fill5ToneGrid)->Unit(benchmark::kMillisecond);

}  // namespace
