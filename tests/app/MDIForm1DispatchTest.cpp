// The main window's command dispatch: the store-first rule and the snapshot, the commands'
// own steps, the view commands and the band close, the question of Open, the language switch
// with Qt's own texts, the hidden gesture of the status area, the command stopped by a
// corrected cell, and the layouts against the dispatch table.
#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QWindow>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "app/frmAbout.h"
#include "app/frmTreeView.h"
#include "channels/frmChannel.h"
#include "core/ChannelFields.h"
#include "core/ChannelRecord.h"
#include "core/DataFile.h"
#include "core/FactoryChannels.h"
#include "core/Regions.h"
#include "functions/frmNote.h"
#include "platform/Form.h"
#include "platform/Session.h"
#include "signalling/frm5Tone.h"
#include "support/ImageFixtures.h"
#include "support/RowNames.h"

namespace torvane::app {
namespace {

using test::kModifiedQuestion;
using test::kUnownedByte;
using test::MainWindowTest;
using test::SendClick;
using test::Shown;
using test::TypeNewChannel;
using Grid = platform::Form<channels::frmChannel>;
using Tree = platform::Form<frmTreeView>;

// Written at kUnownedByte in the image while the snapshot's copy of that byte is zeroed, so it
// must differ from 0 for SnapshotTaken to tell the two apart.
constexpr std::uint8_t kMarker = 0xA5;
// The first byte of slot 1's record.
constexpr std::size_t kSlot1 = region::MemoryChannels.offset;

// Puts a byte into the image that only a snapshot carries into the snapshot.
void MarkImage() {
    // The image and the snapshot now differ at this one byte; only a copy of the whole image into
    // savedImage makes them agree again, which is what SnapshotTaken looks for.
    ui::Shared().image[kUnownedByte] = kMarker;
    ui::Shared().savedImage[kUnownedByte] = 0;
}
// True only if savedImage caught up with MarkImage's byte, i.e. a snapshot was taken after the
// mark; a command that also rewrote the image byte before copying would not be seen here.
bool SnapshotTaken() {
    return ui::Shared().savedImage[kUnownedByte] == kMarker;
}

// --- the dispatch ---

// Runs Open, cancelling at the question or, without one, in the open dialog; whether it asked.
bool OpenAsks(MDIForm1& window, platform::ScriptedMessageBoxService& messages,
              platform::ScriptedFileDialogService& files) {
    // Both services are cleared so that shown() and requests() hold only what this Open does, and
    // no answer queued by an earlier step is left over.
    messages.clear();
    files.clear();
    // Cancel answers the modified question if one comes; the cancelled file dialog answers the
    // open dialog if no question comes. Either way Open ends without loading a file, so the image
    // is left as it was and the helper can be called again.
    messages.answer(platform::MsgAnswer::Cancel);
    files.cancel();
    window.MainBar_ToolClick(QStringLiteral("miOpen"));
    // Matches on the question's text rather than on the count of boxes, so a box with any other
    // text does not count as the question.
    for (const platform::MessageRequest& box : messages.shown()) {
        if (box.text == QLatin1String(kModifiedQuestion)) {
            return true;
        }
    }
    // Also the result when no box at all was shown.
    return false;
}

// A store writes the whole grid, so a byte put into slot 2's record behind its back (the grid
// shows slot 2 empty) goes back to 0 when the grid is stored, and only then.
TEST_F(MainWindowTest, StoreFirstCommandsStoreAnEditedGridAndNoCommandTakesTheSnapshot) {
    // The commands that store the open editors before they act.
    const std::set<QString> storeFirst = {
        "miSave",
        "miSave As",
        "miExit",
        "miModel Information",
        "miDTMF",
        "mi2Tone",
        "mi5Tone",
        "miKey Setting",
        "miCH Scan",
        "miNote",
        "miEmergency Information",
        "miFunction Setting",
        "miWrite",
        "miChinese",
    };
    // Commands whose own steps store the grid: Open and the read before they ask whether to
    // save.
    const std::set<QString> storeThemselves = {"miOpen", "miRead", "miCloseAll", "miChannel Edit"};
    // Slot 2's record is taken to start 32 bytes after slot 1's.
    constexpr std::size_t kSlot2 = kSlot1 + 32;
    // Each key the dispatch knows is run twice, with the grid untouched and with a typed channel
    // in row 1.
    for (const QString& key : MDIForm1::CommandKeys()) {
        if (key == QLatin1String("miIni")) {
            continue;  // builds a new image and commits it itself: below
        }
        // Each round starts afresh, so a snapshot or store from the previous key cannot carry
        // over.
        for (const bool edited : {false, true}) {
            SCOPED_TRACE(key.toStdString() + (edited ? ", edited" : ", untouched"));
            StartAfresh();
            MarkImage();
            // The grid shows slot 2 empty, so a store writes 0 over this byte. Worked: untouched
            // grid and miSave leaves 0x44 (an unedited grid writes nothing); edited grid and
            // miSave leaves 0; edited grid and mihelptop leaves 0x44.
            ui::Shared().image[kSlot2] = 0x44;
            if (edited) {
                TypeNewChannel(Grid::Get(Window()), 1);
            }
            // RunWithModal's result, which tells whether a modal dialog came up, is not needed
            // here.
            RunWithModal([&] { Window().MainBar_ToolClick(key); });
            // Every save dialog is cancelled, so nothing is saved and nothing committed.
            EXPECT_FALSE(SnapshotTaken());
            // A key counts as storing if it is in either set; miIni is skipped above, so it never
            // reaches this check.
            const bool stores = storeFirst.count(key) == 1 || storeThemselves.count(key) == 1;
            EXPECT_EQ(ui::Shared().image[kSlot2] == 0, edited && stores);
        }
    }
}

// Uses miDTMF, a store-first command that opens a modal, so the shared image can be read while the
// command is still running.
TEST_F(MainWindowTest, StoreFirstStoresTheGridsEditBeforeTheCommandButTakesNoSnapshot) {
    Start();
    TypeNewChannel(Grid::Get(Window()), 1);
    std::string seen;
    EXPECT_TRUE(
        RunWithModal([&] { Window().MainBar_ToolClick(QStringLiteral("miDTMF")); },
                     [&](QWidget*) { seen = GetChannelFreq(ui::Shared(), FreqKind::Rx, 1); }));
    EXPECT_EQ(seen, "446.00000");
    // Slot 1's first byte in the snapshot is still 0, so the store did not commit; the image now
    // differs from the snapshot, which ImageChanged reports.
    EXPECT_EQ(ui::Shared().savedImage[kSlot1], 0);
    EXPECT_TRUE(ImageChanged(ui::Shared()));

    // A command that does not store leaves the edit in the grid alone.
    TypeNewChannel(Grid::Get(Window()), 2);
    // mihelptop is not a store-first command, so row 2's edit stays in the cell only and the
    // shared image still has slot 2 empty.
    Window().MainBar_ToolClick(QStringLiteral("mihelptop"));
    EXPECT_EQ(Grid::Get(Window()).cellText(2, kColRx), QStringLiteral("446.00000"));
    EXPECT_EQ(GetChannelFreq(ui::Shared(), FreqKind::Rx, 2), "");
}

// Near misses of real keys (case, spaces) and names of bands, forms and menus, which are not
// commands. Matching must be exact and case-sensitive for none of them to act.
TEST_F(MainWindowTest, UnknownAndMiscasedToolsOnlyEndTheGridEdit) {
    Start();
    const char* keys[] = {"",         "miSave as",   "MISAVE",     "misave",
                          "miSave ",  " miSave",     "mi Save",    "miHelpTop",
                          "MiExit",   "miexit",      "miTreeview", "ToolBar",
                          "BandTree", "frmTreeView", "miLanguage", "miView"};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        MarkImage();
        // Set to 7 so that any command that sets a transfer direction would show up as a changed
        // value.
        ui::Shared().cloneMode = 7;
        Window().MainBar_ToolClick(QString::fromLatin1(key));
        EXPECT_FALSE(SnapshotTaken());
        EXPECT_EQ(ui::Shared().cloneMode, 7);
        // 7 is the start-up value with all three bands shown; see the view command test below for
        // how each band takes a bit off it.
        EXPECT_EQ(ui::Shared().viewFlags, 7);
        EXPECT_EQ(ui::Shared().language, 0);
        EXPECT_TRUE(Window().isVisible());
    }
    // Checked once after all keys: none of them asked for help or showed a box.
    EXPECT_TRUE(help_.requests().empty());
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(MainWindowTest, SaveCommitsAnOpenCellEditBeforeItStoresAndTakesTheSnapshot) {
    Start();
    QTemporaryDir folder;
    // The answer is queued before the click, since an image without a file makes Save ask for a
    // path.
    files_.answer(folder.filePath(QStringLiteral("radio.rk")));
    channels::frmChannel& grid = Grid::Get(Window());
    TypeNewChannel(grid, 1);

    Window().MainBar_ToolClick(QStringLiteral("miSave"));
    // The cell's editor is closed and its text kept: Save committed the open edit before storing
    // the grid.
    EXPECT_FALSE(grid.textEditorVisible());
    EXPECT_FALSE(grid.cellText(1, 1).isEmpty());
    // Once the save completes the snapshot equals the image, so ImageChanged is false afterwards.
    EXPECT_NE(ui::Shared().savedImage[kSlot1], 0);  // in the image and, once saved, the snapshot
    EXPECT_FALSE(ImageChanged(ui::Shared()));
}

TEST_F(MainWindowTest, EveryCommandEndsTheCellEditEvenAnUnknownOne) {
    Start();
    channels::frmChannel& grid = Grid::Get(Window());
    TypeNewChannel(grid, 1);

    // A key no command matches still ends the grid's cell edit, keeping the typed text.
    Window().MainBar_ToolClick(QStringLiteral("no such tool"));
    EXPECT_FALSE(grid.textEditorVisible());
    EXPECT_FALSE(grid.cellText(1, 1).isEmpty());
    // Qt reports focus only for a widget in the active window, so focus on the grid is checked
    // only when the test window is active.
    EXPECT_TRUE(grid.ChannelGrid()->hasFocus() || !Window().isActiveWindow());
}

TEST_F(MainWindowTest, AClosedGridStaysClosedThroughTheCommands) {
    Start();
    TypeNewChannel(Grid::Get(Window()), 1);
    // miCloseAll stores the grid before closing it, so the typed frequency is in the shared image.
    Window().MainBar_ToolClick(QStringLiteral("miCloseAll"));
    EXPECT_EQ(GetChannelFreq(ui::Shared(), FreqKind::Rx, 1), "446.00000");  // stored as it closed
    // Runs the deferred deletes, after which the grid form is no longer loaded and formFlags has
    // dropped to 0.
    test::FlushDeletes();
    EXPECT_FALSE(Grid::IsLoaded());
    EXPECT_EQ(ui::Shared().formFlags, 0);

    // Neither an information command, Save, the tree view toggle nor an unknown key reopens the
    // grid.
    for (const char* key : {"miRadio Information", "miSave", "miTreeView", "bogus"}) {
        Window().MainBar_ToolClick(QString::fromLatin1(key));
    }
    EXPECT_FALSE(Grid::IsLoaded());

    // Only this command brings the grid back, setting bit 1 of formFlags again.
    Window().MainBar_ToolClick(QStringLiteral("miChannel Information"));
    ASSERT_TRUE(Grid::IsLoaded());
    EXPECT_EQ(ui::Shared().formFlags & 1, 1);
    EXPECT_TRUE(Grid::Get(Window()).isVisible());
}

TEST_F(MainWindowTest, ChannelEditStoresTheGridAndTakesItsRow) {
    Start();
    TypeNewChannel(Grid::Get(Window()), 5);
    int editedSlot = 0;
    // Runs while the channel editor is modal: curChannel already holds the grid's row, and the
    // grid's edit has been stored first.
    modals_.expect(QStringLiteral("torvane::channels::frmEdit"), [&](QDialog&) {
        editedSlot = ui::Shared().curChannel;
        // Stored before it opened.
        EXPECT_EQ(GetChannelFreq(ui::Shared(), FreqKind::Rx, 5), "446.00000");
    });
    Window().MainBar_ToolClick(QStringLiteral("miChannel Edit"));
    EXPECT_EQ(editedSlot, 5);
    EXPECT_EQ(ui::Shared().curChannel, 5);
}

TEST_F(MainWindowTest, TransferCommandsSetTheDirection) {
    Start();
    const struct {
        const char* key;
        int cloneMode;
    } cases[] = {{"miRead", 0}, {"miWrite", 1}, {"miEmb", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // 9 is reset before each key, so a command that left cloneMode alone would fail its case.
        ui::Shared().cloneMode = 9;
        Window().MainBar_ToolClick(QString::fromLatin1(c.key));
        EXPECT_EQ(ui::Shared().cloneMode, c.cloneMode);
    }
}

TEST_F(MainWindowTest, HelpShowsTheFilesTopicOfTheLanguage) {
    Start();
    // The first request is made in English and the second after the switch to Chinese; the book
    // changes with the language, the topic does not.
    Window().MainBar_ToolClick(QStringLiteral("mihelptop"));
    Window().MainBar_ToolClick(QStringLiteral("miChinese"));
    Window().MainBar_ToolClick(QStringLiteral("mihelptop"));
    ASSERT_EQ(help_.requests().size(), 2U);
    EXPECT_EQ(help_.requests()[0].book, QStringLiteral("TorvaneE"));
    EXPECT_EQ(help_.requests()[0].topic, QStringLiteral("Files.htm"));
    EXPECT_EQ(help_.requests()[1].book, QStringLiteral("TorvaneC"));
    EXPECT_EQ(help_.requests()[1].topic, QStringLiteral("Files.htm"));
}

TEST_F(MainWindowTest, FactoryChannelsReplaceAndCommitTheImage) {
    const struct {
        const char* model;
        bool presets;
    } cases[] = {{"49", true}, {"3", true}, {"48", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        // Closing and resetting the shared state before each model means the Model setting alone
        // decides the model at start-up.
        CloseWindow();
        ui::Shared() = SharedState{};
        WriteSetting("Model", c.model);
        Start();
        MarkImage();
        messages_.clear();
        // The marked byte makes the image differ from its snapshot, so miIni asks the modified
        // question first; No lets it go on.
        messages_.answer(platform::MsgAnswer::No);  // the marked byte is work no file holds
        Window().MainBar_ToolClick(QStringLiteral("miIni"));
        EXPECT_FALSE(ImageChanged(ui::Shared()));  // committed: nothing to save yet
        // miIni builds the image anew, so the marked byte is gone, and it commits it, so there is
        // nothing to save.
        EXPECT_NE(ui::Shared().image[kUnownedByte], kMarker);
        // Models 49 and 3 put a preset into slot 1; model 48 leaves slot 1 empty, and the grid's
        // first row follows either way.
        EXPECT_EQ(ui::Shared().image[kSlot1] != 0, c.presets);
        // The grid follows the new image.
        EXPECT_EQ(!Grid::Get(Window()).cellText(1, 1).isEmpty(), c.presets);
        EXPECT_EQ(messages_.shown().size(), 1U);  // the modified question, and nothing else
    }
}

TEST_F(MainWindowTest, AboutOpensModalAndIsReleased) {
    Start();
    QString title;
    modals_.expect(QStringLiteral("torvane::app::frmAbout"),
                   [&](QDialog& about) { title = about.windowTitle(); });
    Window().MainBar_ToolClick(QStringLiteral("miAbout"));
    EXPECT_EQ(title, QStringLiteral("About Torvane"));
    // The About form is released only when the deferred deletes run.
    test::FlushDeletes();
    EXPECT_FALSE(platform::Form<frmAbout>::IsLoaded());
    EXPECT_TRUE(Window().isVisible());
}

// --- view commands and the band close ---

// Every button of the tool bar shows the picture its layout names, in both languages.
TEST_F(MainWindowTest, EveryToolBarButtonHasItsPicture) {
    Start();
    for (const char* language : {"miEnglish", "miChinese"}) {
        SCOPED_TRACE(language);
        // The language switch rebuilds the bar, so the tools are read afresh after each click.
        Window().MainBar_ToolClick(QString::fromLatin1(language));
        const auto& tools = Bar().band(QStringLiteral("ToolBar"))->tools();
        ASSERT_FALSE(tools.empty());
        for (const auto& t : tools) {
            ASSERT_NE(t->action(), nullptr) << t->key().toStdString();
            // A null 24-pixel pixmap means the action has no usable icon.
            EXPECT_FALSE(t->action()->icon().pixmap(24).isNull()) << t->key().toStdString();
        }
    }
}

TEST_F(MainWindowTest, ViewCommandsToggleTheirBandsIndependently) {
    Start();
    platform::Band* tree = Bar().band(QStringLiteral("BandTree"));
    platform::Band* toolBar = Bar().band(QStringLiteral("ToolBar"));

    // Bit 1 is the tree: 7 becomes 6, and only the tree band hides.
    Window().MainBar_ToolClick(QStringLiteral("miTreeView"));
    EXPECT_EQ(ui::Shared().viewFlags, 6);
    EXPECT_FALSE(tree->visible());
    EXPECT_FALSE(Checked("miView", "miTreeView"));
    EXPECT_TRUE(toolBar->visible());

    Window().MainBar_ToolClick(QStringLiteral("miToolBar"));
    // Bit 2 is the tool bar: 6 becomes 4.
    EXPECT_EQ(ui::Shared().viewFlags, 4);
    EXPECT_FALSE(toolBar->visible());
    EXPECT_FALSE(Checked("miView", "miToolBar"));

    Window().MainBar_ToolClick(QStringLiteral("miStatusBar"));
    // Bit 4 is the status bar: 4 becomes 0, and the clone picture in the status area hides with
    // it.
    EXPECT_EQ(ui::Shared().viewFlags, 0);
    EXPECT_FALSE(Window().PicClone()->isVisible());
    EXPECT_FALSE(Checked("miView", "miStatusBar"));

    // Toggling each once more restores all three bits, back to 7 with every band shown and
    // checked.
    for (const char* key : {"miTreeView", "miToolBar", "miStatusBar"}) {
        Window().MainBar_ToolClick(QString::fromLatin1(key));
    }
    EXPECT_EQ(ui::Shared().viewFlags, 7);
    EXPECT_TRUE(tree->visible());
    EXPECT_TRUE(toolBar->visible());
    EXPECT_TRUE(Window().PicClone()->isVisible());
    EXPECT_TRUE(Checked("miView", "miTreeView"));
    EXPECT_TRUE(Checked("miView", "miToolBar"));
    EXPECT_TRUE(Checked("miView", "miStatusBar"));
}

TEST_F(MainWindowTest, ClosingTheTreeBandClearsItsFlagButHidingItDoesNot) {
    Start();
    int closed = 0;
    // Counts each bandClosed signal the command bar sends.
    QObject::connect(&Bar(), &platform::CommandBar::bandClosed, &Window(),
                     [&](const QString&) { ++closed; });
    auto* dock = qobject_cast<QDockWidget*>(Bar().band(QStringLiteral("BandTree"))->widget());
    ASSERT_NE(dock, nullptr);

    // Hidden from code (the view command): no band-close event.
    Window().MainBar_ToolClick(QStringLiteral("miTreeView"));
    // Hiding and showing the tree from code emits no bandClosed, so the flags go 7, 6, 7 with the
    // count still 0.
    Window().MainBar_ToolClick(QStringLiteral("miTreeView"));
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(ui::Shared().viewFlags, 7);

    // The dock's own close button.
    auto* button = dock->findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_closebutton"));
    ASSERT_NE(button, nullptr);
    button->click();
    // Only a user close through the dock emits bandClosed, and that clears the tree's bit as the
    // view command would: 7 becomes 6.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ui::Shared().viewFlags, 6);
    EXPECT_FALSE(Checked("miView", "miTreeView"));
    EXPECT_FALSE(dock->isVisible());

    Window().MainBar_ToolClick(QStringLiteral("miTreeView"));
    EXPECT_EQ(ui::Shared().viewFlags, 7);
    EXPECT_TRUE(dock->isVisible());
    EXPECT_TRUE(Checked("miView", "miTreeView"));

    // A band of another name changes nothing.
    Window().MainBar_BandClose(QStringLiteral("ToolBar"));
    // Band names are matched exactly, so "ToolBar" and the lowercase "bandtree" leave the tree's
    // bit alone.
    Window().MainBar_BandClose(QStringLiteral("bandtree"));
    EXPECT_EQ(ui::Shared().viewFlags, 7);
    EXPECT_TRUE(Checked("miView", "miTreeView"));
}

TEST_F(MainWindowTest, NoContextMenuHidesABand) {
    Start();
    // No popup menu is built for the docks and bars, so a right-click offers no way to hide a
    // band.
    EXPECT_EQ(Window().createPopupMenu(), nullptr);
    EXPECT_EQ(Window().contextMenuPolicy(), Qt::PreventContextMenu);
}

// --- the modified question of Open ---

// Only a completed save makes an edit saved: dialogs, the language and a failed save leave
// the image modified, so Open asks before the edit could be lost.
// Confirms the five-tone dialog or the phone book, whichever is open.
void ClickOk(QWidget* dialog) {
    // qobject_cast gives null for a widget of another type, so each branch is taken only for its
    // own dialog.
    if (auto* fiveTone = qobject_cast<signalling::frm5Tone*>(dialog)) {
        fiveTone->CmdOK()->click();
    } else if (auto* phoneBook = qobject_cast<functions::frmNote*>(dialog)) {
        phoneBook->CmdOK()->click();
    } else {
        // Any other modal means the test opened the wrong dialog.
        ADD_FAILURE() << "no OK to click";
    }
}

TEST_F(MainWindowTest, OpenAsksAboutAnEditUntilASaveHasWrittenIt) {
    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("radio.rk"));
    // The folder does not exist, so a save to this path fails and is reported.
    const QString unreachable = folder.filePath(QStringLiteral("no such folder/radio.rk"));
    auto click = [this](const char* key) { Window().MainBar_ToolClick(QString::fromLatin1(key)); };
    struct Case {
        const char* name;
        std::function<void()> after;  // what follows the edit
        bool asks;
    };
    // Only the last case writes the edit to a file; every other step leaves the image differing
    // from its snapshot.
    const Case cases[] = {
        {"a dialog cancelled",
         [&] { EXPECT_TRUE(RunWithModal([&] { click("miFunction Setting"); })); }, true},
        {"the five-tone dialog confirmed",
         [&] { EXPECT_TRUE(RunWithModal([&] { click("mi5Tone"); }, ClickOk)); }, true},
        {"the phone book confirmed",
         [&] { EXPECT_TRUE(RunWithModal([&] { click("miNote"); }, ClickOk)); }, true},
        {"the language switched both ways",
         [&] {
             click("miChinese");
             click("miEnglish");
         },
         true},
        {"a save that fails",
         [&] {
             files_.answer(unreachable);
             click("miSave As");
             EXPECT_EQ(messages_.shown().size(), 1U);  // the failure is reported
         },
         true},
        {"a save",
         [&] {
             files_.answer(saved);
             click("miSave As");
             EXPECT_TRUE(messages_.shown().empty());
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAfresh();
        // A fresh committed image, so the first Open has nothing to ask about; the start-up image
        // alone would make it ask.
        click("miIni");  // a fresh image, committed
        ASSERT_FALSE(OpenAsks(Window(), messages_, files_));
        // Slot 40, which miIni leaves empty, so the typed channel is a change against the
        // snapshot.
        TypeNewChannel(Grid::Get(Window()), 40);
        // Cleared so the cases' own checks of shown() count only their step.
        messages_.clear();
        c.after();
        EXPECT_EQ(OpenAsks(Window(), messages_, files_), c.asks);
    }
}

// Yes at the question saves first; once that save is written, a cancelled open leaves
// nothing to ask about.
TEST_F(MainWindowTest, ASaveFromTheQuestionCountsAsSaved) {
    QTemporaryDir folder;
    Start();
    Window().MainBar_ToolClick(QStringLiteral("miIni"));
    TypeNewChannel(Grid::Get(Window()), 40);
    // Answers are used in the order asked: Yes to the question, then the path for the save dialog,
    // then the cancel for the open dialog that follows the save.
    messages_.answer(platform::MsgAnswer::Yes);
    files_.answer(folder.filePath(QStringLiteral("radio.rk")));  // the save dialog
    files_.cancel();                                             // the open dialog
    Window().MainBar_ToolClick(QStringLiteral("miOpen"));
    ASSERT_EQ(messages_.shown().size(), 1U);
    // Two file dialogs: the save that Yes brought and the open that was cancelled.
    ASSERT_EQ(files_.requests().size(), 2U);
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("radio.rk"))));

    // The save counted as saved, so with the edit written Open now asks nothing.
    EXPECT_FALSE(OpenAsks(Window(), messages_, files_));
}

struct ImageFromAFile {
    const char* name;
    // A null change means no file is opened: the test uses the image miIni builds as it is.
    std::function<void(Image&)> change;  // to the factory image of model 49, saved and opened
};

std::vector<ImageFromAFile> ImagesFromAFile() {
    using Change = std::function<void(Image&)>;
    // Slot 3 of the presets is a channel in use with a QT tone.
    auto slot3 = [](std::size_t field, std::uint8_t set, std::uint8_t mask = 0xFF) {
        return Change([=](Image& image) {
            // Clears the mask's bits and sets set's. Worked: b = 0x01, mask 0x0C, set 0x0C gives
            // (0x01 & ~0x0C) | 0x0C = 0x0D; the default mask 0xFF replaces the whole byte with
            // set.
            std::uint8_t& b = Record(image, 3)[field];
            b = static_cast<std::uint8_t>((b & ~mask) | set);
        });
    };
    return {
        {"the factory channels themselves", nullptr},
        {"bandwidth bits 3", slot3(rec::Flags09, 0x0C, 0x0C)},
        {"power bits 3", slot3(rec::Flags0A, 0x0C, 0x0C)},
        {"signalling byte 7", slot3(rec::OptSignal, 7)},
        {"step code 9", slot3(rec::Step, 9)},
        {"QT number 80",
         [](Image& image) {
             // Both the transmit and the receive tone byte of slot 3 get the same number.
             Record(image, 3)[rec::TxQtTone] = 80;
             Record(image, 3)[rec::RxQtTone] = 80;
         }},
        {"empty slots with empty bits 0",
         [](Image& image) {
             // Clears the empty bit of every slot from 33 up to kSlotPB, whether or not the slot
             // holds a channel.
             for (ChannelSlot slot = 33; slot <= kSlotPB; ++slot) {
                 SetChannelEmptyBit(image, slot, false);
             }
         }},
        {"a channel outside the band",
         [](Image& image) {
             // Slot 40 first takes slot 1's whole record, so every field beyond the first four
             // bytes is that of a channel in use.
             std::ranges::copy(Record(image, 1), Record(image, 40).begin());
             const std::uint8_t mhz150[] = {0x01, 0x50, 0x00, 0x00};
             std::ranges::copy(mhz150, Record(image, 40).begin());
             // The bit is cleared so slot 40 counts as a channel in use, as slot 1 did.
             SetChannelEmptyBit(image, 40, false);  // in use where it came from
         }},
    };
}

// What the grid's load writes (the empty bit of a slot it shows empty) belongs to what was
// opened, and a grid nobody edited writes no byte, whichever command stores the open editors:
// the bytes it would store otherwise (a value it shows as another, the presets' empty bits)
// stay as they came, so Open asks nothing.
class AnOpenedImage : public MainWindowTest,
                      public ::testing::WithParamInterface<ImageFromAFile> {};

TEST_P(AnOpenedImage, StaysAsLoadedThroughEveryCommandThatStoresTheGrid) {
    const ImageFromAFile& f = GetParam();
    auto click = [this](const char* key) { Window().MainBar_ToolClick(QString::fromLatin1(key)); };
    // Selects the tree's item and fires the click handler as a user's click would.
    auto node = [this](const char* key) {
        frmTreeView& tree = Tree::Get(Window());
        tree.Tree0()->setCurrentItem(tree.Node(QString::fromLatin1(key)));
        tree.Tree0_Click();
    };
    const struct {
        const char* name;
        // RunWithModal is used for every entry, though the language and grid entries open no
        // dialog.
        std::function<void()> run;  // every dialog it opens is cancelled
    } commands[] = {
        {"miFunction Setting", [&] { click("miFunction Setting"); }},
        {"miDTMF", [&] { click("miDTMF"); }},
        {"mi2Tone", [&] { click("mi2Tone"); }},
        {"mi5Tone", [&] { click("mi5Tone"); }},
        {"miKey Setting", [&] { click("miKey Setting"); }},
        {"miCH Scan", [&] { click("miCH Scan"); }},
        {"miNote", [&] { click("miNote"); }},
        {"miEmergency Information", [&] { click("miEmergency Information"); }},
        {"miModel Information", [&] { click("miModel Information"); }},
        {"miChannel Edit", [&] { click("miChannel Edit"); }},
        {"miWrite", [&] { click("miWrite"); }},
        {"the language switched both ways",
         [&] {
             click("miChinese");
             click("miEnglish");
         }},
        {"the grid closed and shown again",
         [&] {
             click("miCloseAll");
             click("miChannel Information");
         }},
        {"the tree's Item2", [&] { node("Item2"); }},
        {"the tree's Item6", [&] { node("Item6"); }},
        {"the tree's Item7", [&] { node("Item7"); }},
        {"the tree's Item10", [&] { node("Item10"); }},
    };

    QTemporaryDir folder;
    Start();
    // A committed image first, so the Open below asks nothing before loading the file.
    click("miIni");
    if (f.change) {
        SharedState file;
        file.modelCode = 49;
        LoadFactoryChannels(file);
        // The change is made to a separate state built for model 49, written to disk and opened,
        // so it reaches the window only through the file load.
        f.change(file.image);
        ByteBuffer bytes;
        ASSERT_TRUE(EncodeDataFile(file.image, bytes));
        const QString path = folder.filePath(QStringLiteral("radio.rk"));
        QFile out(path);
        // Truncate makes the written bytes the whole file.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        out.close();
        messages_.clear();
        files_.clear();
        files_.answer(path);
        click("miOpen");
        // Open asks nothing here, so the single queued path is taken by the open dialog.
        ASSERT_EQ(ui::Shared().currentFileName, path.toStdString());
    }
    EXPECT_FALSE(ImageChanged(ui::Shared())) << "right after the load";
    const Image loaded = ui::Shared().image;
    const Image snapshot = ui::Shared().savedImage;
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        RunWithModal(c.run);
        test::FlushDeletes();
        // Differences returns an empty string when the two images match byte for byte.
        EXPECT_EQ(test::Differences(loaded, ui::Shared().image), "");
        EXPECT_FALSE(OpenAsks(Window(), messages_, files_));
        // Image and snapshot are put back after each command, so one that changed bytes does not
        // spoil the next command's check.
        ui::Shared().image = loaded;
        ui::Shared().savedImage = snapshot;
    }
    // A byte changed outside the grid (as the memory map does) brings the question; its
    // Cancel leaves the image byte for byte.
    ui::Shared().image[kUnownedByte] ^= 0xFF;
    const Image before = ui::Shared().image;
    EXPECT_TRUE(OpenAsks(Window(), messages_, files_));
    // Cancel at the question left the image as it was before Open.
    EXPECT_EQ(ui::Shared().image, before);
}

INSTANTIATE_TEST_SUITE_P(MainWindowTest, AnOpenedImage, ::testing::ValuesIn(ImagesFromAFile()),
                         [](const ::testing::TestParamInfo<ImageFromAFile>& info) {
                             // Each instance is named from its case's name through RowName.
                             return test::RowName(info.param.name);
                         });

// --- the language switch ---

TEST_F(MainWindowTest, LanguageSwitchesBothWaysAndOnlyWhenItChanges) {
    Start();
    frmTreeView& tree = platform::Form<frmTreeView>::Get(Window());
    // Hidden before the switch, to show that the rebuilt bar keeps what the user hid.
    Window().MainBar_ToolClick(QStringLiteral("miToolBar"));  // hidden by the user

    // With the mark in place, SnapshotTaken shows that the language switch takes no snapshot.
    MarkImage();
    Window().MainBar_ToolClick(QStringLiteral("miChinese"));
    EXPECT_FALSE(SnapshotTaken());  // nothing was saved
    EXPECT_EQ(ui::Shared().language, 1);
    EXPECT_TRUE(Checked("miLanguage", "miChinese"));
    EXPECT_FALSE(Checked("miLanguage", "miEnglish"));
    // The tone table's first entry follows the language, as the menu captions and tree nodes do.
    EXPECT_EQ(ui::Shared().toneTable.at(0), "无");
    EXPECT_EQ(MenuCaption("miFile"), QStringLiteral("文件(&F)"));
    EXPECT_EQ(tree.Node(QStringLiteral("Item1"))->text(0), QStringLiteral("信道信息"));
    EXPECT_EQ(tree.Node(QStringLiteral("Item10"))->text(0), QStringLiteral("按键锁定"));
    EXPECT_EQ(tree.Node(QStringLiteral("Item3"))->text(0), QStringLiteral("DTMF"));
    // The root node keeps the same text in both languages.
    EXPECT_EQ(tree.Node(QStringLiteral("Root"))->text(0), QStringLiteral("Torvane"));
    // What the user hid stays hidden; the band "StatusBar" is hidden again.
    EXPECT_FALSE(Bar().band(QStringLiteral("ToolBar"))->visible());
    EXPECT_FALSE(Checked("miView", "miToolBar"));
    EXPECT_FALSE(Bar().band(QStringLiteral("StatusBar"))->visible());
    // The status panel's text is kept through the rebuild.
    EXPECT_EQ(Window().MSBarPanelText(3), QStringLiteral("COM1"));

    // A second click changes nothing.
    Window().MainBar_ToolClick(QStringLiteral("miChinese"));
    EXPECT_EQ(ui::Shared().language, 1);

    Window().MainBar_ToolClick(QStringLiteral("miEnglish"));
    EXPECT_FALSE(SnapshotTaken());
    EXPECT_EQ(ui::Shared().language, 0);
    EXPECT_TRUE(Checked("miLanguage", "miEnglish"));
    EXPECT_FALSE(Checked("miLanguage", "miChinese"));
    EXPECT_EQ(ui::Shared().toneTable.at(0), "None");
    EXPECT_EQ(MenuCaption("miFile"), QStringLiteral("&File"));
    EXPECT_EQ(tree.Node(QStringLiteral("Item1"))->text(0), QStringLiteral("CH Information"));
    EXPECT_EQ(tree.Node(QStringLiteral("Item10"))->text(0), QStringLiteral("Key Lock"));
}

TEST_F(MainWindowTest, AClickOnTheBarReachesTheDispatchAndSurvivesItsRefresh) {
    Start();
    platform::Tool* chinese = Bar().tool(QStringLiteral("miLanguage"), QStringLiteral("miChinese"));
    ASSERT_NE(chinese, nullptr);
    // A QPointer turns null when its action is deleted, so the old bar's removal can be checked
    // after the deferred deletes.
    QPointer<QAction> action = chinese->action();
    action->trigger();
    // The check mark comes from the rebuilt bar, not from triggering the action.
    EXPECT_FALSE(action->isChecked());  // not toggled by the click itself
    // Waited for rather than checked at once, so the dispatch need not run inside trigger().
    ASSERT_TRUE(test::WaitFor([] { return ui::Shared().language == 1; }));
    test::FlushDeletes();
    EXPECT_TRUE(action.isNull());  // the old bar is gone, the new one is Chinese
    EXPECT_TRUE(Checked("miLanguage", "miChinese"));
}

// --- Qt's own texts ---

struct QtButtonTexts {
    QString ok, cancel, yes, no, open, save;
};

// The texts are taken from fresh Qt widgets, so they show which Qt translation is in force at the
// moment.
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
        // Without this the dialog could be native and have no Qt button box to read.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(mode);
        const auto* buttons = dialog.findChild<QDialogButtonBox*>();
        // The first button of the box is taken as the accept button, Open or Save by mode; a
        // missing box gives an empty text, which then fails the checks.
        const QString text = buttons != nullptr && !buttons->buttons().isEmpty()
                                 ? buttons->buttons().value(0)->text()
                                 : QString();
        (mode == QFileDialog::AcceptOpen ? t.open : t.save) = text;
    }
    return t;
}

