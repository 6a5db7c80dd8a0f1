#include "ui/BoundedLineEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <functional>

#include "support/PasteRoutesTesting.h"
#include "support/QtText.h"

namespace torvane::ui {
namespace {

using test::Q;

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
    const auto menu = [&] { test::PasteByContextMenu(&box); };
    const auto drop = [&] { test::DropClipboardText(&box); };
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

    // A number box judges a paste by what it then holds: a point behind digits stays, as
    // typed; a point over them all would leave no number, and is refused.
    BoundedLineEdit number(NumberRule({".", ","}), 9);
    number.show();
    QGuiApplication::clipboard()->setText(QStringLiteral("."));
    number.setText(QStringLiteral("438"));
    number.selectAll();
    QTest::keyClick(&number, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(number.text(), "438");
    number.end(false);
    QTest::keyClick(&number, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(number.text(), "438.");
}

// A name typed in ASCII and pasted in Latin-1; a new key rule brings the paste rule back to it.
TEST(BoundedLineEdit, APasteRuleOfItsOwnHoldsUntilTheNextKeyRule) {
    BoundedLineEdit box(kPrintableAsciiRule, 7);
    box.show();
    box.SetPasteRule(kLatin1Rule);
    QGuiApplication::clipboard()->setText(Q("Caf\u00e9\u4e2d\u00ff!xyz"));
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), Q("Caf\u00e9\u00ff!x"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    box.setText(Q("ab"));
    // Keys keep the key rule.
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, Q("\u00e9"));
    QCoreApplication::sendEvent(&box, &accented);
    QTest::keyClick(&box, Qt::Key_C);
    EXPECT_EQ(box.text(), Q("abc"));
    box.SetRule(kPrintableAsciiRule, 7);
    box.clear();
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), Q("Caf!xyz"));
}

TEST(BoundedLineEdit, KeysPassJudgeKeyAndEnterEscAreTheOwners) {
    const struct {
        CharRule rule;
        int max;
        const char* typed;
        const char* after;
    } cases[] = {
        {NumberRule({".", ","}), 9, "1a5b0.0-0125", "150.00125"},
        {NumberRule({".", ","}), 9, "4x3,8_1.2", "43,81.2"},
        {kHexRule, 4, "a9fgZ0", "A9F0"},  // lower case raised
        {kPrintableAsciiRule, 7, "ABCDEFGH", "ABCDEFG"},
    };
    for (const auto& c : cases) {
        BoundedLineEdit box(c.rule, c.max);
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
    box.SetEscRestores(true);
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_EQ(moveOn.count(), 1);
    EXPECT_EQ(restore.count(), 1);
    EXPECT_EQ(box.text(), "ABDEFG");
}

// Esc is the box's own only where the box is set so: a connection to restore made for another
// purpose leaves Esc to the dialog, as its Cancel.
TEST(BoundedLineEdit, EscIsTheDialogsCancelUnlessTheBoxIsSetToRestore) {
    for (const bool restores : {false, true}) {
        SCOPED_TRACE(restores ? "set to restore" : "not set");
        QDialog dialog;
        auto* box = new BoundedLineEdit(kDigitsRule, 5, &dialog);
        QSignalSpy restore(box, &BoundedLineEdit::restore);
        box->SetEscRestores(restores);
        EXPECT_EQ(box->EscRestores(), restores);
        dialog.show();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_EQ(restore.count(), restores ? 1 : 0);
        EXPECT_EQ(dialog.isVisible(), restores);
    }
}

// A key reaches the box only when no shortcut took it: whatever its modifiers, what it types
// is judged by the rule, and so is a text an input method commits.
TEST(BoundedLineEdit, ModifiedKeysAndComposedTextPassTheKeyRule) {
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        const char* digits;  // what a digits box then holds
        const char* dtmf;    // and a DTMF box
    } cases[] = {
        {"Alt+a", Qt::Key_A, Qt::AltModifier, "a", "", "A"},
        {"Alt+z", Qt::Key_Z, Qt::AltModifier, "z", "", ""},
        {"Alt+1", Qt::Key_1, Qt::AltModifier, "1", "1", "1"},
        {"Alt+Shift+3", Qt::Key_NumberSign, Qt::AltModifier | Qt::ShiftModifier, "#", "", "#"},
        {"AltGr+q", Qt::Key_At, Qt::GroupSwitchModifier, "@", "", ""},
        {"AltGr as Ctrl+Alt", Qt::Key_NumberSign, Qt::ControlModifier | Qt::AltModifier, "#", "",
         "#"},
        {"Meta+c", Qt::Key_C, Qt::MetaModifier, "c", "", "C"},
        {"dead key, e", Qt::Key_Eacute, Qt::NoModifier, "\u00e9", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoundedLineEdit digits(kDigitsRule, 3);
        BoundedLineEdit dtmf(kDtmfRule, 24);
        QTest::sendKeyEvent(QTest::Click, &digits, c.key, Q(c.text), c.modifiers);
        QTest::sendKeyEvent(QTest::Click, &dtmf, c.key, Q(c.text), c.modifiers);
        EXPECT_EQ(digits.text(), Q(c.digits));
        EXPECT_EQ(dtmf.text(), Q(c.dtmf));
    }

    // A commit, as if an input method were on: typed text, up to the room left; a
    // composition in progress shows nothing.
    BoundedLineEdit dtmf(kDtmfRule, 4);
    dtmf.setText(QStringLiteral("12"));
    QInputMethodEvent composing(Q("\u00e9"), {});
    QCoreApplication::sendEvent(&dtmf, &composing);
    EXPECT_EQ(dtmf.text(), "12");
    QInputMethodEvent commit;
    commit.setCommitString(Q("a\u00e9x#d*"));
    QCoreApplication::sendEvent(&dtmf, &commit);
    EXPECT_EQ(dtmf.text(), "12A#");
    dtmf.setReadOnly(true);
    dtmf.clear();
    QCoreApplication::sendEvent(&dtmf, &commit);
    EXPECT_EQ(dtmf.text(), "");
}

// A window's field made from its table entry: its name and parent, its rule and length for
// every key, and its whole text selected when the focus comes.
TEST(BoundedLineEdit, ATextFieldOfATableTakesItsNameRuleAndLengthAndSelectsOnFocus) {
    QWidget window;
    auto* other = new QLineEdit(&window);
    BoundedLineEdit* box = NewTextField(&window, QStringLiteral("Text4"), {kHexRule, 4});
    EXPECT_EQ(box->parentWidget(), &window);
    EXPECT_EQ(box->objectName(), QStringLiteral("Text4"));
    EXPECT_EQ(box->MaxChars(), 4);
    EXPECT_EQ(box->Rule().admits, kHexRule.admits);

    other->setGeometry(0, 0, 100, 20);
    box->setGeometry(0, 30, 100, 20);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, QStringLiteral("1g2ab3"));
    EXPECT_EQ(box->text(), QStringLiteral("12AB"));

    // Tab selects in any line edit; the focus of a click only in a box that selects on focus.
    other->setFocus(Qt::TabFocusReason);
    box->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(box->selectedText(), QStringLiteral("12AB"));
}

}  // namespace
}  // namespace torvane::ui
