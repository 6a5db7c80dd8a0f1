// The radio link's windows as the main window opens them: reading and writing the image, the
// embedded information and the port choice.
#pragma once

namespace torvane::ui {
class Host;
}

namespace torvane::link {

// The caller has set CloneMode (0 read, 1 write) first; each shows its window modally.
void ReadRadio(ui::Host& host);
void WriteRadio(ui::Host& host);
// Starts reading the embedded information with CloneMode 0; returns at once.
void StartEmbeddedRead(ui::Host& host);
void OpenComPort(ui::Host& host);
// Closes the transfer window when one is open; part of the main window's refresh.
void CloseCloneWindow();
// Whether a transfer with the radio runs: the image's read or write, or the embedded read.
bool TransferRunning();
// Ends every running transfer at once (port closed, nothing committed) and closes its window.
void StopTransfers();

}  // namespace torvane::link
