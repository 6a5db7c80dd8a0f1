// The phone book dialog as the user works it: the cells it shows for the bytes of rows
// 408-503, the key rules of grid and editor, Enter's moves and Esc, and what OK, Cancel and
// the close box leave in the image.
#include "functions/frmNote.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cstdint>
#include <string>
#include <vector>

#include "EmgNoteFixture.h"
#include "core/Regions.h"
#include "functions/FunctionWindows.h"
#include "ui/BoundedLineEdit.h"

namespace torvane::functions {
namespace {

// Gives a view of entry `entry`'s call ID bytes, kCallIdWidth bytes per entry from the region's
// start. The tests pair grid row r with entry r-1, so row 5 reads entry 4, which begins 4 ×
// kCallIdWidth bytes in.
std::span<std::uint8_t> CallIdField(Image& image, std::size_t entry) {
    return Bytes(image, {region::PhoneBookCallIds.offset + kCallIdWidth * entry, kCallIdWidth});
}

// Gives a view of entry `entry`'s name bytes, kNoteNameWidth per entry. The seven-byte vectors
// compared below match that width.
std::span<std::uint8_t> NameField(Image& image, std::size_t entry) {
    return Bytes(image, {region::PhoneBookNames.offset + kNoteNameWidth * entry, kNoteNameWidth});
}

// Zero-fills the whole field before copying, so bytes of an earlier value never trail a shorter
// new one. `bytes` must not hold more than the field, because the copy is not bounded.
void Put(std::span<std::uint8_t> field, std::vector<std::uint8_t> bytes) {
    std::fill(field.begin(), field.end(), 0);
    std::copy(bytes.begin(), bytes.end(), field.begin());
}

// Copies the field into a vector so that EXPECT_EQ can compare it and print it on failure.
std::vector<std::uint8_t> Of(std::span<const std::uint8_t> field) {
    return {field.begin(), field.end()};
}

// The half-open range from the first call ID byte up to PhoneBookTail is the only span that OK may
// change. The test below requires every offset outside it to keep its value.
bool InRows408To503(std::size_t offset) {
    return offset >= region::PhoneBookCallIds.offset && offset < region::PhoneBookTail.offset;
}

class frmNoteTest : public test::EmgNoteTest {
protected:
    // Runs the dialog that OpenPhoneBook opens and hands it to `act`. Checks written after Open
    // read the image as the dialog left it.
    void Open(const std::function<void(frmNote&)>& act) { Run<frmNote>(&OpenPhoneBook, act); }

