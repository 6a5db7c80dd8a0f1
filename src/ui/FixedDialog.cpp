/*
 * Sets up the modal editor dialogs. The constructor sizes the dialog from twips, makes it modal,
 * deletes it on close and counts it as an editor. showEvent strips the default role from every
 * push button and centres the dialog. Enter presses the focused button, or moves on from a field
 * registered with EnterMovesOn, and Esc rejects. done() closes the field tracker before Qt closes
 * the window, so the focus changes made while closing run no leave rule; it then selects the tree
 * item unless KeepTreeSelection was called.
 */
#include "ui/FixedDialog.h"

#include <QKeyEvent>
#include <QPushButton>

#include "platform/Keys.h"
#include "platform/Placement.h"
#include "platform/Twips.h"
#include "ui/CellEditor.h"
#include "ui/Host.h"
#include "ui/OpenEditors.h"

namespace torvane::ui {

bool EscapeCancels(const QKeyEvent& event, const QWidget& dialog) {
    // Esc is a Cancel only while no cell editor is open anywhere in the dialog; otherwise the key
    // belongs to that editor and the dialog stays open.
    return platform::KeyAscii(event) == platform::kEscape && !CellEditor::AnyOpenIn(dialog);
}

bool PressFocusedButtonOnEnter(const QKeyEvent& event, const QWidget& dialog) {
    // qobject_cast gives null when the focused widget is not a push button or nothing has the
    // focus, and then nothing is pressed.
    auto* button = qobject_cast<QPushButton*>(dialog.focusWidget());
    if (platform::KeyAscii(event) != platform::kEnter || button == nullptr) {
        return false;
    }
    button->click();
    return true;
}

FixedDialog::FixedDialog(Host& host, int widthTwips, int heightTwips)
    : QDialog(host.DialogOwner(), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                      Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                      Qt::WindowCloseButtonHint),
      host_(host),
      fields_(this) {
    setModal(true);
    // Counted as an editor from the moment it is built, so OpenEditorCaption can name it while it
    // is shown.
    CountAsEditor(*this);
    // Deleted after it closes; the QPointer in the editors list then turns null.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(platform::TwipsToPixels(widthTwips, this),
                 platform::TwipsToPixels(heightTwips, this));
}

void FixedDialog::EnterMovesOn(QWidget* field) {
    field->installEventFilter(this);
}

bool FixedDialog::LeaveFields() {
    // Busy covers a running rule and a closed tracker; false stops the caller's save.
    if (fields_.Busy() || closed_) {
        return false;
    }
    // Checked again afterwards because a leave rule may have closed the dialog through done().
    return fields_.LeaveAll() && !closed_;
}

void FixedDialog::done(int result) {
    // A second done() after the first does nothing, so the tracker is closed and the tree selected
    // only once.
    if (closed_) {
        return;
    }
    closed_ = true;
    // Closed before QDialog::done hides the window, so the focus leaving the fields runs no rule.
    fields_.Close();
    QDialog::done(result);
    if (selectsItem1_) {
        host_.SelectTreeItem1();
    }
}

void FixedDialog::keyPressEvent(QKeyEvent* event) {
    const int c = platform::KeyAscii(*event);
    if (c == platform::kEnter) {
        // A button without the default role lets Enter through; pressing it is ours.
        PressFocusedButtonOnEnter(*event, *this);
        // Accepted whether or not a button was pressed, so Enter never reaches
        // QDialog::keyPressEvent.
        event->accept();
        return;
    }
    if (c == platform::kEscape) {
        event->accept();
        // Cancel's own way: it writes nothing. Not while a leave rule's box is open.
        if (EscapeCancels(*event, *this) && !fields_.Busy()) {
            // reject() goes through done(), the same close path as OK and the close box.
            reject();
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

void FixedDialog::showEvent(QShowEvent* event) {
    for (QPushButton* button : findChildren<QPushButton*>()) {
        // Cleared at each show, so buttons added after construction lose their default role too.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    QDialog::showEvent(event);
    platform::CentreOnOwner(*this, parentWidget());
}

bool FixedDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        platform::KeyAscii(static_cast<QKeyEvent&>(*event)) == platform::kEnter &&
        !fields_.Busy()) {
        // Enter in a registered field acts as Tab and is swallowed; while a rule runs it is not
        // taken here.
        MoveOn();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace torvane::ui
