// The link's windows from construction and load to shown: the port dialog probing twenty
// mapped ports (pseudo-terminals on the real serial port), the embedded information, and the
// transfer window's face.
#include <benchmark/benchmark.h>
#include <pty.h>
#include <unistd.h>

#include <QApplication>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QWidget>
#include <vector>

#include "core/CloneMachine.h"
#include "link/LinkWindows.h"
#include "link/frmClone.h"
#include "link/frmComPort.h"
#include "link/frmEmb.h"
#include "platform/SerialLines.h"
#include "ui/AppState.h"
#include "ui/Host.h"

namespace {

void EnsureLinkApplication() {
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

void FlushLinkDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class QuietHost final : public torvane::ui::Host {
public:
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

// Twenty pseudo-terminals as COM1 to COM20, opened by real ports.
class TwentyPtys final : public torvane::platform::SerialLineService {
public:
    TwentyPtys() {
        for (std::size_t i = 0; i < map_.size(); ++i) {
            int master = -1;
            int slave = -1;
            char name[256] = {};
            if (::openpty(&master, &slave, name, nullptr, nullptr) == 0) {
                fds_.push_back(master);
                fds_.push_back(slave);
                map_[i] = name;
            }
        }
    }
    ~TwentyPtys() override {
        for (int fd : fds_) {
            ::close(fd);
        }
    }
    std::unique_ptr<torvane::platform::SerialPort> makePort() override {
        return std::make_unique<torvane::platform::QtSerialPort>();
    }
    torvane::PortMap portMap() override { return map_; }

private:
    torvane::PortMap map_{};
    std::vector<int> fds_;
};

void BM_PortDialogTwentyPortsToShown(benchmark::State& state) {
    EnsureLinkApplication();
    TwentyPtys lines;
    torvane::platform::SetSerialLineService(&lines);
    QuietHost host;
    for (auto _ : state) {
        auto* dialog = new torvane::link::frmComPort(host);
        dialog->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        dialog->close();
        delete dialog;
        state.ResumeTiming();
    }
    torvane::platform::SetSerialLineService(nullptr);
}
BENCHMARK(BM_PortDialogTwentyPortsToShown)->Unit(benchmark::kMillisecond);

void BM_EmbeddedInformationToShown(benchmark::State& state) {
    EnsureLinkApplication();
    QWidget owner;
    torvane::Image rows{};
    for (auto _ : state) {
        auto* dialog = new torvane::link::frmEmb(&owner, rows);
        dialog->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        delete dialog;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EmbeddedInformationToShown)->Unit(benchmark::kMillisecond);

void BM_TransferWindowFaceToShown(benchmark::State& state) {
    EnsureLinkApplication();
    QuietHost host;
    for (auto _ : state) {
        auto* window = new torvane::link::frmClone(host, torvane::TransferKind::Read);
        window->InitCloneFace();
        window->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        window->close();
        FlushLinkDeletes();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TransferWindowFaceToShown)->Unit(benchmark::kMillisecond);

}  // namespace
