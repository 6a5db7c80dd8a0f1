// The main window: start-up from the settings, the state it leaves, the command dispatch with
// its store-first rule, the view commands and the band close, the language switch with Qt's
// own texts, the caption, the window arrangement with the cascade, the hidden gesture and the
// shut-down.
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QAbstractButton>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>
#include <QWindow>

#include <atomic>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "MainWindowFixture.h"
#include "app/frmAbout.h"
#include "app/frmMemoryMap.h"
#include "app/frmTreeView.h"
#include "channels/frmChannel.h"
#include "core/ChannelFields.h"
#include "core/ChannelRecord.h"
#include "core/DataFile.h"
#include "core/DefaultImage.h"
#include "core/FactoryChannels.h"
#include "core/ModelTable.h"
#include "core/Regions.h"
#include "core/StringTable.h"
#include "core/ToneTable.h"
#include "functions/frmNote.h"
#include "platform/Form.h"
#include "platform/Session.h"
#include "signalling/frm5Tone.h"
#include "support/ImageFixtures.h"
#include "support/RowNames.h"

namespace torvane::app {
namespace {

using test::MainWindowTest;
using test::SendClick;
using Grid = platform::Form<channels::frmChannel>;
using Tree = platform::Form<frmTreeView>;

// A byte that belongs to no region: only whole-image operations change it.
constexpr std::size_t kUnownedByte = 0x3900;
constexpr std::uint8_t kMarker = 0xA5;
// The first byte of slot 1's record.
constexpr std::size_t kSlot1 = region::MemoryChannels.offset;

// Puts a byte into the image that only a snapshot carries into the snapshot.
void MarkImage() {
    ui::Shared().image[kUnownedByte] = kMarker;
    ui::Shared().savedImage[kUnownedByte] = 0;
}
bool SnapshotTaken() {
    return ui::Shared().savedImage[kUnownedByte] == kMarker;
}

QMdiSubWindow* GridChild() {
    return Grid::IsLoaded() ? qobject_cast<QMdiSubWindow*>(Grid::IfLoaded()->parentWidget())
                            : nullptr;
}

// The caption a main window with these limits would build, without touching the state.
QString CaptionOfModel(std::uint8_t code) {
    SharedState s;
    s.modelCode = code;
    SetFreqLimits(s);
    return QString::fromStdString(BuildCaption(s));
}

// --- start-up ---

TEST_F(MainWindowTest, StartUpReadsTheModelSetting) {
    struct Case {
        const char* text;  // nullptr: no settings file at all
        int model;
    };
    const Case cases[] = {
        {nullptr, 49}, {"", 49},   {"12", 49}, {"56", 49},
        {"300", 49},   {"55", 55}, {"3.4", 3}, {"abc", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text != nullptr ? c.text : "(missing)");
        CloseWindow();  // its shut-down writes the settings
        std::filesystem::remove(platform::SettingsStore::DefaultPath());
        if (c.text != nullptr) {
            WriteSetting("Model", c.text);
        }
        Start();
        EXPECT_EQ(ui::Shared().modelCode, c.model);
        EXPECT_EQ(ui::Shared().image[region::ModelCodeByte], c.model);
    }
}

TEST_F(MainWindowTest, StartUpReadsTheLanguageSetting) {
    Start();
    EXPECT_EQ(ui::Shared().language, 0);
    EXPECT_EQ(MenuCaption("miFile"), QStringLiteral("&File"));

    CloseWindow();
    WriteSetting("Language", "1");
    Start();
    EXPECT_EQ(ui::Shared().language, 1);
    EXPECT_EQ(MenuCaption("miFile"), QStringLiteral("文件(&F)"));
    EXPECT_TRUE(Checked("miLanguage", "miChinese"));
    EXPECT_FALSE(Checked("miLanguage", "miEnglish"));
    EXPECT_EQ(ui::Shared().toneTable.at(0), std::string(Text(1137, 1)));
}

// A pipe where the settings file belongs is no settings file: the program never opens it (an
// open alone would wake a writer waiting on it, and a read would wait for one), starts with
// the defaults and leaves the pipe as it was at exit.
TEST_F(MainWindowTest, ASettingsFileThatIsAPipeHoldsUpNothing) {
    const std::filesystem::path path = platform::SettingsStore::DefaultPath();
    std::filesystem::create_directories(path.parent_path());
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // Each open of the pipe, by anyone in this process, is queued here as it completes.
    const int opens = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(opens, 0);
    ASSERT_GE(::inotify_add_watch(opens, path.c_str(), IN_OPEN), 0);
    // A writer that waits for a reader: should the program open the pipe and wait on it, a
    // writer comes and goes at once, so the test fails below rather than hangs.
    std::atomic<bool> stop = false;
    std::thread writer([&] {
        while (!stop) {
            const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
            }
        }
    });
    Start();
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(ui::Shared().modelCode, 49);
    EXPECT_EQ(ui::Shared().language, 0);
    CloseWindow();
    alignas(inotify_event) char event[sizeof(inotify_event) + NAME_MAX + 1];
    EXPECT_EQ(::read(opens, event, sizeof event), -1) << "the program opened the pipe";
    // The test's own reader lets the writer go.
    stop = true;
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    writer.join();
    ::close(reader);
    ::close(opens);
    EXPECT_TRUE(std::filesystem::is_fifo(std::filesystem::symlink_status(path)));
    std::filesystem::remove(path);
}

// The opens of the file `name` in the folder that `watch` observes, since the last call. The
// watch takes closes as well: the queue folds an event into an equal one just before it, so
// back-to-back opens would count as one.
int OpensOf(int watch, const std::string& name) {
    int opens = 0;
    alignas(inotify_event) char events[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
    for (ssize_t got; (got = ::read(watch, events, sizeof events)) > 0;) {
        for (char* at = events; at < events + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if ((event->mask & IN_OPEN) != 0 && event->len > 0 && name == event->name) {
                ++opens;
            }
            at += sizeof(inotify_event) + event->len;
        }
    }
    return opens;
}

// The settings file is read once at start-up for all its values and once at exit for both
// writes, however many values there are: a file swollen with junk costs each reading.
TEST_F(MainWindowTest, StartUpAndShutDownReadTheSettingsFileOnceEach) {
    WriteSetting("Model", "3");
    WriteSetting("Language", "1");
    const std::filesystem::path path = platform::SettingsStore::DefaultPath();
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, path.parent_path().c_str(), IN_OPEN | IN_CLOSE), 0);
    const std::string name = path.filename().string();
    Start();
    EXPECT_EQ(ui::Shared().modelCode, 3);
    EXPECT_EQ(ui::Shared().language, 1);
    EXPECT_EQ(OpensOf(watch, name), 1);
    ui::Shared().modelCode = 5;
    SetFreqLimits(ui::Shared());
    CloseWindow();
    EXPECT_EQ(OpensOf(watch, name), 1);
    ::close(watch);
    EXPECT_EQ(ReadSetting("Model"), "5");
    EXPECT_EQ(ReadSetting("language"), "1");
}

