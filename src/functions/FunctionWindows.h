// The radio-wide function dialogs as the bar and the tree open them; each shows its dialog
// modally and returns when it has closed.
#pragma once

namespace torvane::ui {
class Host;
}

namespace torvane::functions {

void OpenFunctionSetup(ui::Host& host);  // frmOption
void OpenKeyLock(ui::Host& host);        // frmkey
void OpenScan(ui::Host& host);           // frmSC
void OpenEmergency(ui::Host& host);      // frmEmg
void OpenPhoneBook(ui::Host& host);      // frmNote

}  // namespace torvane::functions
