#include "ui/SelectOnFocus.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace torvane::ui {

namespace {

class SelectAllFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            auto* box = static_cast<QLineEdit*>(watched);
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
                // The click that gave the focus places the cursor afterwards.
                QTimer::singleShot(0, box, [box] { box->selectAll(); });
            } else {
                box->selectAll();
            }
        }
        return false;
    }
};

}  // namespace

void SelectAllOnFocus(QLineEdit* box) {
    box->installEventFilter(new SelectAllFilter(box));
}

}  // namespace torvane::ui
