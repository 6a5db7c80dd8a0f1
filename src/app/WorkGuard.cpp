#include "app/WorkGuard.h"

#include <QString>

#include "app/DataFileCommands.h"
#include "core/SharedState.h"
#include "link/LinkWindows.h"
#include "platform/MessageBox.h"
#include "platform/Session.h"
#include "ui/AppState.h"
#include "ui/Host.h"
#include "ui/OpenEditors.h"
#include "ui/Texts.h"

namespace torvane::app {

namespace {

constexpr int kFileModified = 1320;         // "File has been modified, save it now?"
constexpr int kLogoutAfterTransfer = 1334;  // "... Log out again when the transfer has ended."
constexpr int kCloseEditorFirst = 1335;     // "The window "%1" holds changes not yet applied..."

bool WorkWouldBeLost() {
    return UnsavedChanges(ui::Shared());
}

}  // namespace

// Closing asks before work would be lost, whichever way it comes: Exit, the close box or the
// window manager. A second close while the question or its save dialog is open waits for the
// answer.
bool WorkGuard::MayClose() {
    return sessionEnds_ || (!asking_ && MayLoseWork());
}

// The grid's edits not yet stored count, as they do for Open: they go into a save, and a
// Cancel leaves them in the grid.
bool WorkGuard::MayReplaceImage() {
    host_.StoreChannelGrid();
    return AskBeforeWorkGoes();
}

bool WorkGuard::MayLoseWork() {
    // The close box, the window manager and a logout come without the dispatch: the open
    // editors are stored here as Exit stores them, so their edits count and go into a save.
    if (!host_.EndChannelEdit()) {
        return false;
    }
    host_.StoreChannelGrid();
    return AskBeforeWorkGoes();
}

// The question Open asks, where work would be lost: Yes saves and goes on only once the work
// is in a file, No lets it go, Cancel (Esc, the box closed) stops.
bool WorkGuard::AskBeforeWorkGoes() {
    if (!WorkWouldBeLost()) {
        return true;
    }
    asking_ = true;
    const platform::MsgAnswer answer =
        platform::ShowMessage(host_.DialogOwner(), ui::Tr(kFileModified), QString(),
                              platform::MsgButtons::YesNoCancel, platform::MsgIcon::Exclamation);
    const bool goOn = answer == platform::MsgAnswer::No ||
                      (answer == platform::MsgAnswer::Yes && DataFileCommands(host_).FileSave());
    asking_ = false;
    return goOn;
}

void WorkGuard::LogoutRequested(platform::LogoutRequest& request) {
    // A transfer would be cut off with the session, the radio half-written; an editor dialog
    // would drop what the user changed in it. Neither can be kept from here: the user ends them.
    const bool transfer = link::TransferRunning();
    const QString editor = ui::OpenEditorCaption();
    const bool heldUp = transfer || !editor.isEmpty();
    // Where nothing can be lost the manager is not kept waiting for leave to ask. An open cell
    // editor holds an edit, and committing it may show a message: both wait for that leave.
    if (!heldUp && !host_.ChannelEditOpen()) {
        host_.StoreChannelGrid();
        if (!asking_ && !WorkWouldBeLost()) {
            return;
        }
    }
    if (!request.allowsInteraction()) {
        // Nothing unasked. A transfer is no save the program could report as done; the
        // manager's Die then ends it, as whatever else the session ends with.
        if (transfer) {
            request.cancel();
        }
        return;
    }
    // With a question up, the logout would end the program before its answer.
    if (asking_) {
        request.cancel();
        return;
    }
    if (heldUp) {
        const QString text =
            transfer ? ui::Tr(kLogoutAfterTransfer) : ui::Tr(kCloseEditorFirst).arg(editor);
        platform::ShowMessage(host_.DialogOwner(), text, QStringLiteral("Torvane"),
                              platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        request.cancel();
        return;
    }
    if (!MayLoseWork()) {
        request.cancel();
    }
}

// The Die comes only once the manager had its answers (or gave no leave to ask); nothing may
// hold the session's end up now: no transfer keeps its window open, no close asks.
void WorkGuard::SessionEnds() {
    sessionEnds_ = true;
    link::StopTransfers();
}

}  // namespace torvane::app
