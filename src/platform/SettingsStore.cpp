// The settings file on disk: where it is kept, its bytes read whole, and its replacement.
#include "platform/SettingsStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/FileReplace.h"

namespace torvane::platform {

namespace {

// The file's content; empty when it is missing; nothing when it exists but cannot be read or
// is no regular file, so that a write does not replace what it could not see. A pipe or a
// device at the name is not even opened: a pipe would hold start-up before any window until
// something wrote to it, and an open alone wakes a writer waiting on it. One put there after
// the look is opened without waiting on it, and refused all the same.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    struct stat named {};
    if (::stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) {
        return std::nullopt;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return std::string();
        }
        return std::nullopt;
    }
    struct stat st {};
    std::string content;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // Read straight into the text, room for the whole file made at once: a file grown to
    // megabytes costs one read, not thousands. The byte beyond its size sees the end in the
    // same read; a file growing meanwhile gets more room.
    std::size_t used = 0;
    if (ok) {
        content.resize(static_cast<std::size_t>(st.st_size) + 1);
    }
    while (ok) {
        if (used == content.size()) {
            content.resize(content.size() * 2);
        }
        const ssize_t got = ::read(fd, content.data() + used, content.size() - used);
        if (got > 0) {
            used += static_cast<std::size_t>(got);
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            ok = false;
        }
    }
    ::close(fd);
    if (!ok) {
        return std::nullopt;
    }
    content.resize(used);
    return content;
}

// The file is replaced whole (through a link, where it is one), so that a crash leaves either
// the old file or the new one. In a folder the user may not write, the file itself is written
// in place. A file the user made read-only (to keep a model and language fixed) is not
// replaced: the writer leaves such a file alone.
bool WriteSettingsFile(const std::filesystem::path& path, std::string_view text) {
    const std::filesystem::path dir = path.parent_path();
    std::error_code ec;
    if (!dir.empty()) {
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            return false;
        }
    }
    ReplaceOptions options;
    options.newFileMode = 0600;
    return static_cast<bool>(ReplaceFile(path, text, options));
}

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        std::filesystem::path p(home);
        if (p.is_absolute()) {
            return p;
        }
    }
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) {
        std::filesystem::path p(pw->pw_dir);
        if (p.is_absolute()) {
            return p;
        }
    }
    return {};
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path SettingsStore::DefaultPath() {
    // A relative or empty XDG_CONFIG_HOME is invalid and ignored.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg != '\0') {
        std::filesystem::path p(xdg);
        if (p.is_absolute()) {
            return p / "Torvane" / "settings.ini";
        }
    }
    const std::filesystem::path home = HomeFolder();
    if (home.empty()) {
        return {};  // nowhere to keep settings: reads give "", writes fail
    }
    return home / ".config" / "Torvane" / "settings.ini";
}

SettingsText SettingsStore::Read() const {
    if (file_.empty()) {
        return {};
    }
    std::optional<std::string> content = ReadFile(file_);
    return content ? SettingsText(std::move(*content)) : SettingsText();
}

std::string SettingsStore::GetRegString(RegRoot root, std::string_view keyPath,
                                        std::string_view valueName) const {
    return Read().GetRegString(root, keyPath, valueName);
}

bool SettingsStore::SaveRegString(RegRoot root, std::string_view keyPath,
                                  std::string_view valueName, std::string_view data) {
    return SaveRegStrings(root, keyPath, {{valueName, data}});
}

bool SettingsStore::SaveRegStrings(RegRoot root, std::string_view keyPath,
                                   std::initializer_list<RegValue> values) {
    if (file_.empty()) {
        return false;
    }
    std::optional<std::string> content = ReadFile(file_);
    if (!content) {
        return false;
    }
    SettingsText text(std::move(*content));
    for (const RegValue& value : values) {
        text.SetRegString(root, keyPath, value.name, value.data);
    }
    return WriteSettingsFile(file_, text.text());
}

}  // namespace torvane::platform
