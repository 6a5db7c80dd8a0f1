// The four file commands of the main window (New, Open, Save, Save As) and the writing of a
// data file: the image in a ".rk" file, kept under CurrentFileName.
#pragma once

#include <QString>

#include "core/Compressor.h"
#include "platform/FileBytes.h"

namespace torvane::ui {
class Host;
}

namespace torvane::app {

// The filter both file dialogs offer, and the extension a name typed without one gets.
inline constexpr char kDataFileFilter[] = "rk Files (*.rk)";
inline constexpr char kDataFileSuffix[] = "rk";

class DataFileCommands {
public:
    // Reaches the main window and the channel grid through `host`.
    explicit DataFileCommands(ui::Host& host) : host_(host) {}

    // "miNew": after a warning, the default image of the current model, with no file yet:
    // CurrentFileName is "Untitled" again, so a following Save asks for a name.
    void FileNew();
    // "miOpen": stores the open grid's edits, asks to save a modified image, then opens a
    // chosen file. A save asked for and not completed stops it there.
    void FileOpen();
    // "miSave": asks for a name while the image has none yet, and after a read from the
    // radio (offering "Untitled.rk" in the last file's folder); otherwise writes the current
    // file. The save commands are true when the file was written; neither goes on when
    // ending the grid's edit corrected the value typed.
    bool FileSave();
    // "miSave As": always asks, starting from CurrentFileName, or after a read from the radio
    // from "Untitled.rk" in its folder.
    bool FileSaveAs();
    // Writes the image to `path`, replacing any earlier file of that name whole; once the file
    // is written, it is CurrentFileName and the image is the snapshot. A failure is reported,
    // naming the file, and changes neither.
    bool WriteDataFile(const QString& path);

    // Everything FileOpen does once a path is chosen: read, check, copy into the image and
    // refresh, or the message for a file that is no data file. True when the file was opened.
    bool OpenDataFile(const QString& path);

private:
    // The save dialog, offering `offered`, then the write; false when cancelled or not written.
    bool SaveUnderChosenName(const QString& offered);

    ui::Host& host_;
};

// The data file's reader and writer, which the phone-book file shares.
using platform::FileReadResult;
using platform::ReadDataFileBytes;
using platform::ReplaceFailure;
using platform::WriteWholeFile;

}  // namespace torvane::app
