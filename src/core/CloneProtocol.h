// The radio's clone protocol: the frames byte by byte, the reply counts and the positions
// used in them, the model rule for writing, and the texts the transfer shows.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Image.h"

namespace torvane {

using Frame = std::vector<std::uint8_t>;

Frame ProgramCommand();           // "PROGRAM"
Frame IdentRequest();             // 02
Frame ReadBlockCommand(int row);  // 'R', address high, address low, 10
// 'W', address, 10, the 16 bytes, checksum, 06.
Frame WriteBlockCommand(int row, std::span<const std::uint8_t, kImageCols> data);
Frame EndCommand();  // "END"

inline constexpr int kProbeRow = 4;

// Sum of a write frame's bytes 2 to 20 (address, length and data) modulo 256.
std::uint8_t WriteChecksum(int row, std::span<const std::uint8_t, kImageCols> data);

// Bytes awaited after each frame.
inline constexpr int kProgramReplyLength = 9;
inline constexpr int kIdentReplyLength = 17;
inline constexpr int kReadReplyLength = 26;
inline constexpr int kWriteReplyLength = 23;
inline constexpr int kEndReplyLength = 4;  // set and at once taken back: nothing is awaited

// Positions counted from 1 over the bytes taken from the input.
inline constexpr std::size_t kIdentModelPos = 10;
inline constexpr std::size_t kReadDataFirstPos = 9;  // to 24
inline constexpr std::size_t kWriteAckPos = 22;
inline constexpr std::uint8_t kAck = 0x06;

// The radio's model code from an identification reply; none when it is too short.
std::optional<std::uint8_t> IdentModel(std::span<const std::uint8_t> reply);
// Row data from a read reply; false (row untouched) when it is too short.
bool TakeRowData(std::span<const std::uint8_t> reply, std::span<std::uint8_t, kImageCols> row);
// Byte 22 from the first byte taken is the acknowledgement, whatever else came.
bool WriteAcknowledged(std::span<const std::uint8_t> reply);

// Whether a radio reporting `radio` takes an image of model code `image`.
bool ModelAccepts(std::uint8_t radio, std::uint8_t image);

// Whole percent of value / max, halves up (127 of 1016 is 13). max 0 gives 0.
int ProgressPercent(int value, int max);
// "Completion percentage:  13%" in the language.
std::string ProgressText(int value, int max, std::uint8_t language);

// The embedded-information window's band text of the radio's model byte; empty for codes
// without a band.
std::string_view EmbeddedBandText(std::uint8_t code);

// Time on the wire at 9600 baud, 10 bits a byte, in microseconds (rounded up).
inline constexpr std::int64_t kBaud = 9600;
inline constexpr std::int64_t kBitsPerByte = 10;
constexpr std::int64_t WireMicros(std::size_t bytes) {
    return (static_cast<std::int64_t>(bytes) * kBitsPerByte * 1'000'000 + kBaud - 1) / kBaud;
}
// The same in whole milliseconds, rounded up, as a timer takes it.
constexpr int WireMillis(std::size_t bytes) {
    return static_cast<int>((static_cast<std::int64_t>(bytes) * kBitsPerByte * 1000 + kBaud - 1) /
                            kBaud);
}

// frmEmb's fixed texts: label i in the language, the frame caption, and box 6's date.
std::string_view EmbLabel(int i, std::uint8_t language);
std::string_view EmbFrameCaption(std::uint8_t language);
inline constexpr std::string_view kEmbRadioType = "Marvek";
inline constexpr std::string_view kEmbVersion = "V1.00";
inline constexpr int kEmbBoxCount = 14;
// The ten date bytes, each the one character of its code (Latin-1 bytes, unchanged).
std::string EmbProductionDate(const Image& rows);

}  // namespace torvane
