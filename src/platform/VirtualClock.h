// Test twin of the timer service: virtual time that jumps to the next due timer or event
// each time an event loop comes round (modal loops included), so a whole transfer runs in
// exact time and no test sleeps.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "platform/Timers.h"

namespace torvane::platform {

class VirtualClock final : public QObject, public TimerService {
    Q_OBJECT
public:
    using Nanos = std::int64_t;
    static constexpr Nanos kMs = 1'000'000;

    VirtualClock();
    ~VirtualClock() override;

    Nanos now() const { return now_; }
    // Runs fn at virtual time `at` (not before now); returns an id for cancel().
    std::uint64_t schedule(Nanos at, std::function<void()> fn);
    void cancel(std::uint64_t id);
    bool idle() const { return due_.empty(); }

    std::unique_ptr<OneShotTimer> makeTimer() override;

    // Turns the event loop until pred holds, the clock runs dry or `limit` of virtual time
    // has passed; true when pred holds.
    bool runUntil(const std::function<bool()>& pred, Nanos limit = 600'000 * kMs);

private:
    void step();

    Nanos now_ = 0;
    std::uint64_t nextId_ = 1;
    // (time, id) orders events due at the same instant by when they were scheduled.
    std::map<std::pair<Nanos, std::uint64_t>, std::function<void()>> due_;
    QTimer driver_;
    bool running_ = false;  // an event has been taken and not yet started
};

// Installs a clock as the timer service for a test's lifetime.
class ScopedVirtualClock {
public:
    ScopedVirtualClock() { SetTimerService(&clock); }
    ~ScopedVirtualClock() { SetTimerService(nullptr); }
    VirtualClock clock;
};

}  // namespace torvane::platform
