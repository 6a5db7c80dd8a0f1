// The one writer that replaces the user's files.
#include "platform/FileReplace.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <system_error>
#include <vector>

namespace torvane::platform {

namespace {

// As many links as the system itself follows in one path.
constexpr int kMaxLinks = 40;

std::string Description(int error) {
    return std::strerror(error);
}

// The file a chain of links ends at, which need not exist yet; nothing when the chain does
// not end (a loop), since replacing there would put a plain file over a link.
std::optional<std::filesystem::path> FinalTarget(std::filesystem::path path, int& error) {
    for (int step = 0; step < kMaxLinks; ++step) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return path;
        }
        std::error_code ec;
        const std::filesystem::path target = std::filesystem::read_symlink(path, ec);
        if (ec) {
            error = ec.value();
            return std::nullopt;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    error = ELOOP;
    return std::nullopt;
}

// Writes `data` at `offset` on; `written` counts the bytes put, also when a later part fails.
bool WriteAllAt(int fd, std::string_view data, off_t offset, std::size_t& written) {
    while (!data.empty()) {
        const ssize_t put = ::pwrite(fd, data.data(), data.size(), offset);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        const auto n = static_cast<std::size_t>(put);
        data.remove_prefix(n);
        offset += static_cast<off_t>(n);
        written += n;
    }
    return true;
}

bool WriteAll(int fd, std::string_view data) {
    std::size_t written = 0;
    return WriteAllAt(fd, data, 0, written);
}

// The whole content of the open file `fd` of `size` bytes, or nothing (errno says why).
std::optional<std::string> ReadWhole(int fd, off_t size) {
    std::string content(static_cast<std::size_t>(size), '\0');
    std::size_t got = 0;
    while (got < content.size()) {
        const ssize_t n =
            ::pread(fd, content.data() + got, content.size() - got, static_cast<off_t>(got));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        if (n == 0) {
            break;  // cut meanwhile: what there is, is what was there
        }
        got += static_cast<std::size_t>(n);
    }
    content.resize(got);
    return content;
}

// A new file beside `target`, named after it with a random ending, within the folder's limit
// on a name's length, so that a target with a name near the limit can be replaced too. It is
// made with `mode`, of which the umask takes its share as for any new file.
int CreateBeside(const std::filesystem::path& target, mode_t mode, std::string& made, int& error) {
    const std::filesystem::path dir = target.parent_path();
    long limit = ::pathconf(dir.empty() ? "." : dir.c_str(), _PC_NAME_MAX);
    if (limit <= 0) {
        limit = NAME_MAX;
    }
    constexpr std::size_t kEnding = 7;  // "." and six characters
    std::string base = target.filename().string();
    if (base.size() + kEnding > static_cast<std::size_t>(limit)) {
        base.resize(static_cast<std::size_t>(std::max(limit, long{kEnding})) - kEnding);
        // Not in the middle of a character (the last one may go whole).
        while (!base.empty() && (static_cast<unsigned char>(base.back()) & 0xC0) == 0x80) {
            base.pop_back();
        }
        if (!base.empty() && (static_cast<unsigned char>(base.back()) & 0x80) != 0) {
            base.pop_back();
        }
    }
    constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string name = base + '.';
        for (std::size_t i = 1; i < kEnding; ++i) {
            name += kLetters[letter(random)];
        }
        made = (dir / name).string();
        const int fd =
            ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
        if (fd >= 0) {
            return fd;
        }
        if (errno != EEXIST) {
            error = errno;
            return -1;
        }
    }
    error = EEXIST;
    return -1;
}

ReplaceResult Failed(ReplaceFailure failure, int error) {
    return {failure, Description(error)};
}

// The most of an earlier file that a write in place keeps in memory to put back. The files
// the program replaces are far smaller; a larger one is left as it is rather than written
// without a way back.
constexpr off_t kMaxKeptBytes = off_t{64} << 20;

// The target itself, written from its start, cut to the new length and flushed. The room is
// taken first, where the file system takes such a request, so that a full disk is found
// before the first byte changes; taking it leaves the size as it is, so that until the write
// begins the file reads as before. The old content is kept first: should the write fail
// after it changed a byte, the old bytes go back, the file is cut to its old length and
// flushed, so the user keeps the earlier file.
ReplaceResult WriteInPlace(const std::filesystem::path& target, std::string_view bytes) {
    // Not through a link or into a pipe or device that took the name meanwhile, and without
    // waiting on one.
    constexpr int kFlags = O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK;
    int fd = ::open(target.c_str(), O_RDWR | kFlags);
    // A file the user may write but not read is written as before, without a way back.
    const bool readable = fd >= 0;
    if (fd < 0 && errno == EACCES) {
        fd = ::open(target.c_str(), O_WRONLY | kFlags);
    }
    if (fd < 0) {
        return Failed(ReplaceFailure::System, errno);
    }
    struct Closer {
        int fd;
        ~Closer() {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return Failed(ReplaceFailure::System, errno);
    }
    if (!S_ISREG(st.st_mode)) {
        return Failed(ReplaceFailure::NotAFile, EPERM);
    }
    std::optional<std::string> kept;
    if (readable) {
        if (st.st_size > kMaxKeptBytes) {
            return Failed(ReplaceFailure::System, EFBIG);
        }
        kept = ReadWhole(fd, st.st_size);
        if (!kept) {
            return Failed(ReplaceFailure::System, errno);
        }
    }
    const auto size = static_cast<off_t>(bytes.size());
    if (size > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS) {
        return Failed(ReplaceFailure::System, errno);
    }
    std::size_t written = 0;  // how far the new content reached
    bool cut = false;         // the old content's tail is gone too
    // Puts back what the write changed: the old bytes up to where it reached (all of them
    // once the tail was cut), then the old length.
    auto restore = [&]() {
        if (!kept) {
            return false;
        }
        const std::size_t end = cut ? kept->size() : std::min(kept->size(), written);
        std::size_t unused = 0;
        return WriteAllAt(fd, std::string_view(*kept).substr(0, end), 0, unused) &&
               ::ftruncate(fd, static_cast<off_t>(kept->size())) == 0 && ::fsync(fd) == 0;
    };
    auto fail = [&](int error) {
        ReplaceResult result = Failed(ReplaceFailure::System, error);
        if (written > 0 || cut) {
            result.earlier = restore() ? EarlierFile::Restored : EarlierFile::NotRestored;
        }
        return result;
    };
    if (!WriteAllAt(fd, bytes, 0, written)) {
        return fail(errno);
    }
    if (::ftruncate(fd, size) != 0) {
        return fail(errno);
    }
    cut = size < st.st_size;
    if (::fsync(fd) != 0) {
        return fail(errno);
    }
    closer.fd = -1;
    if (::close(fd) != 0) {
        ReplaceResult result = Failed(ReplaceFailure::System, errno);
        result.earlier = EarlierFile::NotRestored;
        return result;
    }
    return {};
}

// Whether the user may write the file that `st` describes at `path`. The system's own test
// decides for everyone; it passes root whatever the bits say, but a file without any write
// bit was made read-only on purpose, and root leaves it so too.
bool UserMayWrite(const std::filesystem::path& path, const struct stat& st) {
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        return false;
    }
    return ::geteuid() != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// What an attribute call (listxattr, getxattr) gives into a buffer that it first sizes:
// nothing when it fails, `error` saying why. The text may grow between the two calls.
std::optional<std::string> ReadSized(const std::function<ssize_t(char*, std::size_t)>& call,
                                     int& error) {
    constexpr int kAttempts = 8;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0) {
            error = errno;
            return std::nullopt;
        }
        std::string buffer(static_cast<std::size_t>(size), '\0');
        const ssize_t got = call(buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == ERANGE) {
                continue;
            }
            error = errno;
            return std::nullopt;
        }
        buffer.resize(static_cast<std::size_t>(got));
        return buffer;
    }
    error = ERANGE;
    return std::nullopt;
}

