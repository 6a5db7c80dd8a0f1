// The phone book's file commands: export and import round trip, the refused files, the
// offered names, failed exports, and what Cancel and the close box put back afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "EmgNoteFixture.h"
#include "core/Compressor.h"
#include "core/DataFile.h"
#include "core/Regions.h"
#include "core/StringTable.h"
#include "functions/FunctionWindows.h"
#include "functions/frmNote.h"
#include "support/FileFixtures.h"
#include "ui/BoundedLineEdit.h"

namespace torvane::functions {
namespace {

using platform::FileDialogKind;
using platform::MsgButtons;
using platform::MsgIcon;
using test::FileSizeLimit;
using test::WriteAll;

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Q(const ByteBuffer& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

// Rows 408-511 that the grid shows whole: every field's text ends at its first 0, so
// SaveData writes the same bytes back; the tail behind the names is random.
std::vector<std::uint8_t> ShowableRows(unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> rows(region::PhoneBook.size, 0);
    for (std::size_t i = 0; i < kNoteEntryCount; ++i) {
        const std::size_t idAt = region::PhoneBookCallIds.offset - region::PhoneBook.offset;
        const std::size_t nameAt = region::PhoneBookNames.offset - region::PhoneBook.offset;
        for (std::size_t k = 0; k < (i + seed) % (kCallIdWidth + 1); ++k) {
            rows[idAt + kCallIdWidth * i + k] = static_cast<std::uint8_t>('0' + random() % 10);
        }
        for (std::size_t k = 0; k < (i + seed) % (kNoteNameWidth + 1); ++k) {
            rows[nameAt + kNoteNameWidth * i + k] =
                static_cast<std::uint8_t>(0x21 + random() % 0xDE);
        }
    }
    for (std::size_t k = region::PhoneBookTail.offset - region::PhoneBook.offset; k < rows.size();
         ++k) {
        rows[k] = static_cast<std::uint8_t>(random());
    }
    return rows;
}

void PutRows(Image& image, const std::vector<std::uint8_t>& rows) {
    std::copy(rows.begin(), rows.end(), Bytes(image, region::PhoneBook).begin());
}

std::vector<std::uint8_t> Rows(const Image& image) {
    const auto bytes = Bytes(image, region::PhoneBook);
    return {bytes.begin(), bytes.end()};
}

// A compressed plain block of 1680 bytes with the given header and bytes 6-15.
ByteBuffer NoteFile(const char* header, std::uint8_t filler,
                    const std::vector<std::uint8_t>& rows) {
    ByteBuffer block(header, header + 6);
    block.insert(block.end(), 10, filler);
    block.insert(block.end(), rows.begin(), rows.end());
    EXPECT_EQ(block.size(), kNoteBlockSize);
    EXPECT_TRUE(EncodeData(block));
    return block;
}

std::vector<QString> GridTexts(const frmNote& dialog) {
    std::vector<QString> texts;
    for (int row = kNoteFirstRow; row <= kNoteLastRow; ++row) {
        texts.push_back(dialog.cellText(row, kNoteCallIdCol));
        texts.push_back(dialog.cellText(row, kNoteNameCol));
    }
    return texts;
}

class frmNoteFileTest : public test::EmgNoteTest {
protected:
    void SetUp() override {
        EmgNoteTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
    }
    QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    void Open(const std::function<void(frmNote&)>& act) { Run<frmNote>(&OpenPhoneBook, act); }

    QTemporaryDir dir_;
};

TEST_F(frmNoteFileTest, AnExportedFileImportsBackByteForByteAndTheGridShowsIt) {
    const std::vector<std::uint8_t> rows = ShowableRows(3);
    PutRows(image(), rows);
    const QString path = Path("book.note");
    std::vector<QString> shown;
    files_.answer(path);
    Open([&](frmNote& dialog) {
        shown = GridTexts(dialog);
        dialog.CmdOut()->click();
        dialog.CmdCannel()->click();
    });
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_TRUE(messages_.shown().empty());
    const ByteBuffer expected = [&] {
        ByteBuffer file;
        EXPECT_TRUE(EncodeNoteFile(image(), file));
        return file;
    }();
    EXPECT_EQ(ReadAll(path), Q(expected));

    ResetState();
    ASSERT_NE(Rows(image()), rows);
    const Image snapshot = ui::Shared().savedImage;
    files_.answer(path);
    Open([&](frmNote& dialog) {
        dialog.CmdIn()->click();
        EXPECT_EQ(Rows(image()), rows);
        EXPECT_EQ(GridTexts(dialog), shown);
        dialog.CmdOK()->click();
    });
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(Rows(image()), rows);
    EXPECT_EQ(ui::Shared().savedImage, snapshot);  // an import is unsaved work
}

TEST_F(frmNoteFileTest, RefusedFilesLeaveImageGridAndFileAsTheyWere) {
    const std::vector<std::uint8_t> other = ShowableRows(11);
    ByteBuffer dataFile;
    ASSERT_TRUE(EncodeDataFile(image(), dataFile));
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        const char* title;  // nullptr: no message
    };
    const Case cases[] = {
        {"empty", [](const QString& p) { WriteAll(p, {}); }, nullptr},
        {"one byte", [](const QString& p) { WriteAll(p, QByteArray(1, '\x01')); }, "Error"},
        {"not compressed",
         [&](const QString& p) { WriteAll(p, QByteArray(kNoteBlockSize, '\x55')); }, "Error"},
        {"a data file", [&](const QString& p) { WriteAll(p, Q(dataFile)); }, "Torvane"},
        {"lower-case header",
         [&](const QString& p) { WriteAll(p, Q(NoteFile("varuro", 0xFF, other))); }, "Torvane"},
        {"over 1 MiB",
         [](const QString& p) {
             QFile file(p);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             ASSERT_TRUE(file.resize(static_cast<qint64>(kMaxDataFileSize) + 1));
         },
         "Error"},
        {"a directory", [](const QString& p) { ASSERT_TRUE(QDir().mkpath(p)); }, nullptr},
        {"missing", [](const QString&) {}, nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetState();
        PutRows(image(), ShowableRows(5));
        const Image before = image();
        const QString path = Path(("case" + std::to_string(n++) + ".note").c_str());
        c.make(path);
        const QByteArray fileBefore = ReadAll(path);
        messages_.clear();
        files_.answer(path);
        Open([&](frmNote& dialog) {
            const std::vector<QString> grid = GridTexts(dialog);
            dialog.CmdIn()->click();
            EXPECT_EQ(image(), before);
            EXPECT_EQ(GridTexts(dialog), grid);
            dialog.CmdOK()->click();
        });
        EXPECT_EQ(Rows(image()), Rows(before));
        EXPECT_EQ(ReadAll(path), fileBefore);
        if (c.title == nullptr) {
            EXPECT_TRUE(messages_.shown().empty());
            continue;
        }
        ASSERT_EQ(messages_.shown().size(), 1U);
        const platform::MessageRequest& box = messages_.shown()[0];
        EXPECT_EQ(box.text.toStdString(), Text(kIncorrectFileTypeText, 0));
        EXPECT_EQ(box.text, "Incorrect File Type.");
        EXPECT_EQ(box.title, c.title);
        EXPECT_EQ(box.icon, MsgIcon::Stop);
        EXPECT_EQ(box.buttons, MsgButtons::Ok);
    }
}

TEST_F(frmNoteFileTest, AnyBytesBehindTheHeaderAreAccepted) {
    const std::vector<std::uint8_t> rows = ShowableRows(8);
    const QString path = Path("odd.note");
    WriteAll(path, Q(NoteFile("VARURO", 0x00, rows)));
    files_.answer(path);
    Open([&](frmNote& dialog) {
        dialog.CmdIn()->click();
        EXPECT_EQ(Rows(image()), rows);
        EXPECT_NE(dialog.cellText(2, kNoteNameCol), "");
        dialog.CmdOK()->click();
    });
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(Rows(image()), rows);
}

TEST_F(frmNoteFileTest, TheExportOffersNewThenTheLastPathAndAsksBeforeOverwriting) {
    const QString first = Path("first.note");
    files_.answer(first);
    files_.cancel();
    files_.cancel();
    Open([&](frmNote& dialog) {
        dialog.CmdOut()->click();
        dialog.CmdOut()->click();  // cancelled: nothing more
        dialog.CmdIn()->click();   // cancelled: nothing at all
        dialog.CmdCannel()->click();
    });
    EXPECT_TRUE(messages_.shown().empty());
    ASSERT_EQ(files_.requests().size(), 3U);
    const platform::FileDialogRequest& save = files_.requests()[0];
    EXPECT_EQ(save.kind, FileDialogKind::Save);
    EXPECT_EQ(save.fileName, "new");
    EXPECT_EQ(save.filter, "note Files (*.note)");
    EXPECT_TRUE(save.confirmOverwrite);
    EXPECT_EQ(files_.requests()[1].fileName, first);
    const platform::FileDialogRequest& open = files_.requests()[2];
    EXPECT_EQ(open.kind, FileDialogKind::Open);
    EXPECT_EQ(open.fileName, "");
    EXPECT_EQ(open.filter, "note Files (*.note)");
    EXPECT_TRUE(open.mustExist);
    EXPECT_TRUE(open.hideReadOnly);
    EXPECT_EQ(ui::Shared().noteFileName, first.toStdString());

    // The name lasts beyond the dialog.
    files_.clear();
    files_.cancel();
    Open([](frmNote& dialog) { dialog.CmdOut()->click(); });
    ASSERT_EQ(files_.requests().size(), 1U);
    EXPECT_EQ(files_.requests()[0].fileName, first);
}

// The import lists only "*.note": an export name typed without an extension gets it.
TEST_F(frmNoteFileTest, AnExportNameWithoutAnExtensionGetsTheOneTheImportLists) {
    const struct {
        const char* typed;
        const char* written;
    } kCases[] = {{"book", "book.note"}, {"book.txt", "book.txt"}, {"other.note", "other.note"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.typed);
        files_.clear();
        files_.answer(Path(c.typed));
        Open([](frmNote& dialog) {
            dialog.CmdOut()->click();
            dialog.CmdCannel()->click();
        });
        ASSERT_EQ(files_.requests().size(), 1U);
        EXPECT_EQ(files_.requests()[0].defaultSuffix, "note");
        EXPECT_TRUE(QFile::exists(Path(c.written)));
        EXPECT_EQ(ui::Shared().noteFileName, Path(c.written).toStdString());
    }
    EXPECT_FALSE(QFile::exists(Path("book")));
    EXPECT_TRUE(messages_.shown().empty());
}

// An export that fails names the file in full and says why, as the data file's saves do; the
// earlier file, or whatever stands at the name, stays as it was.
TEST_F(frmNoteFileTest, AFailedExportNamesTheFileAndWhyAndLeavesItAlone) {
    const QString book = Path("book.note");
    const QByteArray earlier = QByteArrayLiteral("earlier contents");
    WriteAll(book, earlier);
    const QString pipe = Path("pipe.note");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString relative = QStringLiteral("no such folder/book.note");
    const struct {
        const char* name;
        QString path;
        QString shown;  // the file, as the message names it
        QString reason;
        rlim_t sizeLimit;  // a full disk
    } cases[] = {
        {"a full disk", book, book, QString::fromLocal8Bit(std::strerror(EFBIG)), 64},
        {"a pipe", pipe, pipe, QStringLiteral("Incorrect File Type."), 0},
        {"a relative name", relative, QDir::current().filePath(relative),
         QString::fromLocal8Bit(std::strerror(ENOENT)), 0},
    };
    // Random names compress poorly, so the file is far longer than the room left.
    PutRows(image(), ShowableRows(21));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages_.clear();
        files_.answer(c.path);
        Open([&](frmNote& dialog) {
            std::optional<FileSizeLimit> full;
            if (c.sizeLimit != 0) {
                full.emplace(c.sizeLimit);
            }
            dialog.CmdOut()->click();
        });
        ASSERT_EQ(messages_.shown().size(), 1U);
        const platform::MessageRequest& box = messages_.shown()[0];
        EXPECT_EQ(box.text, c.shown + QLatin1Char('\n') + c.reason);
        EXPECT_EQ(box.title, "Torvane");
        EXPECT_EQ(box.icon, MsgIcon::Exclamation);
        EXPECT_EQ(box.buttons, MsgButtons::Ok);
        // The chosen path is kept for the next export all the same.
        EXPECT_EQ(ui::Shared().noteFileName, c.path.toStdString());
    }
    EXPECT_EQ(ReadAll(book), earlier);
    EXPECT_TRUE(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("book.note"), QStringLiteral("pipe.note")}));
}

