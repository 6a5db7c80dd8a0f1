#include "core/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace torvane {
namespace {

constexpr RegRoot kRoot = RegRoot::LocalMachine;

// What a later run reads: the text as written, parsed afresh.
SettingsText Reread(const SettingsText& settings) {
    return SettingsText(settings.text());
}

TEST(SettingsTest, NamesAndKeysCompareWithoutCaseAndAWriteReplaces) {
    SettingsText settings;
    settings.SetRegString(kRoot, kSettingsKeyPath, "Model", "49");
    settings.SetRegString(kRoot, kSettingsKeyPath, "Language", "1");
    settings.SetRegString(kRoot, kSettingsKeyPath, "language", "0");
    settings.SetRegString(kRoot, "software\\ \\TORVANE", "MODEL", "3");

    const SettingsText saved = Reread(settings);
    EXPECT_EQ(saved.GetRegString(kRoot, kSettingsKeyPath, "LANGUAGE"), "0");
    EXPECT_EQ(saved.GetRegString(kRoot, kSettingsKeyPath, "model"), "3");
    // One entry each, under the spelling first stored, as the registry keeps it.
    EXPECT_EQ(settings.text(), "[HKEY_LOCAL_MACHINE\\SoftWare\\ \\Torvane]\nModel=3\nLanguage=0\n");
}

TEST(SettingsTest, ValueLongerThan1024BytesReadsEmpty) {
    SettingsText settings;
    const std::string fits(1024, '7');
    settings.SetRegString(kRoot, kSettingsKeyPath, "Fits", fits);
    settings.SetRegString(kRoot, kSettingsKeyPath, "TooLong", fits + "7");
    const SettingsText saved = Reread(settings);
    EXPECT_EQ(saved.GetRegString(kRoot, kSettingsKeyPath, "Fits"), fits);
    EXPECT_EQ(saved.GetRegString(kRoot, kSettingsKeyPath, "TooLong"), "");
}

TEST(SettingsTest, WriteKeepsOtherSectionsValuesAndUnreadableLines) {
    const std::string before =
        "garbage before any section\n"
        "[HKEY_CURRENT_USER\\Other]\n"
        "Model=7\n"
        "\n"
        "[HKEY_LOCAL_MACHINE\\SoftWare\\ \\Torvane]\n"
        "Colour=blue\n"
        "this line means nothing\n"
        "Model=12\n"
        "\n"
        "[HKEY_USERS\\X]\n"
        "a=b\n";
    SettingsText settings(before);
    EXPECT_EQ(settings.GetRegString(kRoot, kSettingsKeyPath, "Model"), "12");
    EXPECT_EQ(settings.GetRegString(RegRoot::CurrentUser, "Other", "Model"), "7");

    settings.SetRegString(kRoot, kSettingsKeyPath, "Model", "49");
    settings.SetRegString(kRoot, kSettingsKeyPath, "language", "1");
    settings.SetRegString(RegRoot::ClassesRoot, "New\\Key", "v", "1");
    EXPECT_EQ(settings.text(),
              "garbage before any section\n"
              "[HKEY_CURRENT_USER\\Other]\n"
              "Model=7\n"
              "\n"
              "[HKEY_LOCAL_MACHINE\\SoftWare\\ \\Torvane]\n"
              "Colour=blue\n"
              "this line means nothing\n"
              "Model=49\n"
              "language=1\n"
              "\n"
              "[HKEY_USERS\\X]\n"
              "a=b\n"
              "\n"
              "[HKEY_CLASSES_ROOT\\New\\Key]\n"
              "v=1\n");
}

TEST(SettingsTest, DuplicateEntriesOfAHandEditedFileBecomeOne) {
    SettingsText settings(
        "[HKEY_LOCAL_MACHINE\\SoftWare\\ \\Torvane]\r\nModel=3\r\nMODEL=4\r\n"
        "[hkey_local_machine\\software\\ \\torvane]\r\nmodel=5\r\nLanguage=1\r\n");
    EXPECT_EQ(settings.GetRegString(kRoot, kSettingsKeyPath, "Model"), "3");
    EXPECT_EQ(settings.GetRegString(kRoot, kSettingsKeyPath, "Language"), "1");
    settings.SetRegString(kRoot, kSettingsKeyPath, "Model", "6");
    EXPECT_EQ(settings.text(),
              "[HKEY_LOCAL_MACHINE\\SoftWare\\ \\Torvane]\r\nModel=6\n"
              "[hkey_local_machine\\software\\ \\torvane]\r\nLanguage=1\r\n");
}

TEST(SettingsTest, NewlinesAndSpecialCharactersCannotBreakTheFile) {
    SettingsText settings;
    const std::string tricky = "a=b\n[HKEY_LOCAL_MACHINE\\SoftWare\\ \\Torvane]\nModel=0\r%41";
    settings.SetRegString(kRoot, kSettingsKeyPath, "Model", "49");
    settings.SetRegString(kRoot, kSettingsKeyPath, "Note", tricky);
    settings.SetRegString(kRoot, kSettingsKeyPath, "[odd=name\n", "x=y");
    settings.SetRegString(kRoot, "Key]\nwith\nlines", "v", "1");

    const SettingsText saved = Reread(settings);
    EXPECT_EQ(saved.GetRegString(kRoot, kSettingsKeyPath, "Model"), "49");
    EXPECT_EQ(saved.GetRegString(kRoot, kSettingsKeyPath, "Note"), tricky);
    EXPECT_EQ(saved.GetRegString(kRoot, kSettingsKeyPath, "[odd=name\n"), "x=y");
    EXPECT_EQ(saved.GetRegString(kRoot, "Key]\nwith\nlines", "v"), "1");
    EXPECT_EQ(saved.GetRegString(kRoot, "Key", "v"), "");

    // Four values in two sections: six lines and a blank one.
    const std::string text = settings.text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7) << text;
}

