// The memory map: the grid against the image, the editor's keys and completion, the cursor's
// moves, and what OK, Cancel, Esc and the close box leave in the image.
#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <functional>

#include "app/frmMemoryMap.h"
#include "platform/Form.h"
#include "platform/ModalDialogs.h"
#include "support/PasteRoutesTesting.h"
#include "ui/AppState.h"

namespace torvane::app {
namespace {

using MapForm = platform::Form<frmMemoryMap>;

// Sends both press and release through sendEvent, so the widget has handled the key before this
// returns; the tests rely on that to check the editor and grid on the very next line.
void SendKey(QWidget* target, int key, const QString& text = {},
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// Types each character as the key that produces it.
void Type(QWidget* target, const QString& chars) {
    for (QChar c : chars) {
        // Qt's key codes for 0-9 and A-Z equal the uppercase characters, so 'c' is sent as
        // Qt::Key_C with the text "c" and reaches the editor as a real typed key would.
        int key = c.toUpper().unicode();  // Qt's key codes for digits and letters
        if (c == u' ') {
            key = Qt::Key_Space;
        }
        SendKey(target, key, QString(c));
    }
}

// The press reports the button as held and the release reports no buttons held, as a real mouse
// does; a right click here must open nothing, a left one must move the cursor and open the editor.
void SendClick(QWidget* target, QPoint at, Qt::MouseButton button) {
    const QPointF local(at);
    const QPointF global(target->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// Polls in 20 ms slices of event processing for at most 5 seconds; the final call means the result
// is true even if the condition became true just as the deadline passed.
bool WaitFor(const std::function<bool()>& done) {
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

// Two uppercase hex digits, zero padded: 10 gives "0A", 255 gives "FF"; the same form the grid's
// cells are expected to show.
QString Hex2(int value) {
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

class MemoryMapTest : public ::testing::Test {
protected:
    // Fills the image with a pattern that varies from byte to byte, truncated to a byte: offset
    // 0x10 gives 16*37+1 = 593, which is 81 (0x51); a cell showing the wrong byte is therefore
    // likely to be caught.
    void SetUp() override {
        Image& image = ui::Shared().image;
        for (std::size_t i = 0; i < kImageSize; ++i) {
            image[i] = static_cast<std::uint8_t>(i * 37 + (i >> 4));
        }
        // The last byte gets a fixed value so the label test can expect "255" there.
        image[0x3FFF] = 0xFF;
        // A fill unlike the image, so a test can tell whether OK copied the image into savedImage.
        ui::Shared().savedImage.fill(0x5A);
    }

    // Closes the map and flushes deferred deletes so the form is really gone; the next test's Open
    // then builds a new map that reads the image anew.
    void TearDown() override {
        MapForm::Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(MapForm::IsLoaded());
    }

    // The map as the channel grid's gesture opens it.
    frmMemoryMap& Open() {
        // The modeless gesture with no parent; IfLoaded then hands back the single loaded
        // instance.
        frmMemoryMap::OpenModeless(nullptr);
        frmMemoryMap* map = MapForm::IfLoaded();
        EXPECT_NE(map, nullptr);
        return *map;
    }

    // The helpers find the form's widgets by object name, so renaming a widget in the form breaks
    // them.
    static QTableView* Grid(frmMemoryMap& map) {
        return map.findChild<QTableView*>(QStringLiteral("msgMemory"));
    }
    static QLineEdit* Editor(frmMemoryMap& map) {
        return map.findChild<QLineEdit*>(QStringLiteral("txtMemory"));
    }
    static QString Label(frmMemoryMap& map, const char* name) {
        return map.findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    static QPushButton* Button(frmMemoryMap& map, const char* name) {
        return map.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // A byte offset splits into row offset/16 and column offset%16: 0x35 is row 3, column 5.
    // Current does the reverse.
    static QString Cell(frmMemoryMap& map, int offset) {
        QAbstractItemModel* model = Grid(map)->model();
        return model->data(model->index(offset / 16, offset % 16)).toString();
    }
    static int Current(frmMemoryMap& map) {
        const QModelIndex current = Grid(map)->currentIndex();
        return current.row() * 16 + current.column();
    }
    // scrollTo after setCurrentIndex keeps the cell inside the viewport, which the click and
    // editor-geometry checks need.
    static void GoTo(frmMemoryMap& map, int offset) {
        QTableView* grid = Grid(map);
        const QModelIndex cell = grid->model()->index(offset / 16, offset % 16);
        grid->setCurrentIndex(cell);
        grid->scrollTo(cell);
    }
    // Opens the editor over `offset` with its text selected, as Enter on the grid does.
    static QLineEdit* Edit(frmMemoryMap& map, int offset) {
        // Return on the grid is what opens the editor with its text selected; the editor is
        // returned even if it did not open.
        GoTo(map, offset);
        SendKey(Grid(map), Qt::Key_Return, QStringLiteral("\r"));
        return Editor(map);
    }
};

TEST_F(MemoryMapTest, ShowsTheHeadersRowNumbersAndEveryByteOfTheImage) {
    frmMemoryMap& map = Open();
    EXPECT_EQ(map.windowTitle(), "Memory Map");
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(map.minimumSize(), map.maximumSize());
    EXPECT_FALSE(map.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(Button(map, "cmdOK")->text(), "&OK");
    EXPECT_EQ(Button(map, "cmdCancel")->text(), "&Cancel");

    QTableView* grid = Grid(map);
    QAbstractItemModel* model = grid->model();
    // 1024 rows of 16 bytes, each row labelled with its row number in hex without padding, as the
    // table below expects.
    ASSERT_EQ(model->rowCount(), 1024);
    ASSERT_EQ(model->columnCount(), 16);
    for (int j = 0; j < 16; ++j) {
        EXPECT_EQ(model->headerData(j, Qt::Horizontal).toString(),
                  QString::number(j, 16).toUpper());
    }
    const std::pair<int, const char*> labels[] = {{0, "0"},   {9, "9"},    {10, "A"},
                                                  {16, "10"}, {255, "FF"}, {1023, "3FF"}};
    for (const auto& [row, label] : labels) {
        EXPECT_EQ(model->headerData(row, Qt::Vertical).toString(), label) << row;
    }
    // Every byte of the image is compared, so a single shifted or stale cell fails the test at its
    // offset.
    for (int i = 0; i < static_cast<int>(kImageSize); ++i) {
        ASSERT_EQ(Cell(map, i), Hex2(ui::Shared().image[i])) << i;
    }
    // The label column is twice as wide as a byte column.
    EXPECT_NEAR(grid->verticalHeader()->width(), 2 * grid->horizontalHeader()->sectionSize(0), 1);
}

TEST_F(MemoryMapTest, AddressAndValueFollowTheCurrentCell) {
    // Known values for the cases below: the address label is hex, at least two digits ("05",
    // "100"), while the value label is decimal, so 0x0A shows as "10".
    ui::Shared().image[5] = 0;
    ui::Shared().image[0x100] = 0x0A;
    frmMemoryMap& map = Open();
    EXPECT_EQ(Label(map, "lblAddr"), "00");
    EXPECT_EQ(Label(map, "LblValue"), QString::number(ui::Shared().image[0]));

    struct Case {
        int offset;
        const char* addr;
        const char* value;
    };
    const Case cases[] = {{5, "05", "0"}, {0x100, "100", "10"}, {0x3FFF, "3FFF", "255"}};
    for (const Case& c : cases) {
        GoTo(map, c.offset);
        EXPECT_EQ(Label(map, "lblAddr"), c.addr);
        EXPECT_EQ(Label(map, "LblValue"), c.value);
    }
    // A stored edit shows at once, even where the cursor stays.
    QLineEdit* editor = Edit(map, 0x3FFF);
    Type(editor, "7");
    SendKey(editor, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(Label(map, "LblValue"), "7");
}

TEST_F(MemoryMapTest, HexKeyOnTheGridOpensTheEditorWithThatDigit) {
    struct Case {
        int key;
        const char* text;
        Qt::KeyboardModifiers modifiers;
        const char* expected;
    };
    // Plain, keypad, lowercase and shifted digits all open the editor; a lowercase letter shows in
    // uppercase.
    const Case cases[] = {
        {Qt::Key_7, "7", Qt::NoModifier, "7"},
        {Qt::Key_0, "0", Qt::KeypadModifier, "0"},
        {Qt::Key_C, "c", Qt::NoModifier, "C"},
        {Qt::Key_F, "F", Qt::ShiftModifier, "F"},
    };
    for (const Case& c : cases) {
        frmMemoryMap& map = Open();
        GoTo(map, 0x25);
        SendKey(Grid(map), c.key, QString::fromLatin1(c.text), c.modifiers);
        QLineEdit* editor = Editor(map);
        ASSERT_TRUE(editor->isVisible()) << c.text;
        EXPECT_EQ(editor->text(), c.expected);
        // The caret sits after the first digit with nothing selected, so a second digit is
        // appended rather than replacing it.
        EXPECT_EQ(editor->cursorPosition(), 1);
        EXPECT_FALSE(editor->hasSelectedText());
        EXPECT_EQ(Cell(map, 0x25), Hex2(ui::Shared().image[0x25]))
            << "typing changes only the editor";
        // Each case closes and flushes its map so the next Open starts from a new form.
        MapForm::Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(MemoryMapTest, EnterOrAClickOpensTheEditorOverTheCellWithItsTextSelected) {
    frmMemoryMap& map = Open();
    QTableView* grid = Grid(map);
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        GoTo(map, 0x42);
        SendKey(grid, key, QStringLiteral("\r"),
                key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QLineEdit* editor = Editor(map);
        ASSERT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->selectedText(), Hex2(ui::Shared().image[0x42]));
        const QModelIndex cell = grid->currentIndex();
        const QRect rect = grid->visualRect(cell);
        EXPECT_EQ(editor->geometry(),
                  QRect(grid->viewport()->mapTo(&map, rect.topLeft()), rect.size()));
        SendKey(editor, Qt::Key_Escape);
        EXPECT_FALSE(editor->isVisible());
    }

    GoTo(map, 0);
    const QRect target = grid->visualRect(grid->model()->index(3, 5));
    SendClick(grid->viewport(), target.center(), Qt::RightButton);
    EXPECT_FALSE(Editor(map)->isVisible()) << "other buttons open nothing";
    SendClick(grid->viewport(), target.center(), Qt::LeftButton);
    EXPECT_EQ(Current(map), 0x35);
    ASSERT_TRUE(Editor(map)->isVisible());
    EXPECT_EQ(Editor(map)->selectedText(), Hex2(ui::Shared().image[0x35]));
}

TEST_F(MemoryMapTest, EditorKeysAndCompletion) {
    struct Case {
        int openKey;  // on the grid: Return, or a hex digit key
        const char* openText;
        const char* typed;  // then these characters; '<' stands for Backspace
        const char* cell;   // the cell after Enter
    };
    // In "123" the first digit replaces the selected text, the second appends, and the third finds
    // the editor full; in "1<<e" the second Backspace acts on an empty editor, then "E" completes
    // to "0E".
    const Case cases[] = {
        {Qt::Key_7, "7", "", "07"},              // one digit d becomes 0d
        {Qt::Key_Return, "\r", "<", "FF"},       // empty becomes FF
        {Qt::Key_Return, "\r", "ab", "AB"},      // lowercase passes as uppercase
        {Qt::Key_Return, "\r", "123", "12"},     // a third digit with nothing selected is swallowed
        {Qt::Key_Return, "\r", "4g z.-", "04"},  // other characters are swallowed
        {Qt::Key_Return, "\r", "1<<e", "0E"},
        {Qt::Key_D, "d", "9", "D9"},
    };
    // Kept to show that completing an edit changes only the grid, never the image, until OK.
    const std::uint8_t before = ui::Shared().image[0x10];
    for (const Case& c : cases) {
        frmMemoryMap& map = Open();
        GoTo(map, 0x10);
        SendKey(Grid(map), c.openKey, QString::fromLatin1(c.openText));
        QLineEdit* editor = Editor(map);
        for (const char* p = c.typed; *p != '\0'; ++p) {
            if (*p == '<') {
                // The '<' marker in a case's typed text stands for Backspace.
                SendKey(editor, Qt::Key_Backspace, QStringLiteral("\b"));
            } else {
                Type(editor, QString(QChar::fromLatin1(*p)));
            }
        }
        SendKey(editor, Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(Cell(map, 0x10), c.cell) << c.typed;
        EXPECT_FALSE(editor->isVisible());
        // Enter completes the edit and moves the cursor one byte on.
        EXPECT_EQ(Current(map), 0x11);
        EXPECT_EQ(ui::Shared().image[0x10], before) << "nothing reaches the image before OK";
        MapForm::Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(MemoryMapTest, SelectedTextIsReplacedByTheNextDigit) {
    frmMemoryMap& map = Open();
    QLineEdit* editor = Edit(map, 0x10);
    Type(editor, "45");
    // With two digits the editor is full; selecting everything makes room again, and the next
    // digit replaces the whole text.
    editor->selectAll();
    Type(editor, "6");
    EXPECT_EQ(editor->text(), "6");
}

TEST_F(MemoryMapTest, EnterMovesOnThroughEveryRowAndStopsAtTheLastByte) {
    // Moves from a row's last column wrap to the next row's first column: 0x10F goes to 0x110.
    const std::pair<int, int> moves[] = {
        {0x10, 0x11},     {0x10F, 0x110},
        {0x7EF, 0x7F0},   {0x7FF, 0x800},    // where the cursor used to stop
        {0x3FEF, 0x3FF0}, {0x3FFF, 0x3FFF},  // the last byte keeps the cursor
    };
    frmMemoryMap& map = Open();
    QTableView* grid = Grid(map);
    for (const auto& [from, to] : moves) {
        QLineEdit* editor = Edit(map, from);
        SendKey(editor, Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(Current(map), to) << from;
        EXPECT_FALSE(editor->isVisible()) << "the next editor does not open by itself";
        // The new current cell must lie inside the viewport, so Enter scrolls the grid along as
        // the cursor moves down.
        EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(grid->currentIndex())))
            << "scrolled into view: " << from;
    }
}

TEST_F(MemoryMapTest, EscCancelsTheEditFirstAndThenTheWindow) {
    const Image before = ui::Shared().image;
    frmMemoryMap& map = Open();
    GoTo(map, 0x30);
    // A hex key opens the editor with that digit, so there is an edit pending when Esc comes.
    SendKey(Grid(map), Qt::Key_9, QStringLiteral("9"));
    SendKey(Editor(map), Qt::Key_Escape);
    EXPECT_FALSE(Editor(map)->isVisible());
    EXPECT_EQ(Cell(map, 0x30), Hex2(before[0x30]));
    EXPECT_TRUE(map.isVisible()) << "Esc in the editor keeps the window open";

    // With no editor open, Esc closes the window as Cancel does: result Rejected, image untouched.
    SendKey(Grid(map), Qt::Key_Escape);
    EXPECT_FALSE(map.isVisible());
    EXPECT_EQ(map.result(), QDialog::Rejected);
    EXPECT_EQ(ui::Shared().image, before);
}

TEST_F(MemoryMapTest, ScrollAbandonsTheEdit) {
    frmMemoryMap& map = Open();
    QLineEdit* editor = Edit(map, 0x20);
    Type(editor, "3");
    // Scrolling while the editor is open drops the edit instead of storing it: the cell keeps its
    // old value.
    Grid(map)->verticalScrollBar()->setValue(40);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(Cell(map, 0x20), Hex2(ui::Shared().image[0x20]));
}

TEST_F(MemoryMapTest, LeavingTheEditorCompletesIt) {
    frmMemoryMap& map = Open();
    // Focus only moves inside the active window, so the test waits for the map to be active before
    // relying on the editor's focus.
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &map; }));
    QLineEdit* editor = Edit(map, 0x20);
    ASSERT_TRUE(editor->hasFocus());
    Type(editor, "3");
    // Moving focus away from the editor completes its text as Enter would: "3" becomes "03".
    Button(map, "cmdCancel")->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(Cell(map, 0x20), "03");
}

TEST_F(MemoryMapTest, EditorTakesOnlyHexDigitsWhateverTheRoad) {
    struct Case {
        const char* pasted;
        const char* expected;  // the editor's text, all selected before the paste
    };
    // A direct paste() over the selected "5C" keeps all or none: any character that is not a hex
    // digit leaves "5C", and "ABC" keeps only two digits. The keyed paste test below expects
    // different results for the same texts.
    const Case cases[] = {{"zz", "5C"}, {"1g", "5C"}, {" 1", "5C"},
                          {"ab", "AB"}, {"3", "3"},   {"ABC", "AB"}};
    ui::Shared().image[0x20] = 0x5C;
    frmMemoryMap& map = Open();
    for (const Case& c : cases) {
        QLineEdit* editor = Edit(map, 0x20);
        QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        editor->selectAll();
        editor->paste();
        EXPECT_EQ(editor->text(), c.expected) << c.pasted;
        SendKey(editor, Qt::Key_Escape);
    }
    // Text set from code is held to the same rule.
    QLineEdit* editor = Edit(map, 0x20);
    // Text set from code that breaks the rule is refused, leaving "5C"; a single "e" is accepted
    // and Enter completes it to "0E".
    editor->setText(QStringLiteral("Q1"));
    EXPECT_EQ(editor->text(), "5C");
    editor->setText(QStringLiteral("e"));
    SendKey(editor, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(Cell(map, 0x20), "0E");
}

// A paste by the keys, the context menu or a drop is typed through the editor's rule, up to
// its two digits; Enter then completes it into the cell.
TEST_F(MemoryMapTest, APasteTakesTheHexDigitsItHoldsUpToTheRoomLeft) {
    // Every case starts from the editor text "5C", so the selection values below index into it.
    ui::Shared().image[0x20] = 0x5C;
    frmMemoryMap& map = Open();
    QLineEdit* editor = Editor(map);
    const auto ctrlV = [editor] {
        SendKey(editor, Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
    };
    const auto shiftInsert = [editor] { SendKey(editor, Qt::Key_Insert, {}, Qt::ShiftModifier); };
    const auto menu = [editor] { test::PasteByContextMenu(editor); };
    const auto drop = [editor] { test::DropClipboardText(editor); };
    const struct {
        const char* road;
        std::function<void()> how;
        // The selection in the editor's text "5C"; -1: the caret at its end, -2: emptied.
        int selStart, selLength;
        // Only the hex digits of the pasted text are taken, up to the room left: over the selected
        // "C" of "5C", "xf0" gives one digit, so "5F"; "0x3F" over the whole text gives "03".
        const char* pasted;
        const char* text;  // the editor's text after the paste
        const char* cell;  // and the cell after Enter
    } cases[] = {
        {"ctrl+v", ctrlV, 0, 2, "1g", "1", "01"},
        {"ctrl+v", ctrlV, 0, 2, " a-b c", "AB", "AB"},
        {"ctrl+v", ctrlV, 0, 2, "zz", "5C", "5C"},
        {"ctrl+v", ctrlV, -1, 0, "7", "5C", "5C"},  // no room left
        {"ctrl+v", ctrlV, 1, 1, "xf0", "5F", "5F"},
        {"shift+insert", shiftInsert, 0, 2, "0x3F", "03", "03"},
        {"menu", menu, 0, 2, "de ad", "DE", "DE"},
        {"drop", drop, 0, 2, "9", "5C", "5C"},  // a drop goes behind the text: no room
        {"drop", drop, -2, 0, "b 7 1", "B7", "B7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.road) + " " + c.pasted);
        Edit(map, 0x20);
        ASSERT_TRUE(editor->isVisible());
        // -2 empties the editor and -1 puts the caret at the end; any other value selects that
        // range of "5C".
        if (c.selStart == -2) {
            editor->clear();
        } else if (c.selStart < 0) {
            editor->end(false);
        } else {
            editor->setSelection(c.selStart, c.selLength);
        }
        QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        c.how();
        EXPECT_EQ(editor->text(), c.text);
        SendKey(editor, Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(Cell(map, 0x20), c.cell);
        // Enter moved the cursor on, so the test goes back to the byte and types 5 then C to
        // restore "5C" for the next case.
        GoTo(map, 0x20);
        SendKey(Grid(map), Qt::Key_5, QStringLiteral("5"));  // back to 5C for the next case
        SendKey(editor, Qt::Key_C, QStringLiteral("c"));
        SendKey(editor, Qt::Key_Return, QStringLiteral("\r"));
        ASSERT_EQ(Cell(map, 0x20), "5C");
    }
}

// OK writes the bytes changed in the map into the image; it does not copy the image into
// savedImage, and it leaves modelCode unchanged.
TEST_F(MemoryMapTest, OkWritesExactlyTheChangedBytesAndTakesNoSnapshot) {
    const Image savedBefore = ui::Shared().savedImage;
    Image expected = ui::Shared().image;
    frmMemoryMap& map = Open();

    QLineEdit* editor = Edit(map, 0x17);
    Type(editor, "3");
    SendKey(editor, Qt::Key_Return, QStringLiteral("\r"));
    editor = Edit(map, 0x3FFF);
    Type(editor, "00");
    SendKey(editor, Qt::Key_Return, QStringLiteral("\r"));
    // Overwritten with its own value: not a change.
    editor = Edit(map, 0x40);
    // Retyping a byte's own value is not a change, so OK leaves that byte alone.
    Type(editor, Hex2(expected[0x40]));
    SendKey(editor, Qt::Key_Return, QStringLiteral("\r"));
    // Left pending: OK completes it first.
    editor = Edit(map, 0x1000);
    // This edit is still open when OK is clicked; OK completes it first, so "c" becomes 0x0C at
    // 0x1000.
    Type(editor, "c");
    const std::uint8_t modelCode = ui::Shared().modelCode;

    Button(map, "cmdOK")->click();
    expected[0x17] = 0x03;
    expected[0x3FFF] = 0x00;
    expected[0x1000] = 0x0C;
    EXPECT_EQ(ui::Shared().image, expected);
    EXPECT_EQ(ui::Shared().savedImage, savedBefore);
    EXPECT_EQ(ui::Shared().modelCode, modelCode);
    EXPECT_FALSE(map.isVisible());
    EXPECT_EQ(map.result(), QDialog::Accepted);
}

TEST_F(MemoryMapTest, BytesChangedElsewhereWhileOpenSurviveOk) {
    frmMemoryMap& map = Open();
    QLineEdit* editor = Edit(map, 0x2000);
    // A real change at 0x2000; the next edit retypes 0x2001's own value, which is no change.
    Type(editor, "11");
    SendKey(editor, Qt::Key_Return, QStringLiteral("\r"));
    editor = Edit(map, 0x2001);
    Type(editor, Hex2(ui::Shared().image[0x2001]));
    SendKey(editor, Qt::Key_Return, QStringLiteral("\r"));

    // Meanwhile a radio read, a file or the channel grid's store rewrites the image.
    ui::Shared().image[0x2001] = 0x99;
    ui::Shared().image[0x2010] = 0x42;
    ui::Shared().image[0x17] = 0x31;
    // The gesture again only brings the map forward; it keeps its own copy.
    frmMemoryMap::OpenModeless(nullptr);
    ASSERT_EQ(MapForm::IfLoaded(), &map);
    EXPECT_NE(Cell(map, 0x2010), "42");

    Button(map, "cmdOK")->click();
    EXPECT_EQ(ui::Shared().image[0x2000], 0x11);
    // 0x2001 was only retyped, so the outside value 0x99 survives OK.
    EXPECT_EQ(ui::Shared().image[0x2001], 0x99);
    EXPECT_EQ(ui::Shared().image[0x2010], 0x42);
    EXPECT_EQ(ui::Shared().image[0x17], 0x31);
}

TEST_F(MemoryMapTest, CancelEscAndTheCloseBoxWriteNothing) {
    // The three ways of closing without OK, each checked on a map holding a completed edit and an
    // open one.
    const std::pair<const char*, std::function<void(frmMemoryMap&)>> closers[] = {
        {"Cancel", [](frmMemoryMap& m) { Button(m, "cmdCancel")->click(); }},
        {"Esc", [](frmMemoryMap& m) { SendKey(Grid(m), Qt::Key_Escape); }},
        {"close box", [](frmMemoryMap& m) { m.close(); }},
    };
    const Image before = ui::Shared().image;
    for (const auto& [name, close] : closers) {
        frmMemoryMap& map = Open();
        QLineEdit* editor = Edit(map, 0x123);
        Type(editor, "00");
        SendKey(editor, Qt::Key_Return, QStringLiteral("\r"));
        Edit(map, 0x124);  // and one left open
        close(map);
        EXPECT_FALSE(map.isVisible()) << name;
        EXPECT_EQ(ui::Shared().image, before) << name;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Once deferred deletes run the form is unloaded, so the next gesture builds a new map
        // from the image.
        EXPECT_FALSE(MapForm::IsLoaded()) << name << ": the next gesture reads the image anew";
    }
}

TEST_F(MemoryMapTest, ModalMapWritesOnOkAndReleasesItself) {
    // A local scripted service catches the modal map by its class name; its callback runs while
    // the dialog is up.
    platform::ScriptedModalDialogService modals;
    platform::SetModalDialogService(&modals);
    bool wasModal = false;
    modals.expect(QStringLiteral("torvane::app::frmMemoryMap"), [&](QDialog& d) {
        auto& map = static_cast<frmMemoryMap&>(d);
        wasModal = map.isModal() && QApplication::activeModalWidget() == &map;
        QLineEdit* editor = Edit(map, 0x50);
        Type(editor, "e1");
        // The edit "e1" is still open when OK is clicked, so OK completes and writes it: 0xE1 at
        // 0x50.
        Button(map, "cmdOK")->click();
    });
    frmMemoryMap::OpenModal(nullptr);
    // The service is cleared right after the modal call returns, before any assertion can return
    // early.
    platform::SetModalDialogService(nullptr);
    EXPECT_TRUE(wasModal);
    // No pending expectation means the expected modal map really did open.
    EXPECT_TRUE(modals.pending().isEmpty());
    EXPECT_EQ(ui::Shared().image[0x50], 0xE1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(MapForm::IsLoaded());
}

TEST_F(MemoryMapTest, ModalGestureWhileTheModelessMapIsOpenOnlyRaisesIt) {
    frmMemoryMap& map = Open();
    QLineEdit* editor = Edit(map, 0x60);
    Type(editor, "7");

    platform::ScriptedModalDialogService modals;
    platform::SetModalDialogService(&modals);
    // With a modeless map already loaded, the modal gesture shows no dialog; the open map stays
    // modeless and keeps its pending edit.
    frmMemoryMap::OpenModal(nullptr);
    platform::SetModalDialogService(nullptr);
    EXPECT_TRUE(modals.shown().isEmpty()) << "no modal map was shown";
    EXPECT_EQ(MapForm::IfLoaded(), &map);
    EXPECT_FALSE(map.isModal());
    EXPECT_TRUE(map.isVisible());
    EXPECT_EQ(editor->text(), "7") << "the open map keeps its edit";
}

}  // namespace
}  // namespace torvane::app