    // Opens the editor on a cell by Enter and types `keys` into it.
    static void Edit(frmNote& dialog, int row, int col, const char* keys) {
        dialog.setCurrentCell(row, col);
        QTest::keyClick(dialog.MSHFlexGrid1(), Qt::Key_Return);
        // An ASSERT inside this helper returns only from Edit, not from the test, so callers keep
        // running after a failure here.
        ASSERT_TRUE(dialog.editorVisible());
        // keyClicks sends one key per character, so a '\b' in `keys` acts as Backspace, as the
        // typing cases rely on.
        QTest::keyClicks(dialog.Text2(), QString::fromLatin1(keys));
    }
};

TEST_F(frmNoteTest, CellsShowTheirFieldsUpToTheFirstZeroAndOkWritesThemBackSo) {
    // Entry 0's call ID has a 0x33 behind its first zero. The cell must stop at that zero, and OK
    // must not bring the byte back.
    Put(CallIdField(image(), 0), {0x31, 0x00, 0x33, 0x00, 0x00});
    Put(NameField(image(), 1), {'A', 'B', 'C', 'D', 'E', 'F', 'G'});
    Put(CallIdField(image(), 2), {'1', '2', '3', '4', '5'});
    // Lower case and bytes above 0x7F, as no key could type them, go back unchanged.
    Put(NameField(image(), 2), {'a', 'b', 0xE9, 0xFF, 0x7F});
    Open([](frmNote& dialog) {
        EXPECT_EQ(dialog.cellText(1, kNoteCallIdCol), "1");
        EXPECT_EQ(dialog.cellText(2, kNoteNameCol), "ABCDEFG");
        EXPECT_EQ(dialog.cellText(3, kNoteCallIdCol), "12345");
        // fromLatin1 maps each byte to the character of the same value, so 0xE9 and 0xFF appear as
        // single characters, not as replacements.
        EXPECT_EQ(dialog.cellText(3, kNoteNameCol), QString::fromLatin1("ab\xE9\xFF\x7F"));
        EXPECT_EQ(dialog.cellText(1, kNoteNameCol), "");
        dialog.CmdOK()->click();
    });
    // Only "1" survives, and the rest of the field is zeros. The 0x33 after the first zero is
    // gone.
    EXPECT_EQ(Of(CallIdField(image(), 0)), (std::vector<std::uint8_t>{0x31, 0, 0, 0, 0}));
    EXPECT_EQ(Of(NameField(image(), 1)),
              (std::vector<std::uint8_t>{'A', 'B', 'C', 'D', 'E', 'F', 'G'}));
    EXPECT_EQ(Of(CallIdField(image(), 2)), (std::vector<std::uint8_t>{'1', '2', '3', '4', '5'}));
    EXPECT_EQ(Of(NameField(image(), 2)),
              (std::vector<std::uint8_t>{'a', 'b', 0xE9, 0xFF, 0x7F, 0, 0}));
}

TEST_F(frmNoteTest, OkWritesOnlyRows408To503AndLeavesTheSnapshot) {
    // Every byte gets i * 13 + 5, truncated to a byte, so neighbouring bytes differ and any stray
    // write shows. Offset 20 holds 265 mod 256 = 9.
    for (std::size_t i = 0; i < image().size(); ++i) {
        image()[i] = static_cast<std::uint8_t>(i * 13 + 5);
    }
    const Image before = image();
    const Image snapshot = ui::Shared().savedImage;
    Open([](frmNote& dialog) {
        // Row 9 is entry 8. The name editor upper-cases the 'q'.
        Edit(dialog, 9, kNoteNameCol, "q");
        dialog.CmdOK()->click();
    });
    for (std::size_t i = 0; i < image().size(); ++i) {
        if (!InRows408To503(i)) {
            ASSERT_EQ(image()[i], before[i]) << "offset " << i;
        }
    }
    // The pattern had filled this field. OK zero-fills everything behind the typed character.
    EXPECT_EQ(Of(NameField(image(), 8)), (std::vector<std::uint8_t>{'Q', 0, 0, 0, 0, 0, 0}));
    // What OK stores is unsaved work until a file holds it.
    EXPECT_EQ(ui::Shared().savedImage, snapshot);
    // OK is expected to make exactly one SelectTreeItem1 call on the host double.
    EXPECT_EQ(host_.Count("SelectTreeItem1"), 1);
}

TEST_F(frmNoteTest, TheLoadStartsOnTheFirstCellAndTheFixedCellsNeverBecomeCurrent) {
    // The stale values show that loading the dialog resets curChannel and curCol, rather than
    // keeping them.
    ui::Shared().curChannel = 77;
    ui::Shared().curCol = 5;
    Open([](frmNote& dialog) {
        EXPECT_EQ(ui::Shared().curChannel, 1);
        EXPECT_EQ(ui::Shared().curCol, 1);
        EXPECT_EQ(dialog.currentRow(), 1);
        EXPECT_EQ(dialog.currentCol(), kNoteCallIdCol);
        EXPECT_EQ(dialog.cellText(0, 0), "NO.");
        EXPECT_EQ(dialog.cellText(0, 1), "CALL ID");
        EXPECT_EQ(dialog.cellText(0, 2), "Name");
        // The last grid row, 128, is labelled 127.
        EXPECT_EQ(dialog.cellText(128, 0), "127");
        EXPECT_FALSE(dialog.editorVisible());
        // Up and Left from the first editable cell would land on the header row or column. The
        // current cell must stay where it is.
        QTest::keyClick(dialog.MSHFlexGrid1(), Qt::Key_Up);
        QTest::keyClick(dialog.MSHFlexGrid1(), Qt::Key_Left);
        EXPECT_EQ(dialog.currentRow(), 1);
        EXPECT_EQ(dialog.currentCol(), kNoteCallIdCol);
        // Moving down and right reaches row 2, name column.
        QTest::keyClick(dialog.MSHFlexGrid1(), Qt::Key_Down);
        QTest::keyClick(dialog.MSHFlexGrid1(), Qt::Key_Right);
        EXPECT_EQ(dialog.currentRow(), 2);
        EXPECT_EQ(dialog.currentCol(), kNoteNameCol);
    });
}

TEST_F(frmNoteTest, AKeyOnTheGridOpensTheEditorByTheColumnsRule) {
    struct Case {
        int col;
        int key;
        const char* text;  // nullptr: the key opens nothing
    };
    const Case cases[] = {
        {kNoteCallIdCol, '7', "7"},
        {kNoteCallIdCol, 'x', nullptr},
        {kNoteCallIdCol, ' ', nullptr},
        {kNoteCallIdCol, '!', nullptr},
        {kNoteNameCol, 'a', "A"},
        {kNoteNameCol, '!', "!"},
        {kNoteNameCol, 'Z', "Z"},
        {kNoteNameCol, '5', "5"},
        {kNoteNameCol, ' ', nullptr},
        {kNoteNameCol, '[', nullptr},
        {kNoteNameCol, '~', nullptr},
        {kNoteCallIdCol, Qt::Key_Return, "123"},
        {kNoteNameCol, Qt::Key_Return, "ABC"},
    };
    Put(CallIdField(image(), 4), {'1', '2', '3'});
    Put(NameField(image(), 4), {'A', 'B', 'C'});
    Open([&](frmNote& dialog) {
        for (const Case& c : cases) {
            // Labels each failure with the column and key of its case.
            SCOPED_TRACE(std::to_string(c.col) + " " + std::to_string(c.key));
            // Each case starts on row 5, which is entry 4 with call ID "123" and name "ABC".
            dialog.setCurrentCell(5, c.col);
            if (c.key == Qt::Key_Return) {
                QTest::keyClick(dialog.MSHFlexGrid1(), Qt::Key_Return);
            } else {
                // Printable keys go through keyClick's char overload, so the event carries the
                // character text that the grid's column rule checks.
                QTest::keyClick(dialog.MSHFlexGrid1(), static_cast<char>(c.key));
            }
            ASSERT_EQ(dialog.editorVisible(), c.text != nullptr);
            if (c.text == nullptr) {
                EXPECT_EQ(dialog.currentRow(), 5);  // no jump to a matching cell either
                continue;
            }
            EXPECT_EQ(dialog.Text2()->text(), c.text);
            if (c.key == Qt::Key_Return) {
                // Enter opens the editor with the whole cell text selected, so the first key typed
                // replaces it.
                EXPECT_EQ(dialog.Text2()->selectedText(), c.text);  // selected for replacement
            } else {
                // A typed key opens the editor holding just that character, with the cursor after
                // it and no selection.
                EXPECT_EQ(dialog.Text2()->cursorPosition(), 1);
                EXPECT_FALSE(dialog.Text2()->hasSelectedText());
            }
            // CellOrigText keeps the cell's text from when the editor opened. The Esc below puts
            // it back, so each case starts from "123"/"ABC" again.
            EXPECT_EQ(dialog.CellOrigText(), c.col == kNoteCallIdCol ? "123" : "ABC");
            QTest::keyClick(dialog.Text2(), Qt::Key_Escape);
        }
        // After all the Escapes, the call ID cell still holds its loaded text.
        EXPECT_EQ(dialog.cellText(5, kNoteCallIdCol), "123");
    });
}

TEST_F(frmNoteTest, TheEditorTakesTheColumnsCharactersUpToItsWidth) {
    struct Case {
        int col;
        const char* typed;
        const char* text;
    };
    const Case cases[] = {
        {kNoteCallIdCol, "12a3 4", "1234"}, {kNoteCallIdCol, "1234567", "12345"},
        {kNoteCallIdCol, "12\b3", "13"},    {kNoteNameCol, "abc xyz!", "ABCXYZ!"},
        {kNoteNameCol, "a[b]{c~", "ABC"},   {kNoteNameCol, "12345678", "1234567"},
        {kNoteNameCol, "ab\bc", "AC"},
    };
    Open([&](frmNote& dialog) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            // Edit sets the cell again on each round, since the Enter below has moved the current
            // cell on.
            Edit(dialog, 20, c.col, c.typed);
            EXPECT_EQ(dialog.Text2()->text(), c.text);
            // Enter commits the editor's text into the cell.
            QTest::keyClick(dialog.Text2(), Qt::Key_Return);
            EXPECT_EQ(dialog.cellText(20, c.col), c.text);
        }
    });
}

