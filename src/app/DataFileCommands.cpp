// The data-file commands. The plain block is built and checked in memory, and a save replaces
// the file atomically, so no temporary file of a fixed name is ever made.
#include "app/DataFileCommands.h"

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
constexpr int kAllDataCleared = 1322;     // "All data will be cleared."
constexpr int kAlert = 1495;              // "Alert!"

QString Str(int id) {
    return ui::Tr(id);
}

QString CurrentFile() {
    return QString::fromStdString(ui::Shared().currentFileName);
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
    host_.RefreshAll();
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
            FileSave();  // the open goes on whether or not the save was completed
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
    // A file that cannot be read, or holds nothing, is named with the reason, so the user can
    // tell that nothing was opened.
    auto refuse = [&](const QString& reason) {
        platform::ShowMessage(host_.DialogOwner(), path + QLatin1Char('\n') + reason,
                              QStringLiteral("Torvane"), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    };
    ByteBuffer bytes;
    QString reason;
    DataFileError error = DataFileError::None;
    switch (ReadDataFileBytes(path, bytes, &reason)) {
        case FileReadResult::Read:
            // Only a decoded block of the right size and header reaches the image.
            error = DecodeDataFile(bytes, s.image);
            break;
        case FileReadResult::Unreadable:
            // No system reason: a pipe or a device, no file of ours.
            return refuse(reason.isEmpty() ? Str(kIncorrectFileType) : reason);
        case FileReadResult::TooLarge:
            error = DataFileError::Undecodable;
            break;
    }

    switch (error) {
        case DataFileError::None:
            break;
        case DataFileError::Empty:
            return refuse(Str(kIncorrectFileType));
        case DataFileError::Undecodable:
            platform::ShowMessage(host_.DialogOwner(), Str(kIncorrectFileType),
                                  QStringLiteral("Error"), MsgButtons::Ok, MsgIcon::Stop);
            return false;
        case DataFileError::WrongBlock:
            platform::ShowMessage(host_.DialogOwner(), Str(kIncorrectFileType),
                                  QStringLiteral("Torvane"), MsgButtons::Ok, MsgIcon::Stop);
            return false;
    }

    s.currentFileName = path.toStdString();
    SaveImageCopy(s);
    GetModelFromImage(s);
    SetFreqLimits(s);
    host_.RefreshAll();
    host_.SetCaption(QString::fromStdString(BuildCaption(s)));
    return true;
}

void DataFileCommands::FileSave() {
    host_.FocusMainWindow();
    host_.EndChannelEdit();
    SharedState& s = ui::Shared();
    if (s.currentFileName == kUntitled) {
        const std::optional<QString> path = platform::FileDialogs().choose(
            host_.DialogOwner(), SaveRequest(QString::fromLatin1(kUntitledFile)));
        if (!path) {
            return;
        }
        s.currentFileName = path->toStdString();
    }
    WriteDataFile();
}

void DataFileCommands::FileSaveAs() {
    host_.EndChannelEdit();
    const std::optional<QString> path =
        platform::FileDialogs().choose(host_.DialogOwner(), SaveRequest(CurrentFile()));
    if (!path) {
        return;
    }
    ui::Shared().currentFileName = path->toStdString();
    WriteDataFile();
}

void DataFileCommands::WriteDataFile() {
    ByteBuffer file;
    const CodecStatus encoded = EncodeDataFile(ui::Shared().image, file);
    QString error;
    if (!encoded) {
        error = QString::fromStdString(encoded.error);
    } else if (WriteFileAtomically(CurrentFile(), file, &error)) {
        // Only a file written makes the image the saved one; a failed save leaves it modified.
        SaveImageCopy(ui::Shared());
        return;
    }
    platform::ShowMessage(host_.DialogOwner(), error, QStringLiteral("Torvane"), MsgButtons::Ok,
                          MsgIcon::Exclamation);
}

}  // namespace torvane::app
