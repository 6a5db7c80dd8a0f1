// What a new user met first: the caption's band with a maximised grid, the cascade, Qt's own
// buttons in Chinese, and the widest texts against the windows' sizes.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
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
#include <fstream>

#include "MainWindowFixture.h"
#include "app/frmModel.h"
#include "app/frmTreeView.h"
#include "channels/frmChannel.h"
#include "core/DataFile.h"
#include "core/DefaultImage.h"
#include "core/ModelTable.h"
#include "platform/Form.h"
#include "ui/ChoiceList.h"

namespace torvane::app {
namespace {

using testing::MainWindowTest;
using testing::SendClick;
using Grid = platform::Form<channels::frmChannel>;
using Tree = platform::Form<frmTreeView>;

// Returns null when the grid isn't loaded, and also through qobject_cast when its parent isn't an
// MDI subwindow.
QMdiSubWindow* GridChild() {
    return Grid::IsLoaded() ? qobject_cast<QMdiSubWindow*>(Grid::IfLoaded()->parentWidget())
                            : nullptr;
}

// The caption a main window with these limits would build, without touching the state.
QString CaptionOfModel(std::uint8_t code) {
    // A local state keeps ui::Shared() untouched while computing the caption for a code.
    SharedState s;
    s.modelCode = code;
    SetFreqLimits(s);
    return QString::fromStdString(BuildCaption(s));
}

class CaptionTest : public MainWindowTest {
protected:
    // Rows and columns are 1-based, as the program counts them. For example, ClickCell(3, 2)
    // clicks the centre of model index (2, 1), and curChannel becomes 3.
    void ClickCell(int row, int col) {
        QTableWidget* grid = Grid::Get(Window()).ChannelGrid();
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, col - 1));
        SendClick(grid->viewport(), cell.center());
    }
    // The grid's title is read at check time, so each check follows whatever the grid renamed
    // itself to after a click.
    void ExpectCaption(const QString& base, const char* step) {
        EXPECT_EQ(Window().windowTitle(), base + QStringLiteral(" - [") +
                                              Grid::Get(Window()).windowTitle() + QLatin1Char(']'))
            << step;
    }
};

TEST_F(CaptionTest, TheCaptionKeepsTheCurrentLimitsWhileTheGridIsMaximised) {
    Start();
    ASSERT_NE(GridChild(), nullptr);
    ASSERT_TRUE(GridChild()->isMaximized());
    // At start-up the shared model is 49, and the maximised grid's title is appended to the base
    // once.
    ExpectCaption(CaptionOfModel(49), "start-up");

    // A confirmed model change, as the model dialog makes it.
    SharedState& s = ui::Shared();
    // The same steps, in the same order, that a confirmed change in the model dialog runs.
    s.modelCode = 2;
    InitImage(s);
    SetFreqLimits(s);
    Window().RefreshChannelGrid();
    Window().RefreshAll();
    Window().SetCaption(QString::fromStdString(BuildCaption(s)));
    ExpectCaption(CaptionOfModel(2), "model change");
    ClickCell(3, 2);
    ASSERT_EQ(ui::Shared().curChannel, 3);
    ExpectCaption(CaptionOfModel(2), "cell move after the model change");

    // A language switch followed by a cell move must keep the base of model 2.
    Window().MainBar_ToolClick(QStringLiteral("miChinese"));
    ClickCell(5, 2);
    ExpectCaption(CaptionOfModel(2), "language switch and cell move");

    // Opening a data file of another model.
    SharedState other;
    // A data file encoded from a fresh image of model 16 is written into the test's config
    // directory.
    other.modelCode = 16;
    InitImage(other);
    SetFreqLimits(other);
    ByteBuffer file;
    ASSERT_TRUE(EncodeDataFile(other.image, file).ok);
    const std::string path = configHome_.filePath(QStringLiteral("band16.rk")).toStdString();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    // Answers are queued before the command: No to saving the changed image, then the path for the
    // file dialog.
    messages_.answer(platform::MsgAnswer::No);  // the image was changed: do not save it
    files_.answer(QString::fromStdString(path));
    Window().MainBar_ToolClick(QStringLiteral("miOpen"));
    ASSERT_EQ(ui::Shared().modelCode, 16);
    ExpectCaption(CaptionOfModel(16), "open");
    ClickCell(2, 3);
    ExpectCaption(CaptionOfModel(16), "cell move after the open");

    // A restored child adds nothing to the caption, and maximising it again brings its title back.
    GridChild()->showNormal();
    EXPECT_EQ(Window().windowTitle(), CaptionOfModel(16)) << "restored";
    GridChild()->showMaximized();
    ExpectCaption(CaptionOfModel(16), "maximised again");
}

