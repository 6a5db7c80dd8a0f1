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

QString FileFailureText(const QString& path, const QString& reason, platform::EarlierFile earlier) {
    constexpr int kEarlierRestored = 1325;     // "The earlier file has been restored."
    constexpr int kEarlierNotRestored = 1326;  // "The earlier file could not be restored: ..."
    QString text = QFileInfo(path).absoluteFilePath() + QLatin1Char('\n') + reason;
    switch (earlier) {
        case platform::EarlierFile::Untouched:
            break;
        case platform::EarlierFile::Restored:
            text += QLatin1Char('\n') + Tr(kEarlierRestored);
            break;
        case platform::EarlierFile::NotRestored:
            text += QLatin1Char('\n') + Tr(kEarlierNotRestored);
            break;
    }
    return text;
}

}  // namespace torvane::ui
