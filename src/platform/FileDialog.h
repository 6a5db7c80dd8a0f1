// Every open and save dialog of the program goes through one service, so tests can script the
// chosen paths and read back what was asked.
#pragma once

#include <QString>
#include <deque>
#include <optional>
#include <vector>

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
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // Shows the dialog modally; the chosen path exactly as the dialog gives it (a typed name
    // without an extension stays without one), or nothing when the user cancelled.
    virtual std::optional<QString> choose(QWidget* parent, const FileDialogRequest& request) = 0;
};

// The service in force; the Qt one unless a test installed its own.
FileDialogService& FileDialogs();
// Installs `service` (not owned) or, with nullptr, the Qt one again.
void SetFileDialogService(FileDialogService* service);

// Qt's own (widget) file dialog. Native dialogs are not used: some desktops' choosers append
// the filter's extension to a typed name or ask nothing before overwriting, and the program
// must do neither differently from one desktop to the next.
class QtFileDialogService final : public FileDialogService {
public:
    std::optional<QString> choose(QWidget* parent, const FileDialogRequest& request) override;
};

// Answers from a queue (a path or a cancel) and records every request. With the queue empty
// it cancels and counts the request as unanswered.
class ScriptedFileDialogService final : public FileDialogService {
public:
    std::optional<QString> choose(QWidget* parent, const FileDialogRequest& request) override;

    void answer(const QString& path) { answers_.push_back({false, path}); }
    void cancel() { answers_.push_back({true, QString()}); }
    const std::vector<FileDialogRequest>& requests() const { return requests_; }
    int unanswered() const { return unanswered_; }
    int pendingAnswers() const { return static_cast<int>(answers_.size()); }
    void clear() {
        requests_.clear();
        answers_.clear();
        unanswered_ = 0;
    }

private:
    struct Answer {
        bool cancelled;
        QString path;
    };
    std::deque<Answer> answers_;
    std::vector<FileDialogRequest> requests_;
    int unanswered_ = 0;
};

}  // namespace torvane::platform
