// The virtual clock. Each turn of any event loop takes the earliest due event, moves the
// time to it and runs it from a queued call, so an event that opens a modal loop does not
// hold the clock inside its own timer tick.
#include "platform/VirtualClock.h"

#include <QCoreApplication>

namespace torvane::platform {
namespace {

class VirtualOneShot final : public OneShotTimer {
public:
    explicit VirtualOneShot(VirtualClock& clock) : clock_(clock) {}
    ~VirtualOneShot() override { stop(); }

    void start(int ms) override {
        stop();
        id_ = clock_.schedule(clock_.now() + ms * VirtualClock::kMs, [this] {
            id_ = 0;
            if (onTimeout) {
                onTimeout();
            }
        });
    }
    void stop() override {
        if (id_ != 0) {
            clock_.cancel(id_);
            id_ = 0;
        }
    }
    bool isActive() const override { return id_ != 0; }

private:
    VirtualClock& clock_;
    std::uint64_t id_ = 0;
};

}  // namespace

VirtualClock::VirtualClock() {
    driver_.setInterval(0);
    connect(&driver_, &QTimer::timeout, this, [this] { step(); });
}

VirtualClock::~VirtualClock() = default;

std::uint64_t VirtualClock::schedule(Nanos at, std::function<void()> fn) {
    const std::uint64_t id = nextId_++;
    due_.emplace(std::make_pair(std::max(at, now_), id), std::move(fn));
    if (!driver_.isActive()) {
        driver_.start();
    }
    return id;
}

void VirtualClock::cancel(std::uint64_t id) {
    for (auto it = due_.begin(); it != due_.end(); ++it) {
        if (it->first.second == id) {
            due_.erase(it);
            return;
        }
    }
}

std::unique_ptr<OneShotTimer> VirtualClock::makeTimer() {
    return std::make_unique<VirtualOneShot>(*this);
}

void VirtualClock::step() {
    if (running_) {
        return;
    }
    if (due_.empty()) {
        driver_.stop();
        return;
    }
    auto it = due_.begin();
    now_ = it->first.first;
    auto fn = std::move(it->second);
    due_.erase(it);
    running_ = true;
    QMetaObject::invokeMethod(
        this,
        [this, fn = std::move(fn)] {
            running_ = false;
            fn();
        },
        Qt::QueuedConnection);
}

bool VirtualClock::runUntil(const std::function<bool()>& pred, Nanos limit) {
    const Nanos end = now_ + limit;
    while (!pred()) {
        if ((due_.empty() && !running_) || now_ > end) {
            return pred();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

}  // namespace torvane::platform
