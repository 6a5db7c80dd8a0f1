// The writer that replaces the user's files: through chains of links, never a plain file put
// over a link, a pipe or a file the user may not write, and the file kept as the user set it.
#include "platform/FileReplace.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/loop.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/FileSizeLimit.h"
#include "support/PermissionFixtures.h"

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

// An extended attribute's value, or nothing.
std::optional<std::string> Attribute(const fs::path& p, const char* name) {
    std::string value(4096, '\0');
    const ssize_t got = ::lgetxattr(p.c_str(), name, value.data(), value.size());
    if (got < 0) {
        return std::nullopt;
    }
    value.resize(static_cast<std::size_t>(got));
    return value;
}

bool SetAttribute(const fs::path& p, const char* name, const std::string& value) {
    return ::lsetxattr(p.c_str(), name, value.data(), value.size(), 0) == 0;
}

// A POSIX ACL as the system keeps it in an attribute (version 2, then tag, permissions and id
// of each entry, little-endian): read and write for the owner, the group's mask and
// `user`, read for the group, nothing for others.
std::string AclGiving(std::uint32_t user) {
    constexpr std::uint32_t kNoId = 0xFFFFFFFF;
    const std::uint32_t entries[][3] = {
        {0x01, 6, kNoId}, {0x02, 6, user}, {0x04, 4, kNoId}, {0x10, 6, kNoId}, {0x20, 0, kNoId}};
    std::string acl;
    auto put = [&acl](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            acl += static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    };
    put(2, 4);
    for (const auto& e : entries) {
        put(e[0], 2);
        put(e[1], 2);
        put(e[2], 4);
    }
    return acl;
}

// ReplaceFile in a child process that starts as the program does, with the file size
// limit's signal at its default, under a file size limit of `limit` bytes. A failure to
// report comes back as the error of a result whose failure is None.
ReplaceResult ReplaceInChildWithTheSignalAtItsDefault(const fs::path& path,
                                                      const std::string& bytes, rlim_t limit) {
    const std::string reply = test::InChildProcess([&] {
        ::signal(SIGXFSZ, SIG_DFL);
        CatchFileSizeSignal();
        rlimit fsize{};
        ::getrlimit(RLIMIT_FSIZE, &fsize);
        fsize.rlim_cur = limit;
        if (::setrlimit(RLIMIT_FSIZE, &fsize) != 0) {
            return std::string("no size limit");
        }
        const ReplaceResult r = ReplaceFile(path, bytes);
        return std::to_string(static_cast<int>(r.failure)) + ' ' +
               std::to_string(static_cast<int>(r.earlier)) + ' ' + r.error;
    });
    std::istringstream in(reply);
    int failure = -1;
    int earlier = -1;
    ReplaceResult result;
    if (!(in >> failure >> earlier)) {
        result.error = reply;  // the child died, or could not set up
        return result;
    }
    in.get();
    std::getline(in, result.error);
    result.failure = static_cast<ReplaceFailure>(failure);
    result.earlier = static_cast<EarlierFile>(earlier);
    return result;
}

