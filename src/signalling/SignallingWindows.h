// The selective-calling dialogs as the bar and the tree open them; each shows its dialog
// modally and returns when it has closed.
#pragma once

namespace torvane::ui {
class Host;
}

namespace torvane::signalling {

void OpenDtmf(ui::Host& host);      // frmDTMF
void OpenTwoTone(ui::Host& host);   // frm2Tone
void OpenFiveTone(ui::Host& host);  // frm5Tone

}  // namespace torvane::signalling
