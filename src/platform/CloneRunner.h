// Runs the transfer's step machine on a serial port, the timer service and the message-box
// service: the transfer windows create one, start it and react to its progress and its end.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/CloneMachine.h"
#include "platform/SerialPort.h"
#include "platform/Timers.h"

class QWidget;

namespace torvane::platform {

class CloneRunner {
public:
    struct Hooks {
        // Opens the port for the transfer (at the start and at each Retry); on failure it
        // fills the message to show. Typically OpenComPort over a fresh CurrentPortMap.
        std::function<bool(SerialPort&, QString* error)> openPort;
        // Where a frame is due, called only once that frame has gone to the port: the repaint
        // then runs while the reply is on its way and never holds the frame up.
        std::function<void(int value, int max, const QString& text)> progress;
        // The message of the line failing while open (unplugged, hung up), from the system's
        // reason: the number and the device, as a set-up error names them. The reason alone
        // where unset.
        std::function<QString(const std::string& reason)> lineFailure;
        // The transfer has ended; the window closes (never deletes the runner from here).
        std::function<void(Outcome)> finished;
        QWidget* parent = nullptr;  // owner of the message boxes
        std::uint8_t language = 0;
    };

    CloneRunner(TransferKind kind, SerialPort& port, TimerService& timers, Hooks hooks);
    // A transfer of other bounds (a shortened one, for tests on the wire).
    CloneRunner(TransferParams params, SerialPort& port, TimerService& timers, Hooks hooks);
    ~CloneRunner();
    CloneRunner(const CloneRunner&) = delete;
    CloneRunner& operator=(const CloneRunner&) = delete;

    // Starts, or starts again from ProgramCommand, with the image and model of the moment.
    void start(const Image& image, std::uint8_t modelCode);
    // Ends a running transfer at once: port closed, nothing committed, finished(Stopped).
    void stop();

    bool running() const { return machine_.running(); }
    const CloneMachine& machine() const { return machine_; }

private:
    void run(Actions actions);
    // Renews the bar and label with the progress held back, if any.
    void showProgress();

    CloneMachine machine_;
    SerialPort& port_;
    Hooks hooks_;
    std::unique_ptr<OneShotTimer> timers_[kTimerCount];
    QString portError_;
    // The open line's failure, shown before the connection question that follows it.
    QString lineFailure_;
    std::optional<int> heldProgress_;
    // The deadline's generation: each start and stop of tmrOvertime begins a new one.
    unsigned deadlineGeneration_ = 0;
};

}  // namespace torvane::platform
