// Qt's own texts (the standard buttons of message boxes, the file dialogs) follow the
// program's language: Chinese loads Qt's translations, English removes them.
#pragma once

#include <cstdint>

namespace torvane::platform {

// Installs Qt's Chinese translations for `language` 1 and removes them for any other value;
// a repeated call with the same language does nothing. Returns whether Qt's texts are now in
// the asked language (false when the translation files are not installed).
bool ApplyQtTranslations(std::uint8_t language);

}  // namespace torvane::platform
