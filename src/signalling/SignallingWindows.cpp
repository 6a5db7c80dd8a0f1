#include "signalling/SignallingWindows.h"

namespace torvane::signalling {

// The dialogs are not built yet: every opener returns at once.
void OpenDtmf(ui::Host&) {}
void OpenTwoTone(ui::Host&) {}
void OpenFiveTone(ui::Host&) {}

}  // namespace torvane::signalling
