// The session manager through Qt: its Die reaches the program as the application's Quit event.
#include "platform/Session.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

namespace torvane::platform {
namespace {

// Takes the application's Quit events, so that Qt's own handling (closing every window,
// leaving the event loops) stays out of the test run.
class QuitCatcher final : public QObject {
public:
    int quits = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) {
            ++quits;
            return true;
        }
        return false;
    }
};

void SendQuit() {
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
}

// The end handlers run before Qt goes on with the Quit (a filter installed afterwards still
// sees it after them), once per Quit, only while their context lives, and for no other event.
TEST(QtSession, TheApplicationsQuitRunsTheEndHandlersFirst) {
    QuitCatcher catcher;
    QCoreApplication::instance()->installEventFilter(&catcher);
    QtSessionService service;
    int ended = 0;
    int seenByCatcherFirst = -1;
    {
        QObject context;
        service.onSessionEnd(&context, [&] {
            ++ended;
            seenByCatcherFirst = catcher.quits;
        });
        QEvent other(QEvent::User);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &other);
        EXPECT_EQ(ended, 0);
        SendQuit();
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(seenByCatcherFirst, 0);
        EXPECT_EQ(catcher.quits, 1);
    }
    SendQuit();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(catcher.quits, 2);
    QCoreApplication::instance()->removeEventFilter(&catcher);
}

}  // namespace
}  // namespace torvane::platform
