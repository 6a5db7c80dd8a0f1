// The special-call composers, end to end: what they compose reaches the image byte for byte
// when the five-tone dialog saves; their ID checks; Cancel writes nothing.
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>
#include <functional>

#include "FiveToneFixture.h"
#include "core/FiveToneRegions.h"
#include "core/Regions.h"
#include "signalling/frmSpecial.h"
#include "signalling/frmSpecial1.h"
#include "support/PasteRoutesTesting.h"
#include "ui/BoundedLineEdit.h"

namespace torvane::signalling {
namespace {

using test::FiveToneTest;
using namespace fivetone;

// Copies `count` image bytes starting at `from` into a vector, so a failed comparison prints both
// sides byte by byte; from + count must stay within the image.
std::vector<std::uint8_t> Range(const Image& im, std::size_t from, std::size_t count) {
    return {im.begin() + static_cast<long>(from), im.begin() + static_cast<long>(from + count)};
}

// Adds the two steps every composer test needs: queueing a scripted composer before the button
// that opens it is clicked, and picking a list entry as a user does.
class SpecialCallTest : public FiveToneTest {
protected:
    // Queues a composer of `className` that `act` fills in before it presses OK.
    void Compose(const char* className, std::function<void(SpecialCallComposer&)> act) {
        // The expectation is matched on the qualified class name and runs while the composer is
        // shown modally, so it must be queued before the dialog's button is clicked.
        modals_.expect(QString::fromLatin1("torvane::signalling::") + className,
                       [act](QDialog& shown) {
                           // frmSpecial and frmSpecial1 are both reached through their
                           // SpecialCallComposer base, so one handler type serves both.
                           auto& c = static_cast<SpecialCallComposer&>(shown);
                           act(c);
                       });
    }
    static void Choose(QComboBox* box, int index) {
        box->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated; emitting it runs the handlers for a
        // user's pick, such as the one that shows the chosen type's row.
        emit box->activated(index);
    }
};

// Each case runs twice: once for the starting code (Command2, stored at 0x360) and once for the
// ending code (Command3, at 0x370). Both targets must pack the same composed code.
TEST_F(SpecialCallTest, BeginAndEndCodesReachTheImageByteForByte) {
    const struct {
        const char* what;
        int type;
        const char* message;
        int separator;
        std::uint8_t count;
        std::vector<std::uint8_t> digits;
    } cases[] = {
        {"Send, no message", 0, "", 0, 8, {0xE1, 0xE2, 0x34, 0x5E, 0, 0}},
        {"Send AB", 0, "ab", 0, 12, {0xE1, 0xE2, 0x34, 0x5E, 0x41, 0x42, 0}},
        {"Send 8, typed 9",
         0,
         "ABCDEFGHI",
         0,
         24,
         {0xE1, 0xE2, 0x34, 0x5E, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48}},
        {"ANI with A", 1, "", 1, 11, {0x67, 0x89, 0x0A, 0x12, 0x34, 0x5E, 0}},
        {"ANI, No Stop", 1, "", 0, 10, {0x67, 0x89, 0x01, 0x23, 0x45, 0}},
        {"PTT ID", 2, "", 0, 7, {0xE6, 0x12, 0x34, 0x5E, 0}},
    };
    for (const auto& c : cases) {
        for (const int target : {0, 1}) {
            SCOPED_TRACE(std::string(c.what) + (target == 0 ? " BOT" : " EOT"));
            // The default image is reloaded for each pass, so an earlier pass's save cannot leak
            // into the expected bytes.
            Load(49, 0);
            frm5Tone& d = Open();
            // The case is captured by reference; the handler runs inside the click below, while
            // `c` is still alive.
            Compose("frmSpecial", [&c, target](SpecialCallComposer& s) {
                EXPECT_EQ(s.Label1()->text(),
                          target == 0 ? "PTT ID Starting(BOT)" : "PTT ID Ending(EOT)");
                Choose(s.Combo1(), c.type);
                s.Text1()->setFocus();
                // The case typed with nine letters expects only eight message bytes after the same
                // four leading bytes as the case with no message: the ninth letter never reaches
                // the image.
                QTest::keyClicks(s.Text2(), c.message);
                s.Text3()->setText("67890");
                // The separator list is used only for ANI, type 1, and it must start on "D" before
                // the case picks its entry.
                if (c.type == 1) {
                    EXPECT_EQ(s.Combo2()->currentText(), "D");
                    s.Combo2()->setCurrentIndex(c.separator);
                }
                s.CmdOK_Click();
            });
            (target == 0 ? d.Command2() : d.Command3())->click();
            // 0 marks the starting code and 1 the ending code.
            EXPECT_EQ(ui::Shared().pttIdTarget, target);
            // Nothing reaches the image until the five-tone dialog's own OK saves it.
            d.CmdOK_Click();
            const std::size_t base = target == 0 ? 0x360 : 0x370;
            EXPECT_EQ(image()[base + ptt::Count], c.count);
            EXPECT_EQ(Range(image(), base + ptt::Digits, c.digits.size()), c.digits);
            // Destroys the dialog and composer closed in this pass before the next pass opens new
            // ones.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// Typed text is filtered to a single letter from A to F. In "gb5c" the g and the 5 are refused, b
// is raised to B, and c is refused because the box already holds a letter. Text5 then shows the B
// between the two five-digit groups.
TEST_F(SpecialCallTest, ATypedSeparatorIsOneLetterAToF) {
    frm5Tone& d = Open();
    Compose("frmSpecial", [](SpecialCallComposer& s) {
        Choose(s.Combo1(), 1);
        // Only this composer's separator list is editable (frmSpecial1's is not, as a later test
        // checks), so it has a line edit to type into.
        QLineEdit* typed = s.Combo2()->lineEdit();
        ASSERT_NE(typed, nullptr);
        typed->selectAll();
        QTest::keyClicks(typed, "gb5c");
        EXPECT_EQ(typed->text(), "B");
        s.CmdOK_Click();
    });
    d.Command2()->click();
    EXPECT_EQ(d.Text5()->text(), "12345B12345");
}

// Whatever an edit leaves in the editable separator box, the box shows one of its entries and
// the code it composes, stored at OK, holds only five-tone digits.
TEST_F(SpecialCallTest, WhateverIsTypedIntoTheSeparatorTheCodeHoldsOnlyFiveToneDigits) {
    using Edit = std::function<void(QLineEdit*)>;
    // Builds an edit that presses one key, with optional modifiers, on the box.
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        return [k, mods](QLineEdit* typed) { QTest::keyClick(typed, k, mods); };
    };
    // Selects the whole text first, so the wrapped edit replaces it instead of acting at the
    // caret.
    const auto all = [](Edit then) {
        return [then](QLineEdit* typed) {
            typed->selectAll();
            then(typed);
        };
    };
    // Puts the text on the system clipboard and pastes it with Ctrl+V.
    const auto paste = [](const char* text) {
        return [text](QLineEdit* typed) {
            QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
            QTest::keyClick(typed, Qt::Key_V, Qt::ControlModifier);
        };
    };
    // The menu's Paste, the menu opened as the window system opens it: the list takes the
    // click on its arrow and the menu key itself.
    const auto menuPaste = [](test::MenuRoad road, const char* text) {
        // Pastes through the context menu instead of the shortcut; the list's window is activated
        // and the list focused first, as the window system would before the menu opens.
        return [road, text](QLineEdit* typed) {
            QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
            // The line edit's parent is the combo box, the list that takes the arrow click or the
            // menu key.
            QWidget* list = typed->parentWidget();
            list->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(list->window()));
            list->setFocus(Qt::OtherFocusReason);
            QMenu* menu = test::OpenContextMenu(typed, road);
            ASSERT_NE(menu, nullptr);
            EXPECT_TRUE(test::PasteFromMenu(menu));
        };
    };
    // Each case starts from a chosen separator and applies one edit. It gives the entry the box
    // must settle on and the code composed from it; "No Stop" puts the two IDs together with
    // nothing between.
    const struct {
        const char* what;
        int entry;  // the separator chosen first: 0 "No Stop", 4 "D"
        Edit edit;
        const char* box;
        const char* code;
    } cases[] = {
        {"Backspace on No Stop", 0, key(Qt::Key_Backspace), "No Stop", "1234512345"},
        {"Delete at the start", 0,
         [](QLineEdit* typed) {
             typed->home(false);
             QTest::keyClick(typed, Qt::Key_Delete);
         },
         "No Stop", "1234512345"},
        {"cut", 0, all(key(Qt::Key_X, Qt::ControlModifier)), "No Stop", "1234512345"},
        {"Backspace on D", 4, key(Qt::Key_Backspace), "No Stop", "1234512345"},
        {"letters over No Stop", 0, all([](QLineEdit* t) { QTest::keyClicks(t, "xq e"); }), "E",
         "12345E12345"},
        {"Alt+b over D", 4, all(key(Qt::Key_B, Qt::AltModifier)), "B", "12345B12345"},
        {"a letter behind D", 4, [](QLineEdit* t) { QTest::keyClicks(t, "c"); }, "D",
         "12345D12345"},
        {"paste No Sto", 0, all(paste("No Sto")), "No Stop", "1234512345"},
        {"paste fab", 4, all(paste("fab")), "F", "12345F12345"},
        // A pasted entry is that entry, blanks and line ends around it aside, "No Stop" of
        // either language included.
        {"paste No Stop over D", 4, paste("No Stop"), "No Stop", "1234512345"},
        {"paste  No Stop  over D", 4, all(paste(" No Stop \r\n")), "No Stop", "1234512345"},
        {"paste the Chinese No Stop", 4, paste("\u65e0\u95f4\u9694"), "No Stop", "1234512345"},
        {"paste  B  over No Stop", 0, paste(" B "), "B", "12345B12345"},
        {"the arrow's menu pastes No Stop", 4,
         all(menuPaste(test::MenuRoad::ArrowClick, "No Stop\n")), "No Stop", "1234512345"},
        {"the arrow's menu pastes x9e", 4, all(menuPaste(test::MenuRoad::ArrowClick, "x9e")), "E",
         "12345E12345"},
        {"the menu key's menu pastes 7c", 0, all(menuPaste(test::MenuRoad::MenuKey, "7c")), "C",
         "12345C12345"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Load(49, 0);
        frm5Tone& d = Open();
        Compose("frmSpecial", [&c](SpecialCallComposer& s) {
            Choose(s.Combo1(), 1);
            // The entry is set after ANI is chosen, because choosing the type resets the separator
            // to "D".
            s.Combo2()->setCurrentIndex(c.entry);
            QLineEdit* typed = s.Combo2()->lineEdit();
            // The caret goes to the end, so edits that do not select act on the entry's last
            // character. A partial entry left by Backspace, Delete or cut ends as "No Stop", as
            // the cases show.
            typed->end(false);
            c.edit(typed);
            EXPECT_EQ(s.Combo2()->currentText(), QString::fromLatin1(c.box));
            // The box must hold a real list entry, not free text: its index must be the one
            // findText gives for the expected entry.
            EXPECT_EQ(s.Combo2()->currentIndex(), s.Combo2()->findText(c.box));
            s.CmdOK_Click();
        });
        d.Command2()->click();
        EXPECT_EQ(d.Text5()->text(), QString::fromLatin1(c.code));
        d.CmdOK_Click();
        // The count byte holds the number of composed digits: 10 for "No Stop", 11 with a
        // separator letter.
        EXPECT_EQ(image()[0x360 + ptt::Count], std::strlen(c.code));
        // Unpacking the stored digits with the stored count must give back exactly the composed
        // code, so no stray typed character reaches the image.
        EXPECT_EQ(
            UnpackFiveToneDigits(ConstField(image()).subspan(0x360 + ptt::Digits, ptt::DigitsSize),
                                 image()[0x360 + ptt::Count]),
            c.code);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// With PTT ID (type 2) the ending code is built from the dialog's own ID. A four-digit ID is
// refused when the box is left and again at OK, and the dialog stays open. The code follows the ID
// once a valid one is accepted.
TEST_F(SpecialCallTest, AShortOwnIdIsRefusedAtOkAndTheCodesFollowItsCorrection) {
    frm5Tone& d = Open();
    Compose("frmSpecial", [](SpecialCallComposer& s) {
        Choose(s.Combo1(), 2);
        // PTT ID needs no message, so the message frame is hidden.
        EXPECT_TRUE(s.Frame2()->isHidden());
        s.CmdOK_Click();
    });
    d.Command3()->click();
    EXPECT_EQ(d.Text6()->text(), "E612345");

    TypeInto(d.TxtID(), "1234");
    Leave();
    d.CmdOK_Click();
    // Two boxes, so the refusal at OK did not close the dialog.
    EXPECT_EQ(boxes_.shown().size(), 2u);  // at the leave and at OK
    // The guarded pointer would be null had the refused OK closed and deleted the dialog.
    EXPECT_FALSE(dialog_.isNull());
    EXPECT_EQ(d.Text6()->text(), "E612345");

    TypeInto(d.TxtID(), "54321");
    Leave();
    // Leaving the box with a valid ID rebuilds Text6 at once, before OK.
    EXPECT_EQ(d.Text6()->text(), "E654321");
    d.CmdOK_Click();
    EXPECT_EQ(Range(image(), 0x374, 4), (std::vector<std::uint8_t>{0xE6, 0x54, 0x32, 0x1E}));
    // The own ID is also stored on its own, one digit per byte in typed order, at 0x325.
    EXPECT_EQ(Range(image(), 0x325, 5), (std::vector<std::uint8_t>{5, 4, 3, 2, 1}));
}

// frmSpecial1 writes into the grid row its own list names, not the grid's current row. Columns 3
// and 5 of that row are kept, and column 3 is saved as the entry's standard.
TEST_F(SpecialCallTest, TheEntryComposerWritesTheRowItsListNames) {
    frm5Tone& d = Open();
    // The current row 5 preselects list entry "4": list index i names grid row i + 1, so index 7
    // writes row 8.
    d.CodeGrid().setCurrentCell(5, 3);
    d.CodeGrid().setCellText(8, 3, "CCIR1");
    d.CodeGrid().setCellText(8, 5, "KEEP");
    Compose("frmSpecial1", [](SpecialCallComposer& s) {
        auto& one = static_cast<frmSpecial1&>(s);
        EXPECT_EQ(one.Combo3()->currentText(), "4");
        EXPECT_FALSE(s.Combo2()->isEditable());
        one.Combo3()->setCurrentIndex(7);
        QTest::keyClicks(s.Text2(), "HI");
        s.CmdOK_Click();
    });
    d.Command1()->click();
    EXPECT_EQ(d.CodeGrid().cellText(8, 1), "Send");
    // The grid shows the ID, two ideographic spaces, a label and the message.
    EXPECT_EQ(d.CodeGrid().cellText(8, 2), QString::fromUtf8("12345\u3000\u3000Information：HI"));
    EXPECT_EQ(d.CodeGrid().cellText(8, 3), "CCIR1");
    EXPECT_EQ(d.CodeGrid().cellText(8, 5), "KEEP");
    // The grid's current row stays empty; the composer wrote only where its list pointed.
    EXPECT_EQ(d.CodeGrid().cellText(5, 1), "");

    Compose("frmSpecial1", [](SpecialCallComposer& s) {
        static_cast<frmSpecial1&>(s).Combo3()->setCurrentIndex(8);
        Choose(s.Combo1(), 1);
        s.Combo2()->setCurrentIndex(0);
        s.Text3()->setText("67890");
        s.CmdOK_Click();
    });
    d.Command1()->click();
    EXPECT_EQ(d.CodeGrid().cellText(9, 1), "ANI");
    EXPECT_EQ(d.CodeGrid().cellText(9, 2), "67890");

    // Grid row 8 is saved as code entry 7 and row 9 as entry 8, the entry being the row minus one.
    d.CmdOK_Click();
    const Region e7 = FiveToneCodeEntry(7);
    // The count is in digits, two per byte: six stored bytes hold twelve digits.
    EXPECT_EQ(image()[e7.offset + entry::Count], 12);
    EXPECT_EQ(Range(image(), e7.offset + entry::Digits, 6),
              (std::vector<std::uint8_t>{0xE1, 0xE2, 0x34, 0x5E, 0x48, 0x49}));
    // Column 3's "CCIR1" is stored as the standard byte, 6.
    EXPECT_EQ(image()[e7.offset + entry::Standard], 6);
    const Region e8 = FiveToneCodeEntry(8);
    // ANI with "No Stop" gives ten digits, the two five-digit IDs packed into five bytes.
    EXPECT_EQ(image()[e8.offset + entry::Count], 10);
    EXPECT_EQ(Range(image(), e8.offset + entry::Digits, 5),
              (std::vector<std::uint8_t>{0x67, 0x89, 0x01, 0x23, 0x45}));
}

// A four-character ID is reported when focus leaves Text1 and again at OK, and the composer stays
// open. Cancel afterwards leaves Text5 as it was.
TEST_F(SpecialCallTest, AnIdOfFourCharactersIsReportedAndNothingIsWritten) {
    frm5Tone& d = Open();
    const QString bot = d.Text5()->text();
    Compose("frmSpecial", [this](SpecialCallComposer& s) {
        s.Text1()->setFocus();
        s.Text1()->setText("1234");
        // Moving focus away from Text1 runs the length check, which shows the box and puts focus
        // back on Text1.
        s.Text2()->setFocus();
        ASSERT_EQ(boxes_.shown().size(), 1u);
        EXPECT_EQ(boxes_.shown()[0].text, "ID Length shonld be 5");
        EXPECT_TRUE(s.Text1()->hasFocus());
        s.CmdOK_Click();
        EXPECT_EQ(boxes_.shown().size(), 2u);
        EXPECT_TRUE(s.isVisible());
        // The fifth character makes the ID valid, but Cancel must still write nothing.
        QTest::keyClicks(s.Text1(), "a");  // the group tone, raised
        EXPECT_EQ(s.Text1()->text(), "1234A");
        s.CmdCannel_Click();
    });
    d.Command2()->click();
    EXPECT_EQ(d.Text5()->text(), bot);
}

// Changing the type swaps the visible row: Send Message shows Text1 and hides Text3, ANI hides
// Text1 and shows the separator list. Choosing ANI again resets the separator to "D". Closing with
// the close box writes neither the grid nor the image.
TEST_F(SpecialCallTest, CallTypesShowTheirRowAndAniSetsTheSeparatorBack) {
    frm5Tone& d = Open();
    Compose("frmSpecial1", [](SpecialCallComposer& s) {
        EXPECT_EQ(s.windowTitle(), "Special Call");
        EXPECT_EQ(s.Combo1()->currentIndex(), 0);
        EXPECT_EQ(s.Frame2()->title(), "Send Message");
        EXPECT_FALSE(s.Text1()->isHidden());
        EXPECT_TRUE(s.Text3()->isHidden());
        EXPECT_EQ(s.Text1()->text(), "12345");
        Choose(s.Combo1(), 1);
        EXPECT_EQ(s.Frame2()->title(), "ANI");
        EXPECT_TRUE(s.Text1()->isHidden());
        EXPECT_FALSE(s.Combo2()->isHidden());
        // Entry 2 is picked, then ANI is left and chosen again, so the check below proves the
        // reset to "D".
        s.Combo2()->setCurrentIndex(2);
        Choose(s.Combo1(), 0);
        Choose(s.Combo1(), 1);
        EXPECT_EQ(s.Combo2()->currentText(), "D");
        s.close();
    });
    // A copy of the whole image, so a write anywhere is caught.
    const Image before = image();
    d.Command1()->click();
    EXPECT_EQ(d.CodeGrid().cellText(1, 1), "");
    EXPECT_EQ(image(), before);
}

}  // namespace
}  // namespace torvane::signalling
