// The data-file commands. The plain block is built and checked in memory, and a save replaces
// the file whole where it is (ReplaceFile), so no temporary file of a fixed name is ever made.
#include "app/DataFileCommands.h"

#include <QDir>
#include <QFileInfo>

#include "core/DataFile.h"
#include "core/DefaultImage.h"
#include "core/ModelTable.h"
#include "core/SharedState.h"
#include "core/StringTable.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "ui/AppState.h"
#include "ui/Host.h"
#include "ui/Texts.h"

namespace torvane::app {

namespace {

using platform::FileDialogKind;
using platform::FileDialogRequest;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

constexpr char kUntitled[] = "Untitled";
constexpr char kUntitledFile[] = "Untitled.rk";

constexpr int kIncorrectFileType = 1319;  // "Incorrect File Type."
constexpr int kFileModified = 1320;       // "File has been modified, save it now?"
constexpr int kFileReadOnly = 1321;       // "The file is read-only."
constexpr int kAllDataCleared = 1322;     // "All data will be cleared."
constexpr int kFileTooLarge = 1323;       // "The file is too large: ... at most %1 bytes."
constexpr int kSaveAsAnotherName = 1324;  // "Save As saves the data under another name."
constexpr int kAlert = 1495;              // "Alert!"

QString Str(int id) {
    return ui::Tr(id);
}

QString CurrentFile() {
    return QString::fromStdString(ui::Shared().currentFileName);
}

// Every open or save that fails names the file in full and says why, titled alike.
void ReportFileFailure(ui::Host& host, const QString& path, const QString& reason, MsgIcon icon,
                       platform::EarlierFile earlier = platform::EarlierFile::Untouched) {
    platform::ShowMessage(host.DialogOwner(), ui::FileFailureText(path, reason, earlier),
                          QStringLiteral("Torvane"), MsgButtons::Ok, icon);
}

// What the save dialog offers for an image read from the radio: the name a first save offers,
// in the folder of the last file. The image is no file's yet, and one Enter must not put it
// over the last file, another customer's radio maybe.
QString NameForTheRadiosImage() {
    const SharedState& s = ui::Shared();
    if (s.currentFileName == kUntitled) {
        return QString::fromLatin1(kUntitledFile);
    }
    return QDir(QFileInfo(CurrentFile()).absolutePath())
        .filePath(QString::fromLatin1(kUntitledFile));
}

FileDialogRequest SaveRequest(const QString& fileName) {
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.fileName = fileName;
    request.filter = QString::fromLatin1(kDataFileFilter);
    request.confirmOverwrite = true;
    // Open lists only "*.rk": a name saved without the extension would be hidden there.
    request.defaultSuffix = QString::fromLatin1(kDataFileSuffix);
    return request;
}

}  // namespace

void DataFileCommands::FileNew() {
    const MsgAnswer answer =
        platform::ShowMessage(host_.DialogOwner(), Str(kAllDataCleared), Str(kAlert),
                              MsgButtons::OkCancel, MsgIcon::Exclamation, MsgAnswer::Cancel);
    if (answer != MsgAnswer::Ok) {
        return;
    }
    SharedState& s = ui::Shared();
    InitImage(s);
    SetFreqLimits(s);
    // A fresh image belongs to no file: a Save must not put it over the last one unasked.
    s.currentFileName = kUntitled;
    s.imageFromRadio = false;
    CommitLoadWrites(s, [this] { host_.RefreshAll(); });
}

void DataFileCommands::FileOpen() {
    // The grid's edits not yet stored count as changes and go into a save; an untouched grid
    // writes nothing, so a Cancel here leaves the image byte for byte. No snapshot is taken:
    // the test compares with the image as the user last had it.
    host_.StoreChannelGrid();
    if (ImageChanged(ui::Shared())) {
        const MsgAnswer answer =
            platform::ShowMessage(host_.DialogOwner(), Str(kFileModified), QString(),
                                  MsgButtons::YesNoCancel, MsgIcon::Exclamation);
        if (answer == MsgAnswer::Yes) {
            // Unless the work the user asked to keep is in a file, the open would lose it.
            if (!FileSave()) {
                return;
            }
        } else if (answer != MsgAnswer::No) {
            return;
        }
    }

    FileDialogRequest request;
    request.kind = FileDialogKind::Open;
    request.filter = QString::fromLatin1(kDataFileFilter);
    request.mustExist = true;
    request.hideReadOnly = true;
    const std::optional<QString> path =
        platform::FileDialogs().choose(host_.DialogOwner(), request);
    if (!path) {
        return;
    }
    OpenDataFile(*path);
}

bool DataFileCommands::OpenDataFile(const QString& path) {
    SharedState& s = ui::Shared();
    auto refuse = [&](const QString& reason, MsgIcon icon) {
        ReportFileFailure(host_, path, reason, icon);
        return false;
    };
    ByteBuffer bytes;
    QString reason;
    switch (ReadDataFileBytes(path, bytes, &reason)) {
        case FileReadResult::Read:
            break;
        case FileReadResult::Unreadable:
            // No system reason: a pipe or a device, no file of ours.
            return refuse(reason.isEmpty() ? Str(kIncorrectFileType) : reason,
                          MsgIcon::Exclamation);
        case FileReadResult::TooLarge:
            return refuse(Str(kFileTooLarge).arg(static_cast<qulonglong>(kMaxDataFileSize)),
                          MsgIcon::Stop);
    }
    // Only a decoded block of the right size and header reaches the image.
    switch (DecodeDataFile(bytes, s.image)) {
        case DataFileError::None:
            break;
        case DataFileError::Empty:
            return refuse(Str(kIncorrectFileType), MsgIcon::Exclamation);
        case DataFileError::Undecodable:
        case DataFileError::WrongBlock:
            return refuse(Str(kIncorrectFileType), MsgIcon::Stop);
    }

    s.currentFileName = path.toStdString();
    s.imageFromRadio = false;
    SaveImageCopy(s);
    GetModelFromImage(s);
    SetFreqLimits(s);
    CommitLoadWrites(s, [this] { host_.RefreshAll(); });
    host_.SetCaption(QString::fromStdString(BuildCaption(s)));
    return true;
}

bool DataFileCommands::FileSave() {
    host_.FocusMainWindow();
    // A cell the grid corrected is shown to the user before anything is saved.
    if (!host_.EndChannelEdit()) {
        return false;
    }
    const SharedState& s = ui::Shared();
    if (s.currentFileName == kUntitled) {
        return SaveUnderChosenName(QString::fromLatin1(kUntitledFile));
    }
    // The image read from a radio is not that of the last file: replacing that file takes
    // the user's choice of its name, and the dialog's own question.
    if (s.imageFromRadio) {
        return SaveUnderChosenName(NameForTheRadiosImage());
    }
    return WriteDataFile(CurrentFile());
}

bool DataFileCommands::FileSaveAs() {
    if (!host_.EndChannelEdit()) {
        return false;
    }
    return SaveUnderChosenName(ui::Shared().imageFromRadio ? NameForTheRadiosImage()
                                                           : CurrentFile());
}

bool DataFileCommands::SaveUnderChosenName(const QString& offered) {
    const std::optional<QString> path =
        platform::FileDialogs().choose(host_.DialogOwner(), SaveRequest(offered));
    return path && WriteDataFile(*path);
}

bool DataFileCommands::WriteDataFile(const QString& path) {
    ByteBuffer file;
    const CodecStatus encoded = EncodeDataFile(ui::Shared().image, file);
    QString reason;
    platform::EarlierFile earlier = platform::EarlierFile::Untouched;
    if (!encoded) {
        reason = QString::fromStdString(encoded.error);
    } else {
        switch (WriteWholeFile(path, file, &reason, &earlier)) {
            case ReplaceFailure::None: {
                // Only a file written becomes the current file and makes the image the saved
                // one: after a failed save, Save must not go to a name that holds nothing of it.
                SharedState& s = ui::Shared();
                s.currentFileName = path.toStdString();
                s.imageFromRadio = false;
                SaveImageCopy(s);
                return true;
            }
            case ReplaceFailure::ReadOnly:
                reason = Str(kFileReadOnly) + QLatin1Char('\n') + Str(kSaveAsAnotherName);
                break;
            case ReplaceFailure::NotAFile:
                reason = Str(kIncorrectFileType);  // as an open says of it
                break;
            case ReplaceFailure::System:
                break;
        }
    }
    ReportFileFailure(host_, path, reason, MsgIcon::Exclamation, earlier);
    return false;
}

}  // namespace torvane::app
