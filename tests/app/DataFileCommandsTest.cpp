// The data-file commands: files saved and opened again, the files that are refused, the
// naming rules, the question before an open, and saves that fail without harming a file.
#include "app/DataFileCommands.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "channels/frmChannel.h"
#include "core/ChannelFields.h"
#include "core/ChannelRecord.h"
#include "core/DataFile.h"
#include "core/DefaultImage.h"
#include "core/ModelTable.h"
#include "core/StringTable.h"
#include "core/ToneTable.h"
#include "platform/FileDialog.h"
#include "platform/Form.h"
#include "platform/MessageBox.h"
#include "support/FileFixtures.h"
#include "support/PermissionFixtures.h"
#include "ui/AppState.h"
#include "ui/ScriptedHost.h"

namespace torvane::app {
namespace {

using platform::FileDialogKind;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;
using test::CanCreateIn;
using test::FileSizeLimit;
using test::WithoutPermissionOverride;
using test::WriteAll;

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

ByteBuffer ToBuffer(const QByteArray& bytes) {
    return ByteBuffer(bytes.begin(), bytes.end());
}

QByteArray ToBytes(const ByteBuffer& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Every byte different from its neighbours, so a shifted or partial copy shows.
Image Pattern(std::uint8_t modelByte) {
    Image image{};
    for (std::size_t i = 0; i < kImageSize; ++i) {
        image[i] = static_cast<std::uint8_t>(i * 131 + (i >> 7) + 1);
    }
    image[0x17] = modelByte;
    return image;
}

QByteArray DataFileOf(const Image& image) {
    ByteBuffer file;
    EXPECT_TRUE(EncodeDataFile(image, file));
    return ToBytes(file);
}

// The compressed form of a block of `bodySize` bytes behind the header.
QByteArray BlockFile(std::size_t bodySize, char lastTagLetter = 'O') {
    ByteBuffer block = BuildPlainBlock(ByteBuffer(bodySize, 0x42));
    block[5] = static_cast<std::uint8_t>(lastTagLetter);
    EXPECT_TRUE(EncodeData(block));
    return ToBytes(block);
}

std::vector<QString> Entries(const QString& folder) {
    std::vector<QString> names;
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                      QDir::Hidden | QDir::System)) {
        names.push_back(name);
    }
    return names;
}

class DataFileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        platform::SetMessageBoxService(&messages_);
        platform::SetFileDialogService(&dialogs_);
        SharedState& s = ui::Shared();
        s = SharedState{};
        // As at start-up: byte 0x17 differs from the snapshot until the next commit point.
        s.modelCode = 49;
        InitImage(s);
        SetFreqLimits(s);
    }

    void TearDown() override {
        platform::SetMessageBoxService(nullptr);
        platform::SetFileDialogService(nullptr);
    }

    int Count(const char* call) const { return host_.Count(QString::fromLatin1(call)); }

    QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    static std::string Std(const QString& path) { return path.toStdString(); }

    // The image with its snapshot equal, so an open asks nothing.
    static void Commit(const Image& image) {
        ui::Shared().image = image;
        SaveImageCopy(ui::Shared());
    }

    QTemporaryDir dir_;
    platform::ScriptedMessageBoxService messages_;
    platform::ScriptedFileDialogService dialogs_;
    test::ScriptedHost host_;
    DataFileCommands commands_{host_};
};

