// What the link's windows share: the shared state, the language, string-table texts as Qt
// strings, the message-box title, and the port set-up every transfer runs (start and Retry).
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/SharedState.h"

namespace torvane::platform {
class SerialPort;
}

namespace torvane::link {

inline const QString kLinkTitle = QStringLiteral("Torvane");

SharedState& LinkShared();
std::uint8_t LinkLanguage();  // 0 or 1

QString TextOf(int id, std::uint8_t language);
QString Utf8(std::string_view text);

// The number and the device a transfer's port was opened on, for the message of its line
// failing later.
struct OpenedLine {
    int com = 0;
    std::string device;
};

// Opens ComPortNumber over a COM map read afresh, as each set-up (Retry included) does; on
// failure `error` holds the message naming the number, the device and the cause. `line`
// takes the number and the device tried.
bool OpenLinkPort(platform::SerialPort& port, QString* error, OpenedLine* line);

// The message of `line` failing while open, with the system's reason, in the language.
QString LineFailureText(const OpenedLine& line, const std::string& reason);

}  // namespace torvane::link
