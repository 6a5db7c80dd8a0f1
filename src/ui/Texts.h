// Texts between the core (UTF-8 std::string) and the windows (QString), and the string
// table's texts in the language of the moment.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/FileReplace.h"

namespace torvane::ui {

QString Str(std::string_view text);
std::string Std(const QString& text);
// The UTF-16 units of `text`, for the core's character rules; valid while `text` lives, so a
// temporary, gone at the end of the statement, is refused.
std::u16string_view U16(const QString& text);
std::u16string_view U16(QString&&) = delete;
// Text `id` in the shared language.
QString Tr(int id);
// What a failed open or save of a user's file says: the file in full, so the user can tell
// which one, then the reason on a line of its own, and, where a save changed the earlier file,
// whether it was written back.
QString FileFailureText(const QString& path, const QString& reason,
                        platform::EarlierFile earlier = platform::EarlierFile::Untouched);

}  // namespace torvane::ui
