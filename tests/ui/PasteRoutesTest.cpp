#include "ui/PasteRoutes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <string>

#include "PasteRoutesTesting.h"
#include "core/CharRules.h"
#include "core/ToneTable.h"
#include "ui/BoundedLineEdit.h"
#include "ui/ToneComboBox.h"

namespace torvane::ui {
namespace {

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
            const int offered = testing::PasteByEveryRoad(k.edit, k.box);
            if (state == State::Enabled) {
                // The menus, the drop and both keys; the middle button where there is a
                // selection.
                const int roads =
                    k.menus + 3 + (QGuiApplication::clipboard()->supportsSelection() ? 1 : 0);
                EXPECT_EQ(offered, k.menus);
                EXPECT_EQ(k.edit->text(),
                          QStringLiteral("12333333").left(std::min(2 + roads, k.most)));
            } else {
                EXPECT_EQ(offered, 0);
                EXPECT_EQ(k.edit->text(), QStringLiteral("12"));
            }
        }
        k.box->hide();
    }
}

}  // namespace
}  // namespace torvane::ui
