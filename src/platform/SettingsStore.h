// The settings file kept per user between runs: found under the user's configuration folder,
// read without creating anything, and replaced whole where it really is, unless the user made
// it read-only.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/Settings.h"

namespace torvane::platform {

struct RegValue {
    std::string_view name;
    std::string_view data;
};

class SettingsStore {
public:
    explicit SettingsStore(std::filesystem::path file);

    // $XDG_CONFIG_HOME/Torvane/settings.ini, or ~/.config/Torvane/settings.ini.
    static std::filesystem::path DefaultPath();

    // The file's text; empty when the file is missing or unreadable. Never creates anything.
    SettingsText Read() const;

    // The value's text; empty when the file, key or value is missing or unreadable, or the
    // value is longer than 1024 bytes. Never creates anything. Reads the file for this one
    // value: several are looked up in one Read().
    std::string GetRegString(RegRoot root, std::string_view keyPath,
                             std::string_view valueName) const;

    // Writes the value, creating the key and the file's folders; false when that fails.
    bool SaveRegString(RegRoot root, std::string_view keyPath, std::string_view valueName,
                       std::string_view data);
    // The same for several values of one key, in one read and one replacement of the file.
    bool SaveRegStrings(RegRoot root, std::string_view keyPath,
                        std::initializer_list<RegValue> values);

    const std::filesystem::path& path() const { return file_; }

private:
    std::filesystem::path file_;
};

}  // namespace torvane::platform
