// The dialogs that hold the user's edits until their own OK writes them into the image: what
// the session's end would drop. Each editor dialog counts itself in when it is built.
#pragma once

#include <QString>

class QDialog;

namespace torvane::ui {

void CountAsEditor(QDialog& dialog);
// The caption of the open editor dialog in front (of those shown, the last built: a composer
// before the dialog it was opened from), or an empty text when none is open. An open editor
// counts as holding edits: the program cannot tell an untouched one from an edited one.
QString OpenEditorCaption();

}  // namespace torvane::ui
