#include "ui/FieldTracker.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

namespace torvane::ui {

FieldTracker::FieldTracker(QObject* parent) : QObject(parent) {}

void FieldTracker::SetRules(Rule enter, Rule leave) {
    enter_ = std::move(enter);
    leave_ = std::move(leave);
}

void FieldTracker::Track(QWidget* field) {
    field->installEventFilter(this);
}

void FieldTracker::LeaveFocused() {
    if (focused_ != nullptr) {
        Leave(focused_);
    }
}

void FieldTracker::Close() {
    closed_ = true;
}

void FieldTracker::Enter(QWidget* field) {
    if (closed_ || focused_ == field) {
        return;
    }
    if (focused_ != nullptr) {
        Leave(focused_);
    }
    focused_ = field;
    if (enter_) {
        enter_(field);
    }
}

void FieldTracker::Leave(QWidget* field) {
    if (closed_ || focused_ != field) {
        return;
    }
    focused_ = nullptr;
    leaving_ = true;
    pendingEnter_ = nullptr;
    if (leave_) {
        leave_(field);
    }
    leaving_ = false;
    QWidget* next = pendingEnter_;
    pendingEnter_ = nullptr;
    if (next != nullptr && next->hasFocus()) {
        Enter(next);
    }
}

// The first opening of a drop-down list moves the focus into it twice: once for the popup,
// then once more, as any other move, when the list takes the focus itself.
bool FieldTracker::IntoPopup() {
    const QWidget* next = QApplication::focusWidget();
    return next != nullptr && next->window()->windowType() == Qt::Popup;
}

bool FieldTracker::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QWidget*>(watched);
    const QEvent::Type type = event->type();
    if (field == nullptr) {
        return false;
    }
    if (type == QEvent::KeyPress) {
        return Busy();
    }
    if (type != QEvent::FocusIn && type != QEvent::FocusOut) {
        return false;
    }
    const Qt::FocusReason reason = static_cast<QFocusEvent&>(*event).reason();
    // A drop-down list taking the focus for a while is no leaving.
    if (closed_ || reason == Qt::PopupFocusReason) {
        return false;
    }
    if (type == QEvent::FocusIn) {
        if (leaving_) {
            pendingEnter_ = field;  // entered once the rule that runs has ended
        } else {
            Enter(field);
        }
    } else if (reason != Qt::ActiveWindowFocusReason && !leaving_ && !IntoPopup()) {
        // Another window (a message box) taking the focus is no leaving either.
        Leave(field);
    }
    return false;
}

}  // namespace torvane::ui
