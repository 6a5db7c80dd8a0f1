// The writer that replaces the user's files: through chains of links, never a plain file put
// over a link, a pipe or a file the user may not write, and the file kept as the user set it.
#include "platform/FileReplace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "FileSizeLimit.h"
#include "PermissionFixtures.h"

namespace torvane::platform {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

struct stat StatOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st;
}

std::size_t EntryCount(const fs::path& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// A group of this user's other than the one a new file gets, or none.
std::optional<gid_t> OtherGroup() {
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    groups.resize(static_cast<std::size_t>(
        std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
    for (const gid_t g : groups) {
        if (g != ::getegid()) {
            return g;
        }
    }
    return std::nullopt;
}

class FileReplaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        root_ = fs::temp_directory_path() / ("torvane-replace-" + std::to_string(rd()));
        fs::create_directories(root_ / "a");
        fs::create_directories(root_ / "b");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path root_;
};

TEST_F(FileReplaceTest, WritesTheEndOfAChainOfLinksAndKeepsItsMode) {
    const fs::path real = root_ / "a" / "real.rk";
    std::ofstream(real) << "old content, longer than the new";
    fs::permissions(real, fs::perms(0640));
    fs::create_symlink("../a/real.rk", root_ / "b" / "one");  // relative to its folder
    fs::create_symlink(root_ / "b" / "one", root_ / "two");   // absolute

    const ReplaceResult result = ReplaceFile(root_ / "two", "new");
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(ReadText(real), "new");
    EXPECT_TRUE(fs::is_symlink(root_ / "two"));
    EXPECT_TRUE(fs::is_symlink(root_ / "b" / "one"));
    EXPECT_EQ(fs::status(real).permissions(), fs::perms(0640));
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "a"), fs::directory_iterator()), 1);
}

TEST_F(FileReplaceTest, ALoopOfLinksIsRefusedAndStaysALoop) {
    fs::create_symlink("y", root_ / "x");
    fs::create_symlink("x", root_ / "y");
    const ReplaceResult result = ReplaceFile(root_ / "x", "new");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, std::strerror(ELOOP));
    EXPECT_TRUE(fs::is_symlink(root_ / "x"));
    EXPECT_TRUE(fs::is_symlink(root_ / "y"));
}

