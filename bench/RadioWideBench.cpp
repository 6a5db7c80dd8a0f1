// The image half of opening the function setup, key lock and scan dialogs: lists and load.
// The whole opening, window included, must stay under 50 ms; this part is a small share.
#include <benchmark/benchmark.h>

#include "BenchImages.h"
#include "core/ChannelRecord.h"
#include "core/DefaultImage.h"
#include "core/FunctionSetup.h"
#include "core/KeyLock.h"
#include "core/ScanSetup.h"
#include "core/SharedState.h"

namespace {

// The default image with every memory channel, PA and PB in use: the longest lists.
torvane::Image FullImage() {
    torvane::SharedState s;
    s.modelCode = 49;
    torvane::InitImage(s);
    torvane::bench::UseEveryChannel(s.image);
    return s.image;
}

void BM_OpenFunctionSetupCore(benchmark::State& state) {
    const torvane::Image image = FullImage();
    for (auto _ : state) {
        benchmark::DoNotOptimize(torvane::InitOptionLists(image, 1));
        benchmark::DoNotOptimize(torvane::ShowOptionData(image));
    }
}
BENCHMARK(BM_OpenFunctionSetupCore);

void BM_OpenKeyLockCore(benchmark::State& state) {
    const torvane::Image image = FullImage();
    for (auto _ : state) {
        benchmark::DoNotOptimize(torvane::InitKeyFace(1));
        benchmark::DoNotOptimize(torvane::LoadKeyData(image));
    }
}
BENCHMARK(BM_OpenKeyLockCore);

void BM_OpenScanCore(benchmark::State& state) {
    const torvane::Image image = FullImage();
    for (auto _ : state) {
        benchmark::DoNotOptimize(torvane::InitScanLists(image, 1, torvane::NumberFormat{}));
        benchmark::DoNotOptimize(torvane::ShowScanData(image, 1));
    }
}
BENCHMARK(BM_OpenScanCore);

}  // namespace
