/*
 * Routes each modal dialog through the service in force. The Qt service runs exec(). The scripted
 * service shows the dialog, lets pending events run, hands it to the next queued handler and
 * returns its result without a nested loop.
 */
#include "platform/ModalDialogs.h"

#include <QApplication>
#include <QDialog>

namespace torvane::platform {

namespace {

QtModalDialogService g_qtService;
ModalDialogService* g_service = nullptr;

}  // namespace

ModalDialogService& ModalDialogs() {
    return g_service != nullptr ? *g_service : g_qtService;
}

void SetModalDialogService(ModalDialogService* service) {
    g_service = service;
}

int RunModal(QDialog& dialog) {
    return ModalDialogs().run(dialog);
}

int QtModalDialogService::run(QDialog& dialog) {
    return dialog.exec();
}

int ScriptedModalDialogService::run(QDialog& dialog) {
    const QString name = QString::fromLatin1(dialog.metaObject()->className());
    shown_ << name;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    // Pending events, such as the show, are delivered before the handler acts.
    QApplication::processEvents();
    const Expectation* next = expected_.peek();
    // A mismatch only peeks and leaves the expectation queued, so later dialogs are checked
    // against it too.
    if (next == nullptr || (!next->className.isEmpty() && next->className != name)) {
        failures_ << name;
    } else {
        const std::optional<Expectation> taken = expected_.take();
        // pendingNames_ mirrors the queue, so its first name is dropped in step with take().
        pendingNames_.removeFirst();
        if (taken->handler) {
            taken->handler(dialog);
        }
    }
    // Whatever the handler left open closes as the close box would close it.
    if (dialog.isVisible()) {
        dialog.reject();
    }
    return dialog.result();
}

void ScriptedModalDialogService::expect(const QString& className, Handler handler) {
    expected_.push({className, std::move(handler)});
    pendingNames_ << className;
}

QStringList ScriptedModalDialogService::pending() const {
    return pendingNames_;
}

void ScriptedModalDialogService::clear() {
    expected_.clear();
    pendingNames_.clear();
    failures_.clear();
    shown_.clear();
}

}  // namespace torvane::platform