// How a test leaves the dialog without OK.
enum class Leave { Cancel, CloseBox };

class frmNoteLeaveTest : public frmNoteFileTest, public ::testing::WithParamInterface<Leave> {
protected:
    void LeaveDialog(frmNote& dialog) {
        if (GetParam() == Leave::Cancel) {
            dialog.CmdCannel()->click();
        } else {
            dialog.close();
        }
    }
};

TEST_P(frmNoteLeaveTest, PutsBackRowsOfTheOpeningAfterEditsExportAndImportAndNothingElse) {
    SharedState& s = ui::Shared();
    // The snapshot is older than the image: other dialogs' OKs since, another model code
    // byte and another phone book. None of that may come back.
    for (std::size_t i = 0; i < s.image.size(); ++i) {
        s.image[i] = static_cast<std::uint8_t>(i * 31 + 1);
    }
    PutRows(s.image, ShowableRows(2));
    s.savedImage.fill(0);
    const Image before = s.image;
    const Image snapshot = s.savedImage;
    const QString imported = Path("other.note");
    WriteAll(imported, Q(NoteFile("VARURO", 0xFF, ShowableRows(9))));
    const QString exported = Path("out.note");

    files_.answer(exported);
    files_.answer(imported);
    Open([&](frmNote& dialog) {
        dialog.setCurrentCell(2, kNoteNameCol);
        QTest::keyClick(dialog.MSHFlexGrid1(), 'z');
        QTest::keyClick(dialog.Text2(), Qt::Key_Return);
        dialog.CmdOut()->click();  // its SaveData writes the edit into the image
        EXPECT_NE(s.image, before);
        dialog.CmdIn()->click();
        EXPECT_EQ(Rows(s.image), ShowableRows(9));
        QTest::keyClick(dialog.MSHFlexGrid1(), '5');  // an edit left open
        LeaveDialog(dialog);
    });
    EXPECT_EQ(s.image, before);
    EXPECT_EQ(s.savedImage, snapshot);
    EXPECT_TRUE(QFile::exists(exported));  // a file once written stays
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(host_.Count("SelectTreeItem1"), 1);
}

