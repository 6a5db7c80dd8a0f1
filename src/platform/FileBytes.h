// Reading and writing a whole small file of the program's own (a data file, a phone-book
// file): a bounded reader of regular files and a writer that replaces a file only whole.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "core/Compressor.h"

namespace torvane::platform {

enum class FileReadResult {
    Read,
    Unreadable,  // missing, no regular file, no rights, or a read error
    TooLarge,    // more than kMaxDataFileSize bytes: not read at all
};

// The whole content of a regular file of at most kMaxDataFileSize bytes; the size is checked
// before anything is read, so a larger file never comes into memory. A pipe or a device is
// refused without waiting on it. For Unreadable, `reason` (when given) receives the system's
// description, or stays empty when the path names no regular file (a pipe, a device).
FileReadResult ReadDataFileBytes(const QString& path, ByteBuffer& bytes, QString* reason = nullptr);

enum class FileWriteResult {
    Written,
    ReadOnly,       // the file's own permissions do not let the user write it: left alone
    NoRegularFile,  // a pipe, a device or a socket has the name: left alone
    Failed,         // `reason` says why
};

// Replaces the file at `path` by `bytes` whole, as ReplaceFile does: through its links, with
// its permissions, owner, group and hard links kept. `reason` (when given) receives the
// system's description of any failure.
FileWriteResult WriteWholeFile(const QString& path, std::span<const std::uint8_t> bytes,
                               QString* reason = nullptr);

}  // namespace torvane::platform
