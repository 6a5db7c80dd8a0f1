// Replacing a whole file of the user's (a data file, a phone-book file, the settings file)
// where it really is: through any symbolic links, with the new content made beside the
// target and put in its place in one step, so a failure leaves the old file as it was.
#pragma once

#include <sys/types.h>
#include <filesystem>
#include <string>
#include <string_view>

namespace torvane {

enum class InPlace {
    Never,           // no temporary file beside the target: the write fails
    WhenNoTempFile,  // then write the existing target itself, whole, and flush it
};

struct ReplaceOptions {
    InPlace inPlace = InPlace::Never;
    mode_t newFileMode = 0666;  // for a file that did not exist, before the umask
};

// Replaces the file at `path` (the final target of its links; the links stay links) by
// `bytes`. An existing target keeps its permission bits. False on failure, with the
// system's description of it in `error` when given.
bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes,
                 const ReplaceOptions& options = {}, std::string* error = nullptr);

}  // namespace torvane
