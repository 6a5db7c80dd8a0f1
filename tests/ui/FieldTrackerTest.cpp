#include "ui/FieldTracker.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

namespace torvane::ui {
namespace {

// Three fields in a shown, active dialog; the rules write down what ran.
class FieldTrackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (QLineEdit*& field : fields_) {
            field = new QLineEdit(&dialog_);
            tracker_.Track(field);
        }
        fields_[0]->setObjectName("a");
        fields_[1]->setObjectName("b");
        fields_[2]->setObjectName("c");
        tracker_.SetLeaveRule([this](QWidget* f) {
            log_ << "leave " + f->objectName();
            if (whileLeaving) {
                whileLeaving(f);
            }
            return true;
        });
        dialog_.show();
        dialog_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog_));
        fields_[0]->setFocus(Qt::MouseFocusReason);
        log_.clear();
    }

    static void Send(QWidget* w, QEvent::Type type, Qt::FocusReason reason) {
        QFocusEvent event(type, reason);
        QCoreApplication::sendEvent(w, &event);
    }

    QDialog dialog_;
    QLineEdit* fields_[3] = {};
    FieldTracker tracker_{&dialog_};
    QStringList log_;
    std::function<void(QWidget*)> whileLeaving;
};

TEST_F(FieldTrackerTest, OnlyAMoveToAnotherControlOfTheDialogLeaves) {
    const struct {
        Qt::FocusReason reason;
        bool leaves;
    } cases[] = {
        {Qt::PopupFocusReason, false},         // the field's own drop-down list
        {Qt::ActiveWindowFocusReason, false},  // a message box or another window
        {Qt::MouseFocusReason, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        log_.clear();
        Send(fields_[0], QEvent::FocusOut, c.reason);
        EXPECT_EQ(log_.contains("leave a"), c.leaves);
    }
    log_.clear();
    fields_[2]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(log_, QStringList());  // a was left above, once
    EXPECT_EQ(tracker_.Focused(), fields_[2]);
}

TEST_F(FieldTrackerTest, ARuleThatShowsABoxIsNotReEnteredAndTheNextFieldIsEnteredAfter) {
    whileLeaving = [this](QWidget*) {
        EXPECT_TRUE(tracker_.Busy());
        // A box opens: the focus goes away and comes back, and the user clicks elsewhere.
        Send(fields_[0], QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        Send(fields_[0], QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        Send(fields_[0], QEvent::FocusOut, Qt::MouseFocusReason);
        EXPECT_FALSE(tracker_.LeaveAll());
    };
    fields_[1]->setFocus(Qt::MouseFocusReason);
    whileLeaving = nullptr;
    EXPECT_EQ(log_, QStringList({"leave a"}));
    EXPECT_FALSE(tracker_.Busy());
    EXPECT_EQ(tracker_.Focused(), fields_[1]);  // entered after the rule
}

TEST_F(FieldTrackerTest, OkLeavesTheFocusedFieldFirstAndNothingRunsAfterTheClose) {
    EXPECT_TRUE(tracker_.LeaveAll());
    // OK pressed without taking the focus: a is still edited, entered again, left by each OK.
    EXPECT_EQ(tracker_.Focused(), fields_[0]);
    EXPECT_TRUE(tracker_.LeaveAll());
    EXPECT_EQ(log_, QStringList({"leave a", "leave a"}));

    fields_[1]->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(log_.last(), "leave a");
    log_.clear();
    tracker_.Close();
    EXPECT_TRUE(tracker_.Busy());
    fields_[2]->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(tracker_.LeaveAll());
    QTest::keyClick(fields_[2], Qt::Key_X);
    EXPECT_EQ(log_, QStringList());
    EXPECT_EQ(tracker_.Focused(), fields_[1]);  // entered before the close, never left
    EXPECT_EQ(fields_[2]->text(), "");          // keys are dropped after the close
}

// A text edited into a box that does not have the focus (insert, as a paste or an assistive
// technology edits) is left at OK, in tab order; what the dialog itself sets, or a rule took,
// is not; a refusal stops there.
TEST_F(FieldTrackerTest, OkLeavesEveryBoxEditedWithoutItsFocusInTabOrder) {
    fields_[1]->setText("set by the dialog");
    EXPECT_TRUE(tracker_.LeaveAll());
    EXPECT_EQ(log_, QStringList({"leave a"}));
    EXPECT_EQ(tracker_.Accepted(fields_[1]), "set by the dialog");

    fields_[0]->clearFocus();  // to OK's button, say
    log_.clear();
    fields_[2]->insert("c");
    fields_[1]->insert("b");
    EXPECT_EQ(tracker_.Accepted(fields_[1]), "set by the dialog");
    bool refuse = true;
    tracker_.SetLeaveRule([&](QWidget* f) {
        log_ << "leave " + f->objectName();
        return !(refuse && f == fields_[1]);
    });
    EXPECT_FALSE(tracker_.LeaveAll());
    EXPECT_EQ(log_, QStringList({"leave b"}));
    refuse = false;
    EXPECT_TRUE(tracker_.LeaveAll());
    EXPECT_TRUE(tracker_.LeaveAll());  // their texts are taken now
    EXPECT_EQ(log_, QStringList({"leave b", "leave b", "leave c"}));
    EXPECT_EQ(tracker_.Accepted(fields_[1]), fields_[1]->text());
}

// A box tracked with a rule of its own runs that rule, not the dialog's, at OK as when left.
TEST_F(FieldTrackerTest, ABoxWithARuleOfItsOwnRunsThatRule) {
    auto* own = new QLineEdit(&dialog_);
    own->setObjectName("own");
    tracker_.Track(own, [this](QWidget* f) {
        log_ << "own rule " + f->objectName();
        return false;
    });
    own->show();
    own->insert("x");
    EXPECT_FALSE(tracker_.LeaveAll());
    EXPECT_EQ(log_, QStringList({"leave a", "own rule own"}));
    EXPECT_EQ(tracker_.Accepted(own), "");  // refused: not taken
    log_.clear();
    own->setFocus(Qt::MouseFocusReason);
    fields_[2]->setFocus(Qt::MouseFocusReason);
    // The box that kept the focus through the refused OK was entered again, so it is left too.
    EXPECT_EQ(log_, QStringList({"leave a", "own rule own"}));
}

// A rule that fills a later box gives way to the text that came into it from outside, whose
// own rule runs after, as typing the boxes in tab order would; a box greyed or hidden since the
// text came keeps what the dialog gave it.
TEST_F(FieldTrackerTest, ATextFromOutsideWaitsForItsBoxsTurn) {
    auto* hidden = new QLineEdit(&dialog_);
    hidden->setObjectName("d");
    tracker_.Track(hidden);
    hidden->show();
    fields_[0]->clearFocus();
    log_.clear();
    whileLeaving = [this, hidden](QWidget* f) {
        if (f == fields_[0]) {
            log_ << "b shows " + fields_[1]->text();
            fields_[1]->setText("filled");
        }
    };
    for (QLineEdit* box : {fields_[0], fields_[1], fields_[2], hidden}) {
        box->insert(box->objectName());
    }
    fields_[2]->setEnabled(false);
    hidden->hide();
    EXPECT_TRUE(tracker_.LeaveAll());
    EXPECT_EQ(log_, QStringList({"leave a", "b shows ", "leave b"}));
    EXPECT_EQ(fields_[1]->text(), "b");
    EXPECT_EQ(tracker_.Accepted(fields_[1]), "b");
    EXPECT_EQ(fields_[2]->text(), "");
    EXPECT_EQ(hidden->text(), "");
}

// Opening a list for the first time moves the focus into it twice; neither is a leave, and
// the move to another field after the list has closed is.
TEST_F(FieldTrackerTest, ADropDownListOpeningForTheFirstTimeIsNoLeave) {
    auto* box = new QComboBox(&dialog_);
    box->setObjectName("list");
    box->setEditable(true);
    box->addItems({"one", "two"});
    tracker_.Track(box);
    box->show();
    box->setFocus(Qt::MouseFocusReason);
    log_.clear();
    box->showPopup();
    ASSERT_TRUE(box->view()->isVisible());
    box->hidePopup();
    ASSERT_TRUE(box->hasFocus());
    EXPECT_EQ(log_, QStringList());
    EXPECT_EQ(tracker_.Focused(), box);
    fields_[1]->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(log_, QStringList({"leave list"}));
    EXPECT_EQ(tracker_.Focused(), fields_[1]);
}

}  // namespace
}  // namespace torvane::ui
