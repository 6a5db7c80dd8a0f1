// A whole read and a whole write through the transfer window on the real serial port and the
// real timers, against a radio on a pseudo-terminal at the line's pace. The least a transfer
// can take, with its 10 ms read waits, 1 ms send timer and 100 ms end: 43.42 s and 58.54 s;
// the program's least share of a step, from a reply's last byte to the next frame: 11 ms.
// The radio's thread runs at real-time priority where the system allows it (it says when
// not), so that its own waking is not counted against the program.
// Offscreen by default; with the transfer window shown and painting on an X server (Xvfb from
// the xvfb package):
//   xvfb-run -a env QT_QPA_PLATFORM=xcb build/bench/link/torvane_link_bench
// With TORVANE_TRACE_STEPS=1 as well, each step more than 1 ms over its share is printed with
// the events the program handled in it, in ms from the reply's last byte.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>
#include <vector>

#include "BenchSupport.h"
#include "core/Regions.h"
#include "link/LinkWindows.h"
#include "platform/MessageBox.h"
#include "platform/SerialLines.h"
#include "support/PtyRadio.h"

namespace {

using torvane::test::MonotonicNanos;
using torvane::test::PtyRadio;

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

constexpr double kStepShareMs = 11.0;

// With TORVANE_TRACE_STEPS set: every event the application delivers, by when it came, so
// that the late steps can be told what held them up.
class EventTrace final : public QObject {
public:
    struct Entry {
        std::int64_t at;
        int type;
        const char* receiver;
    };
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (entries.size() < entries.capacity()) {
            entries.push_back(
                {MonotonicNanos(), event->type(), receiver->metaObject()->className()});
        }
        return false;
    }
    std::vector<Entry> entries;
};

struct Spread {
    double median = 0, mean = 0, p90 = 0, p99 = 0, max = 0;
};

// Nearest-rank percentiles over the steps.
Spread SpreadOf(std::vector<double> v) {
    Spread s;
    if (v.empty()) {
        return s;
    }
    std::sort(v.begin(), v.end());
    const auto rank = [&v](double p) {
        const auto k = static_cast<std::size_t>(p * static_cast<double>(v.size()) + 0.999999);
        return v[std::clamp<std::size_t>(k, 1, v.size()) - 1];
    };
    s.median = rank(0.5);
    s.mean = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
    s.p90 = rank(0.9);
    s.p99 = rank(0.99);
    s.max = v.back();
    return s;
}

void RunTransfer(benchmark::State& state, bool write, double designSeconds) {
    torvane::bench::EnsureApplication("torvane_link_bench");
    PtyRadio radio(49);
    if (!radio.normalPriorityReason().empty()) {
        std::printf("note: the radio runs at normal priority (no real-time priority: %s)\n",
                    radio.normalPriorityReason().c_str());
    }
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
    EventTrace trace;
    const bool tracing = qEnvironmentVariableIsSet("TORVANE_TRACE_STEPS");
    if (tracing) {
        trace.entries.reserve(4'000'000);
        qApp->installEventFilter(&trace);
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
    qApp->removeEventFilter(&trace);
    const std::vector<double> steps = radio.turnaroundsMs();
    if (tracing) {
        const std::vector<std::int64_t> starts = radio.turnStartsNanos();
        std::size_t from = 0;
        for (std::size_t i = 0; i < steps.size() && i < starts.size(); ++i) {
            if (steps[i] < kStepShareMs + 1.0) {
                continue;
            }
            const std::int64_t end = starts[i] + static_cast<std::int64_t>(steps[i] * 1e6);
            std::printf("step %zu late %.2f ms:", i, steps[i]);
            while (from < trace.entries.size() && trace.entries[from].at < starts[i]) {
                ++from;
            }
            for (std::size_t k = from; k < trace.entries.size() && trace.entries[k].at < end; ++k) {
                std::printf(" [%.2f %d %s]",
                            static_cast<double>(trace.entries[k].at - starts[i]) / 1e6,
                            trace.entries[k].type, trace.entries[k].receiver);
            }
            std::printf("\n");
        }
    }
    const Spread share = SpreadOf(steps);
    const double offPct = (seconds - designSeconds) / designSeconds * 100.0;
    state.counters["seconds"] = seconds;
    state.counters["design_s"] = designSeconds;
    state.counters["off_pct"] = offPct;
    state.counters["completed"] = ok ? 1 : 0;
    state.counters["steps"] = static_cast<double>(steps.size());
    state.counters["share_med_ms"] = share.median;
    state.counters["share_mean_ms"] = share.mean;
    state.counters["share_p90_ms"] = share.p90;
    state.counters["share_p99_ms"] = share.p99;
    state.counters["share_max_ms"] = share.max;
    state.counters["lag_ms"] = radio.meanPacingLagMs();
    std::printf(
        "%s: %.3f s against the least %.2f s (%+.2f %%), of which the radio's late replies "
        "%.3f s; the program's share of %zu steps: median %.3f, mean %.3f, 90th percentile "
        "%.3f, 99th percentile %.3f, max %.3f ms against %.0f ms (%s)\n",
        write ? "whole write" : "whole read", seconds, designSeconds, offPct,
        radio.totalPacingLagSeconds(), steps.size(), share.median, share.mean, share.p90, share.p99,
        share.max, kStepShareMs, qPrintable(QGuiApplication::platformName()));
    std::fflush(stdout);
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