void ExpectChinese(const QtButtonTexts& t, const char* step) {
    // contains is used because the translated text may carry more than the word, such as a
    // shortcut marker.
    EXPECT_TRUE(t.ok.contains(QStringLiteral("确定"))) << step << ": " << t.ok.toStdString();
    EXPECT_TRUE(t.cancel.contains(QStringLiteral("取消"))) << step;
    EXPECT_TRUE(t.yes.contains(QStringLiteral("是"))) << step;
    EXPECT_TRUE(t.no.contains(QStringLiteral("否"))) << step;
    EXPECT_TRUE(t.open.contains(QStringLiteral("打开"))) << step << ": " << t.open.toStdString();
    EXPECT_TRUE(t.save.contains(QStringLiteral("保存"))) << step << ": " << t.save.toStdString();
}

void ExpectEnglish(const QtButtonTexts& t, const char* step) {
    // The '&' shortcut marker is removed before the exact comparison; Yes and No are not checked
    // in English.
    EXPECT_EQ(QString(t.ok).remove(QLatin1Char('&')), QStringLiteral("OK")) << step;
    EXPECT_EQ(QString(t.cancel).remove(QLatin1Char('&')), QStringLiteral("Cancel")) << step;
    EXPECT_EQ(QString(t.open).remove(QLatin1Char('&')), QStringLiteral("Open")) << step;
    EXPECT_EQ(QString(t.save).remove(QLatin1Char('&')), QStringLiteral("Save")) << step;
}