TEST_F(MainWindowTest, StartUpLeavesTheStateOfAFreshRun) {
    Start();
    const SharedState& s = ui::Shared();
    // The document area adds the maximised grid's caption behind it, as MDI windows do.
    EXPECT_TRUE(Window().windowTitle().startsWith(
        QStringLiteral("Torvane  [Torvane: RX(400-489.995MHz) TX(400-489.995MHz)]")))
        << Window().windowTitle().toStdString();
    EXPECT_EQ(Window().MSBarPanelText(3), QStringLiteral("COM1"));
    EXPECT_FALSE(Window().MSBarPanelText(1).isEmpty());  // the date
    EXPECT_FALSE(Window().MSBarPanelText(2).isEmpty());  // the time
    EXPECT_EQ(s.viewFlags, 7);
    EXPECT_EQ(s.formFlags, 1);
    EXPECT_EQ(s.comPortNumber, 1);
    EXPECT_EQ(s.channelRows, 204);
    EXPECT_EQ(s.channelCols, 11);
    EXPECT_EQ(s.currentFileName, "Untitled");
    EXPECT_EQ(s.noteFileName, "new");
    ASSERT_FALSE(s.appDir.empty());
    EXPECT_EQ(s.appDir.back(), '/');
    EXPECT_EQ(s.toneTable.size(), kToneTableSize);

    // The default image is committed with 0 in the model byte; the limits then write 49.
    EXPECT_TRUE(ImageChanged(s));
    for (std::size_t i = 0; i < kImageSize; ++i) {
        if (i != region::ModelCodeByte) {
            ASSERT_EQ(s.image[i], s.savedImage[i]) << "offset " << i;
        }
    }
    EXPECT_EQ(s.image[region::ModelCodeByte], 49);
    EXPECT_EQ(s.savedImage[region::ModelCodeByte], 0);

    // The grid is open in the document area; the bands and check marks follow the flags.
    ASSERT_TRUE(Grid::IsLoaded());
    EXPECT_EQ(Window().DocumentArea()->subWindowList().size(), 1);
    EXPECT_TRUE(Bar().band(QStringLiteral("BandTree"))->visible());
    EXPECT_TRUE(Bar().band(QStringLiteral("ToolBar"))->visible());
    EXPECT_FALSE(Bar().band(QStringLiteral("StatusBar"))->visible());
    EXPECT_TRUE(Window().PicClone()->isVisible());
    EXPECT_TRUE(Checked("miView", "miTreeView"));
    EXPECT_TRUE(Checked("miView", "miToolBar"));
    EXPECT_TRUE(Checked("miView", "miStatusBar"));
    EXPECT_TRUE(Checked("miLanguage", "miEnglish"));
    EXPECT_FALSE(Checked("miLanguage", "miChinese"));
    auto* dock = qobject_cast<QDockWidget*>(Bar().band(QStringLiteral("BandTree"))->widget());
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->widget(), platform::Form<frmTreeView>::IfLoaded());
}

TEST_F(MainWindowTest, StartUpSizesTheWindowFromTheScreen) {
    Start();
    const QRect avail = Window().screen()->availableGeometry();
    const int height = avail.height() * 3 / 4;
    EXPECT_EQ(Window().height(), height);
    const double dpi = Window().screen()->logicalDotsPerInch();
    EXPECT_NEAR(Window().width(), height / 3.0 * 4.0 + 700 * dpi / 1440, 1.0);
    // Centred, give or take what the platform adds for a frame.
    EXPECT_NEAR(Window().geometry().center().x(), avail.center().x(), 8);
    EXPECT_NEAR(Window().geometry().center().y(), avail.center().y(), 16);
}

TEST_F(MainWindowTest, StartUpKeepsTheNumberFormatItIsGiven) {
    ui::Shared().numberFormat = NumberFormat{",", "."};
    // Start() resets nothing of the shared state before the window's own start-up.
    window_ = std::make_unique<MDIForm1>();
    EXPECT_EQ(ui::Shared().numberFormat.decimal, ",");
    EXPECT_EQ(ui::Shared().toneTable.at(1), "62,5");
}

// --- the dispatch ---

constexpr char kModifiedQuestion[] = "File has been modified, save it now?";

// Runs Open, cancelling at the question or, without one, in the open dialog; whether it asked.
bool OpenAsks(MDIForm1& window, platform::ScriptedMessageBoxService& messages,
              platform::ScriptedFileDialogService& files) {
    messages.clear();
    files.clear();
    messages.answer(platform::MsgAnswer::Cancel);
    files.cancel();
    window.MainBar_ToolClick(QStringLiteral("miOpen"));
    for (const platform::MessageRequest& box : messages.shown()) {
        if (box.text == QLatin1String(kModifiedQuestion)) {
            return true;
        }
    }
    return false;
}

// A frequency typed into an empty row of the grid, its editor left open: the next command
// commits it.
void TypeNewChannel(channels::frmChannel& grid, int row,
                    const QString& rx = QStringLiteral("446")) {
    grid.setCurrentCell(row, 1);
    QKeyEvent first(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, QStringLiteral("4"));
    QApplication::sendEvent(grid.ChannelGrid(), &first);
    ASSERT_TRUE(grid.textEditorVisible());
    grid.TxtChannel()->setText(rx);
}

