// The bounded reader and the atomic writer of the program's own files.
#include "platform/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <array>
#include <cerrno>
#include <cstring>

#include "core/DataFile.h"

namespace torvane::platform {

FileReadResult ReadDataFileBytes(const QString& path, ByteBuffer& bytes, QString* reason) {
    auto unreadable = [reason](int error) {
        if (reason != nullptr) {
            *reason = error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : QString();
        }
        return FileReadResult::Unreadable;
    };
    // Pipes and devices are no files of ours: reading one could block or never end, and
    // opening a serial line would switch its control lines. They are refused before opening,
    // and the open does not block should the name turn into one meanwhile.
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        return unreadable(errno);
    }
    if (S_ISDIR(st.st_mode)) {
        return unreadable(EISDIR);
    }
    if (!S_ISREG(st.st_mode)) {
        return unreadable(0);
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return unreadable(errno);
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &st) != 0) {
        return unreadable(errno);
    }
    if (!S_ISREG(st.st_mode)) {
        return unreadable(0);
    }
    if (st.st_size > static_cast<off_t>(kMaxDataFileSize)) {
        return FileReadResult::TooLarge;
    }
    ByteBuffer read;
    read.reserve(static_cast<std::size_t>(st.st_size));
    // Read to the end rather than trusting the size: the file may change meanwhile, and it
    // must still never exceed the limit in memory.
    std::array<std::uint8_t, 16384> chunk;
    for (;;) {
        const ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return unreadable(errno);
        }
        if (n == 0) {
            break;
        }
        read.insert(read.end(), chunk.begin(), chunk.begin() + n);
        if (read.size() > kMaxDataFileSize) {
            return FileReadResult::TooLarge;
        }
    }
    bytes = std::move(read);
    return FileReadResult::Read;
}

ReplaceFailure WriteWholeFile(const QString& path, std::span<const std::uint8_t> bytes,
                              QString* reason, EarlierFile* earlier) {
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const ReplaceResult result = ReplaceFile(QFile::encodeName(path).toStdString(), data);
    if (reason != nullptr) {
        *reason = QString::fromLocal8Bit(result.error);
    }
    if (earlier != nullptr) {
        *earlier = result.earlier;
    }
    return result.failure;
}

}  // namespace torvane::platform
