// The leave rules of a dialog's fields. A field is left when the focus goes to another control
// of the same dialog, not to its own drop-down list or to a message box or another window;
// each leave runs its rule once, a rule that shows a box is not re-entered, nothing runs after
// Close(). A text that reaches a box without its focus (set through the accessibility
// interface, a script, a paste into a box that never had the focus) had no leave: the tracker
// keeps the text the dialog last put into each box or its rule took, and LeaveAll, OK's first
// step, leaves every box that holds another in tab order, as typing each in turn would: until
// a box's own turn its text from outside waits, and the rules of the boxes before it see and
// fill what the dialog took. A box greyed or hidden by then keeps the dialog's text. Use:
// Track(field) for each, SetLeaveRule(rule), or Track(field, rule) for a box with a rule of its
// own; OK and every other commit (a reload of boxes, a window that reads them) call LeaveAll()
// first and stop where it refuses.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstddef>
#include <functional>
#include <vector>

class QLineEdit;
class QWidget;

namespace torvane::ui {

class FieldTracker : public QObject {
    Q_OBJECT

public:
    // Runs when a field is left, with the box's text as it stands. False: the text is refused
    // (the rule has said why and put the focus back into the box) and OK waits; true: the
    // text the box holds after the rule is taken.
    using LeaveRule = std::function<bool(QWidget* field)>;

    explicit FieldTracker(QObject* parent = nullptr);

    void SetLeaveRule(LeaveRule leave);
    void Track(QWidget* field);
    // A box whose leave runs `leave` rather than the dialog's rule.
    void Track(QWidget* field, LeaveRule leave);

    // The text of a tracked line edit or editable list that the dialog last put there (any
    // change but one typed, pasted or set from outside, while the box is not being edited) or
    // that its leave rule took: what a rule compares with and goes back to.
    QString Accepted(const QWidget* field) const;

    // OK's first step and every commit's: the leave rule of the field that has the focus, then
    // that of each box whose text is not its accepted one, in tab order. Whether every rule
    // took its text; false too while a rule runs or after the close. The box that has the
    // focus afterwards counts as entered, so leaving it later runs its rule again.
    bool LeaveAll();
    // From now on no focus change leaves, and keys to the fields are dropped.
    void Close();
    // A leave rule runs (its box may be open) or the dialog has closed: OK and Cancel wait,
    // and keys to the fields are dropped.
    bool Busy() const { return leaving_ || closed_; }
    QWidget* Focused() const { return focused_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Box {
        QPointer<QWidget> field;
        QPointer<QLineEdit> edit;  // the field's text, if it has one
        QString accepted;
        LeaveRule leave;  // its own rule, if it has one
    };

    // A text from outside set aside while another box's rule runs.
    struct Waiting {
        std::size_t box;  // in boxes_
        QString text;
    };

    void Enter(QWidget* field);
    bool LeaveEach();
    std::vector<Waiting> SetAside(const QWidget* field);
    void PutBack(const std::vector<Waiting>& waiting);
    bool Leave(QWidget* field);
    bool RunRule(QWidget* field);
    Box* Find(const QWidget* field);
    const Box* Find(const QWidget* field) const;
    void TextChanged(QWidget* field, QLineEdit* edit);
    std::vector<QWidget*> InTabOrder() const;
    static bool IntoPopup();  // the focus goes into a drop-down list or another popup

    LeaveRule leave_;
    std::vector<Box> boxes_;
    QPointer<QWidget> focused_;       // entered and not yet left
    QPointer<QWidget> pendingEnter_;  // got the focus while a leave rule ran
    QPointer<QLineEdit> edited_;      // its text is changing by an edit, not by the dialog
    bool leaving_ = false;
    bool closed_ = false;
};

}  // namespace torvane::ui
