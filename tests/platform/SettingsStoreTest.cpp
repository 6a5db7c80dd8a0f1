// The settings file on disk: where it is found, what a read leaves alone, how it is replaced
// (through a link, in place in a read-only folder) and a file the user made read-only.
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>

#include "core/PortMap.h"
#include "support/PermissionFixtures.h"

namespace torvane::platform {
namespace {

namespace fs = std::filesystem;

constexpr RegRoot kRoot = RegRoot::LocalMachine;

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Every test gets a fresh folder and XDG_CONFIG_HOME pointing into it, so nothing touches
// the user's own settings.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        root_ = fs::temp_directory_path() / ("torvane-settings-" + std::to_string(rd()));
        fs::create_directories(root_);
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
            oldXdg_ = old;
        }
        setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    }
    void TearDown() override {
        if (oldXdg_) {
            setenv("XDG_CONFIG_HOME", oldXdg_->c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    fs::path root_;
    std::optional<std::string> oldXdg_;
};

TEST_F(SettingsTest, DefaultPathFollowsXdgConfigHome) {
    EXPECT_EQ(SettingsStore::DefaultPath(), root_ / "config" / "Torvane" / "settings.ini");

    // An empty or relative XDG_CONFIG_HOME is ignored for ~/.config.
    const char* home = std::getenv("HOME");
    for (const char* xdg : {"", "relative/config"}) {
        setenv("XDG_CONFIG_HOME", xdg, 1);
        const fs::path p = SettingsStore::DefaultPath();
        EXPECT_TRUE(p.is_absolute()) << xdg;
        EXPECT_EQ(p.filename(), "settings.ini");
        EXPECT_EQ(p.parent_path().filename(), "Torvane");
        EXPECT_EQ(p.parent_path().parent_path().filename(), ".config");
        if (home != nullptr && *home == '/') {
            EXPECT_EQ(p, fs::path(home) / ".config" / "Torvane" / "settings.ini");
        }
    }
}

TEST_F(SettingsTest, MissingFileKeyOrValueReadsEmptyAndCreatesNothing) {
    SettingsStore store(SettingsStore::DefaultPath());
    EXPECT_EQ(store.GetRegString(kRoot, kSettingsKeyPath, "Model"), "");
    EXPECT_FALSE(fs::exists(root_ / "config"));

    ASSERT_TRUE(store.SaveRegString(kRoot, kSettingsKeyPath, "Model", "49"));
    EXPECT_EQ(store.GetRegString(kRoot, kSettingsKeyPath, "Language"), "");
    EXPECT_EQ(store.GetRegString(kRoot, "SoftWare\\Torvane", "Model"), "");
    EXPECT_EQ(store.GetRegString(RegRoot::CurrentUser, kSettingsKeyPath, "Model"), "");
}

TEST_F(SettingsTest, WriteCreatesTheFoldersAndReadsBack) {
    const fs::path file = SettingsStore::DefaultPath();
    SettingsStore store(file);
    ASSERT_TRUE(store.SaveRegString(kRoot, kSettingsKeyPath, "Model", "49"));
    ASSERT_TRUE(fs::is_regular_file(file));
    EXPECT_EQ(store.GetRegString(kRoot, kSettingsKeyPath, "Model"), "49");
    EXPECT_EQ(ReadText(file), "[HKEY_LOCAL_MACHINE\\SoftWare\\ \\Torvane]\nModel=49\n");
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()),
              1);
}

TEST_F(SettingsTest, FailedWriteReturnsFalseAndLeavesTheFileAlone) {
    // A plain file where the folder should be: the folders cannot be made.
    WriteText(root_ / "blocked", "not a folder");
    SettingsStore blocked(root_ / "blocked" / "Torvane" / "settings.ini");
    EXPECT_FALSE(blocked.SaveRegString(kRoot, kSettingsKeyPath, "Model", "49"));
    EXPECT_EQ(ReadText(root_ / "blocked"), "not a folder");

    // The settings path is a folder: nothing to read, nothing replaced.
    fs::create_directories(root_ / "dir.ini");
    SettingsStore dir(root_ / "dir.ini");
    EXPECT_FALSE(dir.SaveRegString(kRoot, kSettingsKeyPath, "Model", "49"));
    EXPECT_EQ(dir.GetRegString(kRoot, kSettingsKeyPath, "Model"), "");
    EXPECT_TRUE(fs::is_directory(root_ / "dir.ini"));
    EXPECT_TRUE(fs::is_empty(root_ / "dir.ini"));
}

