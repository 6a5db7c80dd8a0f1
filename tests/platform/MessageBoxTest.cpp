#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <optional>

namespace torvane::platform {
namespace {

// The box the Qt service shows is at least as wide as its title needs, however short its
// text, in either language; a longer text keeps the width it needs itself.
TEST(QtMessageBoxService, EveryBoxIsWideEnoughForItsTitle) {
    const struct {
        const char* text;
        const char* title;
    } cases[] = {
        {"文件为只读.", "Torvane"},
        {"是", "注意"},
        {"OK", "Torvane"},
        {"The file is read-only.", "Torvane"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString title = QString::fromUtf8(c.title);
        int width = 0;
        QString shownTitle;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            width = box->width();
            shownTitle = box->windowTitle();
            box->button(QMessageBox::Ok)->click();
        });
        QtMessageBoxService service;
        EXPECT_EQ(service.show(nullptr, {QString::fromUtf8(c.text), title, MsgButtons::Ok,
                                         MsgIcon::Exclamation, std::nullopt}),
                  MsgAnswer::Ok);
        EXPECT_EQ(shownTitle, title);
        EXPECT_GE(width, TitleFitWidth(title));
    }
}

}  // namespace
}  // namespace torvane::platform
