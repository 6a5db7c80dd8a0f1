// Every kind of box that filters typed characters, against keys with modifiers and composed
// text: what reaches a box once the shortcuts have passed it by goes through the box's rule.
#include <QApplication>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "MainWindowFixture.h"
#include "app/frmMemoryMap.h"
#include "channels/frmChannel.h"
#include "functions/frmOption.h"
#include "platform/Form.h"
#include "signalling/frmDTMF.h"
#include "support/QtText.h"
#include "ui/ToneComboBox.h"

namespace torvane::app {
namespace {

using test::MainWindowTest;
using Grid = platform::Form<channels::frmChannel>;
using Map = platform::Form<frmMemoryMap>;
using test::Q;

// One key as the window system sends it (shortcuts first), or an input method's commit.
struct Typed {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    bool commit;
    // What each box holds afterwards, typed into it empty (the tone editor: over "None",
    // selected); and what a grid's editor opens with when typed on the grid (null: none).
    const char* password;
    const char* dtmf;
    const char* ownId;
    const char* rx;
    const char* tone;
    const char* cell;
    const char* gridOpens;
    const char* mapOpens;
};

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers kAltGr = Qt::GroupSwitchModifier;  // as X11 reports it
constexpr Qt::KeyboardModifiers kCtrlAlt = Qt::ControlModifier | Qt::AltModifier;

const Typed kTyped[] = {
    // what, key, modifiers, text, commit: password, DTMF, own ID, RX, tone, cell; openers
    {"Alt+a", Qt::Key_A, kAlt, "a", false, "", "A", "", "", "None", "A", nullptr, "A"},
    {"Alt+z", Qt::Key_Z, kAlt, "z", false, "", "", "", "", "None", "", nullptr, nullptr},
    {"Alt+1", Qt::Key_1, kAlt, "1", false, "1", "1", "1", "1", "1", "1", "1", "1"},
    {"Alt+d", Qt::Key_D, kAlt, "d", false, "", "D", "", "", "D", "D", nullptr, "D"},
    {"AltGr+q", Qt::Key_At, kAltGr, "@", false, "", "", "", "", "None", "", nullptr, nullptr},
    {"AltGr+3", Qt::Key_NumberSign, kAltGr, "#", false, "", "#", "", "", "None", "", nullptr,
     nullptr},
    {"AltGr as Ctrl+Alt", Qt::Key_At, kCtrlAlt, "@", false, "", "", "", "", "None", "", nullptr,
     nullptr},
    {"dead key, e", Qt::Key_Eacute, kNone, "\u00e9", false, "", "", "", "", "None", "", nullptr,
     nullptr},
    {"composed e", Qt::Key_unknown, kNone, "\u00e9", true, "", "", "", "", "None", "", nullptr,
     nullptr},
    {"composed 4b", Qt::Key_unknown, kNone, "4b", true, "4", "4B", "4", "4", "4", "4B", "4", "4B"},
    // The digits of a Persian and an Arabic keyboard and of a full-width input method.
    {"Persian 4", Qt::Key(0x06F4), kNone, "\u06f4", false, "4", "4", "4", "4", "4", "4", "4", "4"},
    {"Arabic-Indic 7", Qt::Key(0x0667), kNone, "\u0667", false, "7", "7", "7", "7", "7", "7", "7",
     "7"},
    {"full-width 5", Qt::Key_unknown, kNone, "\uff15", true, "5", "5", "5", "5", "5", "5", "5",
     "5"},
    // Every script's digits, a full-width input method's letters and signs, and the Arabic
    // decimal point, which is a point in every locale (here a "." one).
    {"Devanagari 8", Qt::Key(0x096E), kNone, "\u096e", false, "8", "8", "8", "8", "8", "8", "8",
     "8"},
    {"Osmanya 3", Qt::Key_unknown, kNone, "\U000104a3", true, "3", "3", "3", "3", "3", "3", "3",
     "3"},
    {"full-width A", Qt::Key_unknown, kNone, "\uff21", true, "", "A", "", "", "None", "A", nullptr,
     "A"},
    {"full-width #", Qt::Key_unknown, kNone, "\uff03", true, "", "#", "", "", "None", "", nullptr,
     nullptr},
    {"Arabic point", Qt::Key(0x066B), kNone, "\u066b", false, "", "", "", ".", "None", "", ".",
     nullptr},
};

void Type(QWidget* target, const Typed& t) {
    if (t.commit) {
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8(t.text));
        QApplication::sendEvent(target, &commit);
    } else {
        QTest::sendKeyEvent(QTest::Click, target, t.key, QString::fromUtf8(t.text), t.modifiers);
    }
}

void Activate(QWidget* window) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

// Each case typed into `box`, emptied first, with the focus in it.
void TypeIntoEach(QLineEdit* box, const char* Typed::*after) {
    box->setFocus(Qt::TabFocusReason);
    for (const Typed& t : kTyped) {
        box->clear();
        Type(box, t);
        EXPECT_EQ(box->text(), Q(t.*after)) << t.what;
    }
}

class TypedKeysTest : public MainWindowTest {
protected:
    channels::frmChannel& StartOnTheGrid() {
        Start();
        Activate(&Window());
        return Grid::Get(Window());
    }
    // The text editor over the receive cell of an empty row, opened by its first key.
    static void OpenRx(channels::frmChannel& grid, int row) {
        grid.setCurrentCell(row, 1);
        QTest::keyClick(grid.ChannelGrid(), Qt::Key_4);
        ASSERT_TRUE(grid.textEditorVisible());
    }
};

TEST_F(TypedKeysTest, EveryFilteredBoxTakesWhatItsRuleSays) {
    channels::frmChannel& grid = StartOnTheGrid();

    // The function setup's power-on password: digits only.
    EXPECT_TRUE(
        RunWithModal([&] { Window().MainBar_ToolClick(QStringLiteral("miFunction Setting")); },
                     [](QWidget* shown) {
                         auto& d = static_cast<functions::frmOption&>(*shown);
                         Activate(&d);
                         d.Check1(3)->click();
                         ASSERT_TRUE(d.Text2()->isVisible());
                         TypeIntoEach(d.Text2(), &Typed::password);
                     }));

    // The DTMF dialog's memory M1 (the DTMF characters, letters raised) and own ID (digits).
    EXPECT_TRUE(RunWithModal([&] { Window().MainBar_ToolClick(QStringLiteral("miDTMF")); },
                             [](QWidget* shown) {
                                 auto& d = static_cast<signalling::frmDTMF&>(*shown);
                                 Activate(&d);
                                 TypeIntoEach(d.Txtdtmf(0), &Typed::dtmf);
                                 TypeIntoEach(d.TxtID(), &Typed::ownId);
                             }));

    // The channel grid's RX editor: digits, "." and ",".
    OpenRx(grid, 5);
    TypeIntoEach(grid.TxtChannel(), &Typed::rx);
    grid.TxtChannel()->setText(QStringLiteral("446"));
    QTest::keyClick(grid.TxtChannel(), Qt::Key_Return);
    ASSERT_FALSE(grid.cellText(5, 1).isEmpty());

    // Its tone editor: the tone filter.
    QTableWidget* table = grid.ChannelGrid();
    test::SendClick(table->viewport(), table->visualRect(table->model()->index(4, 6)).center());
    ASSERT_TRUE(grid.comboEditorVisible(0));
    auto* tone = static_cast<ui::ToneComboBox*>(grid.CboChannel(0));
    for (const Typed& t : kTyped) {
        tone->hidePopup();
        tone->SetToneText(QStringLiteral("None"));
        tone->lineEdit()->selectAll();
        Type(tone, t);
        EXPECT_EQ(tone->currentText(), Q(t.tone)) << t.what;
    }
    tone->hidePopup();
    QTest::keyClick(tone, Qt::Key_Escape);

    // The grid's first key: a digit or "." opens the RX editor with it, nothing else does.
    for (const Typed& t : kTyped) {
        grid.setCurrentCell(7, 1);
        grid.ChannelGrid()->setFocus(Qt::OtherFocusReason);
        Type(grid.ChannelGrid(), t);
        EXPECT_EQ(grid.textEditorVisible(), t.gridOpens != nullptr) << t.what;
        if (grid.textEditorVisible()) {
            EXPECT_EQ(grid.TxtChannel()->text(), Q(t.gridOpens)) << t.what;
            QTest::keyClick(grid.TxtChannel(), Qt::Key_Escape);
        }
    }

    // The memory map's cell editor (hex digits, two at most) and its grid's first key.
    frmMemoryMap::OpenModeless(&Window());
    frmMemoryMap* map = Map::IfLoaded();
    ASSERT_NE(map, nullptr);
    Activate(map);
    auto* cells = map->findChild<QTableView*>(QStringLiteral("msgMemory"));
    auto* editor = map->findChild<QLineEdit*>(QStringLiteral("txtMemory"));
    QTest::keyClick(cells, Qt::Key_Return);
    ASSERT_TRUE(editor->isVisible());
    TypeIntoEach(editor, &Typed::cell);
    QTest::keyClick(editor, Qt::Key_Escape);
    for (const Typed& t : kTyped) {
        cells->setCurrentIndex(cells->model()->index(3, 3));
        cells->setFocus(Qt::OtherFocusReason);
        Type(cells, t);
        EXPECT_EQ(editor->isVisible(), t.mapOpens != nullptr) << t.what;
        if (editor->isVisible()) {
            EXPECT_EQ(editor->text(), Q(t.mapOpens)) << t.what;
            QTest::keyClick(editor, Qt::Key_Escape);
        }
        EXPECT_EQ(cells->currentIndex(), cells->model()->index(3, 3)) << t.what;
    }
    Map::Close();
}

// The shortcuts have their turn first: Alt with a menu's letter opens that menu, and the box
// the focus is in takes nothing.
TEST_F(TypedKeysTest, AltWithAMenusLetterStillOpensThatMenu) {
    channels::frmChannel& grid = StartOnTheGrid();
    OpenRx(grid, 5);
    QTest::sendKeyEvent(QTest::Click, grid.TxtChannel(), Qt::Key_F, QStringLiteral("f"), kAlt);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("&File"));
    menu->close();
    EXPECT_EQ(grid.TxtChannel()->text(), QStringLiteral("4"));
}

}  // namespace
}  // namespace torvane::app
