#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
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

}  // namespace
}  // namespace torvane::platform
