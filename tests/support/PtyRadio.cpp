#include "support/PtyRadio.h"

#include <poll.h>
#include <pthread.h>
#include <pty.h>
#include <sched.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cstring>

#include "core/CloneProtocol.h"
#include "platform/FakeRadio.h"

namespace torvane::test {

std::int64_t MonotonicNanos() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

namespace {

void SleepUntil(std::int64_t nanos) {
    timespec t{};
    t.tv_sec = static_cast<time_t>(nanos / 1'000'000'000);
    t.tv_nsec = static_cast<long>(nanos % 1'000'000'000);
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) != 0) {
    }
}

// The line's time for `n` bytes at 9600 baud, as the test radio counts it.
constexpr std::int64_t ByteNanos(std::size_t n) {
    return platform::FakeRadio::ByteNanos(n);
}
}  // namespace

PtyRadio::PtyRadio(std::uint8_t modelCode) : model_(modelCode) {
    char name[256] = {};
    if (::openpty(&master_, &slave_, name, nullptr, nullptr) == 0) {
        device_ = name;
        termios t{};
        ::tcgetattr(master_, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(master_, TCSANOW, &t);
    }
    thread_ = std::thread([this] { Run(); });
    // Any real-time priority runs before every ordinary thread; the radio sleeps between its
    // bytes and spins only for the last fraction of a millisecond of a reply.
    sched_param param{};
    param.sched_priority = sched_get_priority_min(SCHED_FIFO);
    if (const int e = ::pthread_setschedparam(thread_.native_handle(), SCHED_FIFO, &param)) {
        normalPriority_ = std::strerror(e);
    }
}

PtyRadio::~PtyRadio() {
    hangUp();
    ::close(slave_);
}

void PtyRadio::hangUp() {
    // The radio's thread lets go of the master first: its last close is what hangs the line up.
    stop_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
    if (master_ >= 0) {
        ::close(master_);
        master_ = -1;
    }
}

void PtyRadio::Run() {
    std::vector<std::uint8_t> pending;
    std::int64_t firstByte = 0;
    while (!stop_) {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0 || (p.revents & POLLIN) == 0) {
            continue;
        }
        const std::int64_t now = MonotonicNanos();
        std::uint8_t buf[256];
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0) {
            continue;
        }
        if (pending.empty()) {
            firstByte = now;
        }
        pending.insert(pending.end(), buf, buf + n);
        while (!pending.empty()) {
            const std::size_t length = platform::RadioFrameLength(pending.front());
            if (length == 0) {
                pending.erase(pending.begin());  // not a frame's first byte
                continue;
            }
            if (pending.size() < length) {
                break;
            }
            const std::vector<std::uint8_t> frame(pending.begin(),
                                                  pending.begin() + static_cast<long>(length));
            pending.erase(pending.begin(), pending.begin() + static_cast<long>(length));
            const int taken = ++frames_;
            programs_ += frame[0] == 'P' ? 1 : 0;
            if (replyEnd_ != 0 && frame[0] != 'P') {
                const std::lock_guard<std::mutex> lock(turnsMutex_);
                turnsMs_.push_back(static_cast<double>(firstByte - replyEnd_) / 1e6);
                turnStarts_.push_back(replyEnd_);
            }
            if (taken == silentAt) {
                const std::lock_guard<std::mutex> lock(turnsMutex_);
                replyEnds_.push_back(0);
            } else {
                const auto hold = holdMs.find(taken);
                Answer(frame, firstByte, hold == holdMs.end() ? 0 : hold->second * 1'000'000LL);
            }
            firstByte = MonotonicNanos();
        }
    }
}

void PtyRadio::Answer(const std::vector<std::uint8_t>& frame, std::int64_t firstByteNanos,
                      std::int64_t holdNanos) {
    const std::int64_t replyStart = firstByteNanos + ByteNanos(frame.size()) + holdNanos;
    const auto rowOf = [&] { return (frame[1] * 256U + frame[2]) / kImageCols; };
    std::vector<std::uint8_t> reply;
    switch (frame[0]) {
        case 'P':
            reply.assign(kProgramReplyLength, 0x06);
            break;
        case 0x02:
            reply.assign(kIdentReplyLength, 0x00);
            reply[kIdentModelPos - 1] = model_;
            break;
        case 'R': {
            reply.assign(kReadReplyLength, 0x00);
            const std::size_t row = rowOf();
            for (std::size_t c = 0; c < kImageCols; ++c) {
                reply[kReadDataFirstPos - 1 + c] = memory[row * kImageCols + c];
            }
            break;
        }
        case 'W': {
            const std::size_t row = rowOf();
            for (std::size_t c = 0; c < kImageCols; ++c) {
                memory[row * kImageCols + c] = frame[4 + c];
            }
            reply.assign(kWriteReplyLength, 0x00);
            reply[kWriteAckPos - 1] = kAck;
            break;
        }
        default:  // END: nothing comes back
            break;
    }
    const std::int64_t end = reply.empty() ? 0 : SendPaced(reply, replyStart);
    const std::lock_guard<std::mutex> lock(turnsMutex_);
    replyEnds_.push_back(end);
}

// A loaded machine wakes a sleeper late: the last byte, the one that completes the reply,
// sleeps to just short of its time and waits out the rest awake.
namespace {
void SpinUntil(std::int64_t nanos) {
    constexpr std::int64_t kAwake = 300'000;
    SleepUntil(nanos - kAwake);
    while (MonotonicNanos() < nanos) {
    }
}
}  // namespace

std::int64_t PtyRadio::SendPaced(const std::vector<std::uint8_t>& reply, std::int64_t startNanos) {
    for (std::size_t i = 0; i < reply.size(); ++i) {
        const std::int64_t due = startNanos + ByteNanos(i + 1);
        i + 1 == reply.size() ? SpinUntil(due) : SleepUntil(due);
        if (::write(master_, &reply[i], 1) != 1) {
            return 0;
        }
    }
    // The program's share of the step runs from when the last byte did go out: a radio late
    // with it is counted in the lag, not against the program.
    replyEnd_ = MonotonicNanos();
    lagNanos_ += replyEnd_ - (startNanos + ByteNanos(reply.size()));
    ++replies_;
    return replyEnd_;
}

}  // namespace torvane::test
