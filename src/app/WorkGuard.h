// The closing rules: whether the user's work would be lost, the question before it goes, and
// the answers to the session manager. Exit, the close box, the window manager, a logout and the
// commands that replace the whole image all ask here; the main window only does what the
// answer lets it.
#pragma once

namespace torvane::ui {
class Host;
}

namespace torvane::platform {
class LogoutRequest;
}

namespace torvane::app {

class WorkGuard {
public:
    // Reaches the main window, the channel grid and the save through `host`.
    explicit WorkGuard(ui::Host& host) : host_(host) {}

    // Whether the program may end now (Exit, the close box, the window manager): true when
    // nothing would be lost, or the user saved it or let it go, and always once the session
    // ends; false while the question or its save dialog is open, and when ending the grid's
    // edit corrected a value.
    bool MayClose();
    // The same before a command replaces the whole image (the factory channels, a read).
    bool MayReplaceImage();
    // The session manager's request (a checkpoint or a logout, which Qt does not tell apart):
    // a running transfer or an open editor dialog stops it with a message that says so, where
    // the manager lets the program ask; where work would be lost, asks as closing does, and
    // cancels unless the work was saved or let go. Without leave to ask, nothing is committed,
    // asked or written, and only a transfer is reported as not done.
    void LogoutRequested(platform::LogoutRequest& request);
    // The manager ends the session: the transfers stop and the close that follows asks nothing.
    void SessionEnds();

private:
    // The question before work would be lost, once the grid's edit is committed and stored.
    bool MayLoseWork();
    // The question where work would be lost; true when the caller goes on.
    bool AskBeforeWorkGoes();

    ui::Host& host_;
    bool asking_ = false;
    // The manager's Die has come: what was answered at its request stands, and where it gave no
    // leave to ask, the session ends as it decided.
    bool sessionEnds_ = false;
};

}  // namespace torvane::app
