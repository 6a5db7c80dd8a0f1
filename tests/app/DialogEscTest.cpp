// Esc in the dialogs: with no editor open it is the dialog's Cancel and writes nothing; in an
// open cell editor, a box with its own old text or a composer it keeps its own meaning.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "MainWindowFixture.h"

namespace torvane::app {
namespace {

using test::MainWindowTest;

// A change that OK would write: another entry of the first list that offers one, the first
// check box toggled, a name retyped in the grid.
void ChangeSomething(QDialog& dialog) {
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
        grid->item(0, grid->columnCount() - 1)->setText(QStringLiteral("ESC"));
    }
}

QWidget* Child(QDialog& dialog, const char* name) {
    auto* w = dialog.findChild<QWidget*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

void Focus(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(w->hasFocus()) << w->objectName().toStdString();
}

// What every dialog shows once opened and cancelled: the dispatch stores the grid first.
class DialogEscTest : public MainWindowTest {
protected:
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
            EXPECT_TRUE(modals_.pending().isEmpty()) << command;
            EXPECT_TRUE(modals_.failures().isEmpty()) << command;
            modals_.clear();
            test::FlushDeletes();
        }
        before_ = ui::Shared().image;
    }
    // Runs `command`; `act` gets the dialog, which must be of class `dialogClass`.
    void InDialog(const char* command, const char* dialogClass,
                  const std::function<void(QDialog&)>& act) {
        const bool opened =
            RunWithModal([&] { Window().MainBar_ToolClick(QString::fromLatin1(command)); },
                         [&](QWidget* modal) {
                             auto* dialog = qobject_cast<QDialog*>(modal);
                             ASSERT_NE(dialog, nullptr);
                             if (*dialogClass != '\0') {
                                 ASSERT_STREQ(dialog->metaObject()->className(), dialogClass);
                             }
                             act(*dialog);
                         });
        test::FlushDeletes();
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
            if (auto* box = qobject_cast<QLineEdit*>(target)) {
                QTest::keyClicks(box, QStringLiteral("450"));
            }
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
             EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("321.7"));
         },
         true},
        {"mi5Tone", "torvane::signalling::frm5Tone",
         [&](QDialog& d) { return typeOnCell(d, 2, "Txt5Tone"); }, closedBackOnTheGrid, true},
        {"mi5Tone", "torvane::signalling::frm5Tone",
         [](QDialog& d) {
             // The list editor has no cancel: Esc leaves it open, and the dialog too.
             auto* grid = qobject_cast<QTableWidget*>(Child(d, "MSHFlexGrid1"));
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
            modals_.expect(QString(), [&](QDialog& opened) {
                auto* type = qobject_cast<QComboBox*>(Child(opened, "Combo1"));
                ASSERT_NE(type, nullptr);
                const int entry = type->findText(QString::fromLatin1(c.callType));
                ASSERT_GE(entry, 0);
                type->setCurrentIndex(entry);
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
            EXPECT_TRUE(dialog.isVisible());
        });
    }
}

}  // namespace
}  // namespace torvane::app
