#include "ui/SelectAllOnFocus.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace torvane::ui {

namespace {

class WholeTextSelector : public QObject {
public:
    explicit WholeTextSelector(QLineEdit* box) : QObject(box), box_(box) {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_) {
            return false;
        }
        switch (event->type()) {
            case QEvent::FocusIn: {
                const Qt::FocusReason reason = static_cast<QFocusEvent&>(*event).reason();
                // Coming back from a drop-down list or another window is no new focus.
                if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) {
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
                break;
            default:
                break;
        }
        return false;
    }

private:
    QLineEdit* box_;
    bool afterClick_ = false;
};

}  // namespace

void SelectAllOnFocus(QLineEdit* box) {
    new WholeTextSelector(box);
}

}  // namespace torvane::ui
