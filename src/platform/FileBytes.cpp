// The bounded reader and the atomic writer of the program's own files.
#include "platform/FileBytes.h"

#include <QFile>
#include <QFileInfo>
#include <array>

#include "core/DataFile.h"
#include "core/FileReplace.h"

namespace torvane::platform {

FileReadResult ReadDataFileBytes(const QString& path, ByteBuffer& bytes) {
    // Directories, pipes and devices are no files of ours; a pipe or a device could also
    // block or never end.
    const QFileInfo info(path);
    if (!info.isFile()) {
        return FileReadResult::Unreadable;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return FileReadResult::Unreadable;
    }
    const qint64 size = file.size();
    if (size > static_cast<qint64>(kMaxDataFileSize)) {
        return FileReadResult::TooLarge;
    }
    ByteBuffer read;
    read.reserve(static_cast<std::size_t>(size));
    // Read to the end rather than trusting the size: the file may change meanwhile, and it
    // must still never exceed the limit in memory.
    std::array<char, 16384> chunk;
    for (;;) {
        const qint64 n = file.read(chunk.data(), static_cast<qint64>(chunk.size()));
        if (n < 0) {
            return FileReadResult::Unreadable;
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

bool WriteFileAtomically(const QString& path, std::span<const std::uint8_t> bytes, QString* error) {
    std::string reason;
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (ReplaceFile(QFile::encodeName(path).toStdString(), data, {}, &reason)) {
        return true;
    }
    if (error != nullptr) {
        *error = QString::fromLocal8Bit(reason);
    }
    return false;
}

}  // namespace torvane::platform
