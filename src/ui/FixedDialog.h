// The base of the modal editor dialogs: a fixed size in twips, modal, centred on the host's
// dialog owner, released when it closes, and the tree's "Item1" selected at every close (OK,
// Cancel, close box). Enter closes nothing: on a focused button it presses it, as Space does,
// and no button is a default one. Esc is Cancel (EscapeCancels). Use: derive, lay out with Place(),
// call EnterMovesOn(field) for the lists and boxes that Enter leaves, Fields() for leave rules,
// LeaveFields() first from OK and from every handler that reloads boxes or opens a window that
// reads them; open with exec().
#pragma once

#include <QDialog>

#include "ui/FieldTracker.h"

class QKeyEvent;

namespace torvane::ui {

class Host;

// Whether an Esc that reached the dialog's own key handler is its Cancel: the boxes and cell
// editors with an Esc rule of their own take the key before it gets there, and while a cell
// editor is open (a list editor lets Esc through) the key belongs to the editor.
bool EscapeCancels(const QKeyEvent& event, const QWidget& dialog);

// Enter that reached the dialog's own key handler from a focused push button presses it, as
// Space does: the dialogs' buttons have no default role, so Enter in a field never closes one.
// Returns whether it pressed one.
bool PressFocusedButtonOnEnter(const QKeyEvent& event, const QWidget& dialog);

class FixedDialog : public QDialog {
    Q_OBJECT

public:
    FixedDialog(Host& host, int widthTwips, int heightTwips);

    FieldTracker& Fields() { return fields_; }
    // Enter in `field` moves the focus on as Tab does.
    void EnterMovesOn(QWidget* field);
    void MoveOn() { focusNextChild(); }

    // OK's and every commit's first step: the focused field's leave rule, then that of every
    // box whose text came without its leave (FieldTracker::LeaveAll); nothing when a rule is
    // running or the dialog has closed. Returns whether the dialog may save and accept.
    bool LeaveFields();

    void done(int result) override;

protected:
    Host& host() { return host_; }
    // A composer opened from another dialog leaves the tree's selection to the dialog that
    // opened it.
    void KeepTreeSelection() { selectsItem1_ = false; }
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Host& host_;
    FieldTracker fields_;
    bool closed_ = false;
    bool selectsItem1_ = true;
};

}  // namespace torvane::ui
