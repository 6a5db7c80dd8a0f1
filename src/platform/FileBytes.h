// Reading and writing a whole small file of the program's own (a data file, a phone-book
// file): a bounded reader of regular files and a writer that replaces a file only whole.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "core/Compressor.h"
#include "platform/FileReplace.h"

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

// Replaces the file at `path` by `bytes` whole, as ReplaceFile does: through its links, with
// its permissions, owner, group and hard links kept; a read-only file or one that is no regular
// file is left alone. `reason` (when given) receives the system's description of any failure,
// `earlier` what it left of the earlier file.
ReplaceFailure WriteWholeFile(const QString& path, std::span<const std::uint8_t> bytes,
                              QString* reason = nullptr, EarlierFile* earlier = nullptr);

}  // namespace torvane::platform
