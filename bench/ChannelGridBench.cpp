// The channel grid: a refresh of all 203 rows from the image (without and with the repaint
// that follows it), the same refresh after a language change, and the store of all rows.
#include <benchmark/benchmark.h>
#include <string>

#include "BenchSupport.h"
#include "channels/frmChannel.h"
#include "core/ChannelRecord.h"
#include "core/DefaultImage.h"
#include "core/ModelTable.h"
#include "core/NumberFormat.h"
#include "core/ToneTable.h"
#include "platform/Form.h"
#include "ui/AppState.h"
#include "ui/ScriptedHost.h"

namespace {

using torvane::ChannelSlot;
using torvane::FreqKind;
using torvane::Image;
using torvane::SharedState;
using torvane::ui::Shared;
using Grid = torvane::platform::Form<torvane::channels::frmChannel>;

// The grid as a window of its own, as it was timed before it lived in a document area.
class BenchHost : public torvane::test::ScriptedHost {
public:
    QMdiArea* DocumentArea() override { return nullptr; }
};

BenchHost& Host() {
    static BenchHost host;
    return host;
}

// Every slot in use, each with its own frequency, name and tones; `variant` shifts them all.
Image FilledImage(int variant) {
    SharedState& s = Shared();
    torvane::InitImage(s);
    torvane::SetFreqLimits(s);
    for (int slot = torvane::kFirstSlot; slot <= torvane::kSlotCount; ++slot) {
        const auto c = static_cast<ChannelSlot>(slot);
        const std::int64_t units = 40000000 + 2500 * (slot + variant);
        const std::string rx = torvane::FormatFixed(units, 5, s.numberFormat);
        const std::string tx = torvane::FormatFixed(units + 500000, 5, s.numberFormat);
        torvane::SetChannelFreq(s, FreqKind::Rx, c, rx);
        torvane::SetChannelFreq(s, FreqKind::Tx, c, tx, rx);
        torvane::SetChannelName(s.image, c, "CH" + std::to_string(slot + variant));
        torvane::SetChannelTone(s, FreqKind::Rx, c, s.toneTable[(slot + variant) % 1076]);
        torvane::SetChannelTone(s, FreqKind::Tx, c, s.toneTable[(3 * slot + variant) % 1076]);
        torvane::SetChannelEmptyBit(s.image, c, false);
    }
    return s.image;
}

void Prepare() {
    torvane::bench::EnsureApplication();
    Grid::Close();
    torvane::bench::FlushDeletes();
    SharedState& s = torvane::bench::ResetShared(49);
    s.toneTable = torvane::BuildToneTable(0, s.numberFormat);
}

void BM_RefreshChannelAllRows(benchmark::State& state) {
    Prepare();
    const Image images[2] = {FilledImage(0), FilledImage(1)};
    auto& grid = Grid::Get(Host());
    QCoreApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        Shared().image = images[++i % 2];  // every cell changes at each refresh
        grid.RefreshChannel();
        if (state.range(0) != 0) {
            QCoreApplication::processEvents();  // the one repaint that follows
        }
    }
    Grid::Close();
}
BENCHMARK(BM_RefreshChannelAllRows)
    ->ArgName("paint")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

void BM_RefreshChannelAfterLanguageChange(benchmark::State& state) {
    Prepare();
    Shared().image = FilledImage(0);
    auto& grid = Grid::Get(Host());
    QCoreApplication::processEvents();
    for (auto _ : state) {
        SharedState& s = Shared();
        s.language = s.language == 0 ? 1 : 0;
        s.toneTable[0] = std::string(torvane::NoneToneText(s.language));
        grid.RefreshChannel();
        QCoreApplication::processEvents();
    }
    Grid::Close();
}
BENCHMARK(BM_RefreshChannelAfterLanguageChange)->Unit(benchmark::kMillisecond);

void BM_SaveDataAllRows(benchmark::State& state) {
    Prepare();
    Shared().image = FilledImage(0);
    auto& grid = Grid::Get(Host());
    for (auto _ : state) {
        grid.SaveData();
    }
    Grid::Close();
}
BENCHMARK(BM_SaveDataAllRows)->Unit(benchmark::kMillisecond);

}  // namespace
