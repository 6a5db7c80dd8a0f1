#include "ui/SelectOnFocus.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace torvane::ui {

namespace {

// `holder` takes the focus for `box`: the box itself, or the editable list whose text it is
// (the list hands its focus on to the text box past any filter).
class WholeTextSelector : public QObject {
public:
    WholeTextSelector(QLineEdit* box, QWidget* holder) : QObject(box), box_(box), holder_(holder) {
        box->installEventFilter(this);
        if (holder != box) {
            holder->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_ && watched != holder_) {
            return false;
        }
        const QEvent::Type type = event->type();
        if ((type == QEvent::FocusIn || type == QEvent::FocusOut) && watched != holder_) {
            return false;
        }
        if (type == QEvent::MouseButtonRelease && watched != box_) {
            return false;
        }
        switch (type) {
            case QEvent::FocusIn: {
                const Qt::FocusReason reason = static_cast<QFocusEvent&>(*event).reason();
                // Coming back from a drop-down list, a context menu or another window is no
                // new focus: the user's own selection stays. A dialog that opens with the box
                // focused gives the same reason as a window coming back, so only a box that
                // lost the focus to another window counts as coming back.
                const bool back = reason == Qt::PopupFocusReason ||
                                  (reason == Qt::ActiveWindowFocusReason && lostToWindow_);
                lostToWindow_ = false;
                if (back) {
                    break;
                }
                box_->selectAll();
                // The press that gave the focus is still to come and would drop the
                // selection: select again once the click is over.
                afterClick_ = reason == Qt::MouseFocusReason;
                break;
            }
            case QEvent::MouseButtonRelease:
                if (afterClick_) {
                    afterClick_ = false;
                    box_->selectAll();
                }
                break;
            case QEvent::FocusOut:
                afterClick_ = false;
                lostToWindow_ =
                    static_cast<QFocusEvent&>(*event).reason() == Qt::ActiveWindowFocusReason;
                break;
            default:
                break;
        }
        return false;
    }

private:
    QLineEdit* box_;
    QWidget* holder_;
    bool afterClick_ = false;
    bool lostToWindow_ = false;
};

}  // namespace

void SelectAllOnFocus(QLineEdit* box) {
    new WholeTextSelector(box, box);
}

void SelectAllOnFocus(QComboBox* box) {
    if (QLineEdit* text = box->lineEdit()) {
        new WholeTextSelector(text, box);
    }
}

}  // namespace torvane::ui
