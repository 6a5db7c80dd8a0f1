// Opening an editable combo box's list without losing what the next typed key replaces.
#pragma once

class QComboBox;

namespace torvane::platform {

// Shows the list of an editable combo box (nothing when it is open already), keeping the
// text's selection or caret as they were.
void ShowPopupKeepingSelection(QComboBox* box);

}  // namespace torvane::platform