// Makes an ext2 file system without blocks kept for root in the file `image`, with the
// system's mke2fs; false where there is none.
bool MakeExt2(const fs::path& image) {
    const std::string path = image.string();
    char* const argv[] = {
        const_cast<char*>("mke2fs"), const_cast<char*>("-q"),         const_cast<char*>("-F"),
        const_cast<char*>("-m"),     const_cast<char*>("0"),          const_cast<char*>("-t"),
        const_cast<char*>("ext2"),   const_cast<char*>(path.c_str()), nullptr};
    pid_t child = 0;
    if (::posix_spawnp(&child, "mke2fs", nullptr, nullptr, argv, environ) != 0) {
        return false;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A free loop device bound to `image`, which lets go of it once it is no longer mounted or
// open; nothing where there is none. The device stays open, or it would let go at once: for a
// child process, which closes it as it ends.
std::optional<std::string> AttachLoop(const fs::path& image) {
    const int control = ::open("/dev/loop-control", O_RDWR | O_CLOEXEC);
    if (control < 0) {
        return std::nullopt;
    }
    const int backing = ::open(image.c_str(), O_RDWR | O_CLOEXEC);
    std::optional<std::string> attached;
    // Another process may take the free device first.
    for (int attempt = 0; attempt < 8 && backing >= 0 && !attached; ++attempt) {
        const int number = ::ioctl(control, LOOP_CTL_GET_FREE);
        if (number < 0) {
            break;
        }
        const std::string device = "/dev/loop" + std::to_string(number);
        const int loop = ::open(device.c_str(), O_RDWR | O_CLOEXEC);
        if (loop < 0) {
            break;
        }
        if (::ioctl(loop, LOOP_SET_FD, backing) == 0) {
            loop_info64 info{};
            info.lo_flags = LO_FLAGS_AUTOCLEAR;
            if (::ioctl(loop, LOOP_SET_STATUS64, &info) == 0) {
                attached = device;
                break;
            }
            ::ioctl(loop, LOOP_CLR_FD, 0);
        }
        ::close(loop);
    }
    if (backing >= 0) {
        ::close(backing);
    }
    ::close(control);
    return attached;
}

class FileReplaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        root_ = fs::temp_directory_path() / ("torvane-replace-" + std::to_string(rd()));
        fs::create_directories(root_ / "a");
        fs::create_directories(root_ / "b");
        // The ordinary user of the rows that drop root reaches the rows' folders.
        fs::permissions(root_, fs::perms(0755));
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
        EarlierFile earlier = EarlierFile::Untouched;
        // The size limit's signal at its default, as the program gets it at start-up: the
        // row runs in a child process, which the signal would end.
        bool signalAtItsDefault = false;
        int error = 0;  // the failure's system error, where the row names it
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
         [&](const fs::path&, const fs::path& path) { EXPECT_EQ(ReadText(path), "short"); }, 0, 4,
         EarlierFile::Restored},
        {"a file size limit, its signal at its default: the write fails",
         [&](const fs::path& dir) {
             WriteText(dir / "radio.rk", earlier);
             return std::optional(dir / "radio.rk");
         },
         ReplaceFailure::System,
         [&](const fs::path&, const fs::path& path) { EXPECT_EQ(ReadText(path), earlier); }, 0, 4,
         EarlierFile::Untouched, true, EFBIG},
        {"in place, a file size limit partway, its signal at its default: the old bytes back",
         [&](const fs::path& dir) {
             WriteText(dir / "radio.rk", earlier);
             fs::create_hard_link(dir / "radio.rk", dir / "copy.rk");
             return std::optional(dir / "radio.rk");
         },
         ReplaceFailure::System,
         [&](const fs::path& dir, const fs::path& path) {
             EXPECT_EQ(ReadText(path), earlier);
             EXPECT_EQ(ReadText(dir / "copy.rk"), earlier);
         },
         0, 4, EarlierFile::Restored, true, EFBIG},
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
        if (c.signalAtItsDefault) {
            result = ReplaceInChildWithTheSignalAtItsDefault(*path, fresh, c.sizeLimit);
        } else {
            test::WithoutCapabilities guard(c.withoutCapabilities);
            std::optional<test::FileSizeLimit> full;
            if (c.sizeLimit != 0) {
                full.emplace(c.sizeLimit);
            }
            result = ReplaceFile(*path, fresh);
        }
        EXPECT_EQ(result.failure, c.failure) << result.error;
        EXPECT_EQ(result.error.empty(), c.failure == ReplaceFailure::None) << result.error;
        EXPECT_EQ(result.earlier, c.earlier);
        if (c.error != 0) {
            EXPECT_EQ(result.error, std::strerror(c.error));
        }
        c.check(dir, *path);
        EXPECT_EQ(EntryCount(dir), entries + (existed ? 0U : 1U));
    }
    ::umask(umask);
}

