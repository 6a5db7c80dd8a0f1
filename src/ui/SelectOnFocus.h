// A text box that selects its whole text whenever it gets the focus, by Tab, Enter or click.
#pragma once

class QLineEdit;

namespace torvane::ui {

void SelectAllOnFocus(QLineEdit* box);

}  // namespace torvane::ui