bool Shown(const platform::ScriptedMessageBoxService& messages, int textId) {
    for (const platform::MessageRequest& box : messages.shown()) {
        if (box.text == QString::fromUtf8(Text(textId, 0))) {
            return true;
        }
    }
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
    // Commands whose own steps store the grid.
    const std::set<QString> storeThemselves = {"miOpen", "miCloseAll", "miChannel Edit"};
    constexpr std::size_t kSlot2 = kSlot1 + 32;
    for (const QString& key : MDIForm1::CommandKeys()) {
        if (key == QLatin1String("miIni")) {
            continue;  // builds a new image and commits it itself: below
        }
        for (const bool edited : {false, true}) {
            SCOPED_TRACE(key.toStdString() + (edited ? ", edited" : ", untouched"));
            CloseWindow();
            std::filesystem::remove(platform::SettingsStore::DefaultPath());  // English, model 49
            ui::Shared() = SharedState{};
            Start();
            MarkImage();
            ui::Shared().image[kSlot2] = 0x44;
            if (edited) {
                TypeNewChannel(Grid::Get(Window()), 1);
            }
            RunWithModal([&] { Window().MainBar_ToolClick(key); });
            // Every save dialog is cancelled, so nothing is saved and nothing committed.
            EXPECT_FALSE(SnapshotTaken());
            const bool stores = storeFirst.count(key) == 1 || storeThemselves.count(key) == 1;
            EXPECT_EQ(ui::Shared().image[kSlot2] == 0, edited && stores);
        }
    }
}

TEST_F(MainWindowTest, StoreFirstStoresTheGridsEditBeforeTheCommandButTakesNoSnapshot) {
    Start();
    TypeNewChannel(Grid::Get(Window()), 1);
    std::string seen;
    EXPECT_TRUE(
        RunWithModal([&] { Window().MainBar_ToolClick(QStringLiteral("miDTMF")); },
                     [&](QWidget*) { seen = GetChannelFreq(ui::Shared(), FreqKind::Rx, 1); }));
    EXPECT_EQ(seen, "446.00000");
    EXPECT_EQ(ui::Shared().savedImage[kSlot1], 0);
    EXPECT_TRUE(ImageChanged(ui::Shared()));

    // A command that does not store leaves the edit in the grid alone.
    TypeNewChannel(Grid::Get(Window()), 2);
    Window().MainBar_ToolClick(QStringLiteral("miRead"));
    EXPECT_EQ(Grid::Get(Window()).cellText(2, kColRx), QStringLiteral("446.00000"));
    EXPECT_EQ(GetChannelFreq(ui::Shared(), FreqKind::Rx, 2), "");
}

TEST_F(MainWindowTest, UnknownAndMiscasedToolsOnlyEndTheGridEdit) {
    Start();
    const char* keys[] = {"",         "miSave as",   "MISAVE",     "misave",
                          "miSave ",  " miSave",     "mi Save",    "miHelpTop",
                          "MiExit",   "miexit",      "miTreeview", "ToolBar",
                          "BandTree", "frmTreeView", "miLanguage", "miView"};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        MarkImage();
        ui::Shared().cloneMode = 7;
        Window().MainBar_ToolClick(QString::fromLatin1(key));
        EXPECT_FALSE(SnapshotTaken());
        EXPECT_EQ(ui::Shared().cloneMode, 7);
        EXPECT_EQ(ui::Shared().viewFlags, 7);
        EXPECT_EQ(ui::Shared().language, 0);
        EXPECT_TRUE(Window().isVisible());
    }
    EXPECT_TRUE(help_.requests().empty());
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(MainWindowTest, SaveCommitsAnOpenCellEditBeforeItStoresAndTakesTheSnapshot) {
    Start();
    QTemporaryDir folder;
    files_.answer(folder.filePath(QStringLiteral("radio.rk")));
    channels::frmChannel& grid = Grid::Get(Window());
    TypeNewChannel(grid, 1);

    Window().MainBar_ToolClick(QStringLiteral("miSave"));
    EXPECT_FALSE(grid.textEditorVisible());
    EXPECT_FALSE(grid.cellText(1, 1).isEmpty());
    EXPECT_NE(ui::Shared().savedImage[kSlot1], 0);  // in the image and, once saved, the snapshot
    EXPECT_FALSE(ImageChanged(ui::Shared()));
}

TEST_F(MainWindowTest, EveryCommandEndsTheCellEditEvenAnUnknownOne) {
    Start();
    channels::frmChannel& grid = Grid::Get(Window());
    TypeNewChannel(grid, 1);

    Window().MainBar_ToolClick(QStringLiteral("no such tool"));
    EXPECT_FALSE(grid.textEditorVisible());
    EXPECT_FALSE(grid.cellText(1, 1).isEmpty());
    EXPECT_TRUE(grid.ChannelGrid()->hasFocus() || !Window().isActiveWindow());
}

TEST_F(MainWindowTest, AClosedGridStaysClosedThroughTheCommands) {
    Start();
    TypeNewChannel(Grid::Get(Window()), 1);
    Window().MainBar_ToolClick(QStringLiteral("miCloseAll"));
    EXPECT_EQ(GetChannelFreq(ui::Shared(), FreqKind::Rx, 1), "446.00000");  // stored as it closed
    test::FlushDeletes();
    EXPECT_FALSE(Grid::IsLoaded());
    EXPECT_EQ(ui::Shared().formFlags, 0);

    for (const char* key : {"miRadio Information", "miSave", "miTreeView", "bogus"}) {
        Window().MainBar_ToolClick(QString::fromLatin1(key));
    }
    EXPECT_FALSE(Grid::IsLoaded());

    Window().MainBar_ToolClick(QStringLiteral("miChannel Information"));
    ASSERT_TRUE(Grid::IsLoaded());
    EXPECT_EQ(ui::Shared().formFlags & 1, 1);
    EXPECT_TRUE(Grid::Get(Window()).isVisible());
}

TEST_F(MainWindowTest, ChannelEditStoresTheGridAndTakesItsRow) {
    Start();
    TypeNewChannel(Grid::Get(Window()), 5);
    int editedSlot = 0;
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
        ui::Shared().cloneMode = 9;
        Window().MainBar_ToolClick(QString::fromLatin1(c.key));
        EXPECT_EQ(ui::Shared().cloneMode, c.cloneMode);
    }
}

TEST_F(MainWindowTest, HelpShowsTheFilesTopicOfTheLanguage) {
    Start();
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
        CloseWindow();
        ui::Shared() = SharedState{};
        WriteSetting("Model", c.model);
        Start();
        MarkImage();
        Window().MainBar_ToolClick(QStringLiteral("miIni"));
        EXPECT_FALSE(ImageChanged(ui::Shared()));  // committed: nothing to save yet
        EXPECT_NE(ui::Shared().image[kUnownedByte], kMarker);
        EXPECT_EQ(ui::Shared().image[kSlot1] != 0, c.presets);
        // The grid follows the new image.
        EXPECT_EQ(!Grid::Get(Window()).cellText(1, 1).isEmpty(), c.presets);
        EXPECT_TRUE(messages_.shown().empty());
    }
}