// Whether a file may be replaced: the system's own test for an ordinary user, any write bit
// for root. The file's owner, group and mode stay either way, and no temporary file remains.
// As root, the ordinary user's rows run in a child process that has become nobody.
// Past the file size limit a write fails with EFBIG and the program goes on, while a program
// it starts (the help viewer, through exec) has the limit's signal at its default again: a
// shell that sends it to itself ends by it.
TEST_F(FileReplaceTest, TheFileSizeSignalFailsTheWriteAndReturnsToItsDefaultAtExec) {
    const fs::path path = root_ / "limited";
    const std::string result = test::InChildProcess([&]() -> std::string {
        ::signal(SIGXFSZ, SIG_DFL);
        CatchFileSizeSignal();
        rlimit fsize{};
        ::getrlimit(RLIMIT_FSIZE, &fsize);
        fsize.rlim_cur = 4;
        if (::setrlimit(RLIMIT_FSIZE, &fsize) != 0) {
            return "no size limit";
        }
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const ssize_t put = ::write(fd, "12345678", 8);
        const std::string write = put == 4 && ::write(fd, "5678", 4) < 0
                                      ? std::string(std::strerror(errno))
                                      : "wrote " + std::to_string(put);
        ::close(fd);
        char* const argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"),
                              const_cast<char*>("kill -s XFSZ $$; exit 7"), nullptr};
        pid_t shell = 0;
        if (::posix_spawn(&shell, "/bin/sh", nullptr, nullptr, argv, environ) != 0) {
            return write + ", no shell";
        }
        int status = 0;
        while (::waitpid(shell, &status, 0) < 0 && errno == EINTR) {
        }
        const std::string started =
            WIFSIGNALED(status) ? std::string("ended by ") + ::sigabbrev_np(WTERMSIG(status))
                                : "exited " + std::to_string(WEXITSTATUS(status));
        return write + ", started program " + started;
    });
    EXPECT_EQ(result, std::string(std::strerror(EFBIG)) + ", started program ended by XFSZ");
}