TEST_F(frmNoteTest, PastedTextPassesTheColumnsRuleAndIsCutToTheFieldsWidth) {
    struct Case {
        int col;
        const char* pasted;
        const char* text;
    };
    const Case cases[] = {
        {kNoteCallIdCol, "12-34 5678", "12345"},
        {kNoteNameCol, "ab c1234xyz", "ABC1234"},
        {kNoteNameCol, "\xC3\xA9t\xC3\xA9!", "T!"},
    };
    Open([&](frmNote& dialog) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.pasted);
            // Enter opens the editor with the cell's text selected, so the third case's paste
            // replaces the "ABC1234" that the second case committed.
            Edit(dialog, 30, c.col, "");
            QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
            QTest::keySequence(dialog.Text2(), QKeySequence::Paste);
            EXPECT_EQ(dialog.Text2()->text(), c.text);
            QTest::keyClick(dialog.Text2(), Qt::Key_Return);
        }
    });
}

TEST_F(frmNoteTest, TheEditorsOwnContextMenuDoesNotCommitIt) {
    Open([](frmNote& dialog) {
        Edit(dialog, 6, kNoteNameCol, "AB");
        // PopupFocusReason is the reason a context menu gives when it takes focus. The editor must
        // stay open and must not write the cell.
        QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
        QApplication::sendEvent(dialog.Text2(), &out);
        EXPECT_TRUE(dialog.editorVisible());
        EXPECT_EQ(dialog.cellText(6, kNoteNameCol), "");
        // Leaving it for another control of the dialog does.
        dialog.CmdOK()->setFocus(Qt::TabFocusReason);
        EXPECT_FALSE(dialog.editorVisible());
        EXPECT_EQ(dialog.cellText(6, kNoteNameCol), "AB");
        EXPECT_TRUE(dialog.MSHFlexGrid1()->hasFocus());
    });
}

