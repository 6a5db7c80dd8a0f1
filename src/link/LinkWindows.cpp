#include "link/LinkWindows.h"

namespace torvane::link {

// The link's windows are not built yet: every opener returns at once.
void ReadRadio(ui::Host&) {}
void WriteRadio(ui::Host&) {}
void StartEmbeddedRead(ui::Host&) {}
void OpenComPort(ui::Host&) {}
void CloseCloneWindow() {}

}  // namespace torvane::link
