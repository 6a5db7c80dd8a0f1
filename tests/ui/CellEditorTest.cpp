#include "ui/CellEditor.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "platform/Twips.h"

namespace torvane::ui {
namespace {

// A grid of 60 x 4 with a text editor and a list editor; each commit writes the editor's
// text into the cell the grid stands on, as the grids of the program do.
class CellEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_.resize(500, 300);
        grid_ = new QTableWidget(60, 4, &window_);
        grid_->setGeometry(0, 0, 500, 300);
        for (int r = 0; r < 60; ++r) {
            for (int c = 0; c < 4; ++c) {
                grid_->setItem(r, c, new QTableWidgetItem());
            }
        }
        text_ = new QLineEdit(&window_);
        list_ = new QComboBox(&window_);
        list_->addItems({"25K", "20K", "12.5K"});
        editors_ = new CellEditor(grid_, &window_);
        editors_->Add(text_, kTextOffsets, [this] { Commit(text_, text_->text()); });
        editors_->Add(
            list_, kListOffsets, [this] { Commit(list_, list_->currentText()); },
            [this] { log_ << "enter"; });
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        grid_->setFocus();
    }

    void Commit(QWidget* editor, const QString& text) {
        editors_->CommitOnce([&] {
            const int row = grid_->currentRow();
            const int col = grid_->currentColumn();
            log_ << QStringLiteral("commit %1 at %2,%3").arg(text).arg(row).arg(col);
            grid_->item(row, col)->setText(text);
            editors_->Hide(editor);
        });
    }
    void OpenText(int row, int col, const char* text) {
        grid_->setCurrentCell(row, col);
        text_->setText(QString::fromUtf8(text));
        editors_->Open(text_, row, col);
    }
    int Px(int twips) { return platform::TwipsToPixels(twips, &window_); }

    static constexpr CellOffsets kTextOffsets{{0, 0, -20, -20}, false};
    static constexpr CellOffsets kListOffsets{{-20, -20, 20, 0}, true};
    QWidget window_;
    QTableWidget* grid_ = nullptr;
    QLineEdit* text_ = nullptr;
    QComboBox* list_ = nullptr;
    CellEditor* editors_ = nullptr;
    QStringList log_;
};

TEST_F(CellEditorTest, OpensOverTheCellByItsOffsets) {
    OpenText(2, 1, "150");
    QRect cell = grid_->visualRect(grid_->model()->index(2, 1));
    cell.moveTopLeft(grid_->viewport()->mapTo(&window_, cell.topLeft()));
    EXPECT_EQ(text_->geometry(),
              QRect(cell.left(), cell.top(), cell.width() - Px(20), cell.height() - Px(20)));
    EXPECT_TRUE(text_->isVisible());
    EXPECT_TRUE(text_->hasFocus());
    EXPECT_TRUE(editors_->IsOpen(text_));

    grid_->setCurrentCell(3, 2);
    editors_->Open(list_, 3, 2);  // the open text editor is committed on leaving
    cell = grid_->visualRect(grid_->model()->index(3, 2));
    cell.moveTopLeft(grid_->viewport()->mapTo(&window_, cell.topLeft()));
    EXPECT_EQ(list_->geometry(), QRect(cell.left() - Px(20), cell.top() - Px(20),
                                       cell.width() + Px(20), list_->sizeHint().height()));
    EXPECT_EQ(log_, QStringList({"commit 150 at 3,2"}));
}

// Hiding the focused editor moves the focus to the grid: no second commit.
TEST_F(CellEditorTest, EachWayOfLeavingCommitsOnce) {
    const struct {
        const char* what;
        std::function<void()> leave;
        const char* log;
    } cases[] = {
        {"commit all", [this] { editors_->CommitAll(); }, "commit A at 1,1"},
        {"focus to the grid", [this] { grid_->setFocus(Qt::MouseFocusReason); }, "commit A at 1,1"},
        {"press elsewhere",
         [this] {
             const QRect other = grid_->visualRect(grid_->model()->index(0, 3));
             QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, other.center());
         },
         "commit A at 1,1"},  // before the current cell moves
        {"scroll", [this] { grid_->verticalScrollBar()->setValue(10); }, "commit A at 1,1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        grid_->verticalScrollBar()->setValue(0);
        log_.clear();
        OpenText(1, 1, "A");
        c.leave();
        EXPECT_EQ(log_, QStringList({QString::fromUtf8(c.log)}));
        EXPECT_FALSE(editors_->IsOpen(text_));
        editors_->CommitAll();  // nothing open: nothing more
        EXPECT_EQ(log_.size(), 1);
    }
}

TEST_F(CellEditorTest, APopupOrAnotherWindowTakingTheFocusCommitsNothing) {
    OpenText(1, 1, "A");
    for (const Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(text_, &out);
    }
    EXPECT_TRUE(log_.isEmpty());
    EXPECT_TRUE(editors_->IsOpen(text_));
}

// A text composed on the grid is typed there: the owner's key rule sees each character, and
// the view never searches its cells for it.
TEST_F(CellEditorTest, ATextComposedOnTheGridIsTypedKeyByKey) {
    grid_->item(40, 0)->setText(QStringLiteral("banana"));
    grid_->setCurrentCell(1, 1);
    QStringList keys;
    struct Opener : QObject {
        std::function<bool(QObject*, QEvent*)> filter;
        bool eventFilter(QObject* o, QEvent* e) override { return filter(o, e); }
    } opener;
    opener.filter = [&](QObject* watched, QEvent* event) {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        keys << (watched == grid_ ? "grid " : "editor ") + typed;
        if (watched == grid_ && typed == QStringLiteral("4")) {
            OpenText(1, 1, "");  // the owner's rule: a digit opens the text editor
        }
        return watched == grid_;
    };
    grid_->installEventFilter(&opener);
    text_->installEventFilter(&opener);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("b4\u00e95"));
    QCoreApplication::sendEvent(grid_, &commit);
    EXPECT_EQ(keys, QStringList({"grid b", "grid 4", "editor \u00e9", "editor 5"}));
    EXPECT_EQ(grid_->currentRow(), 1);
    EXPECT_EQ(text_->text(), QStringLiteral("\u00e95"));  // a plain line edit takes all
}

TEST_F(CellEditorTest, EnterInAnOpenListTakesItsEntryAndGoesToTheOwner) {
    grid_->setCurrentCell(2, 2);
    list_->setCurrentIndex(0);
    editors_->Open(list_, 2, 2);
    list_->showPopup();
    ASSERT_TRUE(list_->view()->isVisible());
    QTest::keyClick(list_->view(), Qt::Key_Down);
    QTest::keyClick(list_->view(), Qt::Key_Return);
    EXPECT_FALSE(list_->view()->isVisible());
    EXPECT_EQ(list_->currentText(), "20K");
    EXPECT_EQ(log_, QStringList({"enter"}));
}

}  // namespace
}  // namespace torvane::ui
