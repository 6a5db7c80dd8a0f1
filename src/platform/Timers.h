// One-shot timers for the link's steps, and the service that makes them, so tests can run
// them on a virtual clock. On Linux the real ones are not rounded to whole milliseconds.
#pragma once

#include <functional>
#include <memory>

namespace torvane::platform {

class OneShotTimer {
public:
    virtual ~OneShotTimer() = default;
    // (Re)starts the timer: onTimeout runs once, ms from now, never sooner. A restart or a
    // stop drops the expiry still due, also one the event loop has seen and not yet delivered.
    virtual void start(int ms) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

    std::function<void()> onTimeout;
};

class TimerService {
public:
    virtual ~TimerService() = default;
    virtual std::unique_ptr<OneShotTimer> makeTimer() = 0;
};

// The service in force; the Qt one unless a test installed its own.
TimerService& Timers();
// Installs `service` (not owned) or, with nullptr, the Qt one again.
void SetTimerService(TimerService* service);

class QtTimerService final : public TimerService {
public:
    std::unique_ptr<OneShotTimer> makeTimer() override;
};

}  // namespace torvane::platform
