#include "ui/PasteRoutes.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>

#include "core/CharRules.h"
#include "core/ToneTable.h"
#include "support/PasteRoutesTesting.h"
#include "support/QtText.h"
#include "ui/BoundedLineEdit.h"
#include "ui/ToneComboBox.h"

namespace torvane::ui {
namespace {

using test::Q;

// Every filtered box is one of two kinds: a bounded text box (the dialogs' boxes, the grids'
// cell editors, the memory map's editor) or the tone list's box. Greyed or read-only, neither
// takes a paste by any road, and no menu offers Paste, however it was opened; enabled, each
// road pastes: the box's menu by a right click and by the menu key, the list's also by a
// right click on its arrow.
TEST(PasteRoutes, ADisabledOrReadOnlyBoxTakesNothingByAnyRoad) {
    BoundedLineEdit line(kDigitsRule, 0);
    ToneComboBox tones;
    tones.FillTones(BuildToneTable(0, NumberFormat{".", ","}));
    const struct {
        const char* kind;
        QWidget* box;
        QLineEdit* edit;
        int menus;  // the roads to its menu while it has the focus
        int most;   // characters the box holds
    } kinds[] = {{"bounded box", &line, &line, 2, 99},
                 {"tone box", &tones, tones.lineEdit(), 3, 5}};
    enum class State { Enabled, Disabled, ReadOnly };
    QGuiApplication::clipboard()->setText(QStringLiteral("x3"));  // the rule drops the "x"
    for (const auto& k : kinds) {
        k.box->show();
        k.box->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(k.box));
        for (const State state : {State::Enabled, State::Disabled, State::ReadOnly}) {
            SCOPED_TRACE(std::string(k.kind) + " " + std::to_string(static_cast<int>(state)));
            k.box->setEnabled(state != State::Disabled);
            k.edit->setReadOnly(state == State::ReadOnly);
            k.box->setFocus(Qt::OtherFocusReason);
            k.edit->setText(QStringLiteral("12"));
            k.edit->end(false);
            const int offered = test::PasteByEveryRoad(k.edit, k.box);
            if (state == State::Enabled) {
                // The menus, the drop and both keys; the middle button where there is a
                // selection.
                const int roads =
                    k.menus + 3 + (QGuiApplication::clipboard()->supportsSelection() ? 1 : 0);
                EXPECT_EQ(offered, k.menus);
                EXPECT_EQ(k.edit->text().size(), std::min(2 + roads, k.most));
                EXPECT_FALSE(k.edit->text().contains(QLatin1Char('x')));
            } else {
                EXPECT_EQ(offered, 0);
                EXPECT_EQ(k.edit->text(), QStringLiteral("12"));
            }
        }
        k.box->hide();
    }
}

// What an assistive technology sets through a box's accessible interface (AT-SPI "set text",
// insert, replace, delete) goes in as a paste would: through the box's rule, and only into a
// box that takes text. The tone list's text box is reached as the list's child.
TEST(PasteRoutes, AccessibleTextPassesTheBoxRuleAndAGreyedBoxRefusesIt) {
    BoundedLineEdit name(kPrintableAsciiRule, 7);
    ToneComboBox tones;
    tones.FillTones(BuildToneTable(0, NumberFormat{".", ","}));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&tones);
    ASSERT_NE(list, nullptr);
    QAccessibleInterface* toneText = nullptr;
    for (int i = 0; i < list->childCount(); ++i) {
        if (list->child(i)->object() == tones.lineEdit()) {
            toneText = list->child(i);
        }
    }
    ASSERT_NE(toneText, nullptr);
    // The list itself takes no text: only its text box, by the rule.
    tones.lineEdit()->setText(QStringLiteral("67.0"));
    list->setText(QAccessible::Value, QStringLiteral("xyz"));
    EXPECT_EQ(tones.currentText(), QStringLiteral("67.0"));
    EXPECT_EQ(list->editableTextInterface(), nullptr);
    EXPECT_EQ(list->valueInterface(), nullptr);  // no value to set around the rule either
    QAccessibleInterface* nameText = QAccessible::queryAccessibleInterface(&name);
    using Write = std::function<void(QAccessibleInterface*)>;
    const auto set = [](const char* text) {
        return [text](QAccessibleInterface* a) { a->setText(QAccessible::Value, Q(text)); };
    };
    const auto insert = [](int at, const char* text) {
        return [at, text](QAccessibleInterface* a) {
            a->editableTextInterface()->insertText(at, Q(text));
        };
    };
    const auto replace = [](int from, int to, const char* text) {
        return [from, to, text](QAccessibleInterface* a) {
            a->editableTextInterface()->replaceText(from, to, Q(text));
        };
    };
    const auto remove = [](int from, int to) {
        return [from, to](QAccessibleInterface* a) {
            a->editableTextInterface()->deleteText(from, to);
        };
    };
    const struct {
        const char* what;
        QAccessibleInterface* box;
        QLineEdit* edit;
        const char* before;
        Write write;
        const char* after;
    } cases[] = {
        {"name set", nameText, &name, "AB", set("\u00e9\u4e2d~\u00ff"), "~"},
        {"name set long", nameText, &name, "AB", set("ABCDEFGHIJ"), "ABCDEFG"},
        {"name insert", nameText, &name, "AB", insert(1, "x\u4e2dy"), "AxyB"},
        {"name replace", nameText, &name, "AB", replace(0, 1, "\u00e9Z"), "ZB"},
        {"name delete", nameText, &name, "ABC", remove(0, 2), "C"},
        {"tone set", toneText, tones.lineEdit(), "None", set("d023n"), "D023N"},
        {"tone set nothing", toneText, tones.lineEdit(), "67.0", set("xyz"), "67.0"},
        {"tone set an entry", toneText, tones.lineEdit(), "67.0", set("None\n"), "None"},
        {"tone insert", toneText, tones.lineEdit(), "D02", insert(3, "3Nx"), "D023N"},
    };
    enum class State { Enabled, Disabled, ReadOnly };
    for (const auto& c : cases) {
        for (const State state : {State::Enabled, State::Disabled, State::ReadOnly}) {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(static_cast<int>(state)));
            c.edit->setEnabled(state != State::Disabled);
            c.edit->setReadOnly(state == State::ReadOnly);
            c.edit->setText(Q(c.before));
            EXPECT_EQ(c.box->valueInterface(), nullptr);
            EXPECT_EQ(c.box->text(QAccessible::Value), Q(c.before));
            EXPECT_EQ(c.box->state().readOnly, state == State::ReadOnly);
            // A box that takes no text is no editable text: a set-text or insert-text asked of
            // it fails where the assistive technology looks for the interface.
            EXPECT_EQ(c.box->state().editable, state == State::Enabled);
            if (state != State::Enabled) {
                EXPECT_EQ(c.box->editableTextInterface(), nullptr);
                set("1")(c.box);
                EXPECT_EQ(c.edit->text(), Q(c.before));
                continue;
            }
            ASSERT_NE(c.box->editableTextInterface(), nullptr);
            c.write(c.box);
            EXPECT_EQ(c.edit->text(), Q(c.after));
        }
        c.edit->setEnabled(true);
        c.edit->setReadOnly(false);
    }
}

}  // namespace
}  // namespace torvane::ui
