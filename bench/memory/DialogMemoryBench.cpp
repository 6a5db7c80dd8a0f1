// The resident memory a long session keeps from its dialogs: the about box and the model
// dialog opened from the main window's commands and closed again, 300 times each, as the
// program shows them (each through its own modal loop). The first 60 rounds warm the caches
// up; what the last 240 add is the figure, to stay under 1.5 MB.
// On an X server, as `make bench` runs it:
//   xvfb-run -a env QT_QPA_PLATFORM=xcb build/bench/memory/torvane_memory_bench
// Offscreen no window hands its icon to a window manager, so the figure there misses that.
// The second row does the same for a saved image opened again and again from File > Open,
// whose loads must level off as well.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <functional>

#include "BenchSupport.h"
#include "app/Artwork.h"
#include "app/MDIForm1.h"
#include "platform/FileDialog.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "ui/AppState.h"

namespace {

constexpr int kRounds = 300;
constexpr int kWarmUpRounds = 60;
constexpr double kTargetGrowthKb = 1536;

// The process's resident set, in KB.
long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Runs the command, whose dialog the first turn of its own modal loop closes as the close
// box would, then lets the closed dialog go.
void OpenAndClose(torvane::app::MDIForm1& window, const QString& command) {
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog->reject();
        }
    });
    window.MainBar_ToolClick(command);
    QCoreApplication::processEvents();
    torvane::bench::FlushDeletes();
}

// Runs `round` kRounds times in a main window as the program starts it, and reports what
// the resident set grew by after the warm-up.
void MeasureRounds(benchmark::State& state, const char* what,
                   const std::function<void(torvane::app::MDIForm1&)>& prepare,
                   const std::function<void(torvane::app::MDIForm1&)>& round) {
    torvane::bench::EnsureApplication("torvane_memory_bench");
    // As the program starts: its icon and fonts for the whole run.
    QGuiApplication::setWindowIcon(torvane::app::ProgramIcon());
    torvane::platform::InstallProgramFont();
    torvane::ui::Shared() = torvane::SharedState{};
    torvane::app::MDIForm1 window;
    window.show();
    QCoreApplication::processEvents();
    prepare(window);
    for (auto _ : state) {
        long afterWarmUp = 0;
        for (int i = 0; i < kRounds; ++i) {
            round(window);
            if (i + 1 == kWarmUpRounds) {
                afterWarmUp = ResidentKb();
            }
        }
        const long growth = ResidentKb() - afterWarmUp;
        const int measured = kRounds - kWarmUpRounds;
        state.counters["growth_KB"] = static_cast<double>(growth);
        state.counters["KB_per_round"] = static_cast<double>(growth) / measured;
        std::printf(
            "%s, %s: resident memory %+ld KB over %d rounds after %d of warm-up "
            "(target under %.0f KB)\n",
            what, QGuiApplication::platformName().toLocal8Bit().constData(), growth, measured,
            kWarmUpRounds, kTargetGrowthKb);
    }
}

void BM_AboutAndModelDialogsOpenedAndClosed(benchmark::State& state) {
    MeasureRounds(
        state, "about and model dialogs", [](torvane::app::MDIForm1&) {},
        [](torvane::app::MDIForm1& window) {
            OpenAndClose(window, QStringLiteral("miAbout"));
            OpenAndClose(window, QStringLiteral("miModel Information"));
        });
}
BENCHMARK(BM_AboutAndModelDialogsOpenedAndClosed)->Iterations(1)->Unit(benchmark::kSecond);

void BM_SavedImageOpenedAgain(benchmark::State& state) {
    torvane::platform::ScriptedFileDialogService files;
    torvane::platform::ScriptedMessageBoxService boxes;
    torvane::platform::SetFileDialogService(&files);
    torvane::platform::SetMessageBoxService(&boxes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("image.rk"));
    // Each command asks for the file, answered at once; the records are dropped every round.
    const auto run = [&files, &boxes, &path](torvane::app::MDIForm1& window,
                                             const QString& command) {
        files.clear();
        boxes.clear();
        files.answer(path);
        window.MainBar_ToolClick(command);
        QCoreApplication::processEvents();
        torvane::bench::FlushDeletes();
    };
    MeasureRounds(
        state, "saved image opened again",
        [&run](torvane::app::MDIForm1& window) { run(window, QStringLiteral("miSave As")); },
        [&run](torvane::app::MDIForm1& window) { run(window, QStringLiteral("miOpen")); });
    torvane::platform::SetMessageBoxService(nullptr);
    torvane::platform::SetFileDialogService(nullptr);
}
BENCHMARK(BM_SavedImageOpenedAgain)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
