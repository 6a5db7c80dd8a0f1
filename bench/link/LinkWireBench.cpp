// A whole read and a whole write through the transfer window on the real serial port and Qt's
// timers, against a radio on a pseudo-terminal at the line's pace. The design's figures, with
// its 10 ms read waits, 1 ms send timer and 100 ms end: 43.42 s and 58.54 s.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <random>

#include "BenchSupport.h"
#include "PtyRadio.h"
#include "core/Regions.h"
#include "link/LinkWindows.h"
#include "platform/MessageBox.h"
#include "platform/SerialLines.h"

namespace {

using torvane::bench::PtyRadio;

// The main window as far as a transfer reaches it.
class BenchHost final : public torvane::bench::QuietHost {
public:
    void RefreshAll() override { torvane::link::CloseCloneWindow(); }
};

// Real ports, COM1 on the pty.
class PtyLines final : public torvane::platform::SerialLineService {
public:
    explicit PtyLines(std::string device) : device_(std::move(device)) {}
    std::unique_ptr<torvane::platform::SerialPort> makePort() override {
        return std::make_unique<torvane::platform::QtSerialPort>();
    }
    torvane::PortMap portMap() override {
        torvane::PortMap map{};
        map[0] = device_;
        return map;
    }

private:
    std::string device_;
};

void RunTransfer(benchmark::State& state, bool write, double designSeconds) {
    torvane::bench::EnsureApplication("torvane_link_bench");
    PtyRadio radio(49);
    std::mt19937 rng(5);
    for (auto& b : radio.memory) {
        b = static_cast<std::uint8_t>(rng() & 0xFF);
    }
    PtyLines lines(radio.device());
    torvane::platform::SetSerialLineService(&lines);
    torvane::platform::ScriptedMessageBoxService boxes;
    torvane::platform::SetMessageBoxService(&boxes);
    BenchHost host;
    torvane::SharedState& s = torvane::bench::ResetShared(49);
    for (auto& b : s.image) {
        b = static_cast<std::uint8_t>(rng() & 0xFF);
    }
    double seconds = 0;
    bool ok = true;
    for (auto _ : state) {
        boxes.clear();
        boxes.answer(torvane::platform::MsgAnswer::Ok);  // the confirmation
        boxes.answer(torvane::platform::MsgAnswer::Ok);  // the completion
        QElapsedTimer t;
        t.start();
        write ? torvane::link::WriteRadio(host) : torvane::link::ReadRadio(host);
        seconds = static_cast<double>(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        // A late reply brings the connection question, which the queued Ok answers as Cancel.
        const QString last = boxes.shown().empty() ? QString() : boxes.shown().back().text;
        ok = last ==
             (write ? QStringLiteral("Writing completed!") : QStringLiteral("Reading completed!"));
        torvane::bench::FlushDeletes();
    }
    torvane::platform::SetMessageBoxService(nullptr);
    torvane::platform::SetSerialLineService(nullptr);
    state.counters["seconds"] = seconds;
    state.counters["design_s"] = designSeconds;
    state.counters["off_pct"] = (seconds - designSeconds) / designSeconds * 100.0;
    state.counters["completed"] = ok ? 1 : 0;
    state.counters["turn_ms"] = radio.meanTurnaroundMs();
    state.counters["lag_ms"] = radio.meanPacingLagMs();
    if (!ok) {
        state.SkipWithError("the transfer did not complete");
    }
}

void BM_WholeReadOnThePty(benchmark::State& state) {
    RunTransfer(state, false, 43.42);
}
BENCHMARK(BM_WholeReadOnThePty)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_WholeWriteOnThePty(benchmark::State& state) {
    RunTransfer(state, true, 58.54);
}
BENCHMARK(BM_WholeWriteOnThePty)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
