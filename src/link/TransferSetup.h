// The transfer runner as both transfer windows drive it: the link's port set-up, progress on
// the window's bar and label, message boxes over the main window; and how it is let go of.
#pragma once

#include <functional>
#include <memory>

#include "core/CloneMachine.h"

class QLabel;
class QProgressBar;
class QWidget;

namespace torvane::platform {
class CloneRunner;
class SerialPort;
}  // namespace torvane::platform

namespace torvane::link {

// `parent` owns the runner's message boxes; the language is the one of the moment.
std::unique_ptr<platform::CloneRunner> MakeTransferRunner(TransferKind kind,
                                                          platform::SerialPort& port,
                                                          QProgressBar* bar, QLabel* label,
                                                          QWidget* parent,
                                                          std::function<void(Outcome)> finished);

// Starts, or starts again, with the shared image and model code of the moment.
void StartTransfer(platform::CloneRunner& runner);

// The runner first, then the port if it is still open: as a transfer window goes.
void ReleaseTransfer(std::unique_ptr<platform::CloneRunner>& runner,
                     const std::unique_ptr<platform::SerialPort>& port);

}  // namespace torvane::link
