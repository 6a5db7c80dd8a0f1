// One instance per window class: created on first use (its constructor is its load
// handler), released when it closes, so the next use builds a fresh one from the image.
// A window closed from inside its own event is only scheduled for deletion, never deleted
// there.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <utility>

#include "platform/ModalDialogs.h"

namespace torvane::platform {

template <class W>
class Form {
public:
    // The loaded instance, created from `args` when there is none (an existing instance
    // ignores them).
    template <class... Args>
    static W& Get(Args&&... args) {
        if (instance_.isNull()) {
            instance_ = new W(std::forward<Args>(args)...);
        }
        return *instance_;
    }

    // The loaded instance, or nullptr; never creates one.
    static W* IfLoaded() { return instance_.data(); }
    static bool IsLoaded() { return !instance_.isNull(); }

    // Forgets the instance and schedules it for deletion. Windows call this from their
    // unload (close) handling; dialogs get it wired by ReleaseWhenFinished.
    static void Release(W* window) {
        if (instance_.data() == window) {
            instance_ = nullptr;
        }
        if (window != nullptr) {
            window->deleteLater();
        }
    }

    // Closes the loaded instance, if any (its unload handling runs).
    static void Close() {
        if (W* w = IfLoaded()) {
            w->close();
        }
    }

    // Shows the dialog modally inside this call, through the modal-dialog service; returns
    // its result. The instance is released when the dialog finishes.
    template <class... Args>
    static int ShowModal(Args&&... args) {
        W& w = Get(std::forward<Args>(args)...);
        return RunModal(w);
    }

private:
    static inline QPointer<W> instance_;
};

// For a dialog: whenever it finishes (OK, Cancel, close box), its instance is released.
template <class W>
void ReleaseWhenFinished(W* dialog) {
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog] { Form<W>::Release(dialog); });
}

}  // namespace torvane::platform
