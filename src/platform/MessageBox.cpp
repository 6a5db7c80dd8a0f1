#include "platform/MessageBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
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

// A message box at least as wide as its title needs. Qt sets the box's size as it is shown
// and again at each new layout of it (one follows the first paint, in every language) and
// when its font or style changes; the width is raised after each, measured with the
// application's font of that moment. Only the box's own constraints count, never its size
// of the moment: a window manager may report the size the window was made with after Qt
// laid the box out, and Qt then keeps that size, since its constraints did not change.
class TitledMessageBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        laidOut_ = true;
        Widen();
    }
    void hideEvent(QHideEvent* event) override {
        laidOut_ = false;
        QMessageBox::hideEvent(event);
    }
    bool event(QEvent* event) override {
        const bool handled = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest) {
            Widen();
        }
        return handled;
    }
    void changeEvent(QEvent* event) override {
        QMessageBox::changeEvent(event);
        Widen();
    }

private:
    // Widens only: the height stays the one Qt's layout gave, and before that layout (as
    // the box is shown) nothing is done, since the box has no size of its own yet.
    void Widen() {
        if (!laidOut_ || !isVisible()) {
            return;
        }
        const QScreen* screen = this->screen();
        int need = TitleFitWidth(windowTitle());
        if (screen != nullptr) {
            need = std::min(need, screen->availableGeometry().width());
        }
        if (minimumWidth() < need) {
            setFixedWidth(need);
        }
        // A size below the box's own, as the window manager may report it, is the box's
        // own again.
        const QSize own = size().expandedTo(minimumSize());
        if (own != size()) {
            resize(own);
        }
    }

    bool laidOut_ = false;
};

}  // namespace

int TitleFitWidth(const QString& title) {
    // The window manager's title font is its own; desktops draw it bold at 9 to 11 points,
    // larger than the program's 8-point dialog font, so it is measured at 10 at the least.
    constexpr double kLeastTitlePoints = 10;
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    if (font.pointSizeF() > 0 && font.pointSizeF() < kLeastTitlePoints) {
        font.setPointSizeF(kLeastTitlePoints);
    }
    const QFontMetrics metrics(font);
    // The frame's icon and buttons are squares about a title line high, with the gaps
    // between them and at the ends: room for six beside the text.
    constexpr int kSquares = 6;
    return metrics.horizontalAdvance(title) + kSquares * (metrics.height() + 4);
}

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
    TitledMessageBox box(QtIcon(request.icon), request.title, request.text, QMessageBox::NoButton,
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
