// The windows of the function areas that both the command bar and the navigation tree open.
// Each shows its window modally and returns when it has closed; those whose windows are not
// built yet return at once.
#pragma once

namespace torvane::app {

void OpenFunctionSetup();  // frmOption
void OpenScan();           // frmSC
void OpenEmergency();      // frmEmg
void OpenKeyLock();        // frmkey
void OpenPhoneBook();      // frmNote
void OpenDtmf();           // frmDTMF
void OpenTwoTone();        // frm2Tone
void OpenFiveTone();       // frm5Tone
// Starts reading the embedded information (TransferDatas of frmcloneemb); returns at once.
// The caller sets CloneMode to 0 first.
void StartEmbeddedRead();

}  // namespace torvane::app