// Look-ups pass whole stretches of lines that cannot matter to them, and a write copies such
// stretches back whole: whatever stands there, and wherever the file ends, it comes back byte
// for byte, and the values around it are found.
TEST(SettingsTest, LinesThatMeanNothingAreKeptWhereverTheyStand) {
    const std::string key = "[HKEY_LOCAL_MACHINE\\SoftWare\\ \\Torvane]";
    struct Case {
        const char* name;
        std::string before;
        std::string model;  // read before the write
        std::string after;  // the text once Language is written
    };
    const Case cases[] = {
        {"MarkedFirstLineWithoutAFinalNewline", "\xEF\xBB\xBF" + key + "\r\nModel=3", "3",
         "\xEF\xBB\xBF" + key + "\r\nModel=3\nLanguage=1\n"},
        {"JunkEndingTheKeysSection",
         key + "\nModel=4\njunk\x01\xFF\n \n\n[HKEY_USERS\\X]\nLanguage=7", "4",
         key + "\nModel=4\njunk\x01\xFF\nLanguage=1\n \n\n[HKEY_USERS\\X]\nLanguage=7\n"},
        {"BracketsThatOpenNoSection", "[\n[x\n" + key + "\n[y=2\n[\nModel=5\n", "5",
         "[\n[x\n" + key + "\n[y=2\n[\nModel=5\nLanguage=1\n"},
        {"TheKeyAfterJunk", "a=b\n\n\n=\n%\n" + key + "\n\nModel=6\n", "6",
         "a=b\n\n\n=\n%\n" + key + "\n\nModel=6\nLanguage=1\n"},
        {"NoKeyAfterJunk", "a=b\nc", "", "a=b\nc\n\n" + key + "\nLanguage=1\n"},
    };
    for (const Case& c : cases) {
        SettingsText settings(c.before);
        EXPECT_EQ(settings.GetRegString(kRoot, kSettingsKeyPath, "Model"), c.model) << c.name;
        EXPECT_EQ(settings.GetRegString(kRoot, kSettingsKeyPath, "Language"), "") << c.name;
        settings.SetRegString(kRoot, kSettingsKeyPath, "Language", "1");
        EXPECT_EQ(settings.text(), c.after) << c.name;
        EXPECT_EQ(Reread(settings).GetRegString(kRoot, kSettingsKeyPath, "Language"), "1")
            << c.name;
    }
}

TEST(SettingsTest, AStringEndsAtItsFirstZeroByte) {
    SettingsText settings;
    settings.SetRegString(kRoot, kSettingsKeyPath, "Model", std::string_view("49\0junk", 7));
    EXPECT_EQ(Reread(settings).GetRegString(kRoot, kSettingsKeyPath, "Model"), "49");
}

}  // namespace
}  // namespace torvane