TEST_F(DataFileCommandsTest, SavedFileOpensAgainWithEveryByteAndTheModelCodeOfByte0x17) {
    struct Case {
        std::uint8_t modelByte;
        double rxMin;
        double rxMax;
        const char* caption;
    };
    // 200 is no model code: it is kept and gets the fallback limits.
    const Case cases[] = {
        {37, 300, 399.995, "Torvane  [Torvane: RX(300-399.995MHz) TX(300-399.995MHz)]"},
        {200, 400, 469.995, "Torvane  [Torvane: RX(400-469.995MHz) TX(400-469.995MHz)]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modelByte);
        const Image saved = Pattern(c.modelByte);
        const QString path = Path("radio.rk");
        ui::Shared().image = saved;
        dialogs_.answer(path);
        commands_.FileSaveAs();
        ASSERT_TRUE(messages_.shown().empty());
        ASSERT_TRUE(QFileInfo::exists(path));

        ui::Shared().modelCode = 3;
        Commit(Image{});
        ui::Shared().currentFileName = "Untitled";
        host_.ClearCalls();
        dialogs_.clear();
        dialogs_.answer(path);
        commands_.FileOpen();

        const SharedState& s = ui::Shared();
        EXPECT_TRUE(messages_.shown().empty());
        for (std::size_t i = 0; i < kImageSize; ++i) {
            ASSERT_EQ(s.image[i], saved[i]) << "row " << i / 16 << " column " << i % 16;
        }
        EXPECT_EQ(s.savedImage, s.image);
        EXPECT_EQ(s.modelCode, c.modelByte);
        EXPECT_EQ(s.limits.rxMin, c.rxMin);
        EXPECT_EQ(s.limits.rxMax, c.rxMax);
        EXPECT_EQ(s.currentFileName, Std(path));
        EXPECT_EQ(Count("RefreshAll"), 1);
        ASSERT_EQ(Count("SetCaption"), 1);
        EXPECT_EQ(host_.Caption(), c.caption);

        ASSERT_EQ(dialogs_.requests().size(), 1U);
        const platform::FileDialogRequest& open = dialogs_.requests()[0];
        EXPECT_EQ(open.kind, FileDialogKind::Open);
        EXPECT_EQ(open.fileName, "");
        EXPECT_EQ(open.filter, "rk Files (*.rk)");
        EXPECT_TRUE(open.mustExist);
        EXPECT_TRUE(open.hideReadOnly);
        EXPECT_FALSE(open.confirmOverwrite);
        dialogs_.clear();
    }
}

TEST_F(DataFileCommandsTest, NewAsksFirstAndLeavesAnImageWithoutAFile) {
    SharedState& s = ui::Shared();
    s.modelCode = 52;
    const Image before = Pattern(0);
    Commit(before);
    s.currentFileName = Std(Path("last.rk"));

    // No answer scripted: the default button, Cancel, is pressed.
    commands_.FileNew();
    ASSERT_EQ(messages_.shown().size(), 1U);
    const platform::MessageRequest& ask = messages_.shown()[0];
    EXPECT_EQ(ask.text, "All data will be cleared.");
    EXPECT_EQ(ask.title, "Alert!");
    EXPECT_EQ(ask.buttons, MsgButtons::OkCancel);
    EXPECT_EQ(ask.icon, MsgIcon::Exclamation);
    EXPECT_EQ(ask.defaultButton, MsgAnswer::Cancel);
    EXPECT_EQ(s.image, before);
    EXPECT_EQ(Count("RefreshAll"), 0);

    messages_.answer(MsgAnswer::Ok);
    commands_.FileNew();
    SharedState expected;
    expected.modelCode = 52;
    InitImage(expected);
    const Image snapshot = expected.image;
    SetFreqLimits(expected);
    EXPECT_EQ(s.image, expected.image);
    EXPECT_EQ(s.savedImage, snapshot);
    EXPECT_EQ(s.image[0x17], 52);
    EXPECT_EQ(s.limits.rxMax, 511.995);
    EXPECT_EQ(Count("RefreshAll"), 1);

    // The fresh image has no file: Save asks for a name, as at start-up, and the last file
    // stays as it was.
    WriteAll(Path("last.rk"), DataFileOf(before));
    EXPECT_EQ(s.currentFileName, "Untitled");
    dialogs_.answer(Path("fresh.rk"));
    commands_.FileSave();
    ASSERT_EQ(dialogs_.requests().size(), 1U);
    EXPECT_EQ(dialogs_.requests()[0].fileName, "Untitled.rk");
    EXPECT_EQ(ReadAll(Path("last.rk")), DataFileOf(before));
    Image opened{};
    ASSERT_EQ(DecodeDataFile(ToBuffer(ReadAll(Path("fresh.rk"))), opened), DataFileError::None);
    EXPECT_EQ(opened, s.image);
    EXPECT_EQ(opened[0x17], 52);  // the model code, not the 0 of the default image
}

TEST_F(DataFileCommandsTest, QuestionsFollowTheLanguage) {
    ui::Shared().language = 1;
    commands_.FileNew();
    messages_.answer(MsgAnswer::Cancel);
    commands_.FileOpen();
    ASSERT_EQ(messages_.shown().size(), 2U);
    EXPECT_EQ(messages_.shown()[0].text, Utf8(Text(1322, 1)));
    EXPECT_EQ(messages_.shown()[0].title, Utf8(Text(1495, 1)));
    EXPECT_EQ(messages_.shown()[1].text, Utf8(Text(1320, 1)));
    EXPECT_NE(messages_.shown()[0].text, "All data will be cleared.");
}

TEST_F(DataFileCommandsTest, FilesThatAreNoDataFilesAreRefusedAndTheImageStaysAsItWas) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;
    };
    const QByteArray good = DataFileOf(Pattern(48));
    std::mt19937 random(20131118);
    QByteArray noise(4096, '\0');
    for (char& b : noise) {
        b = static_cast<char>(random() & 0xFF);
    }
    const char* wrongType = "Incorrect File Type.";
    const Case cases[] = {
        {"one byte short", BlockFile(kImageSize - 1), wrongType},
        {"one byte long", BlockFile(kImageSize + 1), wrongType},
        {"another header", BlockFile(kImageSize, 'X'), wrongType},
        {"one byte, the pass count alone", QByteArray(1, '\0'), wrongType},
        {"one byte, a count of passes", QByteArray(1, '\x05'), wrongType},
        {"random", noise, wrongType},
        {"without its last byte", good.left(good.size() - 1), wrongType},
        {"first half", good.left(good.size() / 2), wrongType},
        {"over 1 MiB", good + QByteArray(static_cast<qsizetype>(kMaxDataFileSize), '\0'),
         "The file is too large: a data file is at most 1048576 bytes."},
    };

    SharedState& s = ui::Shared();
    const Image before = Pattern(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.modelCode = 7;
        SetFreqLimits(s);
        Commit(before);
        s.currentFileName = "Untitled";
        const QString path = Path("candidate.rk");
        WriteAll(path, c.bytes);
        messages_.clear();
        host_.ClearCalls();
        dialogs_.answer(path);
        commands_.FileOpen();

        ASSERT_EQ(messages_.shown().size(), 1U);
        const platform::MessageRequest& box = messages_.shown()[0];
        EXPECT_EQ(box.text, path + QLatin1Char('\n') + QString::fromLatin1(c.reason));
        EXPECT_EQ(box.title, "Torvane");
        EXPECT_EQ(box.icon, MsgIcon::Stop);
        EXPECT_EQ(box.buttons, MsgButtons::Ok);
        EXPECT_EQ(s.image, before);
        EXPECT_EQ(s.savedImage, before);
        EXPECT_EQ(s.modelCode, 7);
        EXPECT_EQ(s.limits.rxMin, 136);
        EXPECT_EQ(s.currentFileName, "Untitled");
        EXPECT_EQ(Count("RefreshAll"), 0);
        EXPECT_EQ(Count("SetCaption"), 0);
    }
}

