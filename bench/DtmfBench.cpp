// The DTMF dialog and its composer, each from construction (the load) to the shown window;
// both must stay under 50 ms.
#include <benchmark/benchmark.h>
#include <QPointer>

#include "BenchSupport.h"
#include "core/DefaultImage.h"
#include "signalling/frmDTMF.h"
#include "signalling/frmSpecialDTMF.h"
#include "ui/AppState.h"

namespace {

using torvane::bench::EnsureApplication;
using torvane::bench::TimeToShown;
using torvane::signalling::frmDTMF;
using torvane::signalling::frmSpecialDTMF;

// A main window that does nothing but own the dialogs.
class BenchHost : public torvane::bench::QuietHost {
public:
    BenchHost() { DialogOwner()->resize(1200, 900); }
};

void FreshImage() {
    torvane::InitImage(torvane::bench::ResetShared(3));
}

// Closes a dialog and lets it go, outside the timing.
void Dispose(QDialog* dialog) {
    QPointer<QDialog> gone = dialog;
    dialog->reject();
    torvane::bench::FlushDeletes();
    delete gone.data();
}

void BM_DtmfDialogToShown(benchmark::State& state) {
    EnsureApplication();
    FreshImage();
    BenchHost host;
    TimeToShown(
        state, [&] { return new frmDTMF(host); }, Dispose);
}
BENCHMARK(BM_DtmfDialogToShown)->Unit(benchmark::kMillisecond);

void BM_SpecialDtmfComposerToShown(benchmark::State& state) {
    EnsureApplication();
    FreshImage();
    BenchHost host;
    auto* caller = new frmDTMF(host);
    caller->show();
    QCoreApplication::processEvents();
    TimeToShown(
        state, [&] { return new frmSpecialDTMF(host, *caller); }, Dispose);
    Dispose(caller);
}
BENCHMARK(BM_SpecialDtmfComposerToShown)->Unit(benchmark::kMillisecond);

}  // namespace