TEST_P(frmNoteLeaveTest, AfterStartUpTheModelCodeByteStays) {
    // The snapshot of start-up holds 0 in byte 0x17: SetFreqLimits wrote the code after it.
    SharedState& s = ui::Shared();
    s.savedImage[region::ModelCodeByte] = 0;
    const Image before = s.image;
    ASSERT_NE(before[region::ModelCodeByte], 0);
    Open([&](frmNote& dialog) { LeaveDialog(dialog); });
    EXPECT_EQ(s.image, before);
}

INSTANTIATE_TEST_SUITE_P(Ways, frmNoteLeaveTest, ::testing::Values(Leave::Cancel, Leave::CloseBox),
                         [](const auto& info) {
                             return std::string(info.param == Leave::Cancel ? "Cancel"
                                                                            : "CloseBox");
                         });

TEST_F(frmNoteFileTest, TheExportSavesTheGridBeforeItsDialogAndOkKeepsAnImport) {
    files_.cancel();
    Open([&](frmNote& dialog) {
        dialog.setCurrentCell(1, kNoteCallIdCol);
        QTest::keyClick(dialog.MSHFlexGrid1(), '8');  // left open: the export commits it
        dialog.CmdOut()->click();
        EXPECT_EQ(image()[region::PhoneBookCallIds.offset], '8');
        EXPECT_FALSE(dialog.editorVisible());
        dialog.CmdCannel()->click();
    });
    EXPECT_EQ(image()[region::PhoneBookCallIds.offset], 0);

    const QString path = Path("keep.note");
    WriteAll(path, Q(NoteFile("VARURO", 0xFF, ShowableRows(4))));
    const Image snapshot = ui::Shared().savedImage;
    files_.answer(path);
    Open([&](frmNote& dialog) {
        dialog.CmdIn()->click();
        dialog.CmdOK()->click();
    });
    EXPECT_EQ(Rows(image()), ShowableRows(4));
    EXPECT_EQ(ui::Shared().savedImage, snapshot);
}

}  // namespace
}  // namespace torvane::functions
