// The process's shared state: the image, its snapshot and the small set of variables that
// several windows read and write. The application holds exactly one instance.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Image.h"
#include "core/NumberFormat.h"

namespace torvane {

// Frequency limits in MHz, derived from the model code.
struct FreqLimits {
    double rxMin = 0;
    double rxMax = 0;
    double txMin = 0;
    double txMax = 0;
};

inline constexpr std::size_t kNoteBufferSize = 104 * 16;

// Model code 49's default image carries a power-on password: six ASCII digits, as the
// password region stores them. "000000" unless the settings give another (DefaultImage.h).
inline constexpr std::size_t kPowerOnPasswordSize = 6;
using PowerOnPasswordDigits = std::array<std::uint8_t, kPowerOnPasswordSize>;
inline constexpr PowerOnPasswordDigits kFactoryPowerOnPassword{'0', '0', '0', '0', '0', '0'};

// Members start at the values start-up gives them, but for those read from the settings.
struct SharedState {
    Image image{};
    Image savedImage{};  // the image as of the last commit point

    std::uint8_t language = 0;  // 0 English, 1 Chinese; any other value reads as English
    std::uint8_t modelCode = 0;
    FreqLimits limits;

    std::uint8_t curChannel = 0;  // channel grid's current row = slot 1..203
    std::uint8_t curCol = 0;
    std::uint8_t channelRows = 204;
    std::uint8_t channelCols = 11;
    std::uint8_t comPortNumber = 1;
    std::uint8_t cloneMode = 0;  // 0 read from the radio, 1 write to it
    std::uint8_t formFlags = 1;  // bit 0: the channel grid window is loaded
    std::uint8_t viewFlags = 7;  // bit 0 tree band, bit 1 tool bar, bit 2 status area

    std::vector<std::string> toneTable;  // 1076 QT/DQT texts, see ToneTable.h
    std::string currentFileName = "Untitled";
    // A completed read from the radio: the image is no longer that of currentFileName, so a
    // Save asks for the name (offering that file's) instead of writing over it unasked. An
    // open or a completed save ends it.
    bool imageFromRadio = false;
    std::string noteFileName = "new";
    std::string appDir;
    std::array<std::uint8_t, kNoteBufferSize> noteBuffer{};
    std::uint8_t pttIdTarget = 0;
    std::uint8_t dtmfMemIndex = 0;

    NumberFormat numberFormat;  // the user's locale rules for frequencies and tones
    PowerOnPasswordDigits defaultPowerOnPassword = kFactoryPowerOnPassword;  // from the settings
};

// Commit point: the present image becomes the snapshot.
void SaveImageCopy(SharedState& s);
// Drops every change made since the last commit point.
void RestoreImageCopy(SharedState& s);
// True when any byte of the image differs from the snapshot.
bool ImageChanged(const SharedState& s);
// Whether closing now would lose a change: ImageChanged, but where the snapshot holds 0 in
// the model byte, the image's byte is compared with the model code. A default-image build
// commits 0 there and deriving the limits then writes the model code, which is no change of
// the user's.
bool UnsavedChanges(const SharedState& s);
// The end of a commit point: `load` (the windows loading the image) runs, and every byte it
// writes (the empty bit of a channel the grid shows empty) goes into the snapshot too, so
// what was loaded counts as unchanged; every other byte keeps its snapshot.
void CommitLoadWrites(SharedState& s, const std::function<void()>& load);

// Language as the string table uses it: 0 or 1.
inline std::uint8_t EffectiveLanguage(std::uint8_t language) {
    return language == 1 ? 1 : 0;
}

}  // namespace torvane