TEST_F(MainWindowTest, AboutOpensModalAndIsReleased) {
    Start();
    QString title;
    modals_.expect(QStringLiteral("torvane::app::frmAbout"),
                   [&](QDialog& about) { title = about.windowTitle(); });
    Window().MainBar_ToolClick(QStringLiteral("miAbout"));
    EXPECT_EQ(title, QStringLiteral("About Torvane"));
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
        Window().MainBar_ToolClick(QString::fromLatin1(language));
        const auto& tools = Bar().band(QStringLiteral("ToolBar"))->tools();
        ASSERT_FALSE(tools.empty());
        for (const auto& t : tools) {
            ASSERT_NE(t->action(), nullptr) << t->key().toStdString();
            EXPECT_FALSE(t->action()->icon().pixmap(24).isNull()) << t->key().toStdString();
        }
    }
}

TEST_F(MainWindowTest, ViewCommandsToggleTheirBandsIndependently) {
    Start();
    platform::Band* tree = Bar().band(QStringLiteral("BandTree"));
    platform::Band* toolBar = Bar().band(QStringLiteral("ToolBar"));

    Window().MainBar_ToolClick(QStringLiteral("miTreeView"));
    EXPECT_EQ(ui::Shared().viewFlags, 6);
    EXPECT_FALSE(tree->visible());
    EXPECT_FALSE(Checked("miView", "miTreeView"));
    EXPECT_TRUE(toolBar->visible());

    Window().MainBar_ToolClick(QStringLiteral("miToolBar"));
    EXPECT_EQ(ui::Shared().viewFlags, 4);
    EXPECT_FALSE(toolBar->visible());
    EXPECT_FALSE(Checked("miView", "miToolBar"));

    Window().MainBar_ToolClick(QStringLiteral("miStatusBar"));
    EXPECT_EQ(ui::Shared().viewFlags, 0);
    EXPECT_FALSE(Window().PicClone()->isVisible());
    EXPECT_FALSE(Checked("miView", "miStatusBar"));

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
    QObject::connect(&Bar(), &platform::CommandBar::bandClosed, &Window(),
                     [&](const QString&) { ++closed; });
    auto* dock = qobject_cast<QDockWidget*>(Bar().band(QStringLiteral("BandTree"))->widget());
    ASSERT_NE(dock, nullptr);

    // Hidden from code (the view command): no band-close event.
    Window().MainBar_ToolClick(QStringLiteral("miTreeView"));
    Window().MainBar_ToolClick(QStringLiteral("miTreeView"));
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(ui::Shared().viewFlags, 7);

    // The dock's own close button.
    auto* button = dock->findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_closebutton"));
    ASSERT_NE(button, nullptr);
    button->click();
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
    Window().MainBar_BandClose(QStringLiteral("bandtree"));
    EXPECT_EQ(ui::Shared().viewFlags, 7);
    EXPECT_TRUE(Checked("miView", "miTreeView"));
}

TEST_F(MainWindowTest, NoContextMenuHidesABand) {
    Start();
    EXPECT_EQ(Window().createPopupMenu(), nullptr);
    EXPECT_EQ(Window().contextMenuPolicy(), Qt::PreventContextMenu);
}

// --- the modified question of Open ---

// Only a completed save makes an edit saved: dialogs, the language and a failed save leave
// the image modified, so Open asks before the edit could be lost.
// Confirms the five-tone dialog or the phone book, whichever is open.
void ClickOk(QWidget* dialog) {
    if (auto* fiveTone = qobject_cast<signalling::frm5Tone*>(dialog)) {
        fiveTone->CmdOK()->click();
    } else if (auto* phoneBook = qobject_cast<functions::frmNote*>(dialog)) {
        phoneBook->CmdOK()->click();
    } else {
        ADD_FAILURE() << "no OK to click";
    }
}

TEST_F(MainWindowTest, OpenAsksAboutAnEditUntilASaveHasWrittenIt) {
    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("radio.rk"));
    const QString unreachable = folder.filePath(QStringLiteral("no such folder/radio.rk"));
    auto click = [this](const char* key) { Window().MainBar_ToolClick(QString::fromLatin1(key)); };
    struct Case {
        const char* name;
        std::function<void()> after;  // what follows the edit
        bool asks;
    };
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
        CloseWindow();
        std::filesystem::remove(platform::SettingsStore::DefaultPath());
        ui::Shared() = SharedState{};
        Start();
        click("miIni");  // a fresh image, committed
        ASSERT_FALSE(OpenAsks(Window(), messages_, files_));
        TypeNewChannel(Grid::Get(Window()), 40);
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
    messages_.answer(platform::MsgAnswer::Yes);
    files_.answer(folder.filePath(QStringLiteral("radio.rk")));  // the save dialog
    files_.cancel();                                             // the open dialog
    Window().MainBar_ToolClick(QStringLiteral("miOpen"));
    ASSERT_EQ(messages_.shown().size(), 1U);
    ASSERT_EQ(files_.requests().size(), 2U);
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("radio.rk"))));

    EXPECT_FALSE(OpenAsks(Window(), messages_, files_));
}

struct ImageFromAFile {
    const char* name;
    std::function<void(Image&)> change;  // to the factory image of model 49, saved and opened
};