// Each row makes what stands at the name in a folder of its own, replaces it with "new
// content" and checks what holds afterwards. The folder holds nothing else at the end: no
// temporary file stays behind.
TEST_F(FileReplaceTest, WhatStandsAtTheNameDecidesHowItIsReplaced) {
    const std::string fresh = "new content";
    const std::string earlier = "earlier content, longer than the new";
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* name;
        // Makes the row's files in `dir`; returns the path to replace, or nothing to skip the
        // row where this user cannot set it up.
        std::function<std::optional<fs::path>(const fs::path& dir)> make;
        ReplaceFailure failure;
        std::function<void(const fs::path& dir, const fs::path& path)> check;
        std::uint32_t withoutCapabilities = 0;
        rlim_t sizeLimit = 0;  // a full disk
    };
    const Case cases[] = {
        {"a dangling link",
         [](const fs::path& dir) {
             fs::create_directories(dir / "store");
             fs::create_symlink("store/radio.rk", dir / "link.rk");
             return std::optional(dir / "link.rk");
         },
         ReplaceFailure::None,
         [&](const fs::path& dir, const fs::path&) {
             EXPECT_TRUE(fs::is_symlink(dir / "link.rk"));
             EXPECT_EQ(ReadText(dir / "store" / "radio.rk"), fresh);
             EXPECT_EQ(EntryCount(dir / "store"), 1U);
         }},
        {"a link to a folder",
         [](const fs::path& dir) {
             fs::create_directories(dir / "folder");
             fs::create_symlink("folder", dir / "link.rk");
             return std::optional(dir / "link.rk");
         },
         ReplaceFailure::System,
         [](const fs::path& dir, const fs::path&) {
             EXPECT_TRUE(fs::is_symlink(dir / "link.rk"));
             EXPECT_TRUE(fs::is_directory(dir / "folder"));
             EXPECT_EQ(EntryCount(dir / "folder"), 0U);
         }},
        {"a FIFO",
         [](const fs::path& dir) {
             EXPECT_EQ(::mkfifo((dir / "pipe.rk").c_str(), 0600), 0);
             return std::optional(dir / "pipe.rk");
         },
         ReplaceFailure::NotAFile,
         [](const fs::path&, const fs::path& path) { EXPECT_TRUE(fs::is_fifo(path)); }},
        {"a new file, its mode under the umask",
         [](const fs::path& dir) { return std::optional(dir / "new.rk"); }, ReplaceFailure::None,
         [&](const fs::path&, const fs::path& path) {
             EXPECT_EQ(ReadText(path), fresh);
             EXPECT_EQ(StatOf(path).st_mode & 07777, 0640U);  // 0666 under the umask 027
         }},
        {"a kept mode",
         [&](const fs::path& dir) {
             WriteText(dir / "radio.rk", earlier);
             fs::permissions(dir / "radio.rk", fs::perms(0604));
             return std::optional(dir / "radio.rk");
         },
         ReplaceFailure::None,
         [&](const fs::path&, const fs::path& path) {
             EXPECT_EQ(ReadText(path), fresh);
             EXPECT_EQ(StatOf(path).st_mode & 07777, 0604U);
         }},
        {"a kept owner and group where the system allows",
         [&](const fs::path& dir) -> std::optional<fs::path> {
             WriteText(dir / "radio.rk", earlier);
             if (root) {
                 // Root falls in the file's "other" class: it may write the file by its bits.
                 EXPECT_EQ(::chown((dir / "radio.rk").c_str(), 12345, 12346), 0);
                 fs::permissions(dir / "radio.rk", fs::perms(0666));
             } else if (const std::optional<gid_t> group = OtherGroup()) {
                 EXPECT_EQ(::chown((dir / "radio.rk").c_str(), ::geteuid(), *group), 0);
             } else {
                 return std::nullopt;
             }
             return dir / "radio.rk";
         },
         ReplaceFailure::None,
         [&](const fs::path&, const fs::path& path) {
             EXPECT_EQ(ReadText(path), fresh);
             const struct stat st = StatOf(path);
             EXPECT_EQ(st.st_uid, root ? 12345U : ::geteuid());
             EXPECT_EQ(st.st_gid, root ? 12346U : *OtherGroup());
         }},
        {"an owner the system does not let a new file take: written in place",
         [&](const fs::path& dir) -> std::optional<fs::path> {
             if (!root) {
                 return std::nullopt;  // only root can give a file away
             }
             WriteText(dir / "radio.rk", earlier);
             EXPECT_EQ(::chown((dir / "radio.rk").c_str(), 12345, 12346), 0);
             fs::permissions(dir / "radio.rk", fs::perms(0666));
             return dir / "radio.rk";
         },
         ReplaceFailure::None,
         [&](const fs::path&, const fs::path& path) {
             EXPECT_EQ(ReadText(path), fresh);
             EXPECT_EQ(StatOf(path).st_uid, 12345U);
             EXPECT_EQ(StatOf(path).st_gid, 12346U);
         },
         1U << CAP_CHOWN},
        {"a second hard link: written in place",
         [&](const fs::path& dir) {
             WriteText(dir / "radio.rk", earlier);
             fs::create_hard_link(dir / "radio.rk", dir / "copy.rk");
             return std::optional(dir / "radio.rk");
         },
         ReplaceFailure::None,
         [&](const fs::path& dir, const fs::path& path) {
             EXPECT_EQ(ReadText(path), fresh);
             EXPECT_EQ(ReadText(dir / "copy.rk"), fresh);
             EXPECT_EQ(StatOf(path).st_ino, StatOf(dir / "copy.rk").st_ino);
         }},
        {"in place onto a full disk",
         [&](const fs::path& dir) {
             WriteText(dir / "radio.rk", "short");
             fs::create_hard_link(dir / "radio.rk", dir / "copy.rk");
             return std::optional(dir / "radio.rk");
         },
         ReplaceFailure::System,
         [&](const fs::path&, const fs::path& path) { EXPECT_EQ(ReadText(path), "short"); }, 0, 4},
        {"a name of 255 bytes",
         [&](const fs::path& dir) {
             const fs::path path = dir / std::string(255, 'x');
             WriteText(path, earlier);
             return std::optional(path);
         },
         ReplaceFailure::None,
         [&](const fs::path&, const fs::path& path) { EXPECT_EQ(ReadText(path), fresh); }},
        {"a read-only file",
         [&](const fs::path& dir) {
             WriteText(dir / "radio.rk", earlier);
             fs::permissions(dir / "radio.rk", fs::perms(0444));
             return std::optional(dir / "radio.rk");
         },
         ReplaceFailure::ReadOnly,
         [&](const fs::path&, const fs::path& path) {
             EXPECT_EQ(ReadText(path), earlier);
             EXPECT_EQ(StatOf(path).st_mode & 07777, 0444U);
         }},
    };

    const mode_t umask = ::umask(027);
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = root_ / ("row" + std::to_string(row++));
        fs::create_directories(dir);
        const std::optional<fs::path> path = c.make(dir);
        if (!path) {
            std::cout << "[ SKIPPED  ] " << c.name << ": not for this user\n";
            continue;
        }
        const std::size_t entries = EntryCount(dir);
        const bool existed = fs::exists(fs::symlink_status(*path));
        ReplaceResult result;
        {
            test::WithoutCapabilities guard(c.withoutCapabilities);
            std::optional<test::FileSizeLimit> full;
            if (c.sizeLimit != 0) {
                full.emplace(c.sizeLimit);
            }
            result = ReplaceFile(*path, fresh);
        }
        EXPECT_EQ(result.failure, c.failure) << result.error;
        EXPECT_EQ(result.error.empty(), c.failure == ReplaceFailure::None) << result.error;
        c.check(dir, *path);
        EXPECT_EQ(EntryCount(dir), entries + (existed ? 0U : 1U));
    }
    ::umask(umask);
}

}  // namespace
}  // namespace torvane::platform
