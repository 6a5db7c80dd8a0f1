#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <optional>

#include "platform/QtTranslations.h"

namespace torvane::platform {
namespace {

// The width of the box the Qt service shows for `text` under `title`, once it has settled.
int SettledWidth(const char* text, const QString& title) {
    int width = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), title);
        // As Qt does once the box has been painted: it lays the box out anew.
        QEvent relayout(QEvent::LayoutRequest);
        QApplication::sendEvent(box, &relayout);
        width = box->width();
        box->button(QMessageBox::Ok)->click();
    });
    QtMessageBoxService service;
    EXPECT_EQ(service.show(nullptr, {QString::fromUtf8(text), title, MsgButtons::Ok,
                                     MsgIcon::Information, std::nullopt}),
              MsgAnswer::Ok);
    return width;
}

// A window manager on a busy machine, as it treats a message box: once the box is up and laid
// out, it reports back the size the box's window was made with, and the box's next layout
// and its activation come while it has that size, in either order.
class BusyWindowManager final : public QObject {
public:
    explicit BusyWindowManager(bool layoutFirst) : layoutFirst_(layoutFirst) {
        QApplication::instance()->installEventFilter(this);
    }
    // Reports the first size back to `box`; true once the box had that size and the events.
    bool play(QMessageBox* box) {
        box_ = box;
        if (made_.height() >= box->height()) {
            ADD_FAILURE() << "the box was made as high as it is";
            return false;
        }
        box->windowHandle()->resize(made_);
        const QDeadlineTimer deadline(5000);
        while (!played_ && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return played_;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WinIdChange && qobject_cast<QMessageBox*>(watched)) {
            made_ = static_cast<QWidget*>(watched)->size();
        } else if (watched == box_ && event->type() == QEvent::Resize && !played_ &&
                   box_->size() == made_) {
            played_ = true;
            QEvent relayout(QEvent::LayoutRequest);
            QEvent activated(QEvent::ActivationChange);
            QApplication::sendEvent(box_, layoutFirst_ ? &relayout : &activated);
            QApplication::sendEvent(box_, layoutFirst_ ? &activated : &relayout);
        }
        return false;
    }

private:
    bool layoutFirst_;
    QSize made_;
    QMessageBox* box_ = nullptr;
    bool played_ = false;
};

// The box the Qt service shows for `text` under `title`, as `check` sees it after a busy
// window manager's events.
void ShowUnderABusyWindowManager(const char* text, const QString& title, bool layoutFirst,
                                 const std::function<void(QMessageBox*)>& check) {
    BusyWindowManager manager(layoutFirst);
    QWidget owner;  // a box with an owner starts as small as a child window
    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        if (manager.play(box)) {
            check(box);
            checked = true;
        }
        box->button(QMessageBox::Ok)->click();
    });
    QtMessageBoxService service;
    EXPECT_EQ(service.show(&owner, {QString::fromUtf8(text), title, MsgButtons::Ok, MsgIcon::Stop,
                                    std::nullopt}),
              MsgAnswer::Ok);
    EXPECT_TRUE(checked);
}

// The box the Qt service shows is at least as wide as its title needs, however short its
// text, in either language and after a switch between them; a longer text keeps the width it
// needs itself.
TEST(QtMessageBoxService, EveryBoxIsWideEnoughForItsTitle) {
    const struct {
        int language;  // of Qt's own texts: the buttons
        const char* text;
        const char* title;
    } cases[] = {
        {0, "文件为只读.", "Torvane"},
        {0, "是", "注意"},
        {0, "OK", "Torvane"},
        {0, "The file is read-only.", "Torvane"},
        {1, "读频完成!", "Torvane"},
        {1, "是", "注意"},
        {0, "Reading completed!", "Torvane"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ApplyQtTranslations(c.language);
        const QString title = QString::fromUtf8(c.title);
        EXPECT_GE(SettledWidth(c.text, title), TitleFitWidth(title));
    }
    ApplyQtTranslations(0);
}

// Widening a box for its title never takes its height: a size the window manager reports
// from before the box's layout leaves the box as high as its own layout makes it, with its
// text and buttons, and as wide as its title.
TEST(QtMessageBoxService, ABoxKeepsItsHeightWhateverTheWindowManagerReports) {
    if (QGuiApplication::platformName() != QStringLiteral("offscreen")) {
        // On X only a window manager reports such a size; Qt itself keeps to the box's hints.
        GTEST_SKIP() << "plays the window manager on the offscreen platform only";
    }
    const struct {
        int language;
        const char* text;
        const char* title;
    } cases[] = {
        {0, "Incorrect File Type.", "Torvane"},
        {0, "OK", "Torvane Programming Software: Caution"},
        {1, "文件为只读.", "注意"},
        {1, "读频完成!", "Torvane 编程软件: 注意"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ApplyQtTranslations(c.language);
        const QString title = QString::fromUtf8(c.title);
        for (const bool layoutFirst : {true, false}) {
            ShowUnderABusyWindowManager(c.text, title, layoutFirst, [&](QMessageBox* box) {
                EXPECT_GE(box->height(), box->sizeHint().height()) << layoutFirst;
                EXPECT_GE(box->width(), TitleFitWidth(title)) << layoutFirst;
                EXPECT_GE(box->width(), box->sizeHint().width()) << layoutFirst;
            });
        }
    }
    ApplyQtTranslations(0);
}

}  // namespace
}  // namespace torvane::platform
