// The channel grid's fields as texts: the value tables of the step, bandwidth, power and
// signalling columns, the tone editor's normalisation, the squelch mode, a new channel's
// defaults, and one slot loaded into or stored from its cell texts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/ChannelRecord.h"
#include "core/NumberFormat.h"
#include "core/SharedState.h"
#include "core/ToneTable.h"

namespace torvane {

// Columns of the channel grid; column 0 holds the labels, column 10 the ">>" of the editor.
enum GridColumn : int {
    kColLabel = 0,
    kColRx = 1,
    kColTx = 2,
    kColName = 3,
    kColStep = 4,
    kColBandwidth = 5,
    kColPower = 6,
    kColDecode = 7,
    kColEncode = 8,
    kColSignalling = 9,
    kColMore = 10,
    kGridColumns = 11,
};

// Bandwidth, bits 3-2 of +09: 0 "25K", 1 "12.5K", 2 "20K"; 3 reads "25K". Storing replaces
// those two bits only; a text outside the table stores 0.
std::string_view BandwidthText(std::uint8_t flags09);
void StoreBandwidth(std::uint8_t& flags09, std::string_view text);

// Power, bits 3-2 of +0A: 0 "High", 1 "Mid", 2 "Low" in `language`; 3 reads "High".
std::string_view PowerText(std::uint8_t flags0A, std::uint8_t language);
void StorePower(std::uint8_t& flags0A, std::string_view text, std::uint8_t language);

// Optional signalling, +10: 0 "Off", 1 "DTMF", 2 "2Tone", 3 "5Tone"; any other byte reads
// "None". Every text outside the table stores 0.
std::string_view SignallingText(std::uint8_t byte10, std::uint8_t language);
std::uint8_t SignallingCode(std::string_view text, std::uint8_t language);

// The entries the list editor offers in a column (step, bandwidth, power, signalling), in the
// editor's order; empty for any other column.
std::vector<std::string_view> ColumnChoices(int column, std::uint8_t modelCode,
                                            std::uint8_t language);

// Squelch mode (+1D) from a row's decode-tone and signalling cells: 0 carrier, 1 receive tone,
// 2 optional signal, 3 both.
std::uint8_t SquelchModeFor(std::string_view decodeCell, std::string_view signallingCell,
                            std::uint8_t language);

// What the tone editor makes of a typed text: a CTCSS value ("." or "," the decimal point, as
// every typed number reads) rounded to one decimal when it is a tone of the table (else
// `oldText`), a "D" text
// as the nearest DCS code, anything else "None". Every result is an entry of `table` or
// `oldText`.
std::string NormaliseTone(std::string_view typed, std::string_view oldText, const ToneTable& table,
                          std::uint8_t language, const NumberFormat& fmt);

// A "0.00000" frequency text of the state's number format in units of 10 Hz.
std::optional<std::int64_t> FreqTextUnits(std::string_view text, const NumberFormat& fmt);

// Whether a receive text lies within the receive limits, compared at the record's own
// 100 Hz resolution: whatever the program stored (a clamped maximum reads back 50 Hz above
// it) loads again. A text that is no number lies outside.
bool RxInBand(std::string_view rxText, const FreqLimits& limits, const NumberFormat& fmt);

// Whether a transmit text can be stored beside a receive text: the record keeps the distance
// in a field of less than 100 MHz.
bool TxOffsetFits(std::string_view rxText, std::string_view txText, const NumberFormat& fmt);

// One grid row, indexed by GridColumn; the label and ">>" columns are not used.
using ChannelCells = std::array<std::string, kGridColumns>;

// The cells of a slot as the grid loads them; nothing when the slot is dropped (not in use,
// or its receive frequency outside the band).
std::optional<ChannelCells> LoadChannelCells(const SharedState& s, ChannelSlot slot);

// Stores a row: an empty receive cell writes 32 zero bytes and sets the empty bit; otherwise
// the empty bit is cleared and the fields the grid shows are written, every other bit kept.
void StoreChannelCells(SharedState& s, ChannelSlot slot, const ChannelCells& cells);

// The cells a new channel gets beside its frequencies (name to signalling).
void SetNewChannelCells(ChannelCells& cells, std::uint8_t modelCode, std::uint8_t language);

// The record bytes a new channel resets at once: signalling, codes, PTT ID, squelch,
// scrambler, busy lock-out, the flag bytes +09 and +0A and the DTMF memory nibble.
void ResetNewChannelRecord(std::span<std::uint8_t, 32> record);

}  // namespace torvane
