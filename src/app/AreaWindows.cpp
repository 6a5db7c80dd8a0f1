#include "app/AreaWindows.h"

namespace torvane::app {

void OpenFunctionSetup() {}
void OpenScan() {}
void OpenEmergency() {}
void OpenKeyLock() {}
void OpenPhoneBook() {}
void OpenDtmf() {}
void OpenTwoTone() {}
void OpenFiveTone() {}
void StartEmbeddedRead() {}

}  // namespace torvane::app
