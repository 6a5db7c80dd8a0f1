// Every open and save dialog of the program goes through one service, so tests can script the
// chosen paths and read back what was asked.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/ScriptedAnswers.h"

class QFileDialog;
class QWidget;

namespace torvane::platform {

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    QString title;                  // empty: the dialog's own "Open" or "Save As"
    QString fileName;               // the name the dialog starts with; a path also picks its folder
    QString filter;                 // one filter, as "rk Files (*.rk)"
    bool mustExist = false;         // open: only an existing file can be chosen
    bool hideReadOnly = false;      // open: no "open as read-only" choice
    bool confirmOverwrite = false;  // save: ask before an existing file is replaced
    QString defaultSuffix;          // save: the extension ("rk") a name typed without one gets
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // Shows the dialog modally; the chosen path (a name typed without an extension has the
    // request's default suffix, a name with any extension is kept), or nothing when the user
    // cancelled.
    virtual std::optional<QString> choose(QWidget* parent, const FileDialogRequest& request) = 0;
};

// `path` with ".suffix" added when its file name has no extension (no dot at all) and it is
// not a folder: the rule Qt's dialog applies for its default suffix.
QString WithDefaultSuffix(const QString& path, const QString& suffix);

// The service in force; the Qt one unless a test installed its own.
FileDialogService& FileDialogs();
// Installs `service` (not owned) or, with nullptr, the Qt one again.
void SetFileDialogService(FileDialogService* service);

// Qt's own (widget) file dialog. Native dialogs are not used: desktops' choosers differ in
// what they add to a typed name and in whether they ask before overwriting, and the program
// must behave alike on every desktop.
// One dialog of each kind serves every request of the run, set up anew for each: a dialog
// built for every request keeps some 20 KB for good, and a day of opens and saves adds up.
// Between requests a dialog belongs to the outermost window of the one that asked last, and
// goes with it.
class QtFileDialogService final : public FileDialogService {
public:
    QtFileDialogService() = default;
    ~QtFileDialogService() override;
    QtFileDialogService(const QtFileDialogService&) = delete;
    QtFileDialogService& operator=(const QtFileDialogService&) = delete;

    std::optional<QString> choose(QWidget* parent, const FileDialogRequest& request) override;

private:
    QFileDialog* DialogFor(FileDialogKind kind);
    void SetUp(QFileDialog& dialog, const FileDialogRequest& request);

    QPointer<QFileDialog> dialogs_[2];
    QStringList freshFilters_;  // what a new dialog offers without a filter of the request's
    QString lastFolder_;        // where the last dialog was left, as Qt starts a new one
};

// Answers from a queue (a path as the user would type it, or a cancel) and records every
// request; the default suffix goes onto an answer as the real dialog adds it. With the queue
// empty it cancels and counts the request as unanswered.
class ScriptedFileDialogService final : public FileDialogService {
public:
    std::optional<QString> choose(QWidget* parent, const FileDialogRequest& request) override;

    void answer(const QString& path) { answers_.push({false, path}); }
    void cancel() { answers_.push({true, QString()}); }
    const std::vector<FileDialogRequest>& requests() const { return requests_; }
    int unanswered() const { return answers_.unanswered(); }
    int pendingAnswers() const { return answers_.pending(); }
    void clear() {
        requests_.clear();
        answers_.clear();
    }

private:
    struct Answer {
        bool cancelled;
        QString path;
    };
    ScriptedAnswers<Answer> answers_;
    std::vector<FileDialogRequest> requests_;
};

}  // namespace torvane::platform
