// Benchmarks of the paths a user feels. Figures to hold are noted beside each.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "core/PortMap.h"
#include "core/Settings.h"
#include "core/ToneTable.h"

namespace {

using torvane::RegRoot;
using torvane::SettingsText;

void BM_BuildToneTable(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(torvane::BuildToneTable(0, torvane::NumberFormat{}));
    }
}
BENCHMARK(BM_BuildToneTable);

// A settings file that has grown 10 MB of junk below the program's own values, within its
// section: random bytes, empty lines, or lines that look like values.
enum class Junk { Bytes, EmptyLines, ValueLines };

std::string JunkSettingsFile(Junk junk) {
    std::string text = "[HKEY_LOCAL_MACHINE\\SoftWare\\ \\Torvane]\nModel=49\nLanguage=1\n";
    constexpr std::size_t kJunkBytes = 10'000'000;
    std::mt19937 random(7);
    while (text.size() < kJunkBytes) {
        switch (junk) {
            case Junk::Bytes:
                text += static_cast<char>(random() & 0xFF);
                break;
            case Junk::EmptyLines:
                text += '\n';
                break;
            case Junk::ValueLines:
                text += "a=b\n";
                break;
        }
    }
    return text;
}

// What start-up asks of the settings file (the model, the language, and the power-on password
// that this file lacks, each read afresh), the port map a transfer reads (COM1 to COM20, none
// configured), and the two values written back at exit. Each row should stay within a few
// hundred milliseconds: the reading is linear in the file's size.
void BM_SettingsFileWithJunk(benchmark::State& state) {
    const auto junk = static_cast<Junk>(state.range(0));
    const std::string file = JunkSettingsFile(junk);
    state.SetLabel(junk == Junk::Bytes        ? "random bytes"
                   : junk == Junk::EmptyLines ? "empty lines"
                                              : "value lines");
    const std::string_view key = torvane::kSettingsKeyPath;
    for (auto _ : state) {
        for (const char* name : {"Model", "Language", "PowerOnPassword"}) {
            benchmark::DoNotOptimize(
                SettingsText(file).GetRegString(RegRoot::LocalMachine, key, name));
        }
        benchmark::DoNotOptimize(torvane::ReadConfiguredPorts(SettingsText(file)));
        for (const char* name : {"Model", "language"}) {
            SettingsText settings(file);
            settings.SetRegString(RegRoot::LocalMachine, key, name, "1");
            benchmark::DoNotOptimize(settings.text());
        }
    }
}
BENCHMARK(BM_SettingsFileWithJunk)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