// The names of a file's extended attributes, by `list` (a listxattr call given its buffer);
// none where the file system keeps none; nothing when they cannot be read.
std::optional<std::vector<std::string>> AttributeNames(
    const std::function<ssize_t(char*, std::size_t)>& list) {
    int error = 0;
    const std::optional<std::string> buffer = ReadSized(list, error);
    if (!buffer) {
        return error == ENOTSUP ? std::optional(std::vector<std::string>()) : std::nullopt;
    }
    std::vector<std::string> names;
    for (std::size_t at = 0; at < buffer->size();) {
        const std::size_t end = buffer->find('\0', at);
        const std::size_t stop = end == std::string::npos ? buffer->size() : end;
        if (stop > at) {
            names.push_back(buffer->substr(at, stop - at));
        }
        at = stop + 1;
    }
    return names;
}

// Gives the new file `to` the extended attributes of `from` (its ACL among them), and takes
// away those it has that `from` lacks (an ACL inherited from the folder). False when that
// cannot be done: the file must then be written in place, or it would lose them.
bool CopyAttributes(const std::filesystem::path& from, int to) {
    const char* old = from.c_str();
    const auto oldNames = AttributeNames(
        [old](char* list, std::size_t size) { return ::llistxattr(old, list, size); });
    const auto newNames =
        AttributeNames([to](char* list, std::size_t size) { return ::flistxattr(to, list, size); });
    if (!oldNames || !newNames) {
        return false;
    }
    for (const std::string& name : *oldNames) {
        int error = 0;
        const std::optional<std::string> value = ReadSized(
            [&](char* v, std::size_t size) { return ::lgetxattr(old, name.c_str(), v, size); },
            error);
        if (!value) {
            return false;
        }
        const std::optional<std::string> made = ReadSized(
            [&](char* v, std::size_t size) { return ::fgetxattr(to, name.c_str(), v, size); },
            error);
        if (made != value && ::fsetxattr(to, name.c_str(), value->data(), value->size(), 0) != 0) {
            return false;
        }
    }
    for (const std::string& name : *newNames) {
        if (std::find(oldNames->begin(), oldNames->end(), name) == oldNames->end() &&
            ::fremovexattr(to, name.c_str()) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

namespace {

// Caught rather than ignored: an ignored signal stays ignored in every program started from
// this one (the help viewer, a shell), which would then see a failed write where it expects
// to be ended; a caught one returns to its default at exec. The write fails with EFBIG either
// way.
void NothingOnFileSizeLimit(int) {}

}  // namespace

void CatchFileSizeSignal() {
    struct sigaction action {};
    action.sa_handler = NothingOnFileSizeLimit;
    ::sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGXFSZ, &action, nullptr);
}

ReplaceResult ReplaceFile(const std::filesystem::path& path, std::string_view bytes,
                          const ReplaceOptions& options) {
    int failure = 0;
    const std::optional<std::filesystem::path> resolved = FinalTarget(path, failure);
    if (!resolved) {
        return Failed(ReplaceFailure::System, failure);
    }
    const std::filesystem::path& target = *resolved;
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists) {
        if (S_ISDIR(old.st_mode)) {
            return Failed(ReplaceFailure::System, EISDIR);
        }
        if (!S_ISREG(old.st_mode)) {
            return Failed(ReplaceFailure::NotAFile, EPERM);
        }
        if (!UserMayWrite(target, old)) {
            return Failed(ReplaceFailure::ReadOnly, EACCES);
        }
        // A new file would leave the other names with the old content.
        if (old.st_nlink > 1) {
            return WriteInPlace(target, bytes);
        }
    }

    std::string temp;
    const int fd = CreateBeside(target, exists ? 0600 : options.newFileMode, temp, failure);
    if (fd < 0) {
        // A folder the user may not write can still hold a file the user may.
        if (exists) {
            return WriteInPlace(target, bytes);
        }
        return Failed(ReplaceFailure::System, failure);
    }
    auto discard = [&](int error) {
        ::close(fd);
        ::unlink(temp.c_str());
        return Failed(ReplaceFailure::System, error);
    };
    // What makes the target write in place after all: the temporary file is removed first.
    auto inPlace = [&] {
        ::close(fd);
        ::unlink(temp.c_str());
        return WriteInPlace(target, bytes);
    };
    if (exists) {
        struct stat made {};
        if (::fstat(fd, &made) != 0) {
            return discard(errno);
        }
        // A target on another file system than its folder's new file (a file mounted there of
        // its own) cannot take the new file's place.
        if (made.st_dev != old.st_dev) {
            return inPlace();
        }
        // The owner and group first: a change of owner clears the set-user-ID and set-group-ID
        // bits and file capabilities, which the attributes and the mode then put back.
        if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
            ::fchown(fd, old.st_uid, old.st_gid) != 0) {
            if (errno != EPERM) {
                return discard(errno);
            }
            return inPlace();
        }
        if (!CopyAttributes(target, fd)) {
            return inPlace();
        }
        if (::fchmod(fd, old.st_mode & 07777) != 0) {
            return discard(errno);
        }
    }
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        return discard(errno);
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return Failed(ReplaceFailure::System, error);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        // A target that is a mount point (a file bound there) stays where it is: written in
        // place, it keeps its mount.
        if (exists && (error == EBUSY || error == EXDEV)) {
            return WriteInPlace(target, bytes);
        }
        return Failed(ReplaceFailure::System, error);
    }
    // Make the rename itself durable; the new file is in place either way.
    const std::filesystem::path dir = target.parent_path();
    const int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

}  // namespace torvane::platform