TEST_F(FileReplaceTest, WhoMayReplaceAFileGoesByTheUserTheFilesOwnerAndItsMode) {
    const bool root = ::geteuid() == 0;
    enum class Owner { Self, Other, OtherInTheUsersGroup };
    const struct {
        const char* name;
        bool asRoot;
        Owner owner;
        mode_t mode;
        bool written;
        mode_t folder = 01777;  // 0555: no new file, so a file written is written in place
    } cases[] = {
        {"root: 0644 of another user", true, Owner::Other, 0644, true},
        {"root: 0664 of another user and group, in a 1777 folder", true, Owner::Other, 0664, true},
        {"root: 0200 of another user", true, Owner::Other, 0200, true},
        {"root: 0444 of its own", true, Owner::Self, 0444, false},
        {"root: 0444 of another user", true, Owner::Other, 0444, false},
        {"root: 0000 of another user", true, Owner::Other, 0000, false},
        {"user: 0644 of its own", false, Owner::Self, 0644, true},
        {"user: 0444 of its own", false, Owner::Self, 0444, false},
        {"user: 0464 of its own, the group may write", false, Owner::Self, 0464, false},
        {"user: 0644 of another user", false, Owner::Other, 0644, false},
        {"user: 0664 of another user, in its group", false, Owner::OtherInTheUsersGroup, 0664,
         true},
        {"user: 0666 of another user, in a 1777 folder", false, Owner::Other, 0666, true},
        {"user: 0664 of another user, in its group, in a folder it may not write", false,
         Owner::OtherInTheUsersGroup, 0664, true, 0555},
        {"user: 0644 of its own, in a folder it may not write", false, Owner::Self, 0644, true,
         0555},
    };
    const std::string earlier = "earlier content, longer than the new";
    const std::string fresh = "new content";
    const uid_t user = root ? test::kOrdinaryUser : ::geteuid();
    const gid_t group = root ? test::kOrdinaryGroup : ::getegid();
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!root && (c.asRoot || c.owner != Owner::Self)) {
            std::cout << "[ SKIPPED  ] " << c.name
                      << (c.asRoot ? ": needs root" : ": needs root to give a file away") << '\n';
            continue;
        }
        const fs::path dir = root_ / ("who" + std::to_string(row++));
        fs::create_directories(dir);
        fs::permissions(dir, fs::perms(01777));
        const fs::path path = dir / "radio.rk";
        WriteText(path, earlier);
        uid_t uid = c.asRoot ? 0 : user;
        gid_t gid = c.asRoot ? 0 : group;
        if (c.owner != Owner::Self) {
            uid = 12345;
            gid = c.owner == Owner::Other ? 12346 : group;
        }
        ASSERT_EQ(::chown(path.c_str(), uid, gid), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        fs::permissions(dir, fs::perms(c.folder));
        const ino_t before = StatOf(path).st_ino;

        auto replace = [&]() -> std::string {
            const ReplaceResult r = ReplaceFile(path, fresh);
            return r ? "written" : r.failure == ReplaceFailure::ReadOnly ? "read-only" : r.error;
        };
        std::string outcome;
        if (c.asRoot || !root) {
            outcome = replace();
        } else {
            outcome = test::InChildProcess([&] {
                const std::string dropped = test::BecomeOrdinaryUser();
                return dropped.empty() ? replace() : dropped;
            });
        }
        EXPECT_EQ(outcome, c.written ? "written" : "read-only");
        EXPECT_EQ(ReadText(path), c.written ? fresh : earlier);
        const struct stat st = StatOf(path);
        EXPECT_EQ(st.st_uid, uid);
        EXPECT_EQ(st.st_gid, gid);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        if (c.folder == 0555) {
            EXPECT_EQ(st.st_ino, before);
        }
        EXPECT_EQ(EntryCount(dir), 1U);
        fs::permissions(dir, fs::perms(0755));
    }
}

