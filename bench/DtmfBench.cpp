// The DTMF dialog and its composer, each from construction (the load) to the shown window;
// both must stay under 50 ms.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QMdiArea>
#include <QPointer>
#include <QTemporaryDir>

#include "core/DefaultImage.h"
#include "signalling/frmDTMF.h"
#include "signalling/frmSpecialDTMF.h"
#include "ui/AppState.h"
#include "ui/Host.h"

namespace {

using torvane::signalling::frmDTMF;
using torvane::signalling::frmSpecialDTMF;

// A main window that does nothing but own the dialogs.
class BenchHost : public torvane::ui::Host {
public:
    BenchHost() { owner_.resize(1200, 900); }
    QWidget* DialogOwner() override { return &owner_; }
    QMdiArea* DocumentArea() override { return nullptr; }
    void RefreshAll() override {}
    void SetCaption(const QString&) override {}
    void SelectTreeItem1() override {}
    void EndChannelEdit() override {}
    void StoreChannelGrid() override {}
    void RefreshChannelGrid() override {}
    void FocusMainWindow() override {}
    void OpenMemoryMapModeless() override {}
    void ShowPortPanel() override {}

private:
    QWidget owner_;
};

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

void FreshImage() {
    torvane::SharedState& s = torvane::ui::Shared();
    s = torvane::SharedState{};
    s.modelCode = 3;
    torvane::InitImage(s);
}

// Closes a dialog and lets it go, outside the timing.
void Dispose(QDialog* dialog) {
    QPointer<QDialog> gone = dialog;
    dialog->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete gone.data();
}

void BM_DtmfDialogToShown(benchmark::State& state) {
    EnsureApplication();
    FreshImage();
    BenchHost host;
    for (auto _ : state) {
        auto* dialog = new frmDTMF(host);
        dialog->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        Dispose(dialog);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DtmfDialogToShown)->Unit(benchmark::kMillisecond);

void BM_SpecialDtmfComposerToShown(benchmark::State& state) {
    EnsureApplication();
    FreshImage();
    BenchHost host;
    auto* caller = new frmDTMF(host);
    caller->show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        auto* composer = new frmSpecialDTMF(host, *caller);
        composer->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        Dispose(composer);
        state.ResumeTiming();
    }
    Dispose(caller);
}
BENCHMARK(BM_SpecialDtmfComposerToShown)->Unit(benchmark::kMillisecond);

}  // namespace
