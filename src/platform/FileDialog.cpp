// The file dialogs: Qt's own dialog set up for each request, and the scripted twin for tests.
#include "platform/FileDialog.h"

#include <QFileDialog>
#include <QFileInfo>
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

std::optional<QString> QtFileDialogService::choose(QWidget* parent,
                                                   const FileDialogRequest& request) {
    QFileDialog dialog(parent, request.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    const bool save = request.kind == FileDialogKind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(!save && request.mustExist ? QFileDialog::ExistingFile
                                                  : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(save && request.confirmOverwrite));
    // Qt's dialog has no read-only check box, so hideReadOnly needs nothing. The dialog adds
    // the default suffix before it looks for an existing file, so a name that only exists
    // with the suffix is asked about as well.
    dialog.setDefaultSuffix(save ? request.defaultSuffix : QString());
    if (!request.filter.isEmpty()) {
        dialog.setNameFilter(request.filter);
    }
    // After the filter: choosing a filter may change the extension of the name in the box.
    if (!request.fileName.isEmpty()) {
        dialog.selectFile(request.fileName);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.front().isEmpty()) {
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
