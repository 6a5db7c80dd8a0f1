// The file-dialog service: Qt's dialog set up as the program needs it (the default suffix on a
// name typed without an extension, overwriting asked first, an open only of existing files),
// and the scripted twin.
#include "platform/FileDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace torvane::platform {
namespace {

// Runs `act` once a modal window of type W is the active one; the check repeats on every
// turn of the event loop until then (the dialog's own loop, once it runs).
template <class W>
void WhenModal(QObject* owner, std::function<void(W*)> act) {
    auto* poll = new QTimer(owner);
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, owner, [poll, act] {
        if (auto* modal = qobject_cast<W*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(modal);
        }
    });
    poll->start();
}

// As the dialog's own button does; QFileDialog keeps its override protected.
void Accept(QFileDialog* dialog) {
    static_cast<QDialog*>(dialog)->accept();
}

void Type(QFileDialog* dialog, const QString& name) {
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
}

class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    FileDialogRequest Save(const QString& fileName) const {
        FileDialogRequest request;
        request.kind = FileDialogKind::Save;
        request.fileName = fileName;
        request.filter = QStringLiteral("rk Files (*.rk)");
        request.confirmOverwrite = true;
        request.defaultSuffix = QStringLiteral("rk");
        return request;
    }

    QTemporaryDir dir_;
    QObject owner_;
    QtFileDialogService service_;
};

// The real dialog and its scripted twin give the same path for each typed name.
TEST_F(FileDialogTest, SaveAddsTheDefaultSuffixOnlyToANameWithoutAnExtension) {
    const struct {
        const char* typed;
        const char* chosen;
    } kCases[] = {
        {"t1", "t1.rk"},        {"t1.rk", "t1.rk"},          {"t1.bak", "t1.bak"},
        {"t1.note", "t1.note"}, {"my radio", "my radio.rk"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromLatin1(c.typed);
        const QString chosen = dir_.filePath(QString::fromLatin1(c.chosen));
        bool seen = false;
        WhenModal<QFileDialog>(&owner_, [&](QFileDialog* dialog) {
            seen = true;
            EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
            EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
            EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("rk"));
            EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
            EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("rk Files (*.rk)")});
            EXPECT_EQ(dialog->directory().absolutePath(), QDir(dir_.path()).absolutePath());
            Type(dialog, typed);
            Accept(dialog);
        });
        const FileDialogRequest request = Save(dir_.filePath(QStringLiteral("Untitled.rk")));
        const std::optional<QString> path = service_.choose(nullptr, request);
        EXPECT_TRUE(seen);
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(path->toStdString(), chosen.toStdString());

        ScriptedFileDialogService scripted;
        scripted.answer(dir_.filePath(typed));
        EXPECT_EQ(scripted.choose(nullptr, request), chosen);
    }
}

