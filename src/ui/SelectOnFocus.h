// A text box that selects its whole text whenever it gets the focus: by Tab, by Enter moving
// on, by a click, and when its dialog opens with the box focused.
// Use: SelectAllOnFocus(box) once, for a text box or an editable list; the helper lives as
// the text box's child.
#pragma once

class QComboBox;
class QLineEdit;

namespace torvane::ui {

void SelectAllOnFocus(QLineEdit* box);
void SelectAllOnFocus(QComboBox* box);

}  // namespace torvane::ui