TEST_F(frmNoteTest, EnterCommitsAndMovesToTheNameThenToTheNextRowAndFromRow128ToRow1) {
    Open([](frmNote& dialog) {
        // Row 5 call ID: Enter commits and moves to the name cell on the same row.
        Edit(dialog, 5, kNoteCallIdCol, "9");
        QTest::keyClick(dialog.Text2(), Qt::Key_Return);
        EXPECT_FALSE(dialog.editorVisible());
        EXPECT_TRUE(dialog.MSHFlexGrid1()->hasFocus());
        EXPECT_EQ(dialog.cellText(5, kNoteCallIdCol), "9");
        EXPECT_EQ(dialog.currentRow(), 5);
        EXPECT_EQ(dialog.currentCol(), kNoteNameCol);

        // A letter key on the grid opens the name editor, as in the key rules test. Its Enter then
        // moves to the next row's call ID.
        QTest::keyClick(dialog.MSHFlexGrid1(), 'x');
        QTest::keyClick(dialog.Text2(), Qt::Key_Return);
        EXPECT_EQ(dialog.cellText(5, kNoteNameCol), "X");
        EXPECT_EQ(dialog.currentRow(), 6);
        EXPECT_EQ(dialog.currentCol(), kNoteCallIdCol);

        // Enter on the last row's name wraps to row 1 instead of leaving the grid.
        Edit(dialog, 128, kNoteNameCol, "END");
        QTest::keyClick(dialog.Text2(), Qt::Key_Return);
        EXPECT_EQ(dialog.cellText(128, kNoteNameCol), "END");
        EXPECT_EQ(dialog.currentRow(), 1);
        EXPECT_EQ(dialog.currentCol(), kNoteCallIdCol);
        dialog.CmdOK()->click();
    });
    // Row 128 is entry 127.
    EXPECT_EQ(Of(NameField(image(), 127)), (std::vector<std::uint8_t>{'E', 'N', 'D', 0, 0, 0, 0}));
}