std::vector<ImageFromAFile> ImagesFromAFile() {
    using Change = std::function<void(Image&)>;
    // Slot 3 of the presets is a channel in use with a QT tone.
    auto slot3 = [](std::size_t field, std::uint8_t set, std::uint8_t mask = 0xFF) {
        return Change([=](Image& image) {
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
             Record(image, 3)[rec::TxQtTone] = 80;
             Record(image, 3)[rec::RxQtTone] = 80;
         }},
        {"empty slots with empty bits 0",
         [](Image& image) {
             for (ChannelSlot slot = 33; slot <= kSlotPB; ++slot) {
                 SetChannelEmptyBit(image, slot, false);
             }
         }},
        {"a channel outside the band",
         [](Image& image) {
             std::ranges::copy(Record(image, 1), Record(image, 40).begin());
             const std::uint8_t mhz150[] = {0x01, 0x50, 0x00, 0x00};
             std::ranges::copy(mhz150, Record(image, 40).begin());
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
    auto node = [this](const char* key) {
        frmTreeView& tree = Tree::Get(Window());
        tree.Tree0()->setCurrentItem(tree.Node(QString::fromLatin1(key)));
        tree.Tree0_Click();
    };
    const struct {
        const char* name;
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
    click("miIni");
    if (f.change) {
        SharedState file;
        file.modelCode = 49;
        LoadFactoryChannels(file);
        f.change(file.image);
        ByteBuffer bytes;
        ASSERT_TRUE(EncodeDataFile(file.image, bytes));
        const QString path = folder.filePath(QStringLiteral("radio.rk"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        out.close();
        messages_.clear();
        files_.clear();
        files_.answer(path);
        click("miOpen");
        ASSERT_EQ(ui::Shared().currentFileName, path.toStdString());
    }
    EXPECT_FALSE(ImageChanged(ui::Shared())) << "right after the load";
    const Image loaded = ui::Shared().image;
    const Image snapshot = ui::Shared().savedImage;
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        RunWithModal(c.run);
        test::FlushDeletes();
        EXPECT_EQ(test::Differences(loaded, ui::Shared().image), "");
        EXPECT_FALSE(OpenAsks(Window(), messages_, files_));
        ui::Shared().image = loaded;
        ui::Shared().savedImage = snapshot;
    }
    // A byte changed outside the grid (as the memory map does) brings the question; its
    // Cancel leaves the image byte for byte.
    ui::Shared().image[kUnownedByte] ^= 0xFF;
    const Image before = ui::Shared().image;
    EXPECT_TRUE(OpenAsks(Window(), messages_, files_));
    EXPECT_EQ(ui::Shared().image, before);
}

INSTANTIATE_TEST_SUITE_P(MainWindowTest, AnOpenedImage, ::testing::ValuesIn(ImagesFromAFile()),
                         [](const ::testing::TestParamInfo<ImageFromAFile>& info) {
                             return test::RowName(info.param.name);
                         });

// --- the language switch ---

TEST_F(MainWindowTest, LanguageSwitchesBothWaysAndOnlyWhenItChanges) {
    Start();
    frmTreeView& tree = platform::Form<frmTreeView>::Get(Window());
    Window().MainBar_ToolClick(QStringLiteral("miToolBar"));  // hidden by the user

    MarkImage();
    Window().MainBar_ToolClick(QStringLiteral("miChinese"));
    EXPECT_FALSE(SnapshotTaken());  // nothing was saved
    EXPECT_EQ(ui::Shared().language, 1);
    EXPECT_TRUE(Checked("miLanguage", "miChinese"));
    EXPECT_FALSE(Checked("miLanguage", "miEnglish"));
    EXPECT_EQ(ui::Shared().toneTable.at(0), "无");
    EXPECT_EQ(MenuCaption("miFile"), QStringLiteral("文件(&F)"));
    EXPECT_EQ(tree.Node(QStringLiteral("Item1"))->text(0), QStringLiteral("信道信息"));
    EXPECT_EQ(tree.Node(QStringLiteral("Item10"))->text(0), QStringLiteral("按键锁定"));
    EXPECT_EQ(tree.Node(QStringLiteral("Item3"))->text(0), QStringLiteral("DTMF"));
    EXPECT_EQ(tree.Node(QStringLiteral("Root"))->text(0), QStringLiteral("Torvane"));
    // What the user hid stays hidden; the band "StatusBar" is hidden again.
    EXPECT_FALSE(Bar().band(QStringLiteral("ToolBar"))->visible());
    EXPECT_FALSE(Checked("miView", "miToolBar"));
    EXPECT_FALSE(Bar().band(QStringLiteral("StatusBar"))->visible());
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
    QPointer<QAction> action = chinese->action();
    action->trigger();
    EXPECT_FALSE(action->isChecked());  // not toggled by the click itself
    ASSERT_TRUE(test::WaitFor([] { return ui::Shared().language == 1; }));
    test::FlushDeletes();
    EXPECT_TRUE(action.isNull());  // the old bar is gone, the new one is Chinese
    EXPECT_TRUE(Checked("miLanguage", "miChinese"));
}

// --- Qt's own texts ---

struct QtButtonTexts {
    QString ok, cancel, yes, no, open, save;
};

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
    EXPECT_TRUE(t.ok.contains(QStringLiteral("确定"))) << step << ": " << t.ok.toStdString();
    EXPECT_TRUE(t.cancel.contains(QStringLiteral("取消"))) << step;
    EXPECT_TRUE(t.yes.contains(QStringLiteral("是"))) << step;
    EXPECT_TRUE(t.no.contains(QStringLiteral("否"))) << step;
    EXPECT_TRUE(t.open.contains(QStringLiteral("打开"))) << step << ": " << t.open.toStdString();
    EXPECT_TRUE(t.save.contains(QStringLiteral("保存"))) << step << ": " << t.save.toStdString();
}

void ExpectEnglish(const QtButtonTexts& t, const char* step) {
    EXPECT_EQ(QString(t.ok).remove(QLatin1Char('&')), QStringLiteral("OK")) << step;
    EXPECT_EQ(QString(t.cancel).remove(QLatin1Char('&')), QStringLiteral("Cancel")) << step;
    EXPECT_EQ(QString(t.open).remove(QLatin1Char('&')), QStringLiteral("Open")) << step;
    EXPECT_EQ(QString(t.save).remove(QLatin1Char('&')), QStringLiteral("Save")) << step;
}

TEST_F(MainWindowTest, QtsOwnButtonsSpeakTheProgramsLanguage) {
    WriteSetting("Language", "1");
    Start();
    ExpectChinese(CurrentQtTexts(), "start-up in Chinese");
    Window().MainBar_ToolClick(QStringLiteral("miEnglish"));
    ExpectEnglish(CurrentQtTexts(), "switched to English");
    Window().MainBar_ToolClick(QStringLiteral("miChinese"));
    ExpectChinese(CurrentQtTexts(), "switched back to Chinese");
    Window().MainBar_ToolClick(QStringLiteral("miEnglish"));
}

// --- the caption ---

class CaptionTest : public MainWindowTest {
protected:
    void ClickCell(int row, int col) {
        QTableWidget* grid = Grid::Get(Window()).ChannelGrid();
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, col - 1));
        SendClick(grid->viewport(), cell.center());
    }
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
    ExpectCaption(CaptionOfModel(49), "start-up");

    // A confirmed model change, as the model dialog makes it.
    SharedState& s = ui::Shared();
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

    Window().MainBar_ToolClick(QStringLiteral("miChinese"));
    ClickCell(5, 2);
    ExpectCaption(CaptionOfModel(2), "language switch and cell move");

    // Opening a data file of another model.
    SharedState other;
    other.modelCode = 16;
    InitImage(other);
    SetFreqLimits(other);
    ByteBuffer file;
    ASSERT_TRUE(EncodeDataFile(other.image, file).ok);
    const std::string path = configHome_.filePath(QStringLiteral("band16.rk")).toStdString();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    messages_.answer(platform::MsgAnswer::No);  // the image was changed: do not save it
    files_.answer(QString::fromStdString(path));
    Window().MainBar_ToolClick(QStringLiteral("miOpen"));
    ASSERT_EQ(ui::Shared().modelCode, 16);
    ExpectCaption(CaptionOfModel(16), "open");
    ClickCell(2, 3);
    ExpectCaption(CaptionOfModel(16), "cell move after the open");

    GridChild()->showNormal();
    EXPECT_EQ(Window().windowTitle(), CaptionOfModel(16)) << "restored";
    GridChild()->showMaximized();
    ExpectCaption(CaptionOfModel(16), "maximised again");
}

// The caption is the base the program last set and, while the active child is maximised, that
// child's current title once: whatever the document area writes back on its own.
class CaptionCompositionTest : public CaptionTest {
protected:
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
        EXPECT_EQ(Window().windowTitle().count(QStringLiteral(" - [")),
                  Expected(base).count(QStringLiteral(" - [")))
            << step;
    }
    // The focus goes to another program and comes back: no window of this one is active
    // for a while, and the application hears that it lost and regained the activation.
    void LeaveAndComeBack() {
        QApplication::setActiveWindow(nullptr);
        QEvent deactivate(QEvent::ApplicationDeactivate);
        QCoreApplication::sendEvent(qApp, &deactivate);
        ASSERT_EQ(QApplication::activeWindow(), nullptr);
        QEvent activate(QEvent::ApplicationActivate);
        QCoreApplication::sendEvent(qApp, &activate);
        QApplication::setActiveWindow(&Window());
        ASSERT_EQ(QApplication::activeWindow(), &Window());
        QApplication::processEvents();
    }
};

TEST_F(CaptionCompositionTest, TheCaptionHoldsTheActiveMaximisedChildsCurrentTitleOnce) {
    Start();
    Window().activateWindow();
    ASSERT_TRUE(test::WaitFor([&] { return QApplication::activeWindow() == &Window(); }));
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

    Window().MainBar_ToolClick(QStringLiteral("miCascade"));
    QApplication::processEvents();
    EXPECT_EQ(Window().windowTitle(), other) << "cascaded";
    LeaveAndComeBack();
    EXPECT_EQ(Window().windowTitle(), other) << "focus back after the cascade";
}

// --- window arrangement ---

class WindowArrangementTest : public MainWindowTest {
protected:
    // A second child beside the grid, both restored.
    void AddSecondChild() {
        second_ = Window().DocumentArea()->addSubWindow(new QWidget);
        second_->show();
        for (QMdiSubWindow* w : Window().DocumentArea()->subWindowList()) {
            w->showNormal();
        }
    }
    QMdiSubWindow* second_ = nullptr;
};

TEST_F(WindowArrangementTest, TileVerticalPutsTheChildrenSideBySide) {
    Start();
    AddSecondChild();
    Window().MainBar_ToolClick(QStringLiteral("miTileV"));
    const QRect area = Window().DocumentArea()->viewport()->rect();
    const auto windows = Window().DocumentArea()->subWindowList();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(windows[0]->geometry(), QRect(0, 0, area.width() / 2, area.height()));
    EXPECT_EQ(windows[1]->geometry(),
              QRect(area.width() / 2, 0, area.width() - area.width() / 2, area.height()));
}

TEST_F(WindowArrangementTest, TileHorizontalStacksTheChildren) {
    Start();
    AddSecondChild();
    Grid::Get(Window()).parentWidget()->showMaximized();
    Window().MainBar_ToolClick(QStringLiteral("miTileH"));
    const QRect area = Window().DocumentArea()->viewport()->rect();
    const auto windows = Window().DocumentArea()->subWindowList();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_FALSE(windows[0]->isMaximized());
    EXPECT_EQ(windows[0]->geometry(), QRect(0, 0, area.width(), area.height() / 2));
    EXPECT_EQ(windows[1]->geometry(),
              QRect(0, area.height() / 2, area.width(), area.height() - area.height() / 2));
}

TEST_F(WindowArrangementTest, ArrangeLinesTheIconsUpAlongTheBottom) {
    Start();
    AddSecondChild();
    for (QMdiSubWindow* w : Window().DocumentArea()->subWindowList()) {
        w->showMinimized();
        w->move(40, 40);
    }
    Window().MainBar_ToolClick(QStringLiteral("miArrange"));
    const QRect area = Window().DocumentArea()->viewport()->rect();
    const auto windows = Window().DocumentArea()->subWindowList();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(windows[0]->geometry().bottom(), area.bottom());
    EXPECT_EQ(windows[0]->x(), 0);
    EXPECT_EQ(windows[1]->geometry().bottom(), area.bottom());
    EXPECT_EQ(windows[1]->x(), windows[0]->geometry().right() + 1);
}

class CascadeTest : public MainWindowTest {
protected:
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
        EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).last(), GridChild()) << c.name;
        ExpectUsable(GridChild(), c.name);
    }
}

