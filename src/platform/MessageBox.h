// Every message box of the program goes through one service, so tests can script the
// answers and read back what was asked.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "platform/ScriptedAnswers.h"

class QWidget;

namespace torvane::platform {

enum class MsgButtons { Ok, OkCancel, YesNoCancel, YesNo, RetryCancel, AbortRetryIgnore };
enum class MsgIcon { None, Information, Question, Exclamation, Stop };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct MessageRequest {
    QString text;
    QString title;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    // The button that Enter presses; the first button of the set when not given.
    std::optional<MsgAnswer> defaultButton;
};

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // Shows the box modally and returns the button the user pressed; closing the box counts
    // as Cancel where the set has one, else as its only or first button.
    virtual MsgAnswer show(QWidget* parent, const MessageRequest& request) = 0;
};

// The service in force; the Qt one unless a test installed its own.
MessageBoxService& Messages();
// Installs `service` (not owned) or, with nullptr, the Qt one again.
void SetMessageBoxService(MessageBoxService* service);

// Convenience: shows a box through the service in force.
MsgAnswer ShowMessage(QWidget* parent, const QString& text, const QString& title,
                      MsgButtons buttons, MsgIcon icon,
                      std::optional<MsgAnswer> defaultButton = std::nullopt);

class QtMessageBoxService final : public MessageBoxService {
public:
    MsgAnswer show(QWidget* parent, const MessageRequest& request) override;
};

// Answers from a queue and records every box. With the queue empty it answers the default
// button (or the set's first) and counts the box as unanswered.
class ScriptedMessageBoxService final : public MessageBoxService {
public:
    MsgAnswer show(QWidget* parent, const MessageRequest& request) override;

    void answer(MsgAnswer a) { answers_.push(a); }
    const std::vector<MessageRequest>& shown() const { return shown_; }
    int unanswered() const { return answers_.unanswered(); }
    int pendingAnswers() const { return answers_.pending(); }
    void clear() {
        shown_.clear();
        answers_.clear();
    }

private:
    ScriptedAnswers<MsgAnswer> answers_;
    std::vector<MessageRequest> shown_;
};

// The first button of a set, as the box offers them.
MsgAnswer FirstButton(MsgButtons buttons);

// The least width in pixels of a message box whose frame shows `title` whole: the title in the
// title bar's bold font beside the window's icon and its three buttons. A box laid out for a
// short text alone ("文件为只读.") is narrower, and the window manager cuts its title.
int TitleFitWidth(const QString& title);

}  // namespace torvane::platform
