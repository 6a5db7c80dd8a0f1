#include "ui/BoundedLineEdit.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

namespace torvane::ui {
namespace {

QString Q(const char* text) {
    return QString::fromUtf8(text);
}

void Paste(BoundedLineEdit& box, const char* text, const std::function<void()>& how) {
    QGuiApplication::clipboard()->setText(Q(text));
    how();
    (void)box;
}

TEST(BoundedLineEdit, EveryWayInPassesTheRuleUpToTheRoomLeft) {
    BoundedLineEdit box(kPrintableAsciiRule, 7);
    box.show();
    const auto ctrlV = [&] { QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier); };
    const auto shiftInsert = [&] { QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier); };
    const auto menu = [&] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                box.mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(&box, &event);
        QMenu* shown = box.findChild<QMenu*>();
        ASSERT_NE(shown, nullptr);
        for (QAction* action : shown->actions()) {
            if (action->text().startsWith(QLatin1String("&Paste"))) {
                action->trigger();
            }
        }
        shown->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const auto drop = [&] {
        QMimeData data;
        data.setText(QGuiApplication::clipboard()->text());
        const QPoint end(box.width() - 1, 2);
        QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&box, &enter);
        QDropEvent event(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&box, &event);
    };
    const struct {
        const char* what;
        std::function<void()> how;
        const char* before;
        const char* pasted;
        const char* after;
    } cases[] = {
        {"ctrl+v", ctrlV, "", "ABCDEFGHIJKLMNOPQRST", "ABCDEFG"},  // 20 into 7
        {"ctrl+v", ctrlV, "AB", "中文CD中", "ABCD"},               // Chinese dropped
        {"shift+insert", shiftInsert, "ABCDEF", "XYZ", "ABCDEFX"},
        {"menu", menu, "", "12345678901234567890", "1234567"},
        {"menu", menu, "", "中文", ""},
        {"drop", drop, "ABC", "DEFGHIJK", "ABCDEFG"},
        {"drop", drop, "", "é中x", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + c.pasted);
        box.setText(Q(c.before));
        box.setCursorPosition(static_cast<int>(box.text().size()));
        Paste(box, c.pasted, c.how);
        EXPECT_EQ(box.text(), Q(c.after));
    }

    // Pasted over a selection, the selection's room counts.
    box.setText(QStringLiteral("ABCDEFG"));
    box.setSelection(1, 3);
    QGuiApplication::clipboard()->setText(QStringLiteral("wxyz"));
    ctrlV();
    EXPECT_EQ(box.text(), "AwxyEFG");
    EXPECT_FALSE(box.testAttribute(Qt::WA_InputMethodEnabled));
}

TEST(BoundedLineEdit, KeysPassJudgeKeyAndEnterEscAreTheOwners) {
    const struct {
        const CharRule* rule;
        int max;
        const char* typed;
        const char* after;
    } cases[] = {
        {&kFreqRule, 9, "1a5b0.0,0125", "150.00125"},
        {&kHexRule, 4, "a9fgZ0", "A9F0"},  // lower case raised
        {&kPrintableAsciiRule, 7, "ABCDEFGH", "ABCDEFG"},
    };
    for (const auto& c : cases) {
        BoundedLineEdit box(*c.rule, c.max);
        QTest::keyClicks(&box, Q(c.typed));
        EXPECT_EQ(box.text(), Q(c.after)) << c.typed;
    }

    BoundedLineEdit box(kPrintableAsciiRule, 7);
    QKeyEvent chinese(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, Q("中"));
    QCoreApplication::sendEvent(&box, &chinese);
    EXPECT_EQ(box.text(), "");
    QTest::keyClicks(&box, QStringLiteral("ABCDEFG"));
    box.setSelection(2, 1);
    QTest::keyClick(&box, Qt::Key_X);  // over a selection there is room again
    EXPECT_EQ(box.text(), "ABxDEFG");
    QTest::keyClick(&box, Qt::Key_Backspace);  // always passes
    EXPECT_EQ(box.text(), "ABDEFG");

    QSignalSpy moveOn(&box, &BoundedLineEdit::moveOn);
    QSignalSpy restore(&box, &BoundedLineEdit::restore);
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_EQ(moveOn.count(), 1);
    EXPECT_EQ(restore.count(), 1);
    EXPECT_EQ(box.text(), "ABDEFG");
}

}  // namespace
}  // namespace torvane::ui
