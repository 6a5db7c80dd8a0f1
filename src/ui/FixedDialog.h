// The base of the modal editor dialogs: a fixed size in twips, modal, centred on the host's
// dialog owner, released when it closes, and the tree's "Item1" selected at every close (OK,
// Cancel, close box). Enter and Esc close nothing; Enter on a focused button presses it, as
// Space does, and no button is a default one. Use: derive, lay out with Place(), call
// EnterMovesOn(field) for the lists and boxes that Enter leaves, Fields() for leave rules,
// LeaveAndAccept() from OK; open with exec().
#pragma once

#include <QDialog>

#include "ui/FieldTracker.h"

namespace torvane::ui {

class Host;

class FixedDialog : public QDialog {
    Q_OBJECT

public:
    FixedDialog(Host& host, int widthTwips, int heightTwips);

    FieldTracker& Fields() { return fields_; }
    // Enter in `field` moves the focus on as Tab does.
    void EnterMovesOn(QWidget* field);
    void MoveOn() { focusNextChild(); }

    // OK: the focused field's leave rule first; nothing when a rule is running or closed.
    // Returns whether the dialog may save and accept.
    bool LeaveFocusedField();

    void done(int result) override;

protected:
    Host& host() { return host_; }
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Host& host_;
    FieldTracker fields_;
    bool closed_ = false;
};

}  // namespace torvane::ui