// A settings file the user made read-only keeps its text, mode and inode. The file is the
// user's own: its owner's write bit decides for the user; root leaves only a file without
// any write bit.
TEST_F(SettingsTest, AFileTheUserMayNotWriteIsLeftAsItIs) {
    const bool root = ::geteuid() == 0;
    const struct {
        const char* name;
        fs::perms mode;
        bool written;
    } cases[] = {
        {"0444", fs::perms(0444), false},
        {"0464", fs::perms(0464), root},  // the group may write, its owner may not
        {"0644", fs::perms(0644), true},
        {"0600", fs::perms(0600), true},
    };
    const std::string text = "[HKEY_LOCAL_MACHINE\\SoftWare\\ \\Torvane]\nModel=3\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = root_ / "settings.ini";
        fs::remove(file);
        WriteText(file, text);
        fs::permissions(file, c.mode);
        struct stat before {};
        ASSERT_EQ(::stat(file.c_str(), &before), 0);

        SettingsStore store(file);
        EXPECT_EQ(store.SaveRegString(kRoot, kSettingsKeyPath, "Model", "49"), c.written);
        EXPECT_EQ(store.GetRegString(kRoot, kSettingsKeyPath, "Model"), c.written ? "49" : "3");
        struct stat after {};
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        if (!c.written) {
            EXPECT_EQ(ReadText(file), text);
            EXPECT_EQ(after.st_ino, before.st_ino);
        }
    }
    // The folder has only the file in it: no temporary file was left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);
}

std::ptrdiff_t EntryCount(const fs::path& folder) {
    return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
}

// A settings file that is a link: its target takes the change, wherever it lies, and the link
// stays a link, so later edits of the target are read.
TEST_F(SettingsTest, ALinkedFileIsWrittenThroughItsLink) {
    const fs::path target = root_ / "elsewhere" / "real.ini";
    WriteText(target, "[HKEY_USERS\\X]\na=b\n");
    const fs::path file = SettingsStore::DefaultPath();
    fs::create_directories(file.parent_path());
    fs::create_symlink("../../elsewhere/real.ini", file);  // relative to the link's folder

    SettingsStore store(file);
    ASSERT_TRUE(store.SaveRegString(kRoot, kSettingsKeyPath, "Model", "49"));
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(ReadText(target),
              "[HKEY_USERS\\X]\na=b\n\n[HKEY_LOCAL_MACHINE\\SoftWare\\ \\Torvane]\nModel=49\n");
    EXPECT_EQ(EntryCount(file.parent_path()), 1);
    EXPECT_EQ(EntryCount(target.parent_path()), 1);

    WriteText(target, "[HKEY_LOCAL_MACHINE\\SoftWare\\ \\Torvane]\nModel=3\n");
    EXPECT_EQ(store.GetRegString(kRoot, kSettingsKeyPath, "Model"), "3");
}

// No temporary file can be made in a folder the user may not write; the file itself, which
// the user may write, takes the change in place, whole, with the sections of others kept.
TEST_F(SettingsTest, AWritableFileInAReadOnlyFolderIsWrittenInPlace) {
    const fs::path file = SettingsStore::DefaultPath();
    WriteText(file,
              "[HKEY_USERS\\X]\na=b\n\n[HKEY_LOCAL_MACHINE\\SoftWare\\ \\Torvane]\n"
              "Model=3\nlanguage=0\n");
    const fs::path folder = file.parent_path();
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    fs::permissions(folder, fs::perms(0555));
    bool written = false;
    {
        test::WithoutPermissionOverride guard;
        if (test::CanCreateIn(folder)) {
            fs::permissions(folder, fs::perms(0755));
            GTEST_SKIP() << "the folder stays writable for this user";
        }
        SettingsStore store(file);
        written = store.SaveRegString(kRoot, kSettingsKeyPath, "Model", "49") &&
                  store.SaveRegString(kRoot, kSettingsKeyPath, "language", "1");
    }
    fs::permissions(folder, fs::perms(0755));
    EXPECT_TRUE(written);
    EXPECT_EQ(ReadText(file),
              "[HKEY_USERS\\X]\na=b\n\n[HKEY_LOCAL_MACHINE\\SoftWare\\ \\Torvane]\n"
              "Model=49\nlanguage=1\n");
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(EntryCount(folder), 1);
}

TEST(PortMap, ReadsTheSectionOfTheSettingsFile) {
    const auto dir = std::filesystem::temp_directory_path() / "torvane-portmap-test";
    std::filesystem::create_directories(dir);
    const auto file = dir / "settings.ini";
    {
        std::ofstream out(file);
        out << "[HKEY_LOCAL_MACHINE\\SoftWare\\ \\Torvane]\nModel=49\n"
               "[HKEY_LOCAL_MACHINE\\SoftWare\\ \\Torvane\\Ports]\n"
               "com2=/dev/ttyUSB7\nCOM21=/dev/ttyUSB9\nCOM5=\nCOM12=/dev/serial/by-id/x\n";
    }
    const auto before = std::filesystem::last_write_time(file);
    SettingsStore store(file);
    const auto ports = ReadConfiguredPorts(store.Read());
    ASSERT_EQ(ports.size(), 2U);
    EXPECT_EQ(ports[0].com, 2);
    EXPECT_EQ(ports[0].device, "/dev/ttyUSB7");
    EXPECT_EQ(ports[1].com, 12);
    EXPECT_EQ(std::filesystem::last_write_time(file), before);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace torvane::platform
