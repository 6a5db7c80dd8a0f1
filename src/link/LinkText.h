// What the link's windows share: the shared state, the language, string-table texts as Qt
// strings, the message-box title, and the port set-up every transfer runs (start and Retry).
#pragma once

#include <QString>
#include <cstdint>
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

// Opens ComPortNumber over a COM map read afresh, as each set-up (Retry included) does; on
// failure `error` holds the message naming the number, the device and the cause.
bool OpenLinkPort(platform::SerialPort& port, QString* error);

}  // namespace torvane::link
