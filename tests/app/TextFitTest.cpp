// The widest texts against the windows' sizes, in both languages: the grid's headers, the
// tree's nodes, the model dialog and every closed list of the dialogs and their composers.
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>

#include "MainWindowFixture.h"
#include "app/frmModel.h"
#include "app/frmTreeView.h"
#include "channels/frmChannel.h"
#include "platform/Form.h"
#include "signalling/frm5Tone.h"
#include "ui/ChoiceList.h"

namespace torvane::app {
namespace {

using test::MainWindowTest;
using Grid = platform::Form<channels::frmChannel>;
using Tree = platform::Form<frmTreeView>;

// A header or list cell shows its text with the style's margin on each side.
int HeaderRoom(const QWidget* w) {
    // Twice the style's margin covers both sides; with a 4 px margin, a header needs its text's
    // advance plus 8 px.
    return 2 * w->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, w);
}

// Every closed list of `window` shows its longest entry whole: in the box itself, or, where
// the design gives the box's width (the names in `givenWidths`), in its open drop-down, with
// the current text as the box's tooltip.
void ExpectListsShowTheirLongestEntry(QWidget* window, const QStringList& givenWidths = {}) {
    for (QComboBox* box : window->findChildren<QComboBox*>()) {
        // Editable boxes take typed text and have no fixed longest entry, and an empty box has
        // nothing to measure, so both are skipped.
        if (box->isEditable() || box->count() == 0) {
            continue;
        }
        const QFontMetrics metrics(box->font());
        int longest = 0;
        // The search starts from entry 0 and moves only on a strictly wider advance, so ties keep
        // the first one: advances 30, 50, 50 leave `longest` at 1.
        for (int i = 1; i < box->count(); ++i) {
            if (metrics.horizontalAdvance(box->itemText(i)) >
                metrics.horizontalAdvance(box->itemText(longest))) {
                longest = i;
            }
        }
        const QString text = box->itemText(longest);
        // The failure label is the window's class, the box's object name and the quoted entry, so
        // a failure names its place in either language.
        const std::string where = std::string(window->metaObject()->className()) + " " +
                                  box->objectName().toStdString() + " \"" + text.toStdString() +
                                  "\"";
        // A box whose own room holds the longest entry passes here, whether or not the design
        // gives its width.
        if (metrics.horizontalAdvance(text) <= ui::ListTextRoom(box)) {
            continue;
        }
        // Only the names in `givenWidths` may be too narrow; any other box fails, reporting the
        // pixels needed against those available.
        if (!givenWidths.contains(box->objectName())) {
            ADD_FAILURE() << where << " needs " << metrics.horizontalAdvance(text) << " px, has "
                          << ui::ListTextRoom(box);
            continue;
        }
        // Switching the current entry for the check would otherwise emit the box's change signals
        // into the dialog; the blocker silences them until the loop's next pass.
        const QSignalBlocker quiet(box);
        // The entry shown before the check is put back at the end, so the dialog is left as it
        // was.
        const int shown = box->currentIndex();
        box->setCurrentIndex(longest);
        const QPoint inside(2, 2);
        // A tooltip request at a point just inside the box's corner, with its screen position,
        // asks the box for the tooltip of the entry now current.
        QHelpEvent tip(QEvent::ToolTip, inside, box->mapToGlobal(inside));
        QApplication::sendEvent(box, &tip);
        EXPECT_EQ(box->toolTip(), text) << where;
        QToolTip::hideText();
        // Only a shown box opens its drop-down, whose viewport must be at least as wide as the
        // list's widest entry.
        if (box->isVisible()) {
            box->showPopup();
            EXPECT_GE(box->view()->viewport()->width(), box->view()->sizeHintForColumn(0)) << where;
            box->hidePopup();
        }
        box->setCurrentIndex(shown);
    }
}

TEST_F(MainWindowTest, TheWidestTextsFitTheirPlacesInBothLanguages) {
    // Each language value is written to the settings before a fresh start, and the window is
    // closed at the end of each pass.
    for (const char* language : {"0", "1"}) {
        WriteSetting("Language", language);
        Start();
        SCOPED_TRACE(std::string("language ") + language);

        QTableWidget* grid = Grid::Get(Window()).ChannelGrid();
        for (int col = 0; col < grid->columnCount(); ++col) {
            const QTableWidgetItem* header = grid->horizontalHeaderItem(col);
            ASSERT_NE(header, nullptr);
            const QFontMetrics metrics(header->font());
            // A header's text plus its two margins must fit the column's width.
            EXPECT_LE(metrics.horizontalAdvance(header->text()) + HeaderRoom(grid),
                      grid->columnWidth(col))
                << header->text().toStdString();
        }

        QTreeWidget* tree = Tree::Get(Window()).Tree0();
        // Items in collapsed branches have no visual rectangle, so the tree is fully expanded and
        // its layout settled before any node is measured.
        tree->expandAll();
        QApplication::processEvents();
        const QFontMetrics treeMetrics(tree->font());
        for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
            const QRect rect = tree->visualItemRect(*it);
            // An icon takes its width plus a 4 px gap: a 16 px icon leaves the text starting 20 px
            // after the item's left edge.
            const int iconRoom = (*it)->icon(0).isNull() ? 0 : tree->iconSize().width() + 4;
            EXPECT_LE(rect.left() + iconRoom + treeMetrics.horizontalAdvance((*it)->text(0)),
                      tree->viewport()->width())
                << (*it)->text(0).toStdString();
        }
        // Beyond each node fitting, the tree as a whole must need no horizontal scrolling.
        EXPECT_FALSE(tree->horizontalScrollBar()->isVisible());

        RunWithModal([&] { Window().MainBar_ToolClick(QStringLiteral("miModel Information")); },
                     [](QWidget* modal) {
                         auto* model = qobject_cast<frmModel*>(modal);
                         ASSERT_NE(model, nullptr);
                         QComboBox* bands = model->Combo1(1);
                         const QFontMetrics m(bands->font());
                         // The arrow and the frame take what the style asks.
                         QStyleOptionComboBox option;
                         option.initFrom(bands);
                         const QRect field = bands->style()->subControlRect(
                             QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, bands);
                         // Every band entry is checked against the edit field's width, not only
                         // the longest one.
                         for (int i = 0; i < bands->count(); ++i) {
                             EXPECT_LE(m.horizontalAdvance(bands->itemText(i)), field.width())
                                 << bands->itemText(i).toStdString();
                         }
                         // Only the first two labels of the model dialog are checked.
                         for (int i = 0; i < 2; ++i) {
                             QLabel* label = model->Label1(i);
                             EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()),
                                       label->width());
                         }
                     });

        // Every closed list of the dialogs and of the composers they open.
        const QStringList allLists = [] {
            // The twelve names `Combo1_0` to `Combo1_11` cover every list in the dialogs that use
            // them.
            QStringList names;
            for (int i = 0; i < 12; ++i) {
                names << QStringLiteral("Combo1_%1").arg(i);
            }
            return names;
        }();
        const QStringList composerLists{QStringLiteral("Combo1"), QStringLiteral("Combo2"),
                                        QStringLiteral("Combo3")};
        // The five-tone grid's list editor stands over its cell, as wide as the cell.
        const auto openStandardEditor = [](QWidget* dialog) {
            auto* fiveTone = qobject_cast<signalling::frm5Tone*>(dialog);
            ASSERT_NE(fiveTone, nullptr);
            signalling::FiveToneCodeGrid& grid = fiveTone->CodeGrid();
            // Row 1's standard column is selected, and Return on the table opens its list editor
            // there; only that editor's box, `Cbo`, may be narrower than its entries.
            grid.setCurrentCell(1, signalling::FiveToneCodeGrid::kColStandard);
            grid.tableForInput()->setFocus();
            QTest::keyClick(grid.tableForInput(), Qt::Key_Return);
            ASSERT_TRUE(grid.listEditorOpen());
        };
        const struct {
            const char* command;
            QStringList givenWidths;     // the lists whose widths the design gives
            const char* composerButton;  // opens a composer, or nullptr
            std::function<void(QWidget*)> prepare;
        } dialogs[] = {
            {"miFunction Setting", {}, nullptr, {}},
            {"miCH Scan", allLists, nullptr, {}},
            {"miEmergency Information", {}, nullptr, {}},
            {"miDTMF", {}, "Command1", {}},
            {"mi2Tone", {}, nullptr, {}},
            {"mi5Tone", {}, "Command1", {}},
            {"mi5Tone", {QStringLiteral("Cbo")}, "Command2", openStandardEditor},
            {"miChannel Edit", allLists, nullptr, {}},
            {"miCommunication Port", {}, nullptr, {}},
        };
        // Each entry opens its dialog through the toolbar command; `mi5Tone` appears twice, once
        // for each of its composer buttons.
        for (const auto& d : dialogs) {
            SCOPED_TRACE(d.command);
            const bool opened = RunWithModal(
                [&] { Window().MainBar_ToolClick(QString::fromLatin1(d.command)); },
                [&](QWidget* modal) {
                    // The preparation runs before the lists are measured, so an editor it opens is
                    // among the boxes checked.
                    if (d.prepare) {
                        d.prepare(modal);
                    }
                    ExpectListsShowTheirLongestEntry(modal, d.givenWidths);
                    if (d.composerButton != nullptr) {
                        auto* button =
                            modal->findChild<QPushButton*>(QString::fromLatin1(d.composerButton));
                        ASSERT_NE(button, nullptr);
                        // The composer's handler is registered before the click that opens it, and
                        // it checks the composer's three lists with their widths given.
                        modals_.expect(QString(), [&](QDialog& composer) {
                            ExpectListsShowTheirLongestEntry(&composer, composerLists);
                        });
                        button->click();
                    }
                });
            // The command must have brought up its dialog; otherwise none of its lists were
            // checked.
            EXPECT_TRUE(opened);
            test::FlushDeletes();
        }
        CloseWindow();
    }
}

}  // namespace
}  // namespace torvane::app