TEST_F(MainWindowTest, QtsOwnButtonsSpeakTheProgramsLanguage) {
    // With the language setting 1 the program starts in Chinese.
    WriteSetting("Language", "1");
    Start();
    ExpectChinese(CurrentQtTexts(), "start-up in Chinese");
    Window().MainBar_ToolClick(QStringLiteral("miEnglish"));
    ExpectEnglish(CurrentQtTexts(), "switched to English");
    Window().MainBar_ToolClick(QStringLiteral("miChinese"));
    ExpectChinese(CurrentQtTexts(), "switched back to Chinese");
    // Ends back in English, so the program and Qt's texts are in English again after the test.
    Window().MainBar_ToolClick(QStringLiteral("miEnglish"));
}

// --- the status area ---

TEST_F(MainWindowTest, OnlyShiftCtrlAltWithTheRightButtonOpensTheMemoryMap) {
    Start();
    QProgressBar* prg = Window().PrgClone();
    // The bar shows 0 before any transfer.
    EXPECT_EQ(prg->value(), 0);
    const QPoint at = prg->rect().center();
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    const struct {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        bool opens;
    } cases[] = {
        {Qt::RightButton, all, true},
        {Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, false},
        {Qt::RightButton, all | Qt::MetaModifier, false},
        {Qt::RightButton, Qt::NoModifier, false},
        {Qt::LeftButton, all, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.modifiers));
        QString opened;
        RunWithModal([&] { SendClick(prg, at, c.button, c.modifiers); },
                     [&](QWidget* modal) { opened = modal->metaObject()->className(); });
        EXPECT_EQ(opened == QLatin1String("torvane::app::frmMemoryMap"), c.opens);
        // Deferred deletes are run so each round starts with no map form left over.
        test::FlushDeletes();
    }
}