TEST_F(frmNoteTest, EscPutsBackTheCellAndASecondEscCancels) {
    Put(NameField(image(), 2), {'O', 'L', 'D'});
    const Image before = image();
    Open([](frmNote& dialog) {
        // The name editor shows the typed "new" upper-cased.
        Edit(dialog, 3, kNoteNameCol, "new");
        EXPECT_EQ(dialog.Text2()->text(), "NEW");
        // The first Esc only closes the editor. It puts "OLD" back and leaves the dialog open on
        // the same row.
        QTest::keyClick(dialog.Text2(), Qt::Key_Escape);
        EXPECT_FALSE(dialog.editorVisible());
        EXPECT_EQ(dialog.cellText(3, kNoteNameCol), "OLD");
        EXPECT_EQ(dialog.currentRow(), 3);
        EXPECT_TRUE(dialog.MSHFlexGrid1()->hasFocus());
        EXPECT_TRUE(dialog.isVisible());
        // An Esc on the grid, with no editor open, rejects the dialog.
        QTest::keyClick(dialog.MSHFlexGrid1(), Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    });
    // The rejected dialog left every byte as it was.
    EXPECT_EQ(image(), before);
}

TEST_F(frmNoteTest, ALeftClickOpensTheEditorAndAClickElsewhereCommitsItWhereItOpened) {
    Put(NameField(image(), 3), {'K', 'E', 'E', 'P'});
    Open([](frmNote& dialog) {
        QTableWidget* grid = dialog.MSHFlexGrid1();
        // The table model has no header row or column, so the dialog's row r and column c are
        // model index (r-1, c-1).
        const auto centre = [grid](int row, int col) {
            return grid->visualRect(grid->model()->index(row - 1, col - 1)).center();
        };
        // A right click neither opens the editor nor moves the current cell.
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, centre(4, kNoteNameCol));
        EXPECT_FALSE(dialog.editorVisible());
        EXPECT_EQ(dialog.currentRow(), 1);

        // A left click makes the cell current and opens the editor with the text selected and
        // focused.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(4, kNoteNameCol));
        ASSERT_TRUE(dialog.editorVisible());
        EXPECT_EQ(dialog.currentRow(), 4);
        EXPECT_EQ(dialog.currentCol(), kNoteNameCol);
        EXPECT_EQ(dialog.Text2()->selectedText(), "KEEP");
        EXPECT_TRUE(dialog.Text2()->hasFocus());

        QTest::keyClicks(dialog.Text2(), QStringLiteral("q"));
        // Clicking another cell commits "Q" to row 4, where the editor opened, not to the clicked
        // cell. A fresh editor then opens on row 7 with its own empty original text.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(7, kNoteCallIdCol));
        EXPECT_EQ(dialog.cellText(4, kNoteNameCol), "Q");
        EXPECT_EQ(dialog.cellText(7, kNoteCallIdCol), "");
        ASSERT_TRUE(dialog.editorVisible());
        EXPECT_EQ(dialog.currentRow(), 7);
        EXPECT_EQ(dialog.CellOrigText(), "");
    });
}

TEST_F(frmNoteTest, OkCommitsAnOpenEdit) {
    Open([](frmNote& dialog) {
        Edit(dialog, 11, kNoteCallIdCol, "42");
        dialog.CmdOK()->click();
    });
    // Row 11 is entry 10. OK committed the open editor's "42", zero-padded.
    EXPECT_EQ(Of(CallIdField(image(), 10)), (std::vector<std::uint8_t>{'4', '2', 0, 0, 0}));
}

TEST_F(frmNoteTest, CaptionsComeInTheLanguage) {
    for (const std::uint8_t language : {std::uint8_t{0}, std::uint8_t{1}}) {
        SCOPED_TRACE(static_cast<int>(language));
        // ResetState clears the shared state between the two languages, so the second run does not
        // start from the first run's state.
        ResetState();
        ui::Shared().language = language;
        Open([&](frmNote& dialog) {
            const NoteCaptions captions = NoteCaptionTexts(language);
            EXPECT_EQ(dialog.windowTitle().toStdString(), captions.window);
            EXPECT_EQ(dialog.CmdIn()->text().toStdString(), captions.import);
            EXPECT_EQ(dialog.CmdOut()->text().toStdString(), captions.exportFile);
            EXPECT_EQ(dialog.CmdOK()->text().toStdString(), captions.ok);
            EXPECT_EQ(dialog.CmdCannel()->text().toStdString(), captions.cancel);
            EXPECT_EQ(dialog.cellText(0, 0).toStdString(), captions.headers[0]);
            // The call ID header reads the same in both languages.
            EXPECT_EQ(dialog.cellText(0, 1), "CALL ID");
            EXPECT_EQ(dialog.cellText(0, 2).toStdString(), captions.headers[2]);
        });
    }
}

}  // namespace
}  // namespace torvane::functions
