// Enter and leave of a dialog's fields. A field is left when the focus goes to another control
// of the same dialog, not to its own drop-down list or to a message box or another window;
// each leave runs its rule once, a rule that shows a box is not re-entered, nothing runs after
// Close(). Use: Track(field) for each, SetRules(enter, leave); OK calls LeaveFocused() first.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace torvane::ui {

class FieldTracker : public QObject {
    Q_OBJECT

public:
    using Rule = std::function<void(QWidget* field)>;

    explicit FieldTracker(QObject* parent = nullptr);

    void SetRules(Rule enter, Rule leave);
    void Track(QWidget* field);

    // OK's first step: the leave rule of the field that has the focus.
    void LeaveFocused();
    // From now on no focus change enters or leaves, and keys to the fields are dropped.
    void Close();
    // A leave rule runs (its box may be open) or the dialog has closed: OK and Cancel wait,
    // and keys to the fields are dropped.
    bool Busy() const { return leaving_ || closed_; }
    QWidget* Focused() const { return focused_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Enter(QWidget* field);
    void Leave(QWidget* field);
    static bool IntoPopup();  // the focus goes into a drop-down list or another popup

    Rule enter_;
    Rule leave_;
    QPointer<QWidget> focused_;       // entered and not yet left
    QPointer<QWidget> pendingEnter_;  // got the focus while a leave rule ran
    bool leaving_ = false;
    bool closed_ = false;
};

}  // namespace torvane::ui
