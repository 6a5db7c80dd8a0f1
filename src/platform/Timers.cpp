// The real one-shot timers. On Linux each is a timerfd with an absolute expiry on the
// monotonic clock, watched by a socket notifier: it fires as soon as the kernel wakes the
// thread, whatever else the event loop has to run or round. A sleeping thread wakes a tenth
// of a millisecond or two late, more on a virtual machine, which costs a whole read a
// fraction of a second; so the timer wakes a quarter of a millisecond early and waits out the
// rest awake. Elsewhere, and where the kernel has no timer left to give, QTimer with
// Qt::PreciseTimer.
#include "platform/Timers.h"

#include <QTimer>

#ifdef __linux__
#include <sys/timerfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <algorithm>
#include <cstdint>
#include <ctime>
#endif

namespace torvane::platform {
namespace {

class QtOneShot final : public OneShotTimer {
public:
    QtOneShot() {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (onTimeout) {
                onTimeout();
            }
        });
    }
    void start(int ms) override { timer_.start(ms); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

#ifdef __linux__

class TimerFd {
public:
    explicit TimerFd(int fd) : fd_(fd) {}
    ~TimerFd() { ::close(fd_); }
    TimerFd(const TimerFd&) = delete;
    TimerFd& operator=(const TimerFd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

class FdOneShot final : public OneShotTimer {
public:
    // Null when the kernel gives no timer (out of descriptors).
    static std::unique_ptr<OneShotTimer> Make() {
        const int fd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        if (fd < 0) {
            return nullptr;
        }
        return std::unique_ptr<OneShotTimer>(new FdOneShot(fd));
    }

    void start(int ms) override {
        constexpr std::int64_t kNanos = 1'000'000'000;
        const std::int64_t now = Now();
        due_ = now + static_cast<std::int64_t>(ms > 0 ? ms : 0) * 1'000'000;
        const std::int64_t at = std::max(due_ - kAwakeNanos, now);
        itimerspec spec{};
        spec.it_value.tv_sec = static_cast<time_t>(at / kNanos);
        spec.it_value.tv_nsec = static_cast<long>(at % kNanos);
        if (spec.it_value.tv_sec == 0 && spec.it_value.tv_nsec == 0) {  // that would disarm it
            spec.it_value.tv_nsec = 1;
        }
        // Setting the timer also drops an expiry not yet read, so a restart fires only anew.
        ::timerfd_settime(fd_.get(), TFD_TIMER_ABSTIME, &spec, nullptr);
        active_ = true;
    }

    void stop() override {
        const itimerspec disarm{};
        ::timerfd_settime(fd_.get(), 0, &disarm, nullptr);
        active_ = false;
    }

    bool isActive() const override { return active_; }

private:
    explicit FdOneShot(int fd) : fd_(fd), notifier_(fd, QSocketNotifier::Read) {
        QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { expired(); });
    }

    void expired() {
        std::uint64_t count = 0;
        // Nothing to read: the timer was stopped or started again after the expiry that woke
        // the notifier, in the same turn of the event loop.
        if (::read(fd_.get(), &count, sizeof count) != static_cast<ssize_t>(sizeof count) ||
            !active_) {
            return;
        }
        active_ = false;
        while (Now() < due_) {
            // Never sooner than due: the rest of the wait, awake.
        }
        if (onTimeout) {
            onTimeout();
        }
    }

    static std::int64_t Now() {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    }
    // How long before its expiry the thread is woken, to wait out the rest awake.
    static constexpr std::int64_t kAwakeNanos = 250'000;

    std::int64_t due_ = 0;  // on the monotonic clock, in nanoseconds
    // Declared before the notifier, so the notifier goes before its descriptor is closed.
    TimerFd fd_;
    QSocketNotifier notifier_;
    bool active_ = false;
};

#endif

QtTimerService& QtService() {
    static QtTimerService service;
    return service;
}

TimerService* g_service = nullptr;

}  // namespace

std::unique_ptr<OneShotTimer> QtTimerService::makeTimer() {
#ifdef __linux__
    if (auto timer = FdOneShot::Make()) {
        return timer;
    }
#endif
    return std::make_unique<QtOneShot>();
}

TimerService& Timers() {
    return g_service != nullptr ? *g_service : QtService();
}

void SetTimerService(TimerService* service) {
    g_service = service;
}

}  // namespace torvane::platform
