// The settings file that stands in for the registry. It is UTF-8 text: "[root\key path]"
// section lines, "name=value" lines below them. Control characters and "%" (and in names "="
// and "[") are written as %XX, so no value can break a line or forge a section.
#include "core/Settings.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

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

// The character of escaped `text` at `i`, moving `i` past it. A "%" that is not followed by two
// hex digits stands for itself (a hand-edited file).
char NextUnescaped(std::string_view text, std::size_t& i) {
    if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
        HexDigit(text[i + 2]) >= 0) {
        const auto c = static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
        i += 3;
        return c;
    }
    return text[i++];
}

std::string Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        out += NextUnescaped(text, i);
    }
    return out;
}

// Escaped `text` stands for `plain`. Key paths and value names compare as the registry
// compares them: without regard to case. Nothing is decoded into memory, so a look-up passing
// a junk line costs no more than reading it.
bool UnescapedEqualsNoCase(std::string_view text, std::string_view plain) {
    std::size_t i = 0;
    for (const char c : plain) {
        if (i == text.size() || AsciiLower(NextUnescaped(text, i)) != AsciiLower(c)) {
            return false;
        }
    }
    return i == text.size();
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// One line as it stands in the file, its parts still escaped.
struct LineParts {
    enum Kind { Other, Section, Value } kind = Other;
    std::string_view section;
    std::string_view name;
    std::string_view value;
};

// Lines that are neither a section nor a "name=value" line are ignored, and kept on write.
LineParts Parse(std::string_view line, bool firstLine) {
    if (firstLine && line.starts_with(kByteOrderMark)) {
        line.remove_prefix(kByteOrderMark.size());
    }
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    LineParts p;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
        p.kind = LineParts::Section;
        p.section = line.substr(1, line.size() - 2);
    } else if (const auto eq = line.find('='); eq != std::string_view::npos) {
        p.kind = LineParts::Value;
        p.name = line.substr(0, eq);
        p.value = line.substr(eq + 1);
    }
    return p;
}

bool IsBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

// The end of the line that starts at `begin`: its "\n", or the end of the text.
std::size_t LineEnd(std::string_view content, std::size_t begin) {
    return std::min(content.find('\n', begin), content.size());
}

// The start of the first line at or after `from` (a line's start) that begins with "[", the
// first line after its byte-order mark; the end of the text when there is none.
std::size_t NextSectionLine(std::string_view content, std::size_t from) {
    if (from == 0 && content.starts_with(kByteOrderMark) &&
        content.substr(kByteOrderMark.size()).starts_with('[')) {
        return 0;
    }
    for (std::size_t k = content.find('[', from); k != std::string_view::npos;
         k = content.find('[', k + 1)) {
        if (k == 0 || content[k - 1] == '\n') {
            return k;
        }
    }
    return content.size();
}

// The lines that can matter to a look-up, in order: those that may open a section and, inside
// the key, those that may hold a value (with "="). What lies between is passed by a search for
// one character, and each search only goes on from where it stopped, so a look-up reads a
// file swollen with junk a few times at most, at the speed of memchr.
class LineFinder {
public:
    explicit LineFinder(std::string_view content)
        : content_(content),
          section_(NextSectionLine(content, 0)),
          equals_(std::min(content.find('='), content.size())) {}

    // The start of the next such line at or after `from`, a line's start; the text's end when
    // there is none.
    std::size_t Next(std::size_t from, bool inKey) {
        if (section_ < from) {
            section_ = NextSectionLine(content_, from);
        }
        if (!inKey) {
            return section_;
        }
        if (equals_ < from) {
            equals_ = std::min(content_.find('=', from), content_.size());
        }
        if (equals_ >= section_) {
            return section_;
        }
        const std::size_t newline = content_.rfind('\n', equals_);
        return newline == std::string_view::npos ? 0 : newline + 1;
    }

private:
    std::string_view content_;
    std::size_t section_;
    std::size_t equals_;
};

// The last line of text whose every line ends with "\n".
std::string_view LastLine(std::string_view text) {
    text.remove_suffix(1);
    return text.substr(text.rfind('\n') + 1);
}

}  // namespace

