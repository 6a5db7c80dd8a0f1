#include "ui/FieldTracker.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QWidget>
#include <algorithm>

#include "ui/PasteRoutes.h"

namespace torvane::ui {

namespace {

// The text box of a field: a line edit, or an editable list's.
QLineEdit* TextOf(QWidget* field) {
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        return edit;
    }
    auto* list = qobject_cast<QComboBox*>(field);
    return list != nullptr ? list->lineEdit() : nullptr;
}

}  // namespace

FieldTracker::FieldTracker(QObject* parent) : QObject(parent) {}

void FieldTracker::SetLeaveRule(LeaveRule leave) {
    leave_ = std::move(leave);
}

void FieldTracker::Track(QWidget* field) {
    Track(field, {});
}

void FieldTracker::Track(QWidget* field, LeaveRule leave) {
    field->installEventFilter(this);
    QLineEdit* edit = TextOf(field);
    boxes_.push_back({field, edit, edit != nullptr ? edit->text() : QString(), std::move(leave)});
    if (edit == nullptr) {
        return;
    }
    // An edit (a key, a paste, the accessibility interface) announces itself before the
    // change; a text the dialog sets does not.
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { edited_ = edit; });
    connect(edit, &QLineEdit::textChanged, this, [this, field, edit] { TextChanged(field, edit); });
}

void FieldTracker::TextChanged(QWidget* field, QLineEdit* edit) {
    if (edited_ == edit) {
        edited_ = nullptr;
        return;
    }
    // While the box is being edited its leave judges every change, the dialog's own too (an
    // entry picked from its list).
    Box* box = Find(field);
    if (box != nullptr && focused_ != field) {
        box->accepted = edit->text();
    }
}

FieldTracker::Box* FieldTracker::Find(const QWidget* field) {
    const auto it = std::ranges::find(boxes_, field, [](const Box& b) { return b.field.data(); });
    return it != boxes_.end() ? &*it : nullptr;
}

const FieldTracker::Box* FieldTracker::Find(const QWidget* field) const {
    return const_cast<FieldTracker*>(this)->Find(field);
}

QString FieldTracker::Accepted(const QWidget* field) const {
    const Box* box = Find(field);
    return box != nullptr ? box->accepted : QString();
}

// The tracked fields as Tab visits them; any outside the window's chain after them.
std::vector<QWidget*> FieldTracker::InTabOrder() const {
    std::vector<QWidget*> order;
    QWidget* window = nullptr;
    for (const Box& box : boxes_) {
        if (box.field != nullptr) {
            window = box.field->window();
            break;
        }
    }
    if (window == nullptr) {
        return order;
    }
    const auto tracked = [this](QWidget* w) { return Find(w) != nullptr; };
    for (QWidget* w = window->nextInFocusChain(); w != nullptr && w != window;
         w = w->nextInFocusChain()) {
        if (tracked(w) && std::ranges::find(order, w) == order.end()) {
            order.push_back(w);
        }
    }
    for (const Box& box : boxes_) {
        if (box.field != nullptr && std::ranges::find(order, box.field.data()) == order.end()) {
            order.push_back(box.field);
        }
    }
    return order;
}

bool FieldTracker::LeaveAll() {
    if (Busy()) {
        return false;
    }
    const bool taken = LeaveEach();
    // A box that kept the focus through it (OK pressed without taking the focus, a refusal in
    // the box that had it) is being edited still: its next leave runs its rule.
    if (!closed_ && focused_ == nullptr) {
        for (const Box& box : boxes_) {
            if (box.field != nullptr && box.field->hasFocus()) {
                focused_ = box.field;
                break;
            }
        }
    }
    return taken && !closed_;
}

bool FieldTracker::LeaveEach() {
    if (focused_ != nullptr && !Leave(focused_)) {
        return false;
    }
    for (QWidget* field : InTabOrder()) {
        Box* box = Find(field);
        if (closed_) {
            return false;
        }
        if (box->edit == nullptr || box->edit->text() == box->accepted || field == focused_) {
            continue;
        }
        if (!TakesText(*box->edit)) {
            // Greyed or hidden since the text came: Tab would pass it by, so it keeps what the
            // dialog gave it.
            box->edit->setText(box->accepted);
            continue;
        }
        if (!RunRule(field)) {
            return false;
        }
    }
    return !closed_;
}

std::vector<FieldTracker::Waiting> FieldTracker::SetAside(const QWidget* field) {
    std::vector<Waiting> waiting;
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        Box& box = boxes_[i];
        if (box.field == field || box.field == focused_ || box.edit == nullptr ||
            box.edit->text() == box.accepted) {
            continue;
        }
        waiting.push_back({i, box.edit->text()});
        box.edit->setText(box.accepted);
    }
    return waiting;
}

void FieldTracker::PutBack(const std::vector<Waiting>& waiting) {
    for (const Waiting& w : waiting) {
        Box& box = boxes_[w.box];
        // A box the rule greyed or hid takes nothing more, as it would take no keys.
        if (box.edit == nullptr || box.field == focused_ || !TakesText(*box.edit)) {
            continue;
        }
        const QString accepted = box.accepted;
        box.edit->setText(w.text);
        box.accepted = accepted;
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
}

bool FieldTracker::Leave(QWidget* field) {
    if (closed_ || focused_ != field) {
        return true;
    }
    focused_ = nullptr;
    return RunRule(field);
}

bool FieldTracker::RunRule(QWidget* field) {
    // The rule sees, and fills, the other boxes as the dialog has taken them: a text that came
    // into one from outside waits for that box's own turn, as typing it in tab order would.
    const std::vector<Waiting> waiting = SetAside(field);
    leaving_ = true;
    pendingEnter_ = nullptr;
    // A copy: the rule may track another box, which moves the boxes.
    const Box* own = Find(field);
    const LeaveRule rule = own != nullptr && own->leave ? own->leave : leave_;
    const bool taken = rule ? rule(field) : true;
    leaving_ = false;
    if (Box* box = Find(field); taken && box != nullptr && box->edit != nullptr) {
        box->accepted = box->edit->text();
    }
    QWidget* next = pendingEnter_;
    pendingEnter_ = nullptr;
    PutBack(waiting);
    if (next != nullptr && next->hasFocus()) {
        Enter(next);
    }
    return taken;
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
