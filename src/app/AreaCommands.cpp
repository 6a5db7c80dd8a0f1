#include "app/AreaCommands.h"

#include "channels/ChannelWindows.h"
#include "functions/FunctionWindows.h"
#include "link/LinkWindows.h"
#include "signalling/SignallingWindows.h"
#include "ui/AppState.h"

namespace torvane::app {

namespace {

void EmbeddedRead(ui::Host& host) {
    ui::Shared().cloneMode = 0;
    link::StartEmbeddedRead(host);
}

constexpr AreaCommand kAreaCommands[] = {
    {"miChannel Information", "Item1", false, false, false, false, &channels::ShowChannelGrid},
    {"miChannel Edit", "", false, false, false, false, &channels::OpenChannelEditor},
    {"miFunction Setting", "Item2", true, true, false, false, &functions::OpenFunctionSetup},
    {"miDTMF", "Item3", true, false, false, false, &signalling::OpenDtmf},
    {"mi2Tone", "Item4", true, false, false, false, &signalling::OpenTwoTone},
    {"mi5Tone", "Item5", true, false, false, false, &signalling::OpenFiveTone},
    {"miCH Scan", "Item6", true, true, false, false, &functions::OpenScan},
    {"miEmergency Information", "Item7", true, true, false, false, &functions::OpenEmergency},
    {"miKey Setting", "Item10", true, true, false, false, &functions::OpenKeyLock},
    {"miNote", "Item8", true, false, false, false, &functions::OpenPhoneBook},
    {"miEmb", "Item9", false, false, false, false, &EmbeddedRead},
    {"miRead", "", false, false, true, true, &ReadFromRadio},
    {"miWrite", "", true, false, true, false, &WriteToRadio},
    {"miCommunication Port", "", false, false, false, false, &link::OpenComPort},
};

template <std::string_view AreaCommand::*Key>
const AreaCommand* Find(std::string_view key) {
    if (key.empty()) {
        return nullptr;
    }
    for (const AreaCommand& row : kAreaCommands) {
        if (row.*Key == key) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

std::span<const AreaCommand> AreaCommands() {
    return kAreaCommands;
}

const AreaCommand* FindBarCommand(std::string_view key) {
    return Find<&AreaCommand::barKey>(key);
}

const AreaCommand* FindTreeCommand(std::string_view key) {
    return Find<&AreaCommand::treeKey>(key);
}

void ReadFromRadio(ui::Host& host) {
    ui::Shared().cloneMode = 0;
    link::ReadRadio(host);
}

void WriteToRadio(ui::Host& host) {
    ui::Shared().cloneMode = 1;
    link::WriteRadio(host);
}

}  // namespace torvane::app
