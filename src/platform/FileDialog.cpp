// The file dialogs: Qt's own dialog, one of each kind set up again for each request, and the
// scripted twin for tests.
#include "platform/FileDialog.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStringList>

namespace torvane::platform {

namespace {

QtFileDialogService g_qtService;
FileDialogService* g_service = &g_qtService;

}  // namespace

FileDialogService& FileDialogs() {
    return *g_service;
}

void SetFileDialogService(FileDialogService* service) {
    g_service = service != nullptr ? service : &g_qtService;
}

QString WithDefaultSuffix(const QString& path, const QString& suffix) {
    const QFileInfo info(path);
    if (suffix.isEmpty() || info.fileName().contains(QLatin1Char('.')) || info.isDir()) {
        return path;
    }
    return path + QLatin1Char('.') + suffix;
}

QtFileDialogService::~QtFileDialogService() {
    // Once the application is gone, its widgets can no longer be deleted; the process is
    // ending then.
    if (QCoreApplication::instance() != nullptr) {
        for (QPointer<QFileDialog>& dialog : dialogs_) {
            delete dialog.data();
        }
    }
}

QFileDialog* QtFileDialogService::DialogFor(FileDialogKind kind) {
    QPointer<QFileDialog>& dialog = dialogs_[kind == FileDialogKind::Save ? 1 : 0];
    if (dialog == nullptr) {
        dialog = new QFileDialog;
        dialog->setOption(QFileDialog::DontUseNativeDialog, true);
        if (freshFilters_.isEmpty()) {
            freshFilters_ = dialog->nameFilters();
        }
    }
    return dialog;
}

// Everything a request sets or a user may have left in the dialog is set again, so that no
// request sees the one before it: a name left in the box would be taken by a mere Enter.
void QtFileDialogService::SetUp(QFileDialog& dialog, const FileDialogRequest& request) {
    const bool save = request.kind == FileDialogKind::Save;
    // Only a change: each setting makes the buttons anew, and their icons' pixmaps stay in the
    // pixmap cache under new keys, some 2 KB a request.
    const QFileDialog::AcceptMode mode = save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen;
    if (dialog.acceptMode() != mode) {
        dialog.setAcceptMode(mode);
    }
    dialog.setFileMode(!save && request.mustExist ? QFileDialog::ExistingFile
                                                  : QFileDialog::AnyFile);
    dialog.setWindowTitle(!request.title.isEmpty() ? request.title
                          : save                   ? QFileDialog::tr("Save As")
                                                   : QFileDialog::tr("Open"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(save && request.confirmOverwrite));
    // Qt's dialog has no read-only check box, so hideReadOnly needs nothing. The dialog adds
    // the default suffix before it looks for an existing file, so a name that only exists
    // with the suffix is asked about as well.
    dialog.setDefaultSuffix(save ? request.defaultSuffix : QString());
    dialog.setNameFilters(request.filter.isEmpty() ? freshFilters_ : QStringList{request.filter});
    // A name without a folder, or none, starts in the folder of the last choice, or where the
    // last dialog was left.
    if (!lastFolder_.isEmpty()) {
        dialog.setDirectory(lastFolder_);
    }
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        name->clear();
    }
    for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>()) {
        view->clearSelection();
    }
    // After the filter: choosing a filter may change the extension of the name in the box.
    if (!request.fileName.isEmpty()) {
        dialog.selectFile(request.fileName);
    }
}

std::optional<QString> QtFileDialogService::choose(QWidget* parent,
                                                   const FileDialogRequest& request) {
    QFileDialog* dialog = DialogFor(request.kind);
    // Centred on the window that asks and above it while open.
    if (dialog->parentWidget() != parent) {
        dialog->setParent(parent, dialog->windowFlags());
    }
    SetUp(*dialog, request);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    const QStringList files = dialog->selectedFiles();
    const bool chosen = accepted && !files.isEmpty() && !files.front().isEmpty();
    // The chosen file's folder, also when a path was typed into a dialog showing another.
    lastFolder_ =
        chosen ? QFileInfo(files.front()).absolutePath() : dialog->directory().absolutePath();
    // Kept by the outermost window, which outlives a dialog window that asked.
    QWidget* keeper = parent != nullptr ? parent->window() : nullptr;
    while (keeper != nullptr && keeper->parentWidget() != nullptr) {
        keeper = keeper->parentWidget()->window();
    }
    if (dialog->parentWidget() != keeper) {
        dialog->setParent(keeper, dialog->windowFlags());
    }
    if (!chosen) {
        return std::nullopt;
    }
    return files.front();
}

std::optional<QString> ScriptedFileDialogService::choose(QWidget*,
                                                         const FileDialogRequest& request) {
    requests_.push_back(request);
    const std::optional<Answer> a = answers_.take();
    if (!a || a->cancelled) {
        return std::nullopt;
    }
    if (request.kind == FileDialogKind::Save) {
        return WithDefaultSuffix(a->path, request.defaultSuffix);
    }
    return a->path;
}

}  // namespace torvane::platform
