/*
 * Gives the link's windows the shared state, the effective language, and string-table texts as
 * QStrings. It also opens the chosen COM port and records which number and device were tried, so
 * that a later line failure can name them.
 */
#include "link/LinkText.h"

#include "core/PortMap.h"
#include "core/StringTable.h"
#include "platform/SerialLines.h"
#include "platform/SerialPort.h"
#include "ui/AppState.h"

namespace torvane::link {

SharedState& LinkShared() {
    return ui::Shared();
}

std::uint8_t LinkLanguage() {
    return EffectiveLanguage(LinkShared().language);
}

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString TextOf(int id, std::uint8_t language) {
    return Utf8(Text(id, language));
}

bool OpenLinkPort(platform::SerialPort& port, QString* error, OpenedLine* line) {
    const int com = LinkShared().comPortNumber;
    const PortMap map = platform::SerialLines().portMap();
    *line = {com, platform::ComDevice(map, com)};
    return platform::OpenComPort(port, com, map, LinkLanguage(), error);
}

QString LineFailureText(const OpenedLine& line, const std::string& reason) {
    return Utf8(
        PortProblemText(PortProblem::LineFailed, line.com, line.device, reason, LinkLanguage()));
}

}  // namespace torvane::link
