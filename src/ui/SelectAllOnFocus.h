// A text box that selects its whole text whenever it gets the focus, also when a mouse click
// gave it (the line edit's own press would put the cursor there and drop the selection).
// Use: SelectAllOnFocus(box) once; the helper lives as the box's child.
#pragma once

class QLineEdit;

namespace torvane::ui {

void SelectAllOnFocus(QLineEdit* box);

}  // namespace torvane::ui
