#include "functions/FunctionWindows.h"

namespace torvane::functions {

// The dialogs are not built yet: every opener returns at once.
void OpenFunctionSetup(ui::Host&) {}
void OpenKeyLock(ui::Host&) {}
void OpenScan(ui::Host&) {}
void OpenEmergency(ui::Host&) {}
void OpenPhoneBook(ui::Host&) {}

}  // namespace torvane::functions
