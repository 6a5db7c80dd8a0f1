// The one writer that replaces the user's files.
#include "core/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

namespace torvane {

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

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t put = ::write(fd, data.data(), data.size());
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The target itself, written from its start, cut to the new length and flushed. Only for an
// existing file: a new one cannot be made where no temporary file could.
bool WriteInPlace(const std::filesystem::path& target, std::string_view bytes, int& error) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = errno;
        return false;
    }
    bool ok = WriteAll(fd, bytes) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
              ::fsync(fd) == 0;
    if (!ok) {
        error = errno;
    }
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    return ok;
}

}  // namespace

bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes,
                 const ReplaceOptions& options, std::string* error) {
    int failure = 0;
    auto fail = [&] {
        if (error != nullptr) {
            *error = Description(failure);
        }
        return false;
    };
    const std::optional<std::filesystem::path> resolved = FinalTarget(path, failure);
    if (!resolved) {
        return fail();
    }
    const std::filesystem::path& target = *resolved;
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;

    std::string temp = target.string() + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        failure = errno;
        // A folder the user may not write can still hold a file the user may.
        if (options.inPlace == InPlace::WhenNoTempFile && exists && S_ISREG(old.st_mode) &&
            WriteInPlace(target, bytes, failure)) {
            return true;
        }
        return fail();
    }
    const mode_t mode = exists ? (old.st_mode & 07777) : (options.newFileMode & ~CurrentUmask());
    bool ok = WriteAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    if (!ok) {
        failure = errno;
    }
    if (::close(fd) != 0 && ok) {
        failure = errno;
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        failure = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return fail();
    }
    // Make the rename itself durable; the new file is in place either way.
    const std::filesystem::path dir = target.parent_path();
    const int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace torvane
