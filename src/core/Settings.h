// The two settings kept between runs (model code and language), as the text of a small
// per-user file that stands in for the registry: sections by root and key path, text values,
// value names compared without regard to case.
#pragma once

#include <string>
#include <string_view>

namespace torvane {

enum class RegRoot { ClassesRoot, CurrentUser, LocalMachine, Users };

// The key the program keeps its values under (the middle key's name is one blank).
inline constexpr std::string_view kSettingsKeyPath = "SoftWare\\ \\Torvane";

// The settings file's content: read from its bytes, changed a value at a time and written
// back whole, with every line it does not understand kept. It is kept as the one text it is,
// not line by line, and a look-up decodes only the lines it compares, so that a file swollen
// with junk costs little more than reading it.
class SettingsText {
public:
    SettingsText() = default;
    explicit SettingsText(std::string content);

    // The value's text; empty when the key or value is missing, or the value is longer than
    // 1024 bytes.
    std::string GetRegString(RegRoot root, std::string_view keyPath,
                             std::string_view valueName) const;

    // Sets the value, creating the key where it is missing.
    void SetRegString(RegRoot root, std::string_view keyPath, std::string_view valueName,
                      std::string_view data);

    // The content to write: every line, each ended by "\n".
    std::string text() const;

private:
    std::string content_;  // lines ended by "\n", the last one perhaps not
};

}  // namespace torvane
