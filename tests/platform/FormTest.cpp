// The one-instance window helper: created on first use, released when it closes, modal
// windows run inside the call, and nothing is deleted inside its own event.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include "platform/Form.h"

namespace torvane::platform {
namespace {

int g_loads = 0;

class PlainWindow : public QWidget {
public:
    PlainWindow() { ++g_loads; }

protected:
    void closeEvent(QCloseEvent* event) override {
        event->accept();
        Form<PlainWindow>::Release(this);
    }
};

class ModalWindow : public QDialog {
public:
    ModalWindow() {
        ++g_loads;
        ReleaseWhenFinished(this);
    }
};

void FlushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(FormHelper, CreatesOnFirstUseAndReleasesOnClose) {
    g_loads = 0;
    EXPECT_EQ(Form<PlainWindow>::IfLoaded(), nullptr);
    PlainWindow& first = Form<PlainWindow>::Get();
    EXPECT_EQ(&Form<PlainWindow>::Get(), &first);
    EXPECT_EQ(g_loads, 1);

    QPointer<PlainWindow> closed = &first;
    Form<PlainWindow>::Close();
    EXPECT_FALSE(Form<PlainWindow>::IsLoaded());
    EXPECT_FALSE(closed.isNull());  // only scheduled: it may still be inside its own event
    FlushDeletes();
    EXPECT_TRUE(closed.isNull());

    Form<PlainWindow>::Get();
    EXPECT_EQ(g_loads, 2);  // a fresh one, loaded again
    Form<PlainWindow>::Close();
    FlushDeletes();
}

TEST(FormHelper, AModalWindowRunsInsideTheCallAndIsReleasedWhenItFinishes) {
    g_loads = 0;
    bool ranInside = false;
    QTimer::singleShot(0, [&] {
        ModalWindow* open = Form<ModalWindow>::IfLoaded();
        ranInside = open != nullptr && open->isVisible();
        if (open != nullptr) {
            open->accept();
        }
    });
    EXPECT_EQ(Form<ModalWindow>::ShowModal(), QDialog::Accepted);
    EXPECT_TRUE(ranInside);
    EXPECT_FALSE(Form<ModalWindow>::IsLoaded());
    FlushDeletes();
    Form<ModalWindow>::Get();
    EXPECT_EQ(g_loads, 2);
    Form<ModalWindow>::Get().reject();
    FlushDeletes();
    EXPECT_FALSE(Form<ModalWindow>::IsLoaded());
}

}  // namespace
}  // namespace torvane::platform
