// The session manager's requests and its Die through Qt, and the scripted manager of the tests.
#include "platform/Session.h"

#include <QApplication>
#include <QEvent>
#include <QSessionManager>
#include <utility>

namespace torvane::platform {

LogoutRequest::~LogoutRequest() = default;
SessionService::~SessionService() = default;

namespace {

QtSessionService g_qtService;
SessionService* g_service = &g_qtService;

// Drops the handlers whose context has gone.
template <class Handlers>
void Prune(Handlers& handlers) {
    std::erase_if(handlers, [](const auto& h) { return h.context.isNull(); });
}

#if QT_CONFIG(sessionmanager)
class QtLogoutRequest final : public LogoutRequest {
public:
    explicit QtLogoutRequest(QSessionManager& manager) : manager_(manager) {}
    bool allowsInteraction() override { return manager_.allowsInteraction(); }
    void cancel() override { manager_.cancel(); }

private:
    QSessionManager& manager_;
};
#endif

// Watches the application object for its Quit event and runs the end handlers first. It lives
// as a child of the application, so it goes with it.
class QuitWatch final : public QObject {
public:
    explicit QuitWatch(QObject* app) : QObject(app) {}

    void add(QObject* context, std::function<void()> handle) {
        Prune(handlers_);
        handlers_.push_back({context, std::move(handle)});
        // Installed again, it acts first: before any filter that might take the Quit.
        parent()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The type first: the application's filter sees every event of the program.
        if (event->type() == QEvent::Quit && watched == parent()) {
            Prune(handlers_);
            const auto handlers = handlers_;  // a handler may register or go
            for (const auto& h : handlers) {
                if (!h.context.isNull()) {
                    h.handle();
                }
            }
        }
        return false;
    }

private:
    struct Handler {
        QPointer<QObject> context;
        std::function<void()> handle;
    };
    std::vector<Handler> handlers_;
};

QuitWatch& TheQuitWatch() {
    static QPointer<QuitWatch> watch;
    if (watch.isNull()) {
        watch = new QuitWatch(QCoreApplication::instance());
    }
    return *watch;
}

}  // namespace

SessionService& Session() {
    return *g_service;
}

void SetSessionService(SessionService* service) {
    g_service = service != nullptr ? service : &g_qtService;
}

void OnLogoutRequest(QObject* context, std::function<void(LogoutRequest&)> handle) {
    Session().onLogoutRequest(context, std::move(handle));
}

void OnSessionEnd(QObject* context, std::function<void()> handle) {
    Session().onSessionEnd(context, std::move(handle));
}

#if QT_CONFIG(sessionmanager)
void QtSessionService::onLogoutRequest(QObject* context,
                                       std::function<void(LogoutRequest&)> handle) {
    // Direct: the manager is handed by reference and answered before the signal returns.
    QObject::connect(
        qGuiApp, &QGuiApplication::commitDataRequest, context,
        [handle = std::move(handle)](QSessionManager& manager) {
            QtLogoutRequest request(manager);
            handle(request);
        },
        Qt::DirectConnection);
}
#else
void QtSessionService::onLogoutRequest(QObject*, std::function<void(LogoutRequest&)>) {}
#endif

void QtSessionService::onSessionEnd(QObject* context, std::function<void()> handle) {
    TheQuitWatch().add(context, std::move(handle));
}

void ScriptedSessionService::onLogoutRequest(QObject* context,
                                             std::function<void(LogoutRequest&)> handle) {
    Prune(requestHandlers_);
    requestHandlers_.push_back({context, std::move(handle)});
}

void ScriptedSessionService::onSessionEnd(QObject* context, std::function<void()> handle) {
    Prune(endHandlers_);
    endHandlers_.push_back({context, std::move(handle)});
}

int ScriptedSessionService::request(LogoutRequest& request) {
    Prune(requestHandlers_);
    const auto handlers = requestHandlers_;
    for (const auto& h : handlers) {
        h.handle(request);
    }
    return static_cast<int>(handlers.size());
}

int ScriptedSessionService::endSession() {
    Prune(endHandlers_);
    const auto handlers = endHandlers_;
    for (const auto& h : handlers) {
        h.handle();
    }
    QApplication::closeAllWindows();
    return static_cast<int>(handlers.size());
}

}  // namespace torvane::platform
