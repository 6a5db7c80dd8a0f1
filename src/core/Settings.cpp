// The settings file that stands in for the registry. It is UTF-8 text: "[root\key path]"
// section lines, "name=value" lines below them. Control characters and "%" (and in names "="
// and "[") are written as %XX, so no value can break a line or forge a section.
#include "core/Settings.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace torvane {

namespace {

// A registry value read through a buffer of this size; a longer one does not fit.
constexpr std::size_t kMaxValueBytes = 1024;

std::string_view RootName(RegRoot root) {
    switch (root) {
        case RegRoot::ClassesRoot:
            return "HKEY_CLASSES_ROOT";
        case RegRoot::CurrentUser:
            return "HKEY_CURRENT_USER";
        case RegRoot::LocalMachine:
            return "HKEY_LOCAL_MACHINE";
        case RegRoot::Users:
            return "HKEY_USERS";
    }
    return "HKEY_LOCAL_MACHINE";
}

std::string SectionName(RegRoot root, std::string_view keyPath) {
    std::string name(RootName(root));
    name += '\\';
    name += keyPath;
    return name;
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Key paths and value names compare as the registry compares them: without regard to case.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

enum class Field { Section, Name, Value };

std::string Escape(std::string_view text, Field field) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const bool special =
            c < 0x20 || c == 0x7F || c == '%' || (field == Field::Name && (c == '=' || c == '['));
        if (special) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += ch;
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// A "%" that is not followed by two hex digits stands for itself (a hand-edited file).
std::string Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
            HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

struct ParsedLine {
    enum Kind { Other, Section, Value } kind = Other;
    std::string section;
    std::string name;
    std::string value;
};

// Lines that are neither a section nor a "name=value" line are ignored, and kept on write.
ParsedLine Parse(std::string_view line, bool firstLine) {
    if (firstLine && line.starts_with("\xEF\xBB\xBF")) {
        line.remove_prefix(3);
    }
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    ParsedLine p;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
        p.kind = ParsedLine::Section;
        p.section = Unescape(line.substr(1, line.size() - 2));
    } else if (const auto eq = line.find('='); eq != std::string_view::npos) {
        p.kind = ParsedLine::Value;
        p.name = Unescape(line.substr(0, eq));
        p.value = Unescape(line.substr(eq + 1));
    }
    return p;
}

bool IsBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

}  // namespace

SettingsText::SettingsText(std::string_view content) {
    std::size_t begin = 0;
    while (begin < content.size()) {
        std::size_t end = content.find('\n', begin);
        if (end == std::string_view::npos) {
            end = content.size();
        }
        lines_.emplace_back(content.substr(begin, end - begin));
        begin = end + 1;
    }
}

std::string SettingsText::GetRegString(RegRoot root, std::string_view keyPath,
                                       std::string_view valueName) const {
    const std::string section = SectionName(root, keyPath);
    bool inKey = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const ParsedLine p = Parse(lines_[i], i == 0);
        if (p.kind == ParsedLine::Section) {
            inKey = EqualsNoCase(p.section, section);
        } else if (p.kind == ParsedLine::Value && inKey && EqualsNoCase(p.name, valueName)) {
            if (p.value.size() > kMaxValueBytes) {
                return {};
            }
            // A string value ends at its first zero byte, as a registry string does.
            return p.value.substr(0, p.value.find('\0'));
        }
    }
    return {};
}

void SettingsText::SetRegString(RegRoot root, std::string_view keyPath, std::string_view valueName,
                                std::string_view data) {
    const std::string section = SectionName(root, keyPath);

    // The value replaces the first entry of its name under the key, keeping the name's stored
    // spelling as the registry does; further entries of that name are dropped. A new value
    // goes after the last line of the key's first section.
    std::vector<std::string> out;
    out.reserve(lines_.size() + 3);
    enum { Before, InFirst, After } firstKey = Before;
    bool inKey = false;
    bool written = false;
    std::size_t insertAt = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::string& line = lines_[i];
        const ParsedLine p = Parse(line, i == 0);
        if (p.kind == ParsedLine::Section) {
            inKey = EqualsNoCase(p.section, section);
            if (firstKey == InFirst) {
                firstKey = After;
            }
            if (inKey && firstKey == Before) {
                firstKey = InFirst;
            }
        } else if (p.kind == ParsedLine::Value && inKey && EqualsNoCase(p.name, valueName)) {
            if (!written) {
                out.push_back(Escape(p.name, Field::Name) + "=" + Escape(data, Field::Value));
                written = true;
            }
            continue;
        }
        out.push_back(line);
        if (firstKey == InFirst && !IsBlankLine(line)) {
            insertAt = out.size();
        }
    }
    if (!written) {
        std::string entry = Escape(valueName, Field::Name) + "=" + Escape(data, Field::Value);
        if (firstKey != Before) {
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(entry));
        } else {
            if (!out.empty() && !IsBlankLine(out.back())) {
                out.emplace_back();
            }
            out.push_back("[" + Escape(section, Field::Section) + "]");
            out.push_back(std::move(entry));
        }
    }
    lines_ = std::move(out);
}

std::string SettingsText::text() const {
    std::string text;
    for (const std::string& line : lines_) {
        text += line;
        text += '\n';
    }
    return text;
}

}  // namespace torvane