// Replacing an existing file is asked first, also when the name typed only becomes that
// file's with the suffix: the dialog looks for the completed name.
TEST_F(FileDialogTest, SaveOntoAnExistingFileAsksFirst) {
    const QString existing = dir_.filePath(QStringLiteral("radio.rk"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const struct {
        const char* typed;
        QString startName;
    } cases[] = {
        {"radio.rk", existing},
        {"radio", dir_.filePath(QStringLiteral("Untitled.rk"))},
    };
    for (const auto& c : cases) {
        for (const bool replace : {false, true}) {
            SCOPED_TRACE(std::string(c.typed) + (replace ? " replace" : " keep"));
            QString question;
            WhenModal<QFileDialog>(&owner_, [&](QFileDialog* dialog) {
                WhenModal<QMessageBox>(&owner_, [&, dialog](QMessageBox* box) {
                    question = box->text();
                    box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
                    if (!replace) {
                        // Declined: the dialog stays open for another name.
                        QTimer::singleShot(0, dialog, [dialog] {
                            EXPECT_TRUE(dialog->isVisible());
                            dialog->reject();
                        });
                    }
                });
                Type(dialog, QString::fromLatin1(c.typed));
                Accept(dialog);
            });
            const std::optional<QString> path = service_.choose(nullptr, Save(c.startName));
            EXPECT_FALSE(question.isEmpty());
            EXPECT_TRUE(question.contains(QStringLiteral("radio.rk"))) << question.toStdString();
            if (replace) {
                ASSERT_TRUE(path.has_value());
                EXPECT_EQ(path->toStdString(), existing.toStdString());
            } else {
                EXPECT_FALSE(path.has_value());
            }
        }
    }
}

TEST_F(FileDialogTest, OpenOffersOnlyExistingFiles) {
    const QString existing = dir_.filePath(QStringLiteral("radio.rk"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    FileDialogRequest request;
    request.kind = FileDialogKind::Open;
    request.filter = QStringLiteral("rk Files (*.rk)");
    request.mustExist = true;
    request.hideReadOnly = true;
    WhenModal<QFileDialog>(&owner_, [&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        dialog->setDirectory(dir_.path());
        Type(dialog, QStringLiteral("radio.rk"));
        Accept(dialog);
    });
    const std::optional<QString> path = service_.choose(nullptr, request);
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(path->toStdString(), existing.toStdString());

    WhenModal<QFileDialog>(&owner_, [](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(service_.choose(nullptr, request).has_value());
}

// One dialog of each kind serves every request, and each request finds it as it asked, not as
// the one before left it: title, mode, filters, suffix, the overwrite question, the folder and
// the name in the box (a name left there would be taken by a mere Enter).
TEST_F(FileDialogTest, EachRequestFindsTheDialogAsItAsked) {
    const QString a = dir_.filePath(QStringLiteral("a"));
    const QString b = dir_.filePath(QStringLiteral("b"));
    ASSERT_TRUE(QDir().mkpath(a));
    ASSERT_TRUE(QDir().mkpath(b));
    {
        QFile file(a + QStringLiteral("/radio.rk"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    auto request = [](FileDialogKind kind, const char* title, QString fileName, const char* filter,
                      bool mustOrConfirm, const char* suffix) {
        FileDialogRequest r;
        r.kind = kind;
        r.title = QString::fromLatin1(title);
        r.fileName = std::move(fileName);
        r.filter = QString::fromLatin1(filter);
        r.mustExist = kind == FileDialogKind::Open && mustOrConfirm;
        r.confirmOverwrite = kind == FileDialogKind::Save && mustOrConfirm;
        r.defaultSuffix = QString::fromLatin1(suffix);
        return r;
    };
    const auto kOpen = FileDialogKind::Open;
    const auto kSave = FileDialogKind::Save;
    const struct {
        const char* name;
        FileDialogRequest request;
        const char* title;
        QStringList filters;
        QString folder;
        const char* inTheBox;
        QString typed;  // empty: cancelled
        std::optional<QString> chosen;
    } steps[] = {
        {"open",
         request(kOpen, "", {}, "rk Files (*.rk)", true, ""),
         "Open",
         {QStringLiteral("rk Files (*.rk)")},
         {},
         "",
         a + QStringLiteral("/radio.rk"),
         a + QStringLiteral("/radio.rk")},
        {"import",
         request(kOpen, "Import", {}, "note Files (*.note)", false, ""),
         "Import",
         {QStringLiteral("note Files (*.note)")},
         a,
         "",
         {},
         std::nullopt},
        {"save",
         request(kSave, "", b + QStringLiteral("/Untitled.rk"), "rk Files (*.rk)", true, "rk"),
         "Save As",
         {QStringLiteral("rk Files (*.rk)")},
         b,
         "Untitled.rk",
         QStringLiteral("first"),
         b + QStringLiteral("/first.rk")},
        {"save without a name or filter",
         request(kSave, "", {}, "", false, ""),
         "Save As",
         {QStringLiteral("All Files (*)")},
         b,
         "",
         {},
         std::nullopt},
        {"open again",
         request(kOpen, "", {}, "rk Files (*.rk)", true, ""),
         "Open",
         {QStringLiteral("rk Files (*.rk)")},
         b,
         "",
         {},
         std::nullopt},
    };
    std::vector<QFileDialog*> dialogs;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        const FileDialogRequest& r = step.request;
        const bool save = r.kind == kSave;
        bool seen = false;
        WhenModal<QFileDialog>(&owner_, [&](QFileDialog* dialog) {
            seen = true;
            dialogs.push_back(dialog);
            EXPECT_EQ(dialog->windowTitle(), QString::fromLatin1(step.title));
            EXPECT_EQ(dialog->acceptMode(),
                      save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            EXPECT_EQ(dialog->fileMode(),
                      r.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
            EXPECT_EQ(dialog->nameFilters(), step.filters);
            EXPECT_EQ(dialog->defaultSuffix(), r.defaultSuffix);
            EXPECT_EQ(dialog->testOption(QFileDialog::DontConfirmOverwrite), !r.confirmOverwrite);
            if (!step.folder.isEmpty()) {
                EXPECT_EQ(dialog->directory().absolutePath(), QDir(step.folder).absolutePath());
            }
            auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), QString::fromLatin1(step.inTheBox));
            if (step.typed.isEmpty()) {
                dialog->reject();
                return;
            }
            Type(dialog, step.typed);
            Accept(dialog);
        });
        EXPECT_EQ(service_.choose(nullptr, r), step.chosen);
        EXPECT_TRUE(seen);
    }
    // The same two dialogs throughout, one for opening and one for saving.
    ASSERT_EQ(dialogs.size(), std::size(steps));
    EXPECT_EQ(dialogs[1], dialogs[0]);
    EXPECT_EQ(dialogs[4], dialogs[0]);
    EXPECT_EQ(dialogs[3], dialogs[2]);
    EXPECT_NE(dialogs[2], dialogs[0]);
}

TEST(ScriptedFileDialogService, AnswersInOrderRecordsEveryRequestAndCancelsWhenEmpty) {
    ScriptedFileDialogService dialogs;
    dialogs.answer(QStringLiteral("/tmp/a.rk"));
    dialogs.cancel();
    FileDialogRequest request;
    request.fileName = QStringLiteral("first");
    EXPECT_EQ(dialogs.choose(nullptr, request), QStringLiteral("/tmp/a.rk"));
    request.fileName = QStringLiteral("second");
    EXPECT_FALSE(dialogs.choose(nullptr, request).has_value());
    EXPECT_EQ(dialogs.unanswered(), 0);
    EXPECT_FALSE(dialogs.choose(nullptr, request).has_value());
    EXPECT_EQ(dialogs.unanswered(), 1);
    ASSERT_EQ(dialogs.requests().size(), 3U);
    EXPECT_EQ(dialogs.requests()[0].fileName, "first");
    EXPECT_EQ(dialogs.requests()[1].fileName, "second");

    SetFileDialogService(&dialogs);
    EXPECT_EQ(&FileDialogs(), &dialogs);
    SetFileDialogService(nullptr);
    EXPECT_NE(&FileDialogs(), &dialogs);
}

}  // namespace
}  // namespace torvane::platform
