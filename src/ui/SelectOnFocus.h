// A text box that selects its whole text whenever it gets the focus: by Tab, by Enter moving
// on, by a click, and when its dialog opens with the box focused.
// Use: SelectAllOnFocus(box) once; the helper lives as the box's child.
#pragma once

class QLineEdit;

namespace torvane::ui {

void SelectAllOnFocus(QLineEdit* box);

}  // namespace torvane::ui
