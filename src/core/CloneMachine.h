// The transfer as a pure step machine: port results, receive events, reply bytes, timer
// ticks and the user's answers go in; frames, port and timer requests and the window's
// outcome come out. One machine serves the whole read, the whole write and the embedded
// read; their differences are parameters.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/CloneProtocol.h"
#include "core/Image.h"

namespace torvane {

enum class TransferKind { Read, Write, Embedded };

struct TransferParams {
    TransferKind kind = TransferKind::Read;
    int startRow = 1;           // first row after the probe
    int endStep = 1024;         // the step that sends EndCommand
    int replyDeadlineMs = 600;  // after the frame's own time on the wire
    int endWaitMs = 100;        // after EndCommand, then success
    int readWaitMs = 10;        // from the receive event to the read
    int progressMax = 1026;
};
TransferParams ParamsFor(TransferKind kind);

// tmrSend, tmrOvertime, and the one-shot that stands in for the blocking 10 and 30 ms waits.
enum class TimerId { Send, Overtime, Wait };
inline constexpr int kTimerCount = 3;

// How the window ends: its message (if any) is for the window to show.
enum class Outcome {
    ReadCompleted,      // "Reading completed!", then commit the rows read (ApplyRead)
    WriteCompleted,     // "Writing completed!"
    EmbeddedCompleted,  // ApplyEmbedded, then frmEmb
    Cancelled,          // Cancel at the connection question
    Refused,            // the refusal message has been shown
    PortError,          // the set-up error has been shown
    Stopped,            // Stop(): nothing shown
};

struct Action {
    enum class Kind {
        OpenPort,  // close if open, open, empty input and output; then PortOpened()
        ClosePort,
        ClearInput,
        ClearOutput,
        Send,           // frame: write it whole and flush
        SetThreshold,   // value: the receive threshold, 0 none
        StartTimer,     // timer, value ms: (re)start that one-shot
        StopTimer,      // timer
        ReadAll,        // read every buffered byte; then Reply()
        Progress,       // value of progressMax
        AskRetry,       // question 1331 (Retry, Cancel); then Answer()
        ShowRefused,    // message 12025; then RefusalClosed()
        ShowPortError,  // the set-up error of the last OpenPort; then the Finish that follows
        Finish,         // outcome: the window closes
    };
    Kind kind;
    TimerId timer = TimerId::Send;
    int value = 0;
    Frame frame{};
    Outcome outcome = Outcome::Stopped;
};
using Actions = std::vector<Action>;

class CloneMachine {
public:
    explicit CloneMachine(TransferParams params) : p_(params) {}

    // Starts (or starts again) from ProgramCommand. The image and model are those of the
    // moment: a write sends its rows, a read keeps row 0 and what it does not read.
    Actions Start(const Image& image, std::uint8_t modelCode);
    // Stops a running transfer: port closed, nothing committed.
    Actions Stop();

    Actions PortOpened(bool ok);
    Actions Received();  // the receive threshold was reached
    Actions Reply(std::span<const std::uint8_t> bytes);
    Actions Tick(TimerId timer);
    Actions Answer(bool retry);  // the connection question
    Actions RefusalClosed();

    bool running() const { return phase_ != Phase::Idle; }
    int step() const { return step_; }
    int progress() const { return progress_; }
    const TransferParams& params() const { return p_; }
    // The rows as read (a copy of the image at Start where nothing was read).
    const Image& received() const { return work_; }
    // The identification reply's model code of the last attempt (read only).
    std::uint8_t radioModel() const { return radioModel_; }

private:
    enum class Phase {
        Idle,
        Opening,
        Sending,
        Awaiting,
        Reading,
        RetryWait,
        AskingRetry,
        ShowingRefusal,
        Ending
    };

    Actions SendStep();
    Actions Fail(Actions a);  // a reply that is late, short or refused: the question follows
    void StopTimers(Actions& a) const;

    TransferParams p_;
    Phase phase_ = Phase::Idle;
    Image work_{};
    std::uint8_t model_ = 0;
    std::uint8_t radioModel_ = 0;
    int step_ = -2;
    int replyLength_ = 0;
    bool finished_ = false;
    bool completed_ = false;
    bool ignoreComm_ = false;
    int progress_ = 0;
};

// Commits a completed whole read: rows 1 to 1023 and the model code (row 0 stays).
void ApplyRead(Image& image, std::uint8_t& modelCode, const Image& received,
               std::uint8_t radioModel);
// Commits a completed embedded read: rows 1 to 15 but byte 0x17, which keeps the model code.
void ApplyEmbedded(Image& image, const Image& received);

}  // namespace torvane
