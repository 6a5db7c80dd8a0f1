// The link's windows from construction and load to shown: the port dialog probing twenty
// mapped ports (pseudo-terminals on the real serial port), the embedded information, and the
// transfer window's face.
#include <benchmark/benchmark.h>
#include <pty.h>
#include <unistd.h>

#include <QWidget>
#include <vector>

#include "BenchSupport.h"
#include "core/CloneMachine.h"
#include "link/LinkWindows.h"
#include "link/frmClone.h"
#include "link/frmComPort.h"
#include "link/frmEmb.h"
#include "platform/SerialLines.h"

namespace {

using torvane::bench::EnsureApplication;
using torvane::bench::QuietHost;
using torvane::bench::TimeToShown;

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
    EnsureApplication();
    TwentyPtys lines;
    torvane::platform::SetSerialLineService(&lines);
    QuietHost host;
    TimeToShown(
        state, [&] { return new torvane::link::frmComPort(host); },
        [](torvane::link::frmComPort* dialog) {
            dialog->close();
            delete dialog;
        });
    torvane::platform::SetSerialLineService(nullptr);
}
BENCHMARK(BM_PortDialogTwentyPortsToShown)->Unit(benchmark::kMillisecond);

void BM_EmbeddedInformationToShown(benchmark::State& state) {
    EnsureApplication();
    QWidget owner;
    torvane::Image rows{};
    TimeToShown(
        state, [&] { return new torvane::link::frmEmb(&owner, rows); },
        [](torvane::link::frmEmb* dialog) { delete dialog; });
}
BENCHMARK(BM_EmbeddedInformationToShown)->Unit(benchmark::kMillisecond);

void BM_TransferWindowFaceToShown(benchmark::State& state) {
    EnsureApplication();
    QuietHost host;
    TimeToShown(
        state,
        [&] {
            auto* window = new torvane::link::frmClone(host, torvane::TransferKind::Read);
            window->InitCloneFace();
            return window;
        },
        [](torvane::link::frmClone* window) {
            window->close();
            torvane::bench::FlushDeletes();
        });
}
BENCHMARK(BM_TransferWindowFaceToShown)->Unit(benchmark::kMillisecond);

}  // namespace