TEST_F(DataFileCommandsTest, AHugeFileIsRefusedBySizeWithoutBeingRead) {
    // Sparse: reading it whole would take gigabytes of memory and a long time.
    const QString path = Path("huge.rk");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64{4} << 30));
    }
    ByteBuffer bytes{1, 2, 3};
    EXPECT_EQ(ReadDataFileBytes(path, bytes), FileReadResult::TooLarge);
    EXPECT_EQ(bytes, (ByteBuffer{1, 2, 3}));

    Commit(Pattern(3));
    dialogs_.answer(path);
    commands_.FileOpen();
    ASSERT_EQ(messages_.shown().size(), 1U);
    EXPECT_EQ(
        messages_.shown()[0].text,
        path + QStringLiteral("\nThe file is too large: a data file is at most 1048576 bytes."));
    EXPECT_EQ(messages_.shown()[0].title, "Torvane");
    EXPECT_EQ(ui::Shared().image, Pattern(3));
}

// An open that reads nothing says so, with the file's name and the system's reason, and
// changes nothing; a pipe or a device is refused at once, never waited on.
TEST_F(DataFileCommandsTest, AFailedOpenNamesTheFileAndWhy) {
    const QString folder = Path("folder.rk");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString empty = Path("empty.rk");
    WriteAll(empty, QByteArray());
    const QString locked = Path("locked.rk");
    WriteAll(locked, DataFileOf(Pattern(5)));
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    const QString pipe = Path("pipe.rk");
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    const struct {
        QString path;
        QString reason;
    } cases[] = {
        {locked, QString::fromLocal8Bit(std::strerror(EACCES))},
        {Path("missing.rk"), QString::fromLocal8Bit(std::strerror(ENOENT))},
        {folder, QString::fromLocal8Bit(std::strerror(EISDIR))},
        {empty, QStringLiteral("Incorrect File Type.")},
        {pipe, QStringLiteral("Incorrect File Type.")},
        {QStringLiteral("/dev/zero"), QStringLiteral("Incorrect File Type.")},
    };
    Commit(Pattern(3));
    ui::Shared().image[0x400] ^= 0xFF;  // modified, so the snapshot shows any change too
    const Image image = ui::Shared().image;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        messages_.clear();
        host_.ClearCalls();
        messages_.answer(MsgAnswer::No);  // at the question
        dialogs_.answer(c.path);
        {
            WithoutPermissionOverride guard;  // root could read the locked file
            commands_.FileOpen();
        }
        ASSERT_EQ(messages_.shown().size(), 2U);
        const platform::MessageRequest& box = messages_.shown()[1];
        EXPECT_EQ(box.text, c.path + QLatin1Char('\n') + c.reason);
        EXPECT_EQ(box.title, "Torvane");
        EXPECT_EQ(box.icon, MsgIcon::Exclamation);
        EXPECT_EQ(box.buttons, MsgButtons::Ok);
        EXPECT_EQ(ui::Shared().image, image);
        EXPECT_EQ(ui::Shared().savedImage, Pattern(3));
        EXPECT_EQ(ui::Shared().currentFileName, "Untitled");
        EXPECT_EQ(Count("RefreshAll"), 0);
        EXPECT_EQ(Count("SetCaption"), 0);
    }
    // A cancelled open dialog says nothing.
    messages_.clear();
    messages_.answer(MsgAnswer::No);
    dialogs_.cancel();
    commands_.FileOpen();
    EXPECT_EQ(messages_.shown().size(), 1U);
    EXPECT_EQ(ui::Shared().image, image);
}