// The caption is the base the program last set and, while the active child is maximised, that
// child's current title once: whatever the document area writes back on its own.
class CaptionCompositionTest : public CaptionTest {
protected:
    // When no subwindow is active, for example while another program has the focus, the top of the
    // stacking order counts. Without a maximised one, the caption is the base alone.
    QString Expected(const QString& base) {
        QMdiArea* area = Window().DocumentArea();
        const QMdiSubWindow* active = area->activeSubWindow();
        if (active == nullptr && !area->subWindowList().isEmpty()) {
            active = area->subWindowList(QMdiArea::StackingOrder).last();
        }
        if (active == nullptr || !active->isMaximized()) {
            return base;
        }
        return base + QStringLiteral(" - [") + active->windowTitle() + QLatin1Char(']');
    }
    void Check(const QString& base, const std::string& step) {
        EXPECT_EQ(Window().windowTitle(), Expected(base)) << step;
        // The separator count must match too, which catches a child title appended twice.
        EXPECT_EQ(Window().windowTitle().count(QStringLiteral(" - [")),
                  Expected(base).count(QStringLiteral(" - [")))
            << step;
    }
    // The focus goes to another program and comes back: no window of this one is active
    // for a while, and the application hears that it lost and regained the activation.
    void LeaveAndComeBack() {
        // Activation is cleared and the application deactivate and activate events are sent by
        // hand, since the test can't switch to another program.
        QApplication::setActiveWindow(nullptr);
        QEvent deactivate(QEvent::ApplicationDeactivate);
        QCoreApplication::sendEvent(qApp, &deactivate);
        ASSERT_EQ(QApplication::activeWindow(), nullptr);
        QEvent activate(QEvent::ApplicationActivate);
        QCoreApplication::sendEvent(qApp, &activate);
        QApplication::setActiveWindow(&Window());
        ASSERT_EQ(QApplication::activeWindow(), &Window());
        // Lets the document area act on the regained activation, where it may write its cached
        // titles back.
        QApplication::processEvents();
    }
};

TEST_F(CaptionCompositionTest, TheCaptionHoldsTheActiveMaximisedChildsCurrentTitleOnce) {
    Start();
    Window().activateWindow();
    ASSERT_TRUE(testing::WaitFor([&] { return QApplication::activeWindow() == &Window(); }));
    const QString base = CaptionOfModel(49);
    ASSERT_TRUE(GridChild()->isMaximized());
    Check(base, "start-up");

    // Clicks in the grid rename the child; every focus change brings the area's cached
    // titles back.
    for (const int row : {8, 3, 12, 8}) {
        ClickCell(row, 2);
        Check(base, "click on row " + std::to_string(row));
        LeaveAndComeBack();
        Check(base, "focus back after row " + std::to_string(row));
    }

    Window().MainBar_ToolClick(QStringLiteral("miChinese"));
    Check(base, "switched to Chinese");
    ClickCell(5, 2);
    LeaveAndComeBack();
    Check(base, "click and focus change in Chinese");
    Window().MainBar_ToolClick(QStringLiteral("miEnglish"));
    Check(base, "switched back to English");

    // A second child, activated while the grid is maximised, renamed, and left again.
    QMdiArea* area = Window().DocumentArea();
    // A second child, not the grid, becomes active while the grid is maximised; Expected works out
    // the caption from whatever state the area puts it in.
    auto* page = new QWidget;
    page->setWindowTitle(QStringLiteral("Second"));
    QMdiSubWindow* second = area->addSubWindow(page);
    second->show();
    area->setActiveSubWindow(second);
    QApplication::processEvents();
    Check(base, "second child active");
    page->setWindowTitle(QStringLiteral("Second, renamed"));
    Check(base, "second child renamed");
    LeaveAndComeBack();
    Check(base, "focus back to the second child");
    area->setActiveSubWindow(GridChild());
    QApplication::processEvents();
    ClickCell(9, 2);
    Check(base, "grid active again");
    LeaveAndComeBack();
    Check(base, "focus back to the grid");

    // A new base from the program's own caption setter, then restore and maximise.
    const QString other = CaptionOfModel(2);
    // SetCaption replaces the base; every later check uses the new one.
    Window().SetCaption(other);
    Check(other, "new base");
    LeaveAndComeBack();
    Check(other, "focus back after the new base");
    GridChild()->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(Window().windowTitle(), other) << "restored";
    GridChild()->showMaximized();
    QApplication::processEvents();
    Check(other, "maximised again");
    ClickCell(4, 2);
    LeaveAndComeBack();
    Check(other, "click and focus change after maximising again");

    // Cascade restores the children, so the caption falls back to the base even after a focus
    // change.
    Window().MainBar_ToolClick(QStringLiteral("miCascade"));
    QApplication::processEvents();
    EXPECT_EQ(Window().windowTitle(), other) << "cascaded";
    LeaveAndComeBack();
    EXPECT_EQ(Window().windowTitle(), other) << "focus back after the cascade";
}

