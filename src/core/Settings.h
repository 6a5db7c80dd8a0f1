// The two settings kept between runs (model code and language), in a small per-user file
// that stands in for the registry: sections by root and key path, text values, value names
// compared without regard to case.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace torvane {

enum class RegRoot { ClassesRoot, CurrentUser, LocalMachine, Users };

// The key the program keeps its values under (the middle key's name is one blank).
inline constexpr std::string_view kSettingsKeyPath = "SoftWare\\ \\Torvane";

class SettingsStore {
public:
    explicit SettingsStore(std::filesystem::path file);

    // $XDG_CONFIG_HOME/Torvane/settings.ini, or ~/.config/Torvane/settings.ini.
    static std::filesystem::path DefaultPath();

    // The value's text; empty when the file, key or value is missing or unreadable, or the
    // value is longer than 1024 bytes. Never creates anything.
    std::string GetRegString(RegRoot root, std::string_view keyPath,
                             std::string_view valueName) const;

    // Writes the value, creating the key and the file's folders; false when that fails.
    bool SaveRegString(RegRoot root, std::string_view keyPath, std::string_view valueName,
                       std::string_view data);

    const std::filesystem::path& path() const { return file_; }

private:
    std::filesystem::path file_;
};

}  // namespace torvane
