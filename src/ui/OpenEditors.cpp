/*
 * Keeps a list of guarded pointers to the editor dialogs for the whole process. Adding a dialog
 * first drops the entries whose dialogs are gone. The caption lookup walks the list from the
 * newest entry and takes the first dialog that still exists and is visible.
 */
#include "ui/OpenEditors.h"

#include <QDialog>
#include <QPointer>
#include <algorithm>
#include <vector>

namespace torvane::ui {

namespace {

std::vector<QPointer<QDialog>>& Editors() {
    static std::vector<QPointer<QDialog>> editors;
    return editors;
}

}  // namespace

void CountAsEditor(QDialog& dialog) {
    auto& editors = Editors();
    std::erase_if(editors, [](const QPointer<QDialog>& d) { return d.isNull(); });
    editors.emplace_back(&dialog);
}

QString OpenEditorCaption() {
    const auto& editors = Editors();
    const auto shown =
        std::find_if(editors.rbegin(), editors.rend(),
                     [](const QPointer<QDialog>& d) { return !d.isNull() && d->isVisible(); });
    return shown != editors.rend() ? (*shown)->windowTitle() : QString();
}

}  // namespace torvane::ui