class CascadeTest : public MainWindowTest {
protected:
    // The viewport rectangle is in the area's coordinates, the same ones subwindow geometry uses.
    QRect Area() { return Window().DocumentArea()->viewport()->rect(); }
    // Usable: restored, inside the area, and at least two thirds of it each way.
    void ExpectUsable(const QMdiSubWindow* w, const char* step) {
        EXPECT_FALSE(w->isMinimized()) << step;
        EXPECT_TRUE(Area().contains(w->geometry())) << step;
        EXPECT_GE(w->width(), Area().width() * 2 / 3) << step;
        EXPECT_GE(w->height(), Area().height() * 2 / 3) << step;
    }
    void ClickTreeNode(const char* key) {
        QTreeWidget* tree = Tree::Get(Window()).Tree0();
        QTreeWidgetItem* node = Tree::Get(Window()).Node(QString::fromLatin1(key));
        ASSERT_NE(node, nullptr);
        SendClick(tree->viewport(), tree->visualItemRect(node).center());
    }
};

// After the cascade, the bottom of the stacking order sits at the area's top-left, the other is
// offset by equal steps in x and y, and both have the same size.
TEST_F(CascadeTest, CascadeOverlapsEveryChildAtAUsableSize) {
    Start();
    QMdiSubWindow* second = Window().DocumentArea()->addSubWindow(new QWidget);
    second->show();
    GridChild()->showMaximized();
    Window().MainBar_ToolClick(QStringLiteral("miCascade"));
    const auto windows = Window().DocumentArea()->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(windows.size(), 2);
    for (const QMdiSubWindow* w : windows) {
        EXPECT_FALSE(w->isMaximized());
        ExpectUsable(w, "cascaded");
    }
    EXPECT_EQ(windows[0]->pos(), Area().topLeft());
    EXPECT_GT(windows[1]->x(), windows[0]->x());
    EXPECT_EQ(windows[1]->x() - windows[0]->x(), windows[1]->y() - windows[0]->y());
    EXPECT_EQ(windows[0]->size(), windows[1]->size());
}

TEST_F(CascadeTest, TheTreeNodeAndTheCommandBringTheGridBackToTheFront) {
    Start();
    QMdiSubWindow* second = Window().DocumentArea()->addSubWindow(new QWidget);
    second->show();
    Window().MainBar_ToolClick(QStringLiteral("miCascade"));
    QMdiArea* area = Window().DocumentArea();

    const struct {
        const char* name;
        bool minimise;
        bool byTree;
    } cases[] = {
        {"behind, by the tree", false, true},
        {"minimised, by the tree", true, true},
        {"behind, by the command", false, false},
        {"minimised, by the command", true, false},
    };
    // Each case starts with the second child active and raised; the minimise variants also
    // minimise the grid before it is brought back.
    for (const auto& c : cases) {
        area->setActiveSubWindow(second);
        second->raise();
        if (c.minimise) {
            GridChild()->showMinimized();
        }
        if (c.byTree) {
            ClickTreeNode("Item1");
        } else {
            Window().MainBar_ToolClick(QStringLiteral("miChannel Information"));
        }
        EXPECT_EQ(area->activeSubWindow(), GridChild()) << c.name;
        // The last window in stacking order is the topmost one.
        EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).last(), GridChild()) << c.name;
        ExpectUsable(GridChild(), c.name);
    }
}

// --- Qt's own texts ---

struct QtButtonTexts {
    QString ok, cancel, yes, no, open, save;
};