// The old file's extended attributes, its ACL among them, go onto the new one before it takes
// the old one's place; where they cannot, the file is written in place and keeps them.
TEST_F(FileReplaceTest, ExtendedAttributesStayWithTheFileOrItIsWrittenInPlace) {
    const fs::path probe = root_ / "probe";
    WriteText(probe, "");
    if (!SetAttribute(probe, "user.torvane", "probe")) {
        GTEST_SKIP() << "the file system under " << root_
                     << " keeps no extended attributes: " << std::strerror(errno);
    }
    const bool acls = SetAttribute(probe, "system.posix_acl_access", AclGiving(12345));
    const int aclError = errno;
    fs::remove(probe);
    const bool root = ::geteuid() == 0;
    const std::string acl = AclGiving(12345);
    const std::string fresh = "new content";
    const struct {
        const char* name;
        const char* needs;  // why the row is skipped, where it is
        bool runs;
        std::function<void(const fs::path& dir, const fs::path& path)> make;
        bool inPlace;
        std::function<void(const fs::path& path)> check;
        std::uint32_t withoutCapabilities = 0;
    } cases[] = {
        {"a user attribute and an ACL: copied", "ACLs on this file system", acls,
         [&](const fs::path&, const fs::path& path) {
             EXPECT_TRUE(SetAttribute(path, "user.torvane", "kept"));
             EXPECT_TRUE(SetAttribute(path, "system.posix_acl_access", acl));
         },
         false,
         [&](const fs::path& path) {
             EXPECT_EQ(Attribute(path, "user.torvane"), "kept");
             EXPECT_EQ(Attribute(path, "system.posix_acl_access"), acl);
             EXPECT_EQ(StatOf(path).st_mode & 07777, 0660U);
         }},
        {"an ACL the folder gives new files, which the old file has not: taken away",
         "ACLs on this file system", acls,
         [&](const fs::path& dir, const fs::path&) {
             EXPECT_TRUE(SetAttribute(dir, "system.posix_acl_default", acl));
         },
         false,
         [&](const fs::path& path) {
             EXPECT_EQ(Attribute(path, "system.posix_acl_access"), std::nullopt);
             EXPECT_EQ(StatOf(path).st_mode & 07777, 0644U);
         }},
        {"an attribute the user may not set: written in place", "root", root,
         [&](const fs::path&, const fs::path& path) {
             EXPECT_TRUE(SetAttribute(path, "security.torvane", "kept")) << std::strerror(errno);
         },
         true,
         [&](const fs::path& path) { EXPECT_EQ(Attribute(path, "security.torvane"), "kept"); },
         1U << CAP_SYS_ADMIN},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.runs) {
            std::cout << "[ SKIPPED  ] " << c.name << ": needs " << c.needs
                      << (c.needs == std::string("root")
                              ? ""
                              : std::string(": ") + std::strerror(aclError))
                      << '\n';
            continue;
        }
        const fs::path dir = root_ / ("attributes" + std::to_string(row++));
        fs::create_directories(dir);
        const fs::path path = dir / "radio.rk";
        WriteText(path, "earlier content");
        fs::permissions(path, fs::perms(0644));
        c.make(dir, path);
        const ino_t before = StatOf(path).st_ino;
        ReplaceResult result;
        {
            test::WithoutCapabilities guard(c.withoutCapabilities);
            result = ReplaceFile(path, fresh);
        }
        ASSERT_TRUE(result) << result.error;
        EXPECT_EQ(ReadText(path), fresh);
        EXPECT_EQ(StatOf(path).st_ino == before, c.inPlace);
        c.check(path);
        EXPECT_EQ(EntryCount(dir), 1U);
    }
}

// A file mounted at the target's name (bound there from the same or another file system)
// cannot be renamed over: it is written in place, keeps its mount, and stays byte for byte
// where its file system has no room. The mounts live in a mount namespace of a child
// process, which takes them along when it ends.
TEST_F(FileReplaceTest, AFileMountedAtItsNameIsWrittenInPlace) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "mounting a file needs root";
    }
    const fs::path dir = root_ / "mounts";
    fs::create_directories(dir);
    const std::string result = test::InChildProcess([&]() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            return std::string("skip: no mount namespace of its own: ") + std::strerror(errno);
        }
        std::string failures;
        auto expect = [&failures](bool holds, const std::string& what) {
            if (!holds) {
                failures += what + "; ";
            }
        };
        // Binds `source` (made with "earlier") onto a new file `name` in dir.
        auto bind = [&](const fs::path& source, const char* name) -> std::optional<fs::path> {
            WriteText(source, "earlier");
            const fs::path target = dir / name;
            WriteText(target, "");
            if (::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0) {
                failures += std::string("bind ") + name + ": " + std::strerror(errno) + "; ";
                return std::nullopt;
            }
            return target;
        };
        auto tmpfs = [&](const char* name, const char* size) -> std::optional<fs::path> {
            const fs::path at = dir / name;
            fs::create_directories(at);
            if (::mount("tmpfs", at.c_str(), "tmpfs", 0, size) != 0) {
                failures += std::string("tmpfs: ") + std::strerror(errno) + "; ";
                return std::nullopt;
            }
            return at;
        };
        const std::string fresh = "new content";
        if (const auto target = bind(dir / "same-store.rk", "same.rk")) {
            const ReplaceResult r = ReplaceFile(*target, fresh);
            expect(static_cast<bool>(r), "same file system: " + r.error);
            expect(ReadText(dir / "same-store.rk") == fresh, "same file system: not written");
            expect(StatOf(*target).st_ino == StatOf(dir / "same-store.rk").st_ino,
                   "same file system: the mount is gone");
        }
        if (const auto small = tmpfs("small", "size=1m")) {
            if (const auto target = bind(*small / "store.rk", "other.rk")) {
                const ReplaceResult r = ReplaceFile(*target, fresh);
                expect(static_cast<bool>(r), "another file system: " + r.error);
                expect(ReadText(*small / "store.rk") == fresh, "another file system: not written");
            }
        }
        if (const auto full = tmpfs("full", "size=64k")) {
            if (const auto target = bind(*full / "store.rk", "full.rk")) {
                std::ofstream filler(*full / "filler", std::ios::binary);
                const std::string page(4096, 'f');
                while (filler.write(page.data(), static_cast<std::streamsize>(page.size())) &&
                       filler.flush()) {
                }
                const ReplaceResult r = ReplaceFile(*target, std::string(256 * 1024, 'n'));
                expect(!r, "a full file system: written");
                expect(ReadText(*full / "store.rk") == "earlier",
                       "a full file system: the file changed");
            }
        }
        return failures;
    });
    if (result.rfind("skip: ", 0) == 0) {
        GTEST_SKIP() << result.substr(6);
    }
    EXPECT_EQ(result, "");
    // Nothing of the child's mounts is left here.
    EXPECT_EQ(ReadText(dir / "same.rk"), "");
    EXPECT_TRUE(fs::is_empty(dir / "full"));
}

