// The transfer's step machine. Every event that does not belong to the phase the machine is
// in does nothing: late receive events, ticks of stopped timers, events while a box is up.
#include "core/CloneMachine.h"

#include <algorithm>

#include "core/Regions.h"

namespace torvane {
namespace {

Action Do(Action::Kind k) {
    return Action{k};
}
Action Timer(TimerId t, int ms) {
    return Action{Action::Kind::StartTimer, t, ms};
}
Action StopTimer(TimerId t) {
    return Action{Action::Kind::StopTimer, t};
}
Action Threshold(int n) {
    return Action{Action::Kind::SetThreshold, TimerId::Send, n};
}
Action Finish(Outcome o) {
    Action a{Action::Kind::Finish};
    a.outcome = o;
    return a;
}

constexpr int kSendDelayMs = 1;
constexpr int kFailDelayMs = 1;
constexpr int kRetryWaitMs = 30;
constexpr int kProbeStep = -8;
constexpr int kProgramStep = -2;
constexpr int kIdentStep = -1;
constexpr int kWholeReplyDeadlineMs = 600;

}  // namespace

TransferParams ParamsFor(TransferKind kind) {
    switch (kind) {
        // A busy computer hands a reply on between the line's two ends up to about a tenth of a
        // second late, and a USB adapter may hold a short packet back for its own latency
        // timer: a reply later than that is a silent radio. The same as the embedded read's.
        case TransferKind::Read:
            return {kind, 1, 1024, kWholeReplyDeadlineMs, 100, 10, 1026};
        case TransferKind::Write:
            return {kind, 16, 1024, kWholeReplyDeadlineMs, 100, 10, 1016};
        case TransferKind::Embedded:
            // The bar's maximum is never set: a progress bar's default of 100.
            return {kind, 1, 16, 600, 100, 0, 100};
    }
    return {};
}

// All three timers are stopped, so none left running from the last phase can fire into the next.
void CloneMachine::StopTimers(Actions& a) const {
    a.push_back(StopTimer(TimerId::Send));
    a.push_back(StopTimer(TimerId::Overtime));
    a.push_back(StopTimer(TimerId::Wait));
}

// The image is copied into work_: a write sends its rows from there and a read fills it.
// radioModel_ starts as the file's code and only a read replaces it. The machine then waits in
// Opening for PortOpened.
Actions CloneMachine::Start(const Image& image, std::uint8_t modelCode) {
    Actions a;
    StopTimers(a);
    work_ = image;
    model_ = modelCode;
    radioModel_ = modelCode;
    step_ = kProgramStep;
    finished_ = completed_ = ignoreComm_ = false;
    progress_ = 0;
    phase_ = Phase::Opening;
    a.push_back(Threshold(0));
    a.push_back(Do(Action::Kind::OpenPort));
    return a;
}

Actions CloneMachine::Stop() {
    // A second Stop, or a Stop after the transfer ended, returns nothing, so Finish is never
    // reported twice.
    if (phase_ == Phase::Idle) {
        return {};
    }
    Actions a;
    StopTimers(a);
    a.push_back(Threshold(0));
    a.push_back(Do(Action::Kind::ClosePort));
    a.push_back(Finish(Outcome::Stopped));
    phase_ = Phase::Idle;
    return a;
}

// Both the first open and the reopen after a retry land here. Each starts again from the program
// command with progress 0.
Actions CloneMachine::PortOpened(bool ok) {
    if (phase_ != Phase::Opening) {
        return {};
    }
    if (!ok) {
        phase_ = Phase::Idle;
        return {Do(Action::Kind::ShowPortError), Finish(Outcome::PortError)};
    }
    step_ = kProgramStep;
    progress_ = 0;
    phase_ = Phase::Sending;
    return {Action{Action::Kind::Progress, TimerId::Send, 0}, Timer(TimerId::Send, kSendDelayMs)};
}

Actions CloneMachine::SendStep() {
    Frame f;
    // The order of steps is program, ident, probe, then rows from startRow up to endStep. endStep
    // is tested before the row cases so that its step sends the end command rather than a block.
    if (step_ == kProgramStep) {
        f = ProgramCommand();
        replyLength_ = kProgramReplyLength;
    } else if (step_ == kIdentStep) {
        f = IdentRequest();
        replyLength_ = kIdentReplyLength;
    } else if (step_ == kProbeStep) {
        f = ReadBlockCommand(kProbeRow);
        replyLength_ = kReadReplyLength;
    } else if (step_ == p_.endStep) {
        f = EndCommand();
        replyLength_ = kEndReplyLength;
    } else if (p_.kind == TransferKind::Write) {
        // Row step_ of work_ is the block written for this step.
        const auto row = std::span<const std::uint8_t>(work_).subspan(Offset(step_, 0), kImageCols);
        f = WriteBlockCommand(step_, row.first<kImageCols>());
        replyLength_ = kWriteReplyLength;
    } else {
        f = ReadBlockCommand(step_);
        replyLength_ = kReadReplyLength;
    }
    const std::size_t frameBytes = f.size();
    // A stray byte left from the last reply would start this one and shift every row after.
    Actions a{Do(Action::Kind::ClearInput), Do(Action::Kind::ClearOutput)};
    Action send{Action::Kind::Send};
    send.frame = std::move(f);
    a.push_back(std::move(send));
    a.push_back(Threshold(replyLength_));
    if (step_ == p_.endStep) {
        // The end reply is never read: the threshold goes back to 0, and Ending ignores Received.
        // The Overtime tick after endWaitMs ends the transfer.
        a.push_back(Threshold(0));
        finished_ = completed_ = true;
        a.push_back(Timer(TimerId::Overtime, p_.endWaitMs));
        phase_ = Phase::Ending;
    } else {
        // The radio cannot answer before the frame has left the wire.
        a.push_back(Timer(TimerId::Overtime, WireMillis(frameBytes) + p_.replyDeadlineMs));
        phase_ = Phase::Awaiting;
    }
    return a;
}

Actions CloneMachine::Received() {
    // After a Fail, ignoreComm_ drops any bytes still arriving until the Overtime tick clears it.
    if (phase_ != Phase::Awaiting || ignoreComm_) {
        return {};
    }
    phase_ = Phase::Reading;
    Actions a{StopTimer(TimerId::Overtime)};
    if (p_.readWaitMs > 0) {
        a.push_back(Timer(TimerId::Wait, p_.readWaitMs));
    } else {
        a.push_back(Do(Action::Kind::ReadAll));
    }
    return a;
}

// Failing is routed through Overtime after 1 ms: Tick then sees finished_ false and asks whether
// to retry.
Actions CloneMachine::Fail(Actions a) {
    ignoreComm_ = true;
    phase_ = Phase::Awaiting;
    a.push_back(Timer(TimerId::Overtime, kFailDelayMs));
    return a;
}

// Each reply moves step_ on. The probe reply is not checked; its step just jumps to startRow.
Actions CloneMachine::Reply(std::span<const std::uint8_t> bytes) {
    if (phase_ != Phase::Reading) {
        return {};
    }
    phase_ = Phase::Sending;
    const Actions next{Timer(TimerId::Send, kSendDelayMs)};
    if (step_ == kProgramStep) {
        step_ = kIdentStep;
        return next;
    }
    if (step_ == kIdentStep) {
        const auto radio = IdentModel(bytes);
        if (!radio) {
            return Fail({});
        }
        // A read adopts the radio's model. A write to a radio that ModelAccepts refuses waits in
        // ShowingRefusal for RefusalClosed. Embedded does neither.
        if (p_.kind == TransferKind::Read) {
            radioModel_ = *radio;
        } else if (p_.kind == TransferKind::Write && !ModelAccepts(*radio, model_)) {
            phase_ = Phase::ShowingRefusal;
            return {Do(Action::Kind::ShowRefused)};
        }
        step_ = kProbeStep;
        return next;
    }
    if (step_ == kProbeStep) {
        step_ = p_.startRow;
        return next;
    }
    // The Progress action is built before the check, so it goes out even when the row then fails.
    ++progress_;
    Actions a{Action{Action::Kind::Progress, TimerId::Send, progress_}};
    if (p_.kind == TransferKind::Write) {
        if (!WriteAcknowledged(bytes)) {
            return Fail(std::move(a));
        }
    } else {
        auto row = std::span<std::uint8_t>(work_).subspan(Offset(step_, 0), kImageCols);
        if (!TakeRowData(bytes, row.first<kImageCols>())) {
            return Fail(std::move(a));
        }
    }
    ++step_;
    // next.front() is the Send timer that sends the following step.
    a.push_back(next.front());
    return a;
}

Actions CloneMachine::Tick(TimerId timer) {
    switch (timer) {
        case TimerId::Send:
            if (phase_ != Phase::Sending) {
                return {};
            }
            return SendStep();
        case TimerId::Wait:
            if (phase_ == Phase::Reading) {
                return {Do(Action::Kind::ReadAll)};
            }
            if (phase_ == Phase::RetryWait) {
                phase_ = Phase::Opening;
                return {Do(Action::Kind::OpenPort)};
            }
            return {};
        case TimerId::Overtime:
            break;
    }
    // Overtime counts only while awaiting a reply or ending. finished_ false means a timeout or
    // Fail, so the user is asked to retry. finished_ true without completed_ comes from
    // RefusalClosed and ends as Refused. Otherwise the kind picks the outcome.
    if (phase_ != Phase::Awaiting && phase_ != Phase::Ending) {
        return {};
    }
    ignoreComm_ = false;
    Actions a;
    StopTimers(a);
    if (!finished_) {
        phase_ = Phase::AskingRetry;
        a.push_back(Do(Action::Kind::AskRetry));
        return a;
    }
    a.push_back(Do(Action::Kind::ClosePort));
    phase_ = Phase::Idle;
    if (!completed_) {
        a.push_back(Finish(Outcome::Refused));
    } else if (p_.kind == TransferKind::Read) {
        a.push_back(Finish(Outcome::ReadCompleted));
    } else if (p_.kind == TransferKind::Write) {
        a.push_back(Finish(Outcome::WriteCompleted));
    } else {
        a.push_back(Finish(Outcome::EmbeddedCompleted));
    }
    return a;
}

Actions CloneMachine::Answer(bool retry) {
    if (phase_ != Phase::AskingRetry) {
        return {};
    }
    if (!retry) {
        phase_ = Phase::Idle;
        return {Do(Action::Kind::ClosePort), Finish(Outcome::Cancelled)};
    }
    progress_ = 0;
    step_ = kProgramStep;
    // The port closes and, 30 ms later, the Wait tick in RetryWait reopens it; PortOpened then
    // starts over.
    phase_ = Phase::RetryWait;
    return {Action{Action::Kind::Progress, TimerId::Send, 0}, Do(Action::Kind::ClosePort),
            Threshold(0), Timer(TimerId::Wait, kRetryWaitMs)};
}

// finished_ is set but completed_ is not, so the 1 ms Overtime tick closes the port and finishes
// as Refused.
Actions CloneMachine::RefusalClosed() {
    if (phase_ != Phase::ShowingRefusal) {
        return {};
    }
    finished_ = true;
    ignoreComm_ = true;
    phase_ = Phase::Awaiting;
    return {Timer(TimerId::Overtime, kFailDelayMs)};
}

// Only ReadRows is copied, and the model code becomes the one the radio reported.
void ApplyRead(Image& image, std::uint8_t& modelCode, const Image& received,
               std::uint8_t radioModel) {
    std::copy_n(received.begin() + region::ReadRows.offset, region::ReadRows.size,
                image.begin() + region::ReadRows.offset);
    modelCode = radioModel;
}

void ApplyEmbedded(Image& image, const Image& received) {
    // The image's own model code byte is saved before the copy and put back after it, so the
    // copied rows never change it.
    const std::uint8_t keep = image[region::ModelCodeByte];
    std::copy_n(received.begin() + region::EmbeddedInfoRows.offset, region::EmbeddedInfoRows.size,
                image.begin() + region::EmbeddedInfoRows.offset);
    image[region::ModelCodeByte] = keep;
}

}  // namespace torvane
