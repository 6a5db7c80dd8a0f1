// The transfer runner's set-up shared by the image and the embedded transfer windows.
#include "link/TransferSetup.h"

#include <QLabel>
#include <QProgressBar>

#include "link/LinkText.h"
#include "platform/CloneRunner.h"
#include "platform/SerialPort.h"
#include "platform/Timers.h"

namespace torvane::link {

std::unique_ptr<platform::CloneRunner> MakeTransferRunner(TransferKind kind,
                                                          platform::SerialPort& port,
                                                          QProgressBar* bar, QLabel* label,
                                                          QWidget* parent,
                                                          std::function<void(Outcome)> finished) {
    platform::CloneRunner::Hooks hooks;
    // Both hooks share one OpenedLine, so the failure message names the device the last open
    // recorded; the shared pointer lives as long as the hooks do.
    const auto line = std::make_shared<OpenedLine>();
    hooks.openPort = [line](platform::SerialPort& p, QString* error) {
        return OpenLinkPort(p, error, line.get());
    };
    hooks.lineFailure = [line](const std::string& reason) {
        return LineFailureText(*line, reason);
    };
    hooks.progress = [bar, label](int value, int max, const QString& text) {
        // The maximum is set before the value, because QProgressBar ignores a value outside its
        // current range.
        bar->setMaximum(max);
        bar->setValue(value);
        label->setText(text);
    };
    hooks.finished = std::move(finished);
    hooks.parent = parent;
    // The language is read once, so a language change during the transfer does not reach the
    // runner's messages.
    hooks.language = LinkLanguage();
    return std::make_unique<platform::CloneRunner>(kind, port, platform::Timers(),
                                                   std::move(hooks));
}

void StartTransfer(platform::CloneRunner& runner) {
    const SharedState& s = LinkShared();
    // The image and model code are read at each start, so a restart uses the current ones.
    runner.start(s.image, s.modelCode);
}

void ReleaseTransfer(std::unique_ptr<platform::CloneRunner>& runner,
                     const std::unique_ptr<platform::SerialPort>& port) {
    // The runner goes first, so it is gone before the port closes; the port is closed only if it
    // is still open.
    runner.reset();
    if (port && port->isOpen()) {
        port->close();
    }
}

}  // namespace torvane::link
