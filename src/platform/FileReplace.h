// Replacing a whole file of the user's (a data file, a phone-book file, the settings file)
// where it really is, through any symbolic links, and as the user set it: its permission bits,
// owner, group and other hard links stay, and a file the user may not write is left alone.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace torvane::platform {

struct ReplaceOptions {
    mode_t newFileMode = 0666;  // for a file that did not exist; the umask applies
};

enum class ReplaceFailure {
    None,
    ReadOnly,  // the target's own permissions do not let the user write it (see ReplaceFile)
    NotAFile,  // the target exists and is no regular file (a pipe, a device, a socket)
    System,    // a call failed
};

// What a failed replace left of the earlier file. Only a write in place can change it.
enum class EarlierFile {
    Untouched,    // not a byte changed
    Restored,     // written back as it was after the write failed partway
    NotRestored,  // changed, and it could not be written back: it may be damaged
};

struct ReplaceResult {
    ReplaceFailure failure = ReplaceFailure::None;
    std::string error;  // the system's description of the failure
    EarlierFile earlier = EarlierFile::Untouched;
    explicit operator bool() const { return failure == ReplaceFailure::None; }
};

// Replaces the file at `path` (the final target of its links; the links stay links) by
// `bytes`. An existing target must be a regular file that the user may write: for an
// ordinary user, one the system's own access test lets the user write; for root, one with at
// least one write bit.
//
// The new content goes into a file made beside the target, which takes the target's owner,
// group, extended attributes (its ACL among them) and permission bits and then its place in
// one rename: a failure on this way leaves the old file as it was. The target is written in
// place instead (from its start, cut to the new length, flushed) where a new file would lose
// what the user set or cannot take its place: the target has a second hard link, the system
// does not let a new file take its owner, group or attributes, the target is a mount point
// of its own or on another file system than its folder, or its folder takes no new file (a
// file the user may write in a folder the user may not). In place, the room for the new
// content is taken first, without changing the file's size, so a full disk fails before a
// byte changes where the file system can say so beforehand; the old content is kept in memory
// first, and a write that fails partway (an I/O error, a full disk that took no reservation, a
// file size limit) puts it back, as `earlier` then says. Only a crash while writing can leave
// the file partly written.
//
// Not QSaveFile: it renames a new file of the user's own over the target, so the file would
// lose its owner and group, its other hard links and its extended attributes (an ACL), and
// it cannot replace a file mounted at its name.
ReplaceResult ReplaceFile(const std::filesystem::path& path, std::string_view bytes,
                          const ReplaceOptions& options = {});

// A write past the file size limit (ulimit -f) raises a signal whose default ends the program,
// with the user's work, and leaves the temporary file behind. Caught by a handler that does
// nothing, the write fails with EFBIG and is reported and undone as any failed write, while
// programs started from this one get the signal at its default. Called once at start-up.
void CatchFileSizeSignal();

}  // namespace torvane::platform
