// Model codes: the band each names, its frequency limits, and the main window's caption.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/SharedState.h"

namespace torvane {

// 0..7, 16..23, 32..39, 48..55.
bool IsValidModelCode(int code);

// The limits of a code; 7 as 3, 35..39 as 32, codes outside the table as 48.
FreqLimits LimitsForModel(std::uint8_t code);

// The band text the model dialog shows for a code; 7 as 3, 35..39 as 32, any other code
// without an entry as 49.
std::string_view BandText(std::uint8_t code);

// The model dialog's 26 band entries: index to code and code to index.
inline constexpr int kModelListSize = 26;
std::uint8_t ModelListCode(int index);
int ModelListIndex(std::uint8_t code);

// Limits from s.modelCode, then the code into image byte 0x17, on every call.
void SetFreqLimits(SharedState& s);
// s.modelCode := image byte 0x17, whatever its value.
void GetModelFromImage(SharedState& s);
// "Torvane  [Torvane: RX(136-173.9975MHz) TX(144-145.9975MHz)]". The file name is not part
// of it and stays as chosen: a trailing "\" is an ordinary character of a file name here.
std::string BuildCaption(const SharedState& s);

// Start-up readings of the two settings texts. "Model": empty gives 49; otherwise the leading
// number, rounded half to even, and 49 when that is no valid code. "Language": empty gives 0;
// otherwise the same reading, and anything but 1 gives 0.
std::uint8_t ModelCodeFromSetting(std::string_view text);
std::uint8_t LanguageFromSetting(std::string_view text);

}  // namespace torvane