// A file system that takes no reservation (ext2) finds a full disk only partway through the
// write in place: the old bytes go back. The disk is an image on a loop device, mounted in a
// mount namespace of a child process, which takes it along when it ends.
TEST_F(FileReplaceTest, AWriteInPlaceThatAFullDiskStopsPartwayPutsTheOldBytesBack) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "mounting a disk needs root";
    }
    const fs::path dir = root_ / "disk";
    fs::create_directories(dir / "mounted");
    const std::string result = test::InChildProcess([&]() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            return std::string("skip: no mount namespace of its own: ") + std::strerror(errno);
        }
        const fs::path image = dir / "disk.img";
        WriteText(image, "");
        fs::resize_file(image, 1 << 20);
        if (!MakeExt2(image)) {
            return "skip: no mke2fs to make an ext2 disk";
        }
        const std::optional<std::string> device = AttachLoop(image);
        if (!device) {
            return std::string("skip: no loop device: ") + std::strerror(errno);
        }
        const fs::path at = dir / "mounted";
        if (::mount(device->c_str(), at.c_str(), "ext2", 0, nullptr) != 0) {
            return std::string("skip: ext2 does not mount: ") + std::strerror(errno);
        }
        // A second hard link makes the write go in place.
        WriteText(at / "radio.rk", "earlier");
        fs::create_hard_link(at / "radio.rk", at / "copy.rk");
        {
            std::ofstream filler(at / "filler", std::ios::binary);
            const std::string block(1024, 'f');
            while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) &&
                   filler.flush()) {
            }
        }
        // Room for the write's first pages, not for all of them.
        fs::resize_file(at / "filler", fs::file_size(at / "filler") - 16 * 1024);
        const ReplaceResult r = ReplaceFile(at / "radio.rk", std::string(256 * 1024, 'n'));
        std::string failures;
        if (r) {
            failures += "written onto a full disk; ";
        }
        if (r.earlier != EarlierFile::Restored) {
            failures += "not restored: " + r.error + "; ";
        }
        if (ReadText(at / "radio.rk") != "earlier" || ReadText(at / "copy.rk") != "earlier") {
            failures += "the file changed: " + ReadText(at / "radio.rk").substr(0, 16) + "; ";
        }
        return failures;
    });
    if (result.rfind("skip: ", 0) == 0) {
        GTEST_SKIP() << result.substr(6);
    }
    EXPECT_EQ(result, "");
}

}  // namespace
}  // namespace torvane::platform