// --- the status area ---

TEST_F(MainWindowTest, OnlyShiftCtrlAltWithTheRightButtonOpensTheMemoryMap) {
    Start();
    QProgressBar* prg = Window().PrgClone();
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
        test::FlushDeletes();
    }
}

// --- shut-down ---

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray DataFileBytes(const Image& image) {
    ByteBuffer bytes;
    EXPECT_TRUE(EncodeDataFile(image, bytes));
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

TEST_F(MainWindowTest, ShutDownStoresTheGridAndWritesTheSettings) {
    Start();
    TypeNewChannel(Grid::Get(Window()), 1);
    ui::Shared().modelCode = 100;  // from a data file: written as it stands
    ui::Shared().language = 1;
    messages_.answer(platform::MsgAnswer::No);  // the edit goes unsaved
    Window().MainBar_ToolClick(QStringLiteral("miExit"));
    EXPECT_FALSE(Window().isVisible());
    // The grid stored its edit before the question.
    EXPECT_EQ(GetChannelFreq(ui::Shared(), FreqKind::Rx, 1), "446.00000");
    EXPECT_EQ(messages_.shown().size(), 1U);
    EXPECT_EQ(ReadSetting("Model"), "100");
    EXPECT_EQ(ReadSetting("language"), "1");

    // The next start replaces the invalid code.
    CloseWindow();
    Start();
    EXPECT_EQ(ui::Shared().modelCode, 49);
    EXPECT_EQ(ui::Shared().language, 1);
}

TEST_F(MainWindowTest, TheWindowsOwnCloseButtonShutsDownTheSameWay) {
    Start();
    ui::Shared().modelCode = 3;
    SetFreqLimits(ui::Shared());  // as a change of the model leaves it
    Window().close();
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(ReadSetting("Model"), "3");
    EXPECT_EQ(ReadSetting("Language"), "0");
    EXPECT_FALSE(Grid::IsLoaded());
}

// Clears what the scripted services saw, then queues the closing question's answer and the
// save dialog's, where a case gives them.
void ScriptAnswers(platform::ScriptedMessageBoxService& messages,
                   platform::ScriptedFileDialogService& files,
                   std::optional<platform::MsgAnswer> answer,
                   const std::optional<QString>& saveAs) {
    messages.clear();
    files.clear();
    if (answer) {
        messages.answer(*answer);
    }
    if (saveAs) {
        files.answer(*saveAs);
    }
}

// Closing asks where work would be lost, by Exit and by the window manager's close (the
// close box) alike; the program ends only when the work is saved or let go.
TEST_F(MainWindowTest, ClosingAsksBeforeWorkIsLostAndEndsOnlyWhenTheAnswerLetsIt) {
    using platform::MsgAnswer;
    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("radio.rk"));
    const QString opened = folder.filePath(QStringLiteral("opened.rk"));
    auto click = [this](const char* key) { Window().MainBar_ToolClick(QString::fromLatin1(key)); };
    struct Case {
        const char* name;
        std::function<void()> before;     // after start-up
        std::optional<MsgAnswer> answer;  // none: nothing is asked
        std::optional<QString> saveAs;    // the save dialog's answer; none: cancelled
        bool ends;
        bool edited = false;  // the grid holds a typed channel
    };
    const auto edit = [this] { TypeNewChannel(Grid::Get(Window()), 1); };
    const Case cases[] = {
        {"an edit, Yes", edit, MsgAnswer::Yes, saved, true, true},
        {"an edit, Yes, the save dialog cancelled", edit, MsgAnswer::Yes, std::nullopt, false,
         true},
        {"an edit, No", edit, MsgAnswer::No, std::nullopt, true, true},
        {"an edit, Cancel (Esc, the question closed)", edit, MsgAnswer::Cancel, std::nullopt, false,
         true},
        {"a byte changed outside the grid", [] { ui::Shared().image[kUnownedByte] ^= 0xFF; },
         MsgAnswer::Cancel, std::nullopt, false},
        {"right after start-up", [] {}, std::nullopt, std::nullopt, true},
        {"after New",
         [&] {
             messages_.answer(MsgAnswer::Ok);
             click("miNew");
         },
         std::nullopt, std::nullopt, true},
        {"an opened file, nothing changed",
         [&] {
             files_.answer(opened);
             messages_.answer(MsgAnswer::No);  // the start-up image's question
             click("miOpen");
             ASSERT_EQ(ui::Shared().currentFileName, opened.toStdString());
         },
         std::nullopt, std::nullopt, true},
        {"a saved edit",
         [&] {
             edit();
             files_.answer(saved);
             click("miSave As");
         },
         std::nullopt, std::nullopt, true},
    };
    const struct {
        const char* name;
        std::function<void(MDIForm1&)> close;
    } ways[] = {
        {"Exit", [](MDIForm1& w) { w.MainBar_ToolClick(QStringLiteral("miExit")); }},
        {"the window manager",
         [](MDIForm1& w) {
             QCloseEvent event;
             QApplication::sendEvent(w.windowHandle(), &event);
         }},
    };
    {
        SharedState file;
        file.modelCode = 49;
        LoadFactoryChannels(file);
        QFile out(opened);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(DataFileBytes(file.image));
    }
    for (const auto& way : ways) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(way.name) + ": " + c.name);
            CloseWindow();
            std::filesystem::remove(platform::SettingsStore::DefaultPath());
            QFile::remove(saved);
            ui::Shared() = SharedState{};
            Start();
            c.before();
            ScriptAnswers(messages_, files_, c.answer, c.saveAs);
            const bool savedBefore = QFileInfo::exists(saved);
            way.close(Window());
            const Image after = ui::Shared().image;

            if (c.answer) {
                ASSERT_EQ(messages_.shown().size(), 1U);
                const platform::MessageRequest& ask = messages_.shown()[0];
                EXPECT_EQ(ask.text, kModifiedQuestion);
                EXPECT_EQ(ask.title, "");
                EXPECT_EQ(ask.buttons, platform::MsgButtons::YesNoCancel);
                EXPECT_EQ(ask.icon, platform::MsgIcon::Exclamation);
            } else {
                EXPECT_TRUE(messages_.shown().empty());
            }
            // Yes saves as Save does: Save As for an image without a file.
            EXPECT_EQ(files_.requests().size(), c.answer == MsgAnswer::Yes ? 1U : 0U);
            EXPECT_EQ(QFileInfo::exists(saved), savedBefore || c.saveAs.has_value());
            if (c.saveAs) {
                EXPECT_EQ(FileBytes(saved), DataFileBytes(after));
                EXPECT_EQ(GetChannelFreq(ui::Shared(), FreqKind::Rx, 1), "446.00000");
            }
            EXPECT_EQ(Window().isVisible(), !c.ends);
            EXPECT_EQ(ReadSetting("Model").empty(), !c.ends);  // written only at the end
            if (!c.ends) {
                // Everything as it was: the grid open, holding the edit.
                ASSERT_TRUE(Grid::IsLoaded());
                if (c.edited) {
                    EXPECT_EQ(Grid::Get(Window()).cellText(1, kColRx), "446.00000");
                }
            }
        }
    }
}

