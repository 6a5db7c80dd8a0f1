// The four file commands of the main window (New, Open, Save, Save As) and the writing of a
// data file: the image in a ".rk" file, kept under CurrentFileName.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "core/Compressor.h"

namespace torvane::ui {
class Host;
}

namespace torvane::app {

// The filter both file dialogs offer.
inline constexpr char kDataFileFilter[] = "rk Files (*.rk)";

class DataFileCommands {
public:
    // Reaches the main window and the channel grid through `host`.
    explicit DataFileCommands(ui::Host& host) : host_(host) {}

    // "miNew": after a warning, the default image of the current model; CurrentFileName
    // stays, so a following Save replaces the last file.
    void FileNew();
    // "miOpen": stores the open grid, asks to save a modified image, then opens a chosen file.
    void FileOpen();
    // "miSave": asks for a name only while the image has none yet.
    void FileSave();
    // "miSave As": always asks, starting from CurrentFileName.
    void FileSaveAs();
    // Writes the image to CurrentFileName, replacing any earlier file of that name whole.
    void WriteDataFile();

    // Everything FileOpen does once a path is chosen: read, check, copy into the image and
    // refresh, or the message for a file that is no data file. True when the file was opened.
    bool OpenDataFile(const QString& path);

private:
    ui::Host& host_;
};

enum class FileReadResult {
    Read,
    Unreadable,  // missing, no regular file, no rights, or a read error
    TooLarge,    // more than kMaxDataFileSize bytes: not read at all
};

// The whole content of a regular file of at most kMaxDataFileSize bytes; the size is checked
// before anything is read, so a larger file never comes into memory.
FileReadResult ReadDataFileBytes(const QString& path, ByteBuffer& bytes);

// Replaces the file at `path` by `bytes` atomically: the bytes go to a new file beside it,
// which then takes the old one's place. Whatever fails, an earlier file of that name is left
// as it was; `error` (when given) receives the failure's description.
bool WriteFileAtomically(const QString& path, std::span<const std::uint8_t> bytes,
                         QString* error = nullptr);

}  // namespace torvane::app