// The texts Qt gives its standard buttons under the translators currently installed. The file
// dialog is forced non-native so its buttons are Qt widgets, and the first button of its box is
// taken as Open or Save; an empty string stands for no box found.
QtButtonTexts CurrentQtTexts() {
    QtButtonTexts t;
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes |
                           QMessageBox::No);
    t.ok = box.button(QMessageBox::Ok)->text();
    t.cancel = box.button(QMessageBox::Cancel)->text();
    t.yes = box.button(QMessageBox::Yes)->text();
    t.no = box.button(QMessageBox::No)->text();
    for (const auto mode : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(mode);
        const auto* buttons = dialog.findChild<QDialogButtonBox*>();
        const QString text = buttons != nullptr && !buttons->buttons().isEmpty()
                                 ? buttons->buttons().value(0)->text()
                                 : QString();
        (mode == QFileDialog::AcceptOpen ? t.open : t.save) = text;
    }
    return t;
}

void ExpectChinese(const QtButtonTexts& t, const char* step) {
    // contains, not equality, since Qt may add an accelerator to the word. The actual text is
    // streamed on failure.
    EXPECT_TRUE(t.ok.contains(QStringLiteral("确定"))) << step << ": " << t.ok.toStdString();
    EXPECT_TRUE(t.cancel.contains(QStringLiteral("取消"))) << step;
    EXPECT_TRUE(t.yes.contains(QStringLiteral("是"))) << step;
    EXPECT_TRUE(t.no.contains(QStringLiteral("否"))) << step;
    EXPECT_TRUE(t.open.contains(QStringLiteral("打开"))) << step << ": " << t.open.toStdString();
    EXPECT_TRUE(t.save.contains(QStringLiteral("保存"))) << step << ": " << t.save.toStdString();
}

void ExpectEnglish(const QtButtonTexts& t, const char* step) {
    // Ampersands are removed before comparing, since they mark mnemonics. Yes and No aren't
    // checked in English.
    EXPECT_EQ(QString(t.ok).remove(QLatin1Char('&')), QStringLiteral("OK")) << step;
    EXPECT_EQ(QString(t.cancel).remove(QLatin1Char('&')), QStringLiteral("Cancel")) << step;
    EXPECT_EQ(QString(t.open).remove(QLatin1Char('&')), QStringLiteral("Open")) << step;
    EXPECT_EQ(QString(t.save).remove(QLatin1Char('&')), QStringLiteral("Save")) << step;
}

TEST_F(MainWindowTest, QtsOwnButtonsSpeakTheProgramsLanguage) {
    // The setting is written before Start, so the window comes up in Chinese.
    WriteSetting("Language", "1");
    Start();
    ExpectChinese(CurrentQtTexts(), "start-up in Chinese");
    Window().MainBar_ToolClick(QStringLiteral("miEnglish"));
    ExpectEnglish(CurrentQtTexts(), "switched to English");
    Window().MainBar_ToolClick(QStringLiteral("miChinese"));
    ExpectChinese(CurrentQtTexts(), "switched back to Chinese");
    Window().MainBar_ToolClick(QStringLiteral("miEnglish"));
}

// --- Esc in the dialogs ---

// A change that OK would write: another entry of the first list that offers one, the first
// check box toggled, a name retyped in the grid.
void ChangeSomething(QDialog& dialog) {
    // The first visible, enabled, non-editable list with a second entry switches between entries 0
    // and 1. activated is emitted by hand because Qt sends it only on a user's choice, and
    // setCurrentIndex alone wouldn't reach handlers bound to it.
    for (QComboBox* box : dialog.findChildren<QComboBox*>()) {
        if (box->isVisible() && box->isEnabled() && !box->isEditable() && box->count() > 1) {
            const int other = box->currentIndex() == 1 ? 0 : 1;
            box->setCurrentIndex(other);
            emit box->activated(other);
            break;
        }
    }
    for (QCheckBox* check : dialog.findChildren<QCheckBox*>()) {
        if (check->isVisible() && check->isEnabled()) {
            check->click();
            break;
        }
    }
    if (auto* grid = dialog.findChild<QTableWidget*>()) {
        // Writes the last column of row 0, so the grid must already hold an item there.
        grid->item(0, grid->columnCount() - 1)->setText(QStringLiteral("ESC"));
    }
}