// A logout asks as closing does, where the session manager lets the program ask: Yes saves
// and lets the logout go on once the file is written, No lets it go on, Cancel stops it. The
// close that then ends the session asks no more. Where nothing would be lost the manager is
// not asked for leave; without leave nothing is committed, asked or written.
TEST_F(MainWindowTest, ALogoutAsksAsClosingDoesAndGoesOnOnlyWhenTheAnswerLetsIt) {
    using platform::MsgAnswer;
    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("radio.rk"));
    const struct {
        const char* name;
        bool edited;
        bool interactionAllowed;
        std::optional<MsgAnswer> answer;  // none: nothing is asked
        std::optional<QString> saveAs;    // the save dialog's answer; none: cancelled
        bool cancelled;
    } cases[] = {
        {"an edit, Yes", true, true, MsgAnswer::Yes, saved, false},
        {"an edit, Yes, the save dialog cancelled", true, true, MsgAnswer::Yes, std::nullopt, true},
        {"an edit, No", true, true, MsgAnswer::No, std::nullopt, false},
        {"an edit, Cancel", true, true, MsgAnswer::Cancel, std::nullopt, true},
        {"no edit", false, true, std::nullopt, std::nullopt, false},
        {"an edit, no leave to ask", true, false, std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CloseWindow();
        std::filesystem::remove(platform::SettingsStore::DefaultPath());
        QFile::remove(saved);
        ui::Shared() = SharedState{};
        Start();
        channels::frmChannel& grid = Grid::Get(Window());
        if (c.edited) {
            TypeNewChannel(grid, 1);
        }
        const Image before = ui::Shared().image;
        ScriptAnswers(messages_, files_, c.answer, c.saveAs);
        platform::ScriptedLogoutRequest request(c.interactionAllowed);
        Window().LogoutRequested(request);

        EXPECT_EQ(request.interactionAsked(), c.edited ? 1 : 0);
        EXPECT_EQ(request.cancelled(), c.cancelled);
        EXPECT_EQ(messages_.shown().size(), c.answer ? 1U : 0U);
        if (c.answer && !messages_.shown().empty()) {
            EXPECT_EQ(messages_.shown()[0].text, kModifiedQuestion);
            EXPECT_EQ(messages_.shown()[0].buttons, platform::MsgButtons::YesNoCancel);
        }
        EXPECT_EQ(files_.requests().size(), c.answer == MsgAnswer::Yes ? 1U : 0U);
        EXPECT_EQ(QFileInfo::exists(saved), c.saveAs.has_value());
        if (c.saveAs) {
            EXPECT_EQ(FileBytes(saved), DataFileBytes(ui::Shared().image));
            EXPECT_EQ(GetChannelFreq(ui::Shared(), FreqKind::Rx, 1), "446.00000");
        }
        // A logout never closes the window itself; the settings wait for the close.
        EXPECT_TRUE(Window().isVisible());
        EXPECT_TRUE(ReadSetting("Model").empty());
        if (!c.interactionAllowed) {
            EXPECT_TRUE(grid.textEditorVisible());  // not even committed
            EXPECT_EQ(ui::Shared().image, before);
            continue;
        }
        if (c.cancelled) {
            EXPECT_EQ(grid.cellText(1, kColRx), "446.00000");
            continue;
        }
        // The close that ends the session: the user has answered already.
        messages_.clear();
        Window().close();
        EXPECT_TRUE(messages_.shown().empty());
        EXPECT_FALSE(Window().isVisible());
    }
}