TEST_F(DataFileCommandsTest, SaveAsksForANameOnlyUntilTheImageHasOne) {
    SharedState& s = ui::Shared();
    const QString first = Path("first.rk");
    const QString second = Path("second.rk");

    // At start-up Save asks, offering "Untitled.rk"; a cancel ends it silently.
    dialogs_.cancel();
    commands_.FileSave();
    ASSERT_EQ(dialogs_.requests().size(), 1U);
    const platform::FileDialogRequest& ask = dialogs_.requests()[0];
    EXPECT_EQ(ask.kind, FileDialogKind::Save);
    EXPECT_EQ(ask.fileName, "Untitled.rk");
    EXPECT_EQ(ask.filter, "rk Files (*.rk)");
    EXPECT_TRUE(ask.confirmOverwrite);
    EXPECT_EQ(s.currentFileName, "Untitled");
    EXPECT_TRUE(Entries(dir_.path()).empty());
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(host_.Calls(), (QStringList{"FocusMainWindow", "EndChannelEdit"}));

    dialogs_.answer(first);
    commands_.FileSave();
    EXPECT_EQ(s.currentFileName, Std(first));
    EXPECT_EQ(ReadAll(first), DataFileOf(s.image));

    // Once named, Save writes without a dialog.
    dialogs_.clear();
    s.image = Pattern(1);
    commands_.FileSave();
    EXPECT_TRUE(dialogs_.requests().empty());
    EXPECT_EQ(ReadAll(first), DataFileOf(Pattern(1)));

    // Save As always asks, starting from the current name; a cancel keeps it.
    host_.ClearCalls();
    dialogs_.cancel();
    commands_.FileSaveAs();
    ASSERT_EQ(dialogs_.requests().size(), 1U);
    EXPECT_EQ(dialogs_.requests()[0].fileName, first);
    EXPECT_TRUE(dialogs_.requests()[0].confirmOverwrite);
    EXPECT_EQ(s.currentFileName, Std(first));
    EXPECT_EQ(host_.Calls(), (QStringList{"EndChannelEdit"}));
    dialogs_.answer(second);
    s.image = Pattern(2);
    commands_.FileSaveAs();
    EXPECT_EQ(s.currentFileName, Std(second));
    EXPECT_EQ(ReadAll(second), DataFileOf(Pattern(2)));
    EXPECT_EQ(ReadAll(first), DataFileOf(Pattern(1)));

    // After New, Save asks again, offering "Untitled.rk".
    dialogs_.clear();
    messages_.answer(MsgAnswer::Ok);
    commands_.FileNew();
    dialogs_.cancel();
    commands_.FileSave();
    ASSERT_EQ(dialogs_.requests().size(), 1U);
    EXPECT_EQ(dialogs_.requests()[0].fileName, "Untitled.rk");
    EXPECT_EQ(ReadAll(second), DataFileOf(Pattern(2)));

    // After Open, Save writes to the opened file.
    dialogs_.answer(first);
    messages_.answer(MsgAnswer::No);
    commands_.FileOpen();
    EXPECT_EQ(s.currentFileName, Std(first));
    s.image[0x400] ^= 0xFF;
    const Image edited = s.image;
    dialogs_.clear();
    commands_.FileSave();
    EXPECT_TRUE(dialogs_.requests().empty());
    EXPECT_EQ(ReadAll(first), DataFileOf(edited));
}