// EXPECT rather than ASSERT, so a missing child returns null and the caller asserts on it.
QWidget* Child(QDialog& dialog, const char* name) {
    auto* w = dialog.findChild<QWidget*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// The ASSERT returns only from this helper; callers carry on after a failure.
void Focus(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(w->hasFocus()) << w->objectName().toStdString();
}

// What every dialog shows once opened and cancelled: the dispatch stores the grid first.
class DialogEscTest : public MainWindowTest {
protected:
    // Each command's dialog is opened once in SetUp. Its write on opening, the grid stored by the
    // dispatch, is then already in before_, and InDialog's comparison sees only what Esc writes.
    static constexpr const char* kCommands[] = {
        "miFunction Setting",
        "miKey Setting",
        "miCH Scan",
        "miEmergency Information",
        "miDTMF",
        "mi2Tone",
        "mi5Tone",
        "miNote",
        "miChannel Edit",
    };
    void SetUp() override {
        MainWindowTest::SetUp();
        Start();
        for (const char* command : kCommands) {
            modals_.expect(QString());
            Window().MainBar_ToolClick(QString::fromLatin1(command));
            // No expected modal may be left waiting or marked failed after a command's dialog
            // closes.
            EXPECT_TRUE(modals_.pending().isEmpty()) << command;
            EXPECT_TRUE(modals_.failures().isEmpty()) << command;
            modals_.clear();
            testing::FlushDeletes();
        }
        before_ = ui::Shared().image;
    }
    // Runs `command`; `act` gets the dialog, which must be of class `dialogClass`.
    void InDialog(const char* command, const char* dialogClass,
                  const std::function<void(QDialog&)>& act) {
        // RunWithModal runs the command and hands the modal it opens to the handler; it returns
        // whether one opened.
        const bool opened =
            RunWithModal([&] { Window().MainBar_ToolClick(QString::fromLatin1(command)); },
                         [&](QWidget* modal) {
                             auto* dialog = qobject_cast<QDialog*>(modal);
                             ASSERT_NE(dialog, nullptr);
                             // An empty class name skips the class check.
                             if (*dialogClass != '\0') {
                                 ASSERT_STREQ(dialog->metaObject()->className(), dialogClass);
                             }
                             act(*dialog);
                         });
        // Deferred deletions run before the image is compared, so any write a dialog makes on
        // destruction is counted.
        testing::FlushDeletes();
        EXPECT_TRUE(opened) << command;
        EXPECT_EQ(ui::Shared().image, before_) << command;
    }
    Image before_{};
};

TEST_F(DialogEscTest, EscWithNoEditorOpenIsCancelAndWritesNothing) {
    const struct {
        const char* command;
        const char* dialogClass;
        const char* focus;  // a box, list, check box or grid with no Esc rule of its own
    } cases[] = {
        {"miFunction Setting", "torvane::functions::frmOption", "Text1"},
        {"miFunction Setting", "torvane::functions::frmOption", "Combo1_3"},
        {"miKey Setting", "torvane::functions::frmkey", "Check1_4"},
        {"miCH Scan", "torvane::functions::frmSC", "Combo1_0"},
        {"miEmergency Information", "torvane::functions::frmEmg", "Combo1_0"},
        {"miDTMF", "torvane::signalling::frmDTMF", "TxtID"},
        {"miDTMF", "torvane::signalling::frmDTMF", "Combo1_5"},
        {"mi2Tone", "torvane::signalling::frm2Tone", "MSHFlexGrid1"},
        {"mi5Tone", "torvane::signalling::frm5Tone", "MSHFlexGrid1"},
        {"mi5Tone", "torvane::signalling::frm5Tone", "Text5"},
        {"miNote", "torvane::functions::frmNote", "MSHFlexGrid1"},
        {"miChannel Edit", "torvane::channels::frmEdit", "txtRXFreq"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.focus);
        InDialog(c.command, c.dialogClass, [&](QDialog& dialog) {
            ChangeSomething(dialog);
            QWidget* target = Child(dialog, c.focus);
            ASSERT_NE(target, nullptr);
            Focus(target);
            // Only line edits get typed text, so Esc also meets pending input.
            if (auto* box = qobject_cast<QLineEdit*>(target)) {
                QTest::keyClicks(box, QStringLiteral("450"));
            }
            // Esc must reject the whole dialog: hidden, with result Rejected, and the image
            // compared in InDialog unchanged.
            QTest::keyClick(target, Qt::Key_Escape);
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
        });
    }
}

TEST_F(DialogEscTest, EscInAnOpenCellEditorOrAnOldTextBoxKeepsItsOwnMeaning) {
    // Opens the text editor of a grid cell by typing a digit on it.
    const auto typeOnCell = [](QDialog& dialog, int column, const char* editor) {
        auto* grid = qobject_cast<QTableWidget*>(Child(dialog, "MSHFlexGrid1"));
        grid->setCurrentCell(0, column);
        Focus(grid);
        QTest::keyClick(grid, '5');
        QWidget* box = Child(dialog, editor);
        EXPECT_TRUE(box->isVisible());
        return box;
    };
    // The editor is gone and the grid has the focus again.
    const auto closedBackOnTheGrid = [](QDialog& d, QWidget* editor) {
        EXPECT_FALSE(editor->isVisible());
        EXPECT_TRUE(Child(d, "MSHFlexGrid1")->hasFocus());
    };
    const struct {
        const char* command;
        const char* dialogClass;
        std::function<QWidget*(QDialog&)> open;  // returns the box that takes Esc
        std::function<void(QDialog&, QWidget*)> check;
        bool secondEscCancels;  // Esc again, on the box that has the focus then
    } cases[] = {
        {"miNote", "torvane::functions::frmNote",
         [&](QDialog& d) { return typeOnCell(d, 1, "Text2"); }, closedBackOnTheGrid, true},
        {"mi2Tone", "torvane::signalling::frm2Tone",
         [&](QDialog& d) { return typeOnCell(d, 1, "Text2"); },
         [](QDialog& d, QWidget* editor) {
             EXPECT_FALSE(editor->isVisible());
             auto* grid = qobject_cast<QTableWidget*>(Child(d, "MSHFlexGrid1"));
             // Esc leaves 321.7 in the cell, not the typed 5, so the editor's text wasn't written.
             EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("321.7"));
         },
         true},
        {"mi5Tone", "torvane::signalling::frm5Tone",
         [&](QDialog& d) { return typeOnCell(d, 2, "Txt5Tone"); }, closedBackOnTheGrid, true},
        {"mi5Tone", "torvane::signalling::frm5Tone",
         [](QDialog& d) {
             // The list editor has no cancel: Esc leaves it open, and the dialog too.
             auto* grid = qobject_cast<QTableWidget*>(Child(d, "MSHFlexGrid1"));
             // Return on column 3 opens the list editor Cbo, not a text editor.
             grid->setCurrentCell(0, 3);
             Focus(grid);
             QTest::keyClick(grid, Qt::Key_Return);
             QWidget* list = Child(d, "Cbo");
             EXPECT_TRUE(list->hasFocus());
             return list;
         },
         [](QDialog&, QWidget* list) { EXPECT_TRUE(list->isVisible()); }, false},
        {"mi5Tone", "torvane::signalling::frm5Tone",
         [this](QDialog& d) {
             // On a row of a special call Esc, as every key, asks whether to reset the row;
             // declined, the row and the dialog stay.
             auto* grid = qobject_cast<QTableWidget*>(Child(d, "MSHFlexGrid1"));
             // ANI in column 1 makes row 0 a special call. Two Cancels are queued, but the check
             // allows only one prompt.
             grid->item(0, 1)->setText(QStringLiteral("ANI"));
             grid->setCurrentCell(0, 2);
             Focus(grid);
             messages_.clear();
             messages_.answer(platform::MsgAnswer::Cancel);
             messages_.answer(platform::MsgAnswer::Cancel);
             return grid;
         },
         [this](QDialog&, QWidget* grid) {
             ASSERT_EQ(messages_.shown().size(), 1U);
             EXPECT_EQ(messages_.shown()[0].text,
                       QStringLiteral("Reset Special Call of this channel,OK or Not"));
             EXPECT_EQ(qobject_cast<QTableWidget*>(grid)->item(0, 1)->text(), "ANI");
         },
         false},
        {"miChannel Edit", "torvane::channels::frmEdit",
         [](QDialog& d) {
             // A new channel brings the name box to life; Esc there puts back its old text.
             QWidget* rx = Child(d, "txtRXFreq");
             Focus(rx);
             QTest::keyClicks(rx, QStringLiteral("450"));
             QTest::keyClick(rx, Qt::Key_Return);
             auto* name = qobject_cast<QLineEdit*>(Child(d, "txtAlias"));
             Focus(name);
             name->setText(QStringLiteral("OLD"));
             Focus(Child(d, "txtTxFreq"));
             Focus(name);
             QTest::keyClicks(name, QStringLiteral("NEW"));
             EXPECT_EQ(name->text(), QStringLiteral("NEW"));
             return name;
         },
         [](QDialog&, QWidget* name) {
             EXPECT_EQ(qobject_cast<QLineEdit*>(name)->text(), QStringLiteral("OLD"));
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        InDialog(c.command, c.dialogClass, [&](QDialog& dialog) {
            QWidget* box = c.open(dialog);
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, Qt::Key_Escape);
            EXPECT_TRUE(dialog.isVisible());
            c.check(dialog, box);
            // The second Esc goes to whatever holds the focus by then, which may no longer be the
            // box from the first.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_EQ(dialog.isVisible(), !c.secondEscCancels);
        });
    }
}

TEST_F(DialogEscTest, EscInAComposerCancelsTheComposerAlone) {
    const struct {
        const char* command;
        const char* button;
        const char* callType;  // the composer's entry that shows the box
        const char* focus;
    } cases[] = {
        {"mi5Tone", "Command2", "ANI", "Combo2"},  // the separator, a box one may type into
        {"mi5Tone", "Command1", "Send Message", "Text1"},
        {"miDTMF", "Command1", "ANI", "Text1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.button + " " + c.focus);
        InDialog(c.command, "", [&](QDialog& dialog) {
            // The handler expects the composer as a nested modal inside the dialog's handler.
            modals_.expect(QString(), [&](QDialog& opened) {
                auto* type = qobject_cast<QComboBox*>(Child(opened, "Combo1"));
                ASSERT_NE(type, nullptr);
                const int entry = type->findText(QString::fromLatin1(c.callType));
                ASSERT_GE(entry, 0);
                type->setCurrentIndex(entry);
                // activated is emitted so the composer shows the box for that call type.
                emit type->activated(entry);
                QWidget* target = Child(opened, c.focus);
                ASSERT_NE(target, nullptr);
                Focus(target);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                EXPECT_FALSE(opened.isVisible());
                EXPECT_EQ(opened.result(), QDialog::Rejected);
            });
            auto* button = qobject_cast<QPushButton*>(Child(dialog, c.button));
            ASSERT_NE(button, nullptr);
            button->click();
            EXPECT_TRUE(modals_.pending().isEmpty());
            // Only the composer closes; the dialog that opened it stays visible.
            EXPECT_TRUE(dialog.isVisible());
        });
    }
}

// --- texts against the windows' sizes ---

// A header or list cell shows its text with the style's margin on each side.
int HeaderRoom(const QWidget* w) {
    // Style margin counted on both sides of the text.
    return 2 * w->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, w);
}

// Every closed list of `window` shows its longest entry whole: in the box itself, or, where
// the design gives the box's width (the names in `givenWidths`), in its open drop-down, with
// the current text as the box's tooltip.
void ExpectListsShowTheirLongestEntry(QWidget* window, const QStringList& givenWidths = {}) {
    for (QComboBox* box : window->findChildren<QComboBox*>()) {
        // Editable or empty lists are skipped.
        if (box->isEditable() || box->count() == 0) {
            continue;
        }
        const QFontMetrics metrics(box->font());
        int longest = 0;
        // Finds the widest entry by pixel advance; on a tie the earlier entry wins.
        for (int i = 1; i < box->count(); ++i) {
            if (metrics.horizontalAdvance(box->itemText(i)) >
                metrics.horizontalAdvance(box->itemText(longest))) {
                longest = i;
            }
        }
        const QString text = box->itemText(longest);
        const std::string where = std::string(window->metaObject()->className()) + " " +
                                  box->objectName().toStdString() + " \"" + text.toStdString() +
                                  "\"";
        if (metrics.horizontalAdvance(text) <= ui::ListTextRoom(box)) {
            continue;
        }
        // Too wide for a list whose width the design doesn't give is a failure; the remaining
        // checks are for lists named in givenWidths.
        if (!givenWidths.contains(box->objectName())) {
            ADD_FAILURE() << where << " needs " << metrics.horizontalAdvance(text) << " px, has "
                          << ui::ListTextRoom(box);
            continue;
        }
        // Signals are blocked so switching to the longest entry and back doesn't trigger the
        // dialog's handlers.
        const QSignalBlocker quiet(box);
        const int shown = box->currentIndex();
        box->setCurrentIndex(longest);
        const QPoint inside(2, 2);
        // A tooltip event at (2, 2) inside the box asks for its tooltip, which must be the current
        // text.
        QHelpEvent tip(QEvent::ToolTip, inside, box->mapToGlobal(inside));
        QApplication::sendEvent(box, &tip);
        EXPECT_EQ(box->toolTip(), text) << where;
        QToolTip::hideText();
        if (box->isVisible()) {
            box->showPopup();
            // The open drop-down must be at least as wide as its longest row needs.
            EXPECT_GE(box->view()->viewport()->width(), box->view()->sizeHintForColumn(0)) << where;
            box->hidePopup();
        }
        // The original entry comes back while signals are still blocked.
        box->setCurrentIndex(shown);
    }
}

TEST_F(MainWindowTest, TheWidestTextsFitTheirPlacesInBothLanguages) {
    for (const char* language : {"0", "1"}) {
        WriteSetting("Language", language);
        // Start runs after the setting is written, and CloseWindow at the end of the loop closes
        // the window so the next language starts anew.
        Start();
        SCOPED_TRACE(std::string("language ") + language);

        QTableWidget* grid = Grid::Get(Window()).ChannelGrid();
        for (int col = 0; col < grid->columnCount(); ++col) {
            const QTableWidgetItem* header = grid->horizontalHeaderItem(col);
            ASSERT_NE(header, nullptr);
            const QFontMetrics metrics(header->font());
            // Header text plus the style's margins must fit the column width.
            EXPECT_LE(metrics.horizontalAdvance(header->text()) + HeaderRoom(grid),
                      grid->columnWidth(col))
                << header->text().toStdString();
        }

        QTreeWidget* tree = Tree::Get(Window()).Tree0();
        tree->expandAll();
        QApplication::processEvents();
        const QFontMetrics treeMetrics(tree->font());
        for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
            const QRect rect = tree->visualItemRect(*it);
            // An icon takes its width plus 4 pixels before the text.
            const int iconRoom = (*it)->icon(0).isNull() ? 0 : tree->iconSize().width() + 4;
            EXPECT_LE(rect.left() + iconRoom + treeMetrics.horizontalAdvance((*it)->text(0)),
                      tree->viewport()->width())
                << (*it)->text(0).toStdString();
        }
        // No horizontal scroll bar may be needed once every node is expanded.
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
                         // The room for the text is the edit field the style leaves after the
                         // arrow and the frame.
                         const QRect field = bands->style()->subControlRect(
                             QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, bands);
                         for (int i = 0; i < bands->count(); ++i) {
                             EXPECT_LE(m.horizontalAdvance(bands->itemText(i)), field.width())
                                 << bands->itemText(i).toStdString();
                         }
                         for (int i = 0; i < 2; ++i) {
                             QLabel* label = model->Label1(i);
                             EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()),
                                       label->width());
                         }
                     });

        // Every closed list of the dialogs and of the composers they open.
        const QStringList allLists = [] {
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
            auto* grid = dialog->findChild<QTableWidget*>(QStringLiteral("MSHFlexGrid1"));
            ASSERT_NE(grid, nullptr);
            // Return on column 3 opens the list editor Cbo over the cell.
            grid->setCurrentCell(0, 3);
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Return);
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
        for (const auto& d : dialogs) {
            SCOPED_TRACE(d.command);
            const bool opened = RunWithModal(
                [&] { Window().MainBar_ToolClick(QString::fromLatin1(d.command)); },
                [&](QWidget* modal) {
                    if (d.prepare) {
                        d.prepare(modal);
                    }
                    ExpectListsShowTheirLongestEntry(modal, d.givenWidths);
                    if (d.composerButton != nullptr) {
                        auto* button =
                            modal->findChild<QPushButton*>(QString::fromLatin1(d.composerButton));
                        ASSERT_NE(button, nullptr);
                        // The composer opens as a nested modal; its lists are checked with Combo1
                        // to Combo3 as given widths.
                        modals_.expect(QString(), [&](QDialog& composer) {
                            ExpectListsShowTheirLongestEntry(&composer, composerLists);
                        });
                        button->click();
                    }
                });
            EXPECT_TRUE(opened);
            testing::FlushDeletes();
        }
        CloseWindow();
    }
}

}  // namespace
}  // namespace torvane::app
