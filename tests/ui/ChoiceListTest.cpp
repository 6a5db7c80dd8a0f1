#include "ui/ChoiceList.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <memory>

namespace torvane::ui {
namespace {

const std::vector<std::string_view> kTexts{"Off", "On", "Busy"};

// Qt selects the first entry added and says nothing when an index is set again; the kit
// selects none and runs the rule at every selection from code.
TEST(ChoiceList, FillSelectsNothingAndSendsNoSignal) {
    QComboBox plain;
    plain.addItem(QStringLiteral("Off"));
    EXPECT_EQ(plain.currentIndex(), 0);  // the trap

    QComboBox box;
    QSignalSpy changed(&box, &QComboBox::currentIndexChanged);
    FillList(&box, kTexts);
    EXPECT_EQ(box.count(), 3);
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(EntryByte(&box), std::nullopt);

    // Filling again rewrites the same entries by position.
    FillList(&box, kTexts);
    EXPECT_EQ(box.count(), 3);
    EXPECT_EQ(box.itemText(2), "Busy");
}

// A list that takes no typed text is not searched by a typed key, closed or open; the arrows
// still move it.
TEST(ChoiceList, AListThatTakesNoTypingIgnoresTheKeyboardSearch) {
    const std::vector<std::string_view> times{"0,0", "1,0", "2,0", "3,0"};
    QWidget window;
    auto* box = new QComboBox(&window);
    FillList(box, times);
    IgnoreTyping(box);
    window.show();
    box->setFocus();
    SelectEntry(box, 0);
    QTest::keyClick(box, Qt::Key_3);
    EXPECT_EQ(box->currentIndex(), 0);
    box->showPopup();
    QTest::keyClick(box->view(), Qt::Key_3);
    QTest::keyClick(box->view(), Qt::Key_Return);
    EXPECT_EQ(box->currentIndex(), 0);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->currentIndex(), 1);
}

TEST(ChoiceList, EachEntryCarriesTheByteItWrites) {
    QComboBox box;
    const std::uint8_t bytes[] = {0x00, 0x10, 0x30};
    FillList(&box, kTexts, bytes);
    const struct {
        int position;
        std::optional<std::uint8_t> byte;
    } cases[] = {{0, 0x00}, {2, 0x30}, {-1, std::nullopt}, {7, std::nullopt}};
    for (const auto& c : cases) {
        SelectEntry(&box, c.position);
        EXPECT_EQ(EntryByte(&box), c.byte) << c.position;
    }
    SelectEntryByte(&box, 0x10, 0);
    EXPECT_EQ(box.currentIndex(), 1);
    SelectEntryByte(&box, 0x20, 0);  // no entry writes it: the fallback
    EXPECT_EQ(box.currentIndex(), 0);

    FillList(&box, kTexts);  // no bytes: the position
    SelectEntry(&box, 2);
    EXPECT_EQ(EntryByte(&box), 2);
}

TEST(ChoiceList, SelectionFromCodeRunsTheRuleWhetherOrNotTheIndexChanged) {
    QComboBox box;
    FillList(&box, kTexts);
    const struct {
        int select;
        int index;
    } steps[] = {{1, 1}, {1, 1}, {-1, -1}, {-1, -1}, {0, 0}};
    int runs = 0;
    QSignalSpy changed(&box, &QComboBox::currentIndexChanged);
    for (const auto& s : steps) {
        SelectEntry(&box, s.select, [&] {
            ++runs;
            EXPECT_EQ(box.currentIndex(), s.index);  // the rule sees the new selection
        });
    }
    EXPECT_EQ(runs, 5);
    EXPECT_EQ(changed.count(), 0);  // quietly: only the rule reacts

    SelectEntryText(&box, QStringLiteral("Busy"), [&] { ++runs; });
    EXPECT_EQ(box.currentIndex(), 2);
    SelectEntryText(&box, QStringLiteral("busy"), [&] { ++runs; });
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(runs, 7);

    // A user's choice runs it too, also of the entry already chosen, while the rule's owner
    // lives; a box that outlives its owner runs nothing.
    auto owner = std::make_unique<QObject>();
    OnUserChoice(&box, owner.get(), [&] { ++runs; });
    emit box.activated(2);
    emit box.activated(2);
    EXPECT_EQ(runs, 9);
    owner.reset();
    emit box.activated(2);
    EXPECT_EQ(runs, 9);
}

// A box keeps the width it was given: a longer entry shows in the drop-down, and as the
// tooltip while it is the current text, also when code set it with the signals blocked.
TEST(ChoiceList, AnEntryLongerThanItsBoxShowsInTheDropDownAndTheTooltip) {
    QWidget window;
    auto* box = new QComboBox(&window);
    box->setGeometry(0, 0, 60, 24);
    window.show();
    const std::vector<std::string_view> texts{"Off", "Beep Tone & Respond"};
    FillList(box, texts);
    EXPECT_EQ(box->width(), 60);
    const QString longest = QStringLiteral("Beep Tone & Respond");
    ASSERT_GT(QFontMetrics(box->font()).horizontalAdvance(longest), ListTextRoom(box));

    const auto tip = [box] {
        QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(box, &event);
        QToolTip::hideText();
        return box->toolTip();
    };
    SelectEntry(box, 1);
    EXPECT_EQ(tip(), longest);
    SelectEntry(box, 0);
    EXPECT_EQ(tip(), QString());  // "Off" shows whole

    box->showPopup();
    EXPECT_GE(box->view()->viewport()->width(), box->view()->sizeHintForColumn(0));
    box->hidePopup();

    // Refilled with texts that fit, the drop-down is the box's own width again.
    FillList(box, kTexts);
    EXPECT_EQ(box->view()->minimumWidth(), 0);
    SelectEntry(box, 2);
    EXPECT_EQ(tip(), QString());
}

}  // namespace
}  // namespace torvane::ui