// A value the grid corrects as its edit ends (typed above the maximum, then a command without
// Enter) stops the command that ended the edit: the user sees the message and the corrected
// cell, and the next command goes on as usual.
TEST_F(MainWindowTest, AValueTheGridCorrectsStopsTheCommandThatEndedItsEdit) {
    using platform::MsgAnswer;
    auto click = [this](const char* key) {
        return [this, key] { Window().MainBar_ToolClick(QString::fromLatin1(key)); };
    };
    std::optional<platform::ScriptedLogoutRequest> logout;
    constexpr int kAllDataCleared = 1322;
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
             Window().LogoutRequested(*logout);
         },
         asked},
        {"Save", click("miSave"), saveDialog},
        {"Save As", click("miSave As"), saveDialog},
        {"Write to Radio", click("miWrite"), [](bool) { return ui::Shared().cloneMode == 1; }},
        {"Open", click("miOpen"), asked},
        {"New", click("miNew"), [this](bool) { return Shown(messages_, kAllDataCleared); }},
        {"a model change", click("miModel Information"), [](bool modal) { return modal; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CloseWindow();
        ui::Shared() = SharedState{};
        Start();
        const QString clamped = QString::number(ui::Shared().limits.rxMax, 'f', 5);
        channels::frmChannel& grid = Grid::Get(Window());
        TypeNewChannel(grid, 1, QStringLiteral("999"));
        for (const bool next : {false, true}) {
            SCOPED_TRACE(next ? "the next command" : "the command that ended the edit");
            messages_.clear();
            files_.clear();
            files_.cancel();
            messages_.answer(MsgAnswer::Cancel);  // whatever the command asks
            ui::Shared().cloneMode = 9;
            logout.reset();
            const bool modal = RunWithModal(c.command);
            EXPECT_EQ(c.wentOn(modal), next);
            EXPECT_EQ(Shown(messages_, 1654), !next);  // "Frequency is out of range"
            EXPECT_EQ(grid.cellText(1, kColRx), clamped);
            EXPECT_TRUE(Window().isVisible());
            if (!next) {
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

// --- the layouts against the dispatch ---

TEST_F(MainWindowTest, BothLayoutsOfferEveryCommandOfTheDispatch) {
    Start();
    for (const char* path : {":/bar/KelmorE.tlb", ":/bar/KelmorC.tlb"}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(Bar().load(QString::fromLatin1(path)));
        const QStringList offered = Bar().commandKeys();
        for (const QString& key : MDIForm1::CommandKeys()) {
            EXPECT_TRUE(offered.contains(key)) << key.toStdString();
        }
        for (const QString& key : offered) {
            EXPECT_TRUE(MDIForm1::CommandKeys().contains(key)) << key.toStdString();
        }
    }
    EXPECT_EQ(MDIForm1::CommandKeys().size(), 34);
}

}  // namespace
}  // namespace torvane::app
