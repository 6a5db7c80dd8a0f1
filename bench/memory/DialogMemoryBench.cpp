// The resident memory a long session keeps from its dialogs: the about box and the model
// dialog opened from the main window's commands and closed again, 300 times each, as the
// program shows them (each through its own modal loop). The first 60 rounds warm the caches
// up; what the last 240 add is the figure, to stay under 1.5 MB.
// On an X server, as `make bench` runs it:
//   xvfb-run -a env QT_QPA_PLATFORM=xcb build/bench/memory/torvane_memory_bench
// Offscreen no window hands its icon to a window manager, so the figure there misses that.
// The second row opens a saved image again and again from File > Open through the real file
// dialog, the name typed into it as the user would: 40 opens of warm-up, then what 160 more
// add, to stay under 1 MB.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <functional>

#include "BenchSupport.h"
#include "app/Artwork.h"
#include "app/MDIForm1.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "ui/AppState.h"

namespace {

struct Rounds {
    int total;
    int warmUp;
    double targetGrowthKb;
};
constexpr Rounds kDialogRounds{300, 60, 1536};
constexpr Rounds kOpenRounds{200, 40, 1024};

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

// Runs `round` in a main window as the program starts it, and reports what the resident set
// grew by after the warm-up.
void MeasureRounds(benchmark::State& state, const char* what, const Rounds& rounds,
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
        for (int i = 0; i < rounds.total; ++i) {
            round(window);
            if (i + 1 == rounds.warmUp) {
                afterWarmUp = ResidentKb();
            }
        }
        const long growth = ResidentKb() - afterWarmUp;
        const int measured = rounds.total - rounds.warmUp;
        state.counters["growth_KB"] = static_cast<double>(growth);
        state.counters["KB_per_round"] = static_cast<double>(growth) / measured;
        std::printf(
            "%s, %s: resident memory %+ld KB over %d rounds after %d of warm-up "
            "(target under %.0f KB)\n",
            what, QGuiApplication::platformName().toLocal8Bit().constData(), growth, measured,
            rounds.warmUp, rounds.targetGrowthKb);
    }
}

void BM_AboutAndModelDialogsOpenedAndClosed(benchmark::State& state) {
    MeasureRounds(
        state, "about and model dialogs", kDialogRounds, [](torvane::app::MDIForm1&) {},
        [](torvane::app::MDIForm1& window) {
            OpenAndClose(window, QStringLiteral("miAbout"));
            OpenAndClose(window, QStringLiteral("miModel Information"));
        });
}
BENCHMARK(BM_AboutAndModelDialogsOpenedAndClosed)->Iterations(1)->Unit(benchmark::kSecond);

// Notes the first paint of a widget.
class PaintSeen final : public QObject {
public:
    bool seen() const { return seen_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        seen_ = seen_ || event->type() == QEvent::Paint;
        return false;
    }

private:
    bool seen_ = false;
};

// Runs the command, whose file dialog, once it has shown its folder's list, is given the file
// `path`: where the dialog shows the file's folder, its name typed key by key (the completer
// following), else the whole path put in; then accepted as its Open or Save button does.
void AnswerTheFileDialog(torvane::app::MDIForm1& window, const QString& command,
                         const QString& path) {
    const QFileInfo file(path);
    PaintSeen painted;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&poll, &file, &painted] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* name = dialog != nullptr
                         ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                         : nullptr;
        // The list or the detail view, whichever the dialog shows.
        QAbstractItemView* list = nullptr;
        if (dialog != nullptr) {
            for (auto* view : dialog->findChildren<QAbstractItemView*>()) {
                if (view->isVisible() && (view->objectName() == QStringLiteral("listView") ||
                                          view->objectName() == QStringLiteral("treeView"))) {
                    list = view;
                }
            }
        }
        if (name == nullptr || list == nullptr) {
            return;
        }
        list->viewport()->installEventFilter(&painted);
        if (list->model()->rowCount(list->rootIndex()) == 0 || !painted.seen()) {
            return;
        }
        poll.stop();
        list->viewport()->removeEventFilter(&painted);
        name->setFocus(Qt::OtherFocusReason);
        name->clear();
        if (dialog->directory() == file.absoluteDir()) {
            for (const QChar c : file.fileName()) {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(name, &press);
                QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(name, &release);
            }
        } else {
            name->setText(file.absoluteFilePath());
        }
        static_cast<QDialog*>(dialog)->accept();
    });
    poll.start();
    window.MainBar_ToolClick(command);
    QCoreApplication::processEvents();
    torvane::bench::FlushDeletes();
}

void BM_SavedImageOpenedThroughTheFileDialog(benchmark::State& state) {
    // No box is expected; one would hold the run, so they are answered and counted.
    torvane::platform::ScriptedMessageBoxService boxes;
    torvane::platform::SetMessageBoxService(&boxes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("image.rk"));
    // The dialogs wait for their folder's list, which the save dialog finds empty otherwise.
    QFile other(dir.filePath(QStringLiteral("other.rk")));
    if (!other.open(QIODevice::WriteOnly)) {
        state.SkipWithError("no folder for the image");
        return;
    }
    other.close();
    MeasureRounds(
        state, "saved image opened again through the file dialog", kOpenRounds,
        [&path](torvane::app::MDIForm1& window) {
            AnswerTheFileDialog(window, QStringLiteral("miSave As"), path);
        },
        [&path](torvane::app::MDIForm1& window) {
            AnswerTheFileDialog(window, QStringLiteral("miOpen"), path);
        });
    torvane::platform::SetMessageBoxService(nullptr);
    if (!boxes.shown().empty()) {
        state.SkipWithError("a message box came: the file did not open");
    }
    if (torvane::ui::Shared().currentFileName != path.toStdString()) {
        state.SkipWithError("the file dialog did not give the saved image");
    }
}
BENCHMARK(BM_SavedImageOpenedThroughTheFileDialog)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
