// The desktop session: the session manager asks the program to keep the user's work before it
// saves the session or ends it (Qt's commit-data request), and ends it with its Die. The main
// window answers both through this service; tests install the scripted twin and play the
// manager's part.
//
// Qt (6.4) tells the program neither whether a request is a checkpoint or a logout (the X
// session protocol's "shutdown" flag of SaveYourself stays inside its xcb session client;
// QSessionManager offers only the leave to interact, cancel, release and phase 2) nor that a
// logout was called off (ShutdownCancelled is swallowed). The one word of the manager that
// reaches the program is the Die, which Qt hands over as the application's Quit event. So a
// request is answered alike whatever it turns out to be, and only the Die ends the session: an
// answer given at a request never stands for a close the user makes later.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

namespace torvane::platform {

class LogoutRequest {
public:
    virtual ~LogoutRequest();
    // Asks the session manager for leave to ask the user, which may wait for the program's
    // turn; false where it gives none.
    virtual bool allowsInteraction() = 0;
    // Stops a logout; at a checkpoint, reports the program's save as not done.
    virtual void cancel() = 0;
};

class SessionService {
public:
    virtual ~SessionService();
    // Calls `handle` for each of the manager's requests (a checkpoint or a logout) while
    // `context` lives.
    virtual void onLogoutRequest(QObject* context, std::function<void(LogoutRequest&)> handle) = 0;
    // Calls `handle` when the manager ends the session, before the windows are closed for it,
    // while `context` lives.
    virtual void onSessionEnd(QObject* context, std::function<void()> handle) = 0;
};

// The service in force; the Qt one unless a test installed its own.
SessionService& Session();
// Installs `service` (not owned) or, with nullptr, the Qt one again.
void SetSessionService(SessionService* service);

// Through the service in force.
void OnLogoutRequest(QObject* context, std::function<void(LogoutRequest&)> handle);
void OnSessionEnd(QObject* context, std::function<void()> handle);

class QtSessionService final : public SessionService {
public:
    void onLogoutRequest(QObject* context, std::function<void(LogoutRequest&)> handle) override;
    // The end handlers run when the application gets its Quit event, before Qt closes the
    // windows for it. The program itself never quits that way: the main window's close ends
    // the run, so every Quit while it is open is the manager's Die.
    void onSessionEnd(QObject* context, std::function<void()> handle) override;
};

class ScriptedLogoutRequest final : public LogoutRequest {
public:
    explicit ScriptedLogoutRequest(bool interactionAllowed) : allowed_(interactionAllowed) {}
    bool allowsInteraction() override {
        ++interactionAsked_;
        return allowed_;
    }
    void cancel() override { cancelled_ = true; }

    int interactionAsked() const { return interactionAsked_; }
    bool cancelled() const { return cancelled_; }

private:
    bool allowed_;
    int interactionAsked_ = 0;
    bool cancelled_ = false;
};

// Plays the manager: hands a request to every handler whose context lives, and ends the
// session as Qt does at the Die (the end handlers, then every window asked to close).
class ScriptedSessionService final : public SessionService {
public:
    void onLogoutRequest(QObject* context, std::function<void(LogoutRequest&)> handle) override;
    void onSessionEnd(QObject* context, std::function<void()> handle) override;

    // The number of handlers that had the request.
    int request(LogoutRequest& request);
    // The number of end handlers called.
    int endSession();

private:
    template <class Handle>
    struct Handler {
        QPointer<QObject> context;
        Handle handle;
    };
    std::vector<Handler<std::function<void(LogoutRequest&)>>> requestHandlers_;
    std::vector<Handler<std::function<void()>>> endHandlers_;
};

}  // namespace torvane::platform