// A value the grid corrects as its edit ends (typed above the maximum or below the minimum,
// then a command without Enter) stops the command that ended the edit: the user sees the
// message and the corrected cell, and the next command goes on as usual.
TEST_F(MainWindowTest, AValueTheGridCorrectsStopsTheCommandThatEndedItsEdit) {
    using platform::MsgAnswer;
    auto click = [this](const char* key) {
        // Returns a command rather than running it, so each case can hand its command to
        // RunWithModal.
        return [this, key] { Window().MainBar_ToolClick(QString::fromLatin1(key)); };
    };
    // Held outside the cases so the logout case's request can be checked after it ran; reset
    // before each round so other cases skip that check.
    std::optional<platform::ScriptedLogoutRequest> logout;
    constexpr int kAllDataCleared = 1322;
    // Both predicates ignore whether a modal opened; they tell whether the command went on by
    // message 1320 being shown or by a file dialog being asked for.
    const auto asked = [this](bool) { return Shown(messages_, 1320); };
    const auto saveDialog = [this](bool) { return !files_.requests().empty(); };
    const struct {
        const char* name;
        std::function<void()> command;
        std::function<bool(bool modalOpened)> wentOn;
    } cases[] = {
        {"Exit", click("miExit"), asked},
        {"the close box",
         [this] {
             QCloseEvent event;
             QApplication::sendEvent(Window().windowHandle(), &event);
         },
         asked},
        {"a logout",
         [&] {
             logout.emplace(true);
             session_.request(*logout);
         },
         asked},
        {"Save", click("miSave"), saveDialog},
        {"Save As", click("miSave As"), saveDialog},
        {"Write to Radio", click("miWrite"), [](bool) { return ui::Shared().cloneMode == 1; }},
        {"Open", click("miOpen"), asked},
        {"New", click("miNew"), [this](bool) { return Shown(messages_, kAllDataCleared); }},
        {"a model change", click("miModel Information"), [](bool modal) { return modal; }},
        {"the factory channels", click("miIni"), asked},
        {"Read from Radio", click("miRead"), asked},
    };
    // Model 49: 400 to 489.995 MHz; a digit too many, and one dropped.
    const struct {
        const char* text;
        const char* clamped;
    } typed[] = {{"999", "489.99500"}, {"45.125", "400.00000"}};
    for (const auto& c : cases) {
        for (const auto& t : typed) {
            SCOPED_TRACE(std::string(c.name) + ", typed " + t.text);
            // Each case starts with a closed window and a fresh state, so no answer or edit from
            // the previous case remains.
            CloseWindow();
            ui::Shared() = SharedState{};
            Start();
            const QString clamped = QString::fromLatin1(t.clamped);
            channels::frmChannel& grid = Grid::Get(Window());
            TypeNewChannel(grid, 1, QString::fromLatin1(t.text));
            // The same command twice: the first ends the edit, sees the cell corrected and stops;
            // the second finds no edit to correct and goes on.
            for (const bool next : {false, true}) {
                SCOPED_TRACE(next ? "the next command" : "the command that ended the edit");
                messages_.clear();
                files_.clear();
                files_.cancel();
                // Cancel answers whatever the command asks, so no command that goes on changes the
                // image or closes the window.
                messages_.answer(MsgAnswer::Cancel);  // whatever the command asks
                // 9 lets the Write case tell whether the command set the direction to 1.
                ui::Shared().cloneMode = 9;
                logout.reset();
                const bool modal = RunWithModal(c.command);
                EXPECT_EQ(c.wentOn(modal), next);
                // Message 1654 comes only with the correction, so it shows in the first round and
                // not in the second.
                EXPECT_EQ(Shown(messages_, 1654), !next);  // "Frequency is out of range"
                // The corrected value stays in the cell in both rounds.
                EXPECT_EQ(grid.cellText(1, kColRx), clamped);
                EXPECT_TRUE(Window().isVisible());
                if (!next) {
                    // In the stopped round the correction's message is the only box, no file
                    // dialog or modal opens, and a logout is cancelled.
                    EXPECT_EQ(messages_.shown().size(), 1U);
                    EXPECT_TRUE(files_.requests().empty());
                    EXPECT_FALSE(modal);
                    if (logout) {
                        EXPECT_TRUE(logout->cancelled());
                    }
                }
            }
        }
    }
}

// --- the layouts against the dispatch ---

TEST_F(MainWindowTest, BothLayoutsOfferEveryCommandOfTheDispatch) {
    Start();
    for (const char* path : {":/bar/KelmorE.tlb", ":/bar/KelmorC.tlb"}) {
        SCOPED_TRACE(path);
        // Each layout is loaded into the bar in turn, replacing the one before.
        ASSERT_TRUE(Bar().load(QString::fromLatin1(path)));
        const QStringList offered = Bar().commandKeys();
        // Every dispatch key must be in the layout, and the loop below checks that the layout
        // offers no key the dispatch lacks.
        for (const QString& key : MDIForm1::CommandKeys()) {
            EXPECT_TRUE(offered.contains(key)) << key.toStdString();
        }
        for (const QString& key : offered) {
            EXPECT_TRUE(MDIForm1::CommandKeys().contains(key)) << key.toStdString();
        }
    }
    // The dispatch table holds 34 keys.
    EXPECT_EQ(MDIForm1::CommandKeys().size(), 34);
}

}  // namespace
}  // namespace torvane::app
