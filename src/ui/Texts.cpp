// The text conversions every window shares.
#include "ui/Texts.h"

#include <QFileInfo>

#include "core/StringTable.h"
#include "ui/AppState.h"

namespace torvane::ui {

QString Str(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Std(const QString& text) {
    return text.toStdString();
}

std::u16string_view U16(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

QString Tr(int id) {
    return Str(Text(id, Shared().language));
}

QString FileFailureText(const QString& path, const QString& reason) {
    return QFileInfo(path).absoluteFilePath() + QLatin1Char('\n') + reason;
}

}  // namespace torvane::ui