SettingsText::SettingsText(std::string content) : content_(std::move(content)) {}

std::string SettingsText::GetRegString(RegRoot root, std::string_view keyPath,
                                       std::string_view valueName) const {
    const std::string section = SectionName(root, keyPath);
    const std::string_view content = content_;
    LineFinder finder(content);
    bool inKey = false;
    for (std::size_t begin = finder.Next(0, inKey); begin < content.size();
         begin = finder.Next(begin, inKey)) {
        const std::size_t end = LineEnd(content, begin);
        const LineParts p = Parse(content.substr(begin, end - begin), begin == 0);
        if (p.kind == LineParts::Section) {
            inKey = UnescapedEqualsNoCase(p.section, section);
        } else if (p.kind == LineParts::Value && inKey &&
                   UnescapedEqualsNoCase(p.name, valueName)) {
            std::string value = Unescape(p.value);
            if (value.size() > kMaxValueBytes) {
                return {};
            }
            // A string value ends at its first zero byte, as a registry string does.
            value.resize(std::min(value.size(), value.find('\0')));
            return value;
        }
        begin = end + 1;
    }
    return {};
}

void SettingsText::SetRegString(RegRoot root, std::string_view keyPath, std::string_view valueName,
                                std::string_view data) {
    const std::string section = SectionName(root, keyPath);
    const std::string_view content = content_;

    // The value replaces the first entry of its name under the key, keeping the name's stored
    // spelling as the registry does; further entries of that name are dropped. A new value
    // goes after the last line of the key's first section that is not blank. Every line is
    // written back ended by "\n".
    std::string out;
    out.reserve(content.size() + section.size() + valueName.size() + data.size() + 8);
    enum { Before, InFirst, After } firstKey = Before;
    bool inKey = false;
    bool written = false;
    std::size_t insertAt = 0;
    LineFinder finder(content);
    for (std::size_t begin = 0; begin < content.size();) {
        // The lines up to the next one that matters go back as they are.
        const std::size_t next = finder.Next(begin, inKey);
        if (next > begin) {
            const std::string_view passed = content.substr(begin, next - begin);
            const std::size_t passedAt = out.size();
            out += passed;
            if (out.back() != '\n') {
                out += '\n';
            }
            if (const auto last = passed.find_last_not_of(" \t\r\n");
                firstKey == InFirst && last != std::string_view::npos) {
                insertAt = passedAt + LineEnd(passed, last) + 1;
            }
            begin = next;
            if (begin == content.size()) {
                break;
            }
        }
        const std::size_t end = LineEnd(content, begin);
        const std::string_view line = content.substr(begin, end - begin);
        const LineParts p = Parse(line, begin == 0);
        begin = end + 1;
        if (p.kind == LineParts::Section) {
            inKey = UnescapedEqualsNoCase(p.section, section);
            if (firstKey == InFirst) {
                firstKey = After;
            }
            if (inKey && firstKey == Before) {
                firstKey = InFirst;
            }
        } else if (p.kind == LineParts::Value && inKey &&
                   UnescapedEqualsNoCase(p.name, valueName)) {
            if (!written) {
                out += Escape(Unescape(p.name), Field::Name);
                out += '=';
                out += Escape(data, Field::Value);
                out += '\n';
                written = true;
            }
            continue;
        }
        out += line;
        out += '\n';
        if (firstKey == InFirst && !IsBlankLine(line)) {
            insertAt = out.size();
        }
    }
    if (!written) {
        const std::string entry =
            Escape(valueName, Field::Name) + "=" + Escape(data, Field::Value) + "\n";
        if (firstKey != Before) {
            out.insert(insertAt, entry);
        } else {
            if (!out.empty() && !IsBlankLine(LastLine(out))) {
                out += '\n';
            }
            out += "[" + Escape(section, Field::Section) + "]\n";
            out += entry;
        }
    }
    content_ = std::move(out);
}

std::string SettingsText::text() const {
    if (content_.empty() || content_.back() == '\n') {
        return content_;
    }
    return content_ + '\n';
}

}  // namespace torvane
