// QTimer-backed one-shot timers.
#include "platform/Timers.h"

#include <QTimer>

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

QtTimerService& QtService() {
    static QtTimerService service;
    return service;
}

TimerService* g_service = nullptr;

}  // namespace

std::unique_ptr<OneShotTimer> QtTimerService::makeTimer() {
    return std::make_unique<QtOneShot>();
}

TimerService& Timers() {
    return g_service != nullptr ? *g_service : QtService();
}

void SetTimerService(TimerService* service) {
    g_service = service;
}

}  // namespace torvane::platform
