// The desktop session's end: before a logout the session manager asks the program to keep the
// user's work (Qt's commit-data request). The main window answers it; tests hand it a scripted
// request, since only Qt can make a real one.
#pragma once

#include <functional>

class QObject;

namespace torvane::platform {

class LogoutRequest {
public:
    virtual ~LogoutRequest();
    // Asks the session manager for leave to ask the user, which may wait for the program's
    // turn; false where it gives none (a checkpoint of the session, a logout that asks nobody).
    virtual bool allowsInteraction() = 0;
    // Stops the logout.
    virtual void cancel() = 0;
};

// Calls `handle` for each of the session manager's requests while `context` lives.
void OnLogoutRequest(QObject* context, std::function<void(LogoutRequest&)> handle);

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

}  // namespace torvane::platform
