#include "platform/ComboPopup.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace torvane::platform {

void ShowPopupKeepingSelection(QComboBox* box) {
    if (box->view()->isVisible()) {
        return;
    }
    // Opening the list drops the text's selection, which the key about to be typed needs.
    QLineEdit* edit = box->lineEdit();
    const int start = edit->selectionStart();
    const auto length = static_cast<int>(edit->selectedText().size());
    const int cursor = edit->cursorPosition();
    box->showPopup();
    if (start >= 0) {
        edit->setSelection(start, length);
    } else {
        edit->setCursorPosition(cursor);
    }
}

}  // namespace torvane::platform