// A read from the radio brings another image than the opened file's (another customer's
// radio, maybe): Save asks, offering a new name beside that file, so replacing it takes the
// user's choice and the dialog's own question, and a cancel leaves the file byte for byte.
TEST_F(DataFileCommandsTest, SaveAfterAReadFromTheRadioAsksBeforeItReplacesTheOpenedFile) {
    SharedState& s = ui::Shared();
    const QString opened = Path("customer-a.rk");
    const QByteArray fileA = DataFileOf(Pattern(3));
    WriteAll(opened, fileA);
    messages_.answer(MsgAnswer::No);  // the start-up image's question
    dialogs_.answer(opened);
    commands_.FileOpen();
    ASSERT_EQ(s.currentFileName, Std(opened));

    // As a completed read leaves it (frmClone): the radio's image committed, no file of its own.
    s.image = Pattern(5);
    SaveImageCopy(s);
    s.imageFromRadio = true;
    // Open after a read asks nothing: the radio holds the image.
    messages_.clear();
    dialogs_.clear();
    dialogs_.cancel();
    commands_.FileOpen();
    EXPECT_TRUE(messages_.shown().empty());

    // Save and Save As offer the name a first save offers, in the opened file's folder: one
    // Enter puts the radio's image beside the opened file, not over it.
    const QString offered = QDir(QFileInfo(opened).absolutePath()).filePath("Untitled.rk");
    for (const auto save : {&DataFileCommands::FileSave, &DataFileCommands::FileSaveAs}) {
        dialogs_.clear();
        dialogs_.cancel();
        EXPECT_FALSE((commands_.*save)());
        ASSERT_EQ(dialogs_.requests().size(), 1U);
        EXPECT_EQ(dialogs_.requests()[0].kind, FileDialogKind::Save);
        EXPECT_EQ(dialogs_.requests()[0].fileName, offered);
        EXPECT_TRUE(dialogs_.requests()[0].confirmOverwrite);
        EXPECT_EQ(ReadAll(opened), fileA);
        EXPECT_EQ(s.currentFileName, Std(opened));
    }

    // Keeping the name (the dialog has asked before replacing) writes it; later saves go
    // there without a dialog.
    dialogs_.clear();
    dialogs_.answer(opened);
    EXPECT_TRUE(commands_.FileSave());
    EXPECT_EQ(ReadAll(opened), DataFileOf(Pattern(5)));
    s.image = Pattern(6);
    dialogs_.clear();
    EXPECT_TRUE(commands_.FileSave());
    EXPECT_TRUE(dialogs_.requests().empty());
    EXPECT_EQ(ReadAll(opened), DataFileOf(Pattern(6)));
}

// Open lists only "*.rk": a name typed without an extension gets it, any other is kept.
TEST_F(DataFileCommandsTest, SaveAsAtStartUpStartsFromUntitledAndAddsTheExtensionOpenLists) {
    const struct {
        const char* typed;
        const char* written;
    } kCases[] = {{"plain", "plain.rk"}, {"plain.bak", "plain.bak"}, {"other.rk", "other.rk"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.typed);
        dialogs_.clear();
        ui::Shared().currentFileName = "Untitled";
        dialogs_.answer(Path(c.typed));
        commands_.FileSaveAs();
        ASSERT_EQ(dialogs_.requests().size(), 1U);
        EXPECT_EQ(dialogs_.requests()[0].fileName, "Untitled");
        EXPECT_EQ(dialogs_.requests()[0].defaultSuffix, "rk");
        EXPECT_EQ(ui::Shared().currentFileName, Std(Path(c.written)));
        EXPECT_EQ(ReadAll(Path(c.written)), DataFileOf(ui::Shared().image));
    }
    EXPECT_FALSE(QFileInfo::exists(Path("plain")));

    // Save at start-up asks in the same way.
    dialogs_.clear();
    ui::Shared().currentFileName = "Untitled";
    dialogs_.answer(Path("first"));
    commands_.FileSave();
    ASSERT_EQ(dialogs_.requests().size(), 1U);
    EXPECT_EQ(dialogs_.requests()[0].defaultSuffix, "rk");
    EXPECT_EQ(ui::Shared().currentFileName, Std(Path("first.rk")));
    EXPECT_TRUE(QFileInfo::exists(Path("first.rk")));
}

// "\\" is an ordinary character of a file name here: Save replaces the file that was opened,
// not the one whose name lacks it.
TEST_F(DataFileCommandsTest, SaveWritesBackToAnOpenedFileWhoseNameEndsInABackslash) {
    const QString odd = Path("odd\\");
    const QString plain = Path("odd");
    WriteAll(odd, DataFileOf(Pattern(3)));
    WriteAll(plain, QByteArray("unrelated"));
    Commit(ui::Shared().image);
    dialogs_.answer(odd);
    commands_.FileOpen();
    ASSERT_EQ(ui::Shared().currentFileName, Std(odd));

    ui::Shared().image[0x400] ^= 0xFF;
    const Image edited = ui::Shared().image;
    dialogs_.clear();
    commands_.FileSave();
    EXPECT_TRUE(dialogs_.requests().empty());
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(ui::Shared().currentFileName, Std(odd));
    EXPECT_EQ(ReadAll(odd), DataFileOf(edited));
    EXPECT_EQ(ReadAll(plain), QByteArray("unrelated"));
}

