// Carries out the machine's requests in order; a request that needs an answer (the port's
// open, the bytes read, the user's reply) feeds it back at once, as the last of its list.
// The one exception is the progress: while a frame is due, its renewal (a repaint) waits
// until the frame has been handed to the port, and so runs while the reply is on its way.
#include "platform/CloneRunner.h"

#include <utility>

#include "core/StringTable.h"
#include "platform/MessageBox.h"

namespace torvane::platform {
namespace {

QString TextOf(int id, std::uint8_t language) {
    return QString::fromUtf8(Text(id, language).data(),
                             static_cast<qsizetype>(Text(id, language).size()));
}

const QString kTitle = QStringLiteral("Torvane");

}  // namespace

CloneRunner::CloneRunner(TransferKind kind, SerialPort& port, TimerService& timers, Hooks hooks)
    : CloneRunner(ParamsFor(kind), port, timers, std::move(hooks)) {}

CloneRunner::CloneRunner(TransferParams params, SerialPort& port, TimerService& timers, Hooks hooks)
    : machine_(params), port_(port), hooks_(std::move(hooks)) {
    for (int i = 0; i < kTimerCount; ++i) {
        timers_[i] = timers.makeTimer();
        timers_[i]->onTimeout = [this, i] {
            const auto id = static_cast<TimerId>(i);
            if (id == TimerId::Overtime) {
                // After a stall the deadline and the reply's receive event are due together,
                // and the event loop may hand over the deadline first: the port is asked
                // before it counts as one. A reply taken in full stops or restarts the timer,
                // which begins a new generation of the deadline: this expiry, of an older one,
                // is then dropped as one not yet delivered would be.
                const unsigned generation = deadlineGeneration_;
                port_.takeIn();
                if (generation != deadlineGeneration_) {
                    return;
                }
            }
            run(machine_.Tick(id));
        };
    }
    port_.onReceive = [this] { run(machine_.Received()); };
    // The port is closed by then: no reply comes, and the transfer ends at the connection
    // question as for a silent radio. The failure is told first, so that it does not look
    // like one.
    port_.onError = [this](const std::string& reason) {
        if (machine_.running() && lineFailure_.isEmpty()) {
            lineFailure_ =
                hooks_.lineFailure ? hooks_.lineFailure(reason) : QString::fromStdString(reason);
        }
    };
}

CloneRunner::~CloneRunner() {
    port_.onReceive = nullptr;
    port_.onError = nullptr;
    for (auto& t : timers_) {
        t->stop();
    }
}

void CloneRunner::start(const Image& image, std::uint8_t modelCode) {
    run(machine_.Start(image, modelCode));
}

void CloneRunner::stop() {
    run(machine_.Stop());
}

void CloneRunner::run(Actions actions) {
    for (Action& a : actions) {
        switch (a.kind) {
            case Action::Kind::OpenPort: {
                portError_.clear();
                lineFailure_.clear();
                const bool ok = hooks_.openPort && hooks_.openPort(port_, &portError_);
                run(machine_.PortOpened(ok));
                break;
            }
            case Action::Kind::ClosePort:
                port_.close();
                break;
            case Action::Kind::ClearInput:
                port_.clearInput();
                break;
            case Action::Kind::ClearOutput:
                port_.clearOutput();
                break;
            case Action::Kind::Send:
                // A refused write shows up as a reply that does not come.
                port_.write(a.frame);
                showProgress();
                break;
            case Action::Kind::SetThreshold:
                port_.setReceiveThreshold(a.value);
                break;
            case Action::Kind::StartTimer:
                deadlineGeneration_ += a.timer == TimerId::Overtime ? 1 : 0;
                timers_[static_cast<int>(a.timer)]->start(a.value);
                break;
            case Action::Kind::StopTimer:
                deadlineGeneration_ += a.timer == TimerId::Overtime ? 1 : 0;
                timers_[static_cast<int>(a.timer)]->stop();
                break;
            case Action::Kind::ReadAll: {
                const auto bytes = port_.readAll();
                run(machine_.Reply(bytes));
                break;
            }
            case Action::Kind::Progress:
                heldProgress_ = a.value;
                break;
            case Action::Kind::AskRetry: {
                showProgress();
                if (!lineFailure_.isEmpty()) {
                    const QString failure = std::exchange(lineFailure_, QString());
                    ShowMessage(hooks_.parent, failure, kTitle, MsgButtons::Ok,
                                MsgIcon::Exclamation);
                }
                const MsgAnswer answer =
                    ShowMessage(hooks_.parent, TextOf(1331, hooks_.language), kTitle,
                                MsgButtons::RetryCancel, MsgIcon::Stop);
                run(machine_.Answer(answer == MsgAnswer::Retry));
                break;
            }
            case Action::Kind::ShowRefused:
                showProgress();
                ShowMessage(hooks_.parent, TextOf(12025, hooks_.language), kTitle, MsgButtons::Ok,
                            MsgIcon::Stop);
                run(machine_.RefusalClosed());
                break;
            case Action::Kind::ShowPortError:
                showProgress();
                ShowMessage(hooks_.parent, portError_, kTitle, MsgButtons::Ok,
                            MsgIcon::Exclamation);
                break;
            case Action::Kind::Finish:
                showProgress();
                if (hooks_.finished) {
                    hooks_.finished(a.outcome);
                }
                break;
        }
    }
    if (!timers_[static_cast<int>(TimerId::Send)]->isActive()) {
        showProgress();
    }
}

void CloneRunner::showProgress() {
    if (!heldProgress_) {
        return;
    }
    const int value = *heldProgress_;
    heldProgress_.reset();
    if (hooks_.progress) {
        const int max = machine_.params().progressMax;
        hooks_.progress(value, max,
                        QString::fromStdString(ProgressText(value, max, hooks_.language)));
    }
}

}  // namespace torvane::platform
