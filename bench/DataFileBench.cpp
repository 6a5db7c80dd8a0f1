// Opening and saving a data file without the dialogs: read, decode and copy into the image;
// encode and replace the file atomically. Each must stay under 5 ms.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <random>

#include "app/DataFileCommands.h"
#include "core/FactoryChannels.h"
#include "core/SharedState.h"
#include "ui/AppState.h"
#include "ui/ScriptedHost.h"

namespace {

using torvane::app::DataFileCommands;
using torvane::ui::Shared;

// Argument 0: the factory channels of model 49, a realistic file; 1: random bytes, the
// file that compresses worst.
void Prepare(std::int64_t kind) {
    torvane::SharedState& s = Shared();
    s = torvane::SharedState{};
    s.modelCode = 49;
    torvane::LoadFactoryChannels(s);
    if (kind == 1) {
        std::mt19937 random(1);
        for (std::uint8_t& b : s.image) {
            b = static_cast<std::uint8_t>(random() & 0xFF);
        }
    }
}

void BM_SaveDataFile(benchmark::State& state) {
    QTemporaryDir dir;
    Prepare(state.range(0));
    const QString path = dir.filePath(QStringLiteral("radio.rk"));
    torvane::test::ScriptedHost host;
    DataFileCommands commands{host};
    for (auto _ : state) {
        commands.WriteDataFile(path);
    }
}
BENCHMARK(BM_SaveDataFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_OpenDataFile(benchmark::State& state) {
    QTemporaryDir dir;
    Prepare(state.range(0));
    const QString path = dir.filePath(QStringLiteral("radio.rk"));
    torvane::test::ScriptedHost host;
    DataFileCommands commands{host};
    commands.WriteDataFile(path);
    if (!commands.OpenDataFile(path)) {
        state.SkipWithError("the saved file does not open");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(commands.OpenDataFile(path));
    }
}
BENCHMARK(BM_OpenDataFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