TEST_F(DataFileCommandsTest, OpenAsksToSaveAModifiedImageAndEachAnswerGoesItsWay) {
    const QString other = Path("other.rk");
    const QByteArray otherBytes = DataFileOf(Pattern(3));
    const QString mine = Path("mine.rk");
    const std::string unreachable = Std(Path("no such folder/mine.rk"));
    struct Case {
        const char* name;
        std::optional<MsgAnswer> answer;  // none: the image is unchanged, nothing is asked
        std::string currentFile;          // before the open
        bool saveDialogCancelled;
        bool opens;
    };
    // A save asked for and not completed stops the open: the work is in no file yet.
    const Case cases[] = {
        {"No", MsgAnswer::No, "Untitled", false, true},
        {"Cancel", MsgAnswer::Cancel, "Untitled", false, false},
        {"Yes, save dialog cancelled", MsgAnswer::Yes, "Untitled", true, false},
        {"Yes, the save fails", MsgAnswer::Yes, unreachable, false, false},
        {"Yes, saved to the current file", MsgAnswer::Yes, Std(mine), false, true},
        {"unchanged", std::nullopt, "Untitled", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(other, otherBytes);
        QFile::remove(mine);
        SharedState& s = ui::Shared();
        s = SharedState{};
        s.modelCode = 49;
        InitImage(s);
        SetFreqLimits(s);  // the start-up state: only byte 0x17 differs from the snapshot
        if (!c.answer) {
            SaveImageCopy(s);
        }
        s.currentFileName = c.currentFile;
        const Image before = s.image;
        messages_.clear();
        dialogs_.clear();
        host_.ClearCalls();
        if (c.answer) {
            messages_.answer(*c.answer);
        }
        if (c.saveDialogCancelled) {
            dialogs_.cancel();
        }
        dialogs_.answer(other);
        commands_.FileOpen();

        if (c.answer) {
            const bool fails = c.currentFile == unreachable;
            EXPECT_EQ(messages_.shown().size(), fails ? 2U : 1U);
            if (messages_.shown().empty()) {
                continue;
            }
            const platform::MessageRequest& ask = messages_.shown()[0];
            EXPECT_EQ(ask.text, "File has been modified, save it now?");
            EXPECT_EQ(ask.title, "");
            EXPECT_EQ(ask.buttons, MsgButtons::YesNoCancel);
            EXPECT_EQ(ask.icon, MsgIcon::Exclamation);
        } else {
            EXPECT_TRUE(messages_.shown().empty());
        }
        const auto& requests = dialogs_.requests();
        const bool saveAsked = c.answer == MsgAnswer::Yes && c.currentFile == "Untitled";
        EXPECT_EQ(requests.size(), (saveAsked ? 1U : 0U) + (c.opens ? 1U : 0U));
        if (requests.size() != (saveAsked ? 1U : 0U) + (c.opens ? 1U : 0U)) {
            continue;
        }
        if (saveAsked) {
            EXPECT_EQ(requests[0].kind, FileDialogKind::Save);
            EXPECT_EQ(requests[0].fileName, "Untitled.rk");
        }
        if (c.opens) {
            EXPECT_EQ(requests.back().kind, FileDialogKind::Open);
            EXPECT_EQ(s.image, Pattern(3));
            EXPECT_EQ(s.currentFileName, Std(other));
        } else {
            EXPECT_EQ(s.image, before);
            EXPECT_TRUE(ImageChanged(s));
            EXPECT_EQ(s.currentFileName, c.currentFile);
            EXPECT_EQ(Count("RefreshAll"), 0);
            EXPECT_EQ(Count("SetCaption"), 0);
        }
        EXPECT_EQ(QFileInfo::exists(mine), c.currentFile == Std(mine));
        if (QFileInfo::exists(mine)) {
            EXPECT_EQ(ReadAll(mine), DataFileOf(before));
        }
    }
}

TEST_F(DataFileCommandsTest, GridCellsNotYetStoredReachTheQuestionAndTheSave) {
    SharedState& s = ui::Shared();
    SaveImageCopy(s);
    const Image committed = s.image;
    const QString mine = Path("mine.rk");
    s.currentFileName = Std(mine);
    // The grid stores an edited cell only when asked to.
    host_.onStoreChannelGrid = [] { ui::Shared().image[0x2000] = 0x04; };
    WriteAll(Path("other.rk"), DataFileOf(Pattern(3)));

    messages_.answer(MsgAnswer::Yes);
    dialogs_.answer(Path("other.rk"));
    commands_.FileOpen();

    EXPECT_EQ(Count("StoreChannelGrid"), 1);
    ASSERT_EQ(messages_.shown().size(), 1U);  // asked only because of the grid's cell
    Image saved{};
    ASSERT_EQ(DecodeDataFile(ToBuffer(ReadAll(mine)), saved), DataFileError::None);
    Image expected = committed;
    expected[0x2000] = 0x04;
    EXPECT_EQ(saved, expected);
    EXPECT_EQ(s.image, Pattern(3));
}

TEST_F(DataFileCommandsTest, TheOpenGridsCellsGoIntoTheSaveBeforeAnOpen) {
    using GridForm = platform::Form<channels::frmChannel>;
    SharedState& s = ui::Shared();
    s.toneTable = BuildToneTable(0, s.numberFormat);
    channels::frmChannel& grid = GridForm::Get(host_);
    grid.setChannelRx(1, QStringLiteral("435.00000"));
    grid.SaveData();
    SaveImageCopy(s);
    // Retyped in the cell only: the image learns of it when the grid is stored.
    grid.setCellText(1, kColRx, QStringLiteral("436.12500"));
    ASSERT_FALSE(ImageChanged(s));

    host_.onStoreChannelGrid = [] {
        if (channels::frmChannel* open = GridForm::IfLoaded()) {
            open->SaveData();
        }
    };
    DataFileCommands commands{host_};
    const QString mine = Path("mine.rk");
    s.currentFileName = Std(mine);
    WriteAll(Path("other.rk"), DataFileOf(Pattern(3)));
    messages_.answer(MsgAnswer::Yes);
    dialogs_.answer(Path("other.rk"));
    commands.FileOpen();
    GridForm::Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_EQ(messages_.shown().size(), 1U);
    SharedState saved;
    ASSERT_EQ(DecodeDataFile(ToBuffer(ReadAll(mine)), saved.image), DataFileError::None);
    EXPECT_EQ(GetChannelFreq(saved, FreqKind::Rx, 1), "436.12500");
}

TEST_F(DataFileCommandsTest, StoringTheGridForTheQuestionTakesNoSnapshot) {
    SharedState& s = ui::Shared();
    SaveImageCopy(s);
    const Image committed = s.image;
    host_.onStoreChannelGrid = [] { ui::Shared().image[0x2000] = 0x04; };
    messages_.answer(MsgAnswer::Cancel);
    commands_.FileOpen();
    EXPECT_EQ(s.savedImage, committed);
    EXPECT_TRUE(ImageChanged(s));
    EXPECT_TRUE(dialogs_.requests().empty());
}

// A folder the user may read but not write, holding radio.rk (the file of model byte 3), which
// the user may write. The folder is writable again when it goes.
class LockedFolder {
public:
    explicit LockedFolder(const QString& folder)
        : folder_(folder), earlierPath_(QDir(folder).filePath(QStringLiteral("radio.rk"))) {
        EXPECT_TRUE(QDir().mkpath(folder));
        WriteAll(earlierPath_, earlier_);
        EXPECT_TRUE(QFile::setPermissions(
            folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup));
        mode_ = QFileInfo(earlierPath_).permissions();
    }
    ~LockedFolder() { Unlock(); }
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;

    // Whether the folder takes no new file for this user, root's override taken away: a user
    // who may write it all the same shows nothing here.
    bool TakesNoNewFile() const {
        WithoutPermissionOverride guard;
        return !CanCreateIn(folder_.toStdString());
    }
    // File > Save As onto `chosen`, with root's override taken away.
    void SaveAs(platform::ScriptedFileDialogService& dialogs, DataFileCommands& commands,
                const QString& chosen) const {
        WithoutPermissionOverride guard;
        dialogs.answer(chosen);
        commands.FileSaveAs();
    }
    void Unlock() const {
        QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    const QString& earlierPath() const { return earlierPath_; }
    const QByteArray& earlier() const { return earlier_; }
    QFileDevice::Permissions mode() const { return mode_; }

private:
    QString folder_;
    QString earlierPath_;
    QByteArray earlier_ = DataFileOf(Pattern(3));
    QFileDevice::Permissions mode_;
};

// A folder the user may not write takes no new file.
TEST_F(DataFileCommandsTest, AFailedSaveReportsItAndLeavesTheEarlierFileByteForByte) {
    SharedState& s = ui::Shared();
    const QString folder = Path("locked");
    const LockedFolder locked(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("new.rk"));
    if (!locked.TakesNoNewFile()) {
        GTEST_SKIP() << "the folder stays writable for this user";
    }
    s.image = Pattern(4);
    locked.SaveAs(dialogs_, commands_, path);

    ASSERT_EQ(messages_.shown().size(), 1U);
    const platform::MessageRequest& box = messages_.shown()[0];
    EXPECT_EQ(box.text, path + QLatin1Char('\n') + QString::fromLocal8Bit(std::strerror(EACCES)));
    EXPECT_EQ(box.title, "Torvane");
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    EXPECT_EQ(ReadAll(locked.earlierPath()), locked.earlier());
    EXPECT_EQ(Entries(folder), std::vector<QString>{QStringLiteral("radio.rk")});
    EXPECT_EQ(s.image, Pattern(4));
    // A name that holds nothing of the image does not become the current file: the next Save
    // asks again.
    EXPECT_EQ(s.currentFileName, "Untitled");
    dialogs_.clear();
    dialogs_.cancel();
    commands_.FileSave();
    EXPECT_EQ(dialogs_.requests().size(), 1U);
}

// A file already in a folder the user may not write is the user's to write: written where it
// is, its mode kept.
TEST_F(DataFileCommandsTest, AFileTheUserMayWriteInAFolderTheUserMayNotIsSavedInPlace) {
    SharedState& s = ui::Shared();
    const QString folder = Path("locked");
    const LockedFolder locked(folder);
    if (!locked.TakesNoNewFile()) {
        GTEST_SKIP() << "the folder stays writable for this user";
    }
    s.image = Pattern(4);
    locked.SaveAs(dialogs_, commands_, locked.earlierPath());
    locked.Unlock();

    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(ReadAll(locked.earlierPath()), DataFileOf(Pattern(4)));
    EXPECT_EQ(QFileInfo(locked.earlierPath()).permissions(), locked.mode());
    EXPECT_EQ(Entries(folder), std::vector<QString>{QStringLiteral("radio.rk")});
    EXPECT_EQ(s.currentFileName, Std(locked.earlierPath()));
}

TEST_F(DataFileCommandsTest, ASaveOntoAFullDiskLeavesTheEarlierFileByteForByte) {
    SharedState& s = ui::Shared();
    const QString path = Path("radio.rk");
    const QByteArray earlier = DataFileOf(Pattern(3));
    WriteAll(path, earlier);
    s.currentFileName = Std(path);
    // An image that compresses poorly, so its file is far longer than the room left.
    std::mt19937 random(7);
    for (std::uint8_t& b : s.image) {
        b = static_cast<std::uint8_t>(random() & 0xFF);
    }
    const Image image = s.image;
    {
        FileSizeLimit full(256);
        commands_.FileSave();
    }

    ASSERT_EQ(messages_.shown().size(), 1U);
    const platform::MessageRequest& box = messages_.shown()[0];
    // The file and the failure's own description.
    EXPECT_EQ(box.text, path + QLatin1Char('\n') + QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(box.title, "Torvane");
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_EQ(ReadAll(path), earlier);
    EXPECT_EQ(Entries(dir_.path()), std::vector<QString>{QStringLiteral("radio.rk")});
    EXPECT_EQ(s.image, image);

    // With room again the same save goes through.
    messages_.clear();
    commands_.FileSave();
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(ReadAll(path), DataFileOf(image));
}

// A data file reached through a link is saved where it really is; the link stays a link.
TEST_F(DataFileCommandsTest, ASaveThroughALinkReplacesItsTarget) {
    ASSERT_TRUE(QDir().mkpath(Path("store")));
    const QString target = Path("store/radio.rk");
    WriteAll(target, DataFileOf(Pattern(3)));
    const QString link = Path("radio.rk");
    ASSERT_TRUE(QFile::link(target, link));
    ui::Shared().currentFileName = Std(link);
    ui::Shared().image = Pattern(4);
    commands_.FileSave();
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(target), DataFileOf(Pattern(4)));
    EXPECT_EQ(Entries(Path("store")), std::vector<QString>{QStringLiteral("radio.rk")});
}

// A save that cannot replace its file names it in full and says why; the file, or whatever
// stands at its name, stays as it was.
TEST_F(DataFileCommandsTest, AFailedSaveNamesTheFileAndWhyAndLeavesItAlone) {
    const QString folder = Path("folder.rk");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString pipe = Path("pipe.rk");
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    const QString loop = Path("loop.rk");
    ASSERT_TRUE(QFile::link(loop, loop));
    // Read-only by its own permissions, in a folder the user may write: root included.
    const QString locked = Path("locked.rk");
    const QByteArray earlier = DataFileOf(Pattern(3));
    WriteAll(locked, earlier);
    ASSERT_TRUE(
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QString relative = QStringLiteral("no such folder/radio.rk");
    auto system = [](int error) { return QString::fromLocal8Bit(std::strerror(error)); };
    const struct {
        QString path;
        QString shown;  // the file, as the message names it
        QString reason;
    } cases[] = {
        {Path("no such folder/radio.rk"), Path("no such folder/radio.rk"), system(ENOENT)},
        {relative, QDir::current().filePath(relative), system(ENOENT)},
        {folder, folder, system(EISDIR)},
        {loop, loop, system(ELOOP)},
        {pipe, pipe, QStringLiteral("Incorrect File Type.")},
        {locked, locked,
         QStringLiteral("The file is read-only.\nSave As saves the data under another name.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        messages_.clear();
        ui::Shared().image = Pattern(4);
        ui::Shared().currentFileName = Std(c.path);
        commands_.FileSave();
        EXPECT_EQ(messages_.shown().size(), 1U);
        if (messages_.shown().size() != 1U) {
            continue;
        }
        const platform::MessageRequest& box = messages_.shown()[0];
        EXPECT_EQ(box.text, c.shown + QLatin1Char('\n') + c.reason);
        EXPECT_EQ(box.title, "Torvane");
        EXPECT_EQ(box.icon, MsgIcon::Exclamation);
        EXPECT_EQ(box.buttons, MsgButtons::Ok);
        EXPECT_TRUE(ImageChanged(ui::Shared()));  // not saved
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(Entries(folder).empty());
    EXPECT_TRUE(QFileInfo(loop).isSymLink());
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(ReadAll(locked), earlier);
    EXPECT_EQ(QFileInfo(locked).permissions() & QFileDevice::WriteOwner, 0);
}

}  // namespace
}  // namespace torvane::app
