#include "ui/PasteRoutes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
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
// takes a paste by any road, and no menu offers Paste; enabled, each road pastes.
TEST(PasteRoutes, ADisabledOrReadOnlyBoxTakesNothingByAnyRoad) {
    BoundedLineEdit line(kDigitsRule, 0);
    ToneComboBox tones;
    tones.FillTones(BuildToneTable(0, NumberFormat{".", ","}));
    const struct {
        const char* kind;
        QWidget* box;
        QLineEdit* edit;
        int most;  // characters the box holds
    } kinds[] = {{"bounded box", &line, &line, 99}, {"tone box", &tones, tones.lineEdit(), 5}};
    enum class State { Enabled, Disabled, ReadOnly };
    QGuiApplication::clipboard()->setText(QStringLiteral("3"));
    for (const auto& k : kinds) {
        for (const State state : {State::Enabled, State::Disabled, State::ReadOnly}) {
            SCOPED_TRACE(std::string(k.kind) + " " + std::to_string(static_cast<int>(state)));
            k.box->setEnabled(state != State::Disabled);
            k.edit->setReadOnly(state == State::ReadOnly);
            k.edit->setText(QStringLiteral("12"));
            k.edit->end(false);
            const bool offered = testing::PasteByEveryRoad(k.edit, k.box);
            if (state == State::Enabled) {
                // The menu, the drop and both keys; the middle button where there is a selection.
                const int roads = QGuiApplication::clipboard()->supportsSelection() ? 5 : 4;
                EXPECT_TRUE(offered);
                EXPECT_EQ(k.edit->text().size(), std::min(2 + roads, k.most));
            } else {
                EXPECT_FALSE(offered);
                EXPECT_EQ(k.edit->text(), QStringLiteral("12"));
            }
        }
    }
}

}  // namespace
}  // namespace torvane::ui
