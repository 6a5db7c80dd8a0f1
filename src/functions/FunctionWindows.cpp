#include "functions/FunctionWindows.h"

namespace torvane::functions {

// The dialogs are not built yet: every opener returns at once.
void OpenEmergency(ui::Host&) {}
void OpenPhoneBook(ui::Host&) {}

}  // namespace torvane::functions
