// The real one-shot timers: each fires once and never early, a stop or a restart drops the
// expiry still due (also one the event loop has seen and not yet delivered), and a timer
// gives its descriptor back when it goes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Timers.h"

namespace torvane::platform {
namespace {

constexpr qint64 kMsNanos = 1'000'000;

// Turns the event loop until pred holds; the bound only ends a test that would hang.
bool WaitFor(const std::function<bool()>& pred) {
    QDeadlineTimer deadline(10'000);
    QTimer wake;  // so that the deadline is looked at even when nothing else happens
    wake.start(50);
    while (!pred() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return pred();
}

// A real timer that counts its ticks and notes when, on a clock started just before it.
struct Watched {
    Watched() {
        timer->onTimeout = [this] { at.push_back(clock.nsecsElapsed()); };
    }
    void start(int ms) {
        clock.start();
        timer->start(ms);
    }
    std::unique_ptr<OneShotTimer> timer = QtTimerService().makeTimer();
    QElapsedTimer clock;
    std::vector<qint64> at;
};

// Turns the event loop until a later timer has fired: what was due before it has come.
void LetPass(int ms) {
    Watched later;
    later.start(ms);
    ASSERT_TRUE(WaitFor([&] { return !later.at.empty(); }));
}

int OpenDescriptors() {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
        ++n;
    }
    return n;
}

TEST(RealTimers, FireOnceAndNeverEarly) {
    for (int ms : {0, 1, 2, 5, 10, 30}) {
        SCOPED_TRACE(ms);
        Watched t;
        t.start(ms);
        EXPECT_TRUE(t.timer->isActive());
        ASSERT_TRUE(WaitFor([&] { return !t.at.empty(); }));
        EXPECT_GE(t.at.front(), ms * kMsNanos);
        EXPECT_FALSE(t.timer->isActive());
        LetPass(ms + 20);
        EXPECT_EQ(t.at.size(), 1U);
    }
}

TEST(RealTimers, StopPreventsTheTick) {
    Watched t;
    t.start(1);
    t.timer->stop();
    EXPECT_FALSE(t.timer->isActive());
    LetPass(30);
    EXPECT_TRUE(t.at.empty());
}

// Both expire at once, so the event loop sees both due in one turn; whichever ticks first
// stops the other, whose expiry the loop has seen and must not deliver.
TEST(RealTimers, StopDropsAnExpiryTheLoopHasAlreadySeen) {
    Watched a, b;
    a.timer->onTimeout = [&] {
        a.at.push_back(0);
        b.timer->stop();
    };
    b.timer->onTimeout = [&] {
        b.at.push_back(0);
        a.timer->stop();
    };
    a.start(0);
    b.start(0);
    LetPass(20);
    EXPECT_EQ(a.at.size() + b.at.size(), 1U);
}

TEST(RealTimers, RestartReArmsFromTheRestart) {
    struct Case {
        int first, second;
    };
    for (const Case c : {Case{50, 5}, Case{1, 30}}) {
        SCOPED_TRACE(::testing::Message() << c.first << " then " << c.second);
        Watched t;
        t.start(c.first);
        t.start(c.second);
        ASSERT_TRUE(WaitFor([&] { return !t.at.empty(); }));
        EXPECT_GE(t.at.front(), c.second * kMsNanos);
        LetPass(c.first + 20);
        EXPECT_EQ(t.at.size(), 1U);
    }

    // Started again from its own tick, it ticks again.
    Watched t;
    t.timer->onTimeout = [&] {
        t.at.push_back(t.clock.nsecsElapsed());
        if (t.at.size() == 1) {
            t.timer->start(3);
            EXPECT_TRUE(t.timer->isActive());
        }
    };
    t.start(1);
    ASSERT_TRUE(WaitFor([&] { return t.at.size() == 2; }));
    EXPECT_GE(t.at[1] - t.at[0], 3 * kMsNanos);
}

// As above, but the first to tick starts the other again: the expiry the loop has seen is
// dropped, and the other ticks once, at its new time.
TEST(RealTimers, RestartDropsAnExpiryTheLoopHasAlreadySeen) {
    Watched a, b;
    QElapsedTimer restarted;
    std::vector<qint64> late;  // ticks after the restart, from the restart
    bool again = false;
    const auto tick = [&](Watched& self, Watched& other) {
        self.at.push_back(0);
        if (!again) {
            again = true;
            restarted.start();
            other.timer->start(20);
        } else {
            late.push_back(restarted.nsecsElapsed());
        }
    };
    a.timer->onTimeout = [&] { tick(a, b); };
    b.timer->onTimeout = [&] { tick(b, a); };
    a.start(0);
    b.start(0);
    ASSERT_TRUE(WaitFor([&] { return !late.empty(); }));
    EXPECT_GE(late.front(), 20 * kMsNanos);
    LetPass(20);
    EXPECT_EQ(a.at.size(), 1U);
    EXPECT_EQ(b.at.size(), 1U);
}

TEST(RealTimers, ATimerGivesItsDescriptorBackAndADueOneGoesQuietly) {
    const int before = OpenDescriptors();
    int ticks = 0;
    for (int i = 0; i < 500; ++i) {
        auto t = QtTimerService().makeTimer();
        t->onTimeout = [&ticks] { ++ticks; };
        t->start(0);  // due at once, gone before the loop sees it
    }
    LetPass(5);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(OpenDescriptors(), before);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

// With no descriptor left the service still gives a timer that keeps its word.
TEST(RealTimers, WithoutADescriptorLeftATimerStillTicks) {
    if (kSanitized) {
        GTEST_SKIP() << "the sanitizers' runtime needs descriptors of its own to check calls";
    }
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit none = old;
    none.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
    Watched t;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &old), 0);
    t.start(2);
    ASSERT_TRUE(WaitFor([&] { return !t.at.empty(); }));
    EXPECT_GE(t.at.front(), 2 * kMsNanos);
    t.start(1);
    t.timer->stop();
    LetPass(20);
    EXPECT_EQ(t.at.size(), 1U);
}

}  // namespace
}  // namespace torvane::platform
