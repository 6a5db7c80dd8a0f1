// Opening the emergency and phone-book dialogs, from the load to the shown window and back
// closed; each must stay under 50 ms. Their longest lists and a full phone book are in use.
#include <benchmark/benchmark.h>

#include <QDialog>

#include "BenchSupport.h"
#include "core/ChannelRecord.h"
#include "core/DefaultImage.h"
#include "core/DtmfMemory.h"
#include "core/EmergencyFields.h"
#include "core/ModelTable.h"
#include "core/PhoneBook.h"
#include "core/Regions.h"
#include "functions/FunctionWindows.h"
#include "platform/ModalDialogs.h"
#include "ui/AppState.h"
#include "ui/ScriptedHost.h"

namespace {

using torvane::SharedState;
using torvane::bench::EnsureApplication;

// Every channel, DTMF memory and five-tone code in use, and every phone-book entry full.
void FillImage() {
    SharedState& s = torvane::bench::ResetShared(49);
    torvane::InitImage(s);
    torvane::SetFreqLimits(s);
    for (int slot = torvane::kFirstSlot; slot <= 200; ++slot) {
        torvane::Record(s.image, static_cast<torvane::ChannelSlot>(slot))[0] = 0x01;
    }
    for (std::size_t m = 0; m < torvane::kDtmfMemoryCount; ++m) {
        s.image[torvane::DtmfMemoryRecord(m).offset + torvane::kDtmfMemoryLength] = 3;
    }
    for (std::uint8_t& b : torvane::Bytes(s.image, torvane::region::CodeTableFreeMap)) {
        b = 0;
    }
    s.image[torvane::emg::Mode] = 1;
    s.image[torvane::emg::EniType] = torvane::kEniFiveTone;
    std::vector<torvane::NoteEntry> entries(torvane::kNoteEntryCount, {"12345", "ABCDEFG"});
    torvane::WriteNoteEntries(s.image, entries);
    torvane::SaveImageCopy(s);
}

template <void (*Open)(torvane::ui::Host&)>
void OpenDialog(benchmark::State& state, const char* className) {
    EnsureApplication();
    FillImage();
    torvane::test::ScriptedHost host;
    torvane::platform::ScriptedModalDialogService modals;
    torvane::platform::SetModalDialogService(&modals);
    for (auto _ : state) {
        modals.expect(QString::fromLatin1(className), [](QDialog& dialog) { dialog.reject(); });
        Open(host);
        state.PauseTiming();
        torvane::bench::FlushDeletes();
        state.ResumeTiming();
    }
    torvane::platform::SetModalDialogService(nullptr);
}

void BM_OpenEmergency(benchmark::State& state) {
    OpenDialog<&torvane::functions::OpenEmergency>(state, "torvane::functions::frmEmg");
}
BENCHMARK(BM_OpenEmergency)->Unit(benchmark::kMillisecond);

void BM_OpenPhoneBook(benchmark::State& state) {
    OpenDialog<&torvane::functions::OpenPhoneBook>(state, "torvane::functions::frmNote");
}
BENCHMARK(BM_OpenPhoneBook)->Unit(benchmark::kMillisecond);

}  // namespace
