// Every modal dialog of the program runs through one service, so a test can act inside a
// dialog without a nested event loop to wait on.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/ScriptedAnswers.h"

class QDialog;

namespace torvane::platform {

class ModalDialogService {
public:
    virtual ~ModalDialogService() = default;
    // Shows `dialog` modally until it finishes; returns its result.
    virtual int run(QDialog& dialog) = 0;
};

// The service in force; the Qt one unless a test installed its own.
ModalDialogService& ModalDialogs();
// Installs `service` (not owned) or, with nullptr, the Qt one again.
void SetModalDialogService(ModalDialogService* service);
// Runs `dialog` through the service in force.
int RunModal(QDialog& dialog);

class QtModalDialogService final : public ModalDialogService {
public:
    int run(QDialog& dialog) override;  // the dialog's own exec()
};

// Shows the dialog, hands it to the handler queued for its class, and returns its result at
// once: no event loop runs, so a test never waits. A dialog the handler left open is closed
// (rejected). A dialog of another class than expected, or one with nothing queued, is closed
// unhandled and recorded in failures(); handlers still queued at the end are the dialogs
// that never came.
class ScriptedModalDialogService final : public ModalDialogService {
public:
    using Handler = std::function<void(QDialog&)>;

    int run(QDialog& dialog) override;

    // The next dialog must be of class `className` (as its meta-object names it, with the
    // namespace), or of any class when `className` is empty; `handler` acts in it while it
    // is shown.
    void expect(const QString& className, Handler handler = {});

    // The dialogs that came unexpected, by class name.
    const QStringList& failures() const { return failures_; }
    // Classes of the dialogs expected and not yet shown.
    QStringList pending() const;
    // Every dialog run, by class name, in order.
    const QStringList& shown() const { return shown_; }
    void clear();

private:
    struct Expectation {
        QString className;
        Handler handler;
    };
    ScriptedAnswers<Expectation> expected_;
    QStringList pendingNames_;
    QStringList failures_;
    QStringList shown_;
};

}  // namespace torvane::platform
