// The text conversions every window shares.
#include "ui/Texts.h"

#include "core/StringTable.h"
#include "ui/AppState.h"

namespace torvane::ui {

QString Str(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Std(const QString& text) {
    return text.toStdString();
}

QString Tr(int id) {
    return Str(Text(id, Shared().language));
}

}  // namespace torvane::ui
