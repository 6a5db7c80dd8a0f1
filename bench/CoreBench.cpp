// Benchmarks of the paths a user feels. Figures to hold are noted beside each.
#include <benchmark/benchmark.h>

#include "core/ToneTable.h"

namespace {

void BM_BuildToneTable(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(torvane::BuildToneTable(0, torvane::NumberFormat{}));
    }
}
BENCHMARK(BM_BuildToneTable);

}  // namespace
