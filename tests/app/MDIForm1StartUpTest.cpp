// The main window's start-up: the settings it reads (and a settings file that is no file), the
// state of a fresh run, its size on the screen and the number format it is given.
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDockWidget>
#include <QMdiArea>
#include <QScreen>

#include <atomic>
#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "MainWindowFixture.h"
#include "app/frmTreeView.h"
#include "channels/frmChannel.h"
#include "core/ModelTable.h"
#include "core/Regions.h"
#include "core/StringTable.h"
#include "core/ToneTable.h"
#include "platform/Form.h"

namespace torvane::app {
namespace {

using test::MainWindowTest;
using Grid = platform::Form<channels::frmChannel>;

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

}  // namespace
}  // namespace torvane::app
