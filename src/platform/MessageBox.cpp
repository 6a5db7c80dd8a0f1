#include "platform/MessageBox.h"

#include <QMessageBox>
#include <QPushButton>
#include <utility>

namespace torvane::platform {

namespace {

QtMessageBoxService g_qtService;
MessageBoxService* g_service = &g_qtService;

struct ButtonSpec {
    QMessageBox::StandardButton button;
    MsgAnswer answer;
};

std::vector<ButtonSpec> ButtonsOf(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::Ok:
            return {{QMessageBox::Ok, MsgAnswer::Ok}};
        case MsgButtons::OkCancel:
            return {{QMessageBox::Ok, MsgAnswer::Ok}, {QMessageBox::Cancel, MsgAnswer::Cancel}};
        case MsgButtons::YesNoCancel:
            return {{QMessageBox::Yes, MsgAnswer::Yes},
                    {QMessageBox::No, MsgAnswer::No},
                    {QMessageBox::Cancel, MsgAnswer::Cancel}};
        case MsgButtons::YesNo:
            return {{QMessageBox::Yes, MsgAnswer::Yes}, {QMessageBox::No, MsgAnswer::No}};
        case MsgButtons::RetryCancel:
            return {{QMessageBox::Retry, MsgAnswer::Retry},
                    {QMessageBox::Cancel, MsgAnswer::Cancel}};
        case MsgButtons::AbortRetryIgnore:
            return {{QMessageBox::Abort, MsgAnswer::Abort},
                    {QMessageBox::Retry, MsgAnswer::Retry},
                    {QMessageBox::Ignore, MsgAnswer::Ignore}};
    }
    return {{QMessageBox::Ok, MsgAnswer::Ok}};
}

QMessageBox::Icon QtIcon(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::None:
            return QMessageBox::NoIcon;
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::Exclamation:
            return QMessageBox::Warning;
        case MsgIcon::Stop:
            return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

MessageBoxService& Messages() {
    return *g_service;
}

void SetMessageBoxService(MessageBoxService* service) {
    g_service = service != nullptr ? service : &g_qtService;
}

MsgAnswer ShowMessage(QWidget* parent, const QString& text, const QString& title,
                      MsgButtons buttons, MsgIcon icon, std::optional<MsgAnswer> defaultButton) {
    return Messages().show(parent, MessageRequest{text, title, buttons, icon, defaultButton});
}

MsgAnswer FirstButton(MsgButtons buttons) {
    return ButtonsOf(buttons).front().answer;
}

MsgAnswer QtMessageBoxService::show(QWidget* parent, const MessageRequest& request) {
    QMessageBox box(QtIcon(request.icon), request.title, request.text, QMessageBox::NoButton,
                    parent);
    const auto specs = ButtonsOf(request.buttons);
    std::optional<MsgAnswer> escape;
    for (const ButtonSpec& spec : specs) {
        QPushButton* button = box.addButton(spec.button);
        if (request.defaultButton == spec.answer ||
            (!request.defaultButton && &spec == &specs.front())) {
            box.setDefaultButton(button);
        }
        if (spec.answer == MsgAnswer::Cancel) {
            escape = spec.answer;
            box.setEscapeButton(button);
        }
    }
    const int result = box.exec();
    for (const ButtonSpec& spec : specs) {
        if (result == spec.button) {
            return spec.answer;
        }
    }
    return escape.value_or(specs.front().answer);
}

MsgAnswer ScriptedMessageBoxService::show(QWidget*, const MessageRequest& request) {
    shown_.push_back(request);
    if (const std::optional<MsgAnswer> a = answers_.take()) {
        return *a;
    }
    return request.defaultButton.value_or(FirstButton(request.buttons));
}

}  // namespace torvane::platform
