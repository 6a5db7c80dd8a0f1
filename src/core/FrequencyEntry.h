// What a typed receive or transmit frequency does to a channel, one rule for the channel grid
// and the channel editor (whose boxes both take kNumberRule's characters): the text to show,
// whether the channel is new, emptied or refused, and how many out-of-range messages the
// window shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/NumberFormat.h"
#include "core/SharedState.h"

namespace torvane {

enum class FreqOutcome {
    Cleared,     // the text was empty: the channel (or its transmit side) goes empty
    Refused,     // the transmit distance would not fit the record: the old text stays
    Changed,     // the new text stands; nothing else changes
    NewChannel,  // receive only: a channel that had no receive frequency gets its defaults
};

struct FreqEntry {
    FreqOutcome outcome = FreqOutcome::Cleared;
    std::string rx;      // receive: the checked text (Changed, NewChannel)
    std::string tx;      // receive: the new channel's transmit text; transmit: the checked text
    std::string encode;  // transmit: the encode tone after the entry
    int messages = 0;    // out-of-range messages to show, 0 to 2, one per check outside its limits
};

// The receive frequency `typed` over a channel whose receive text was `rxBefore` (empty: not
// in use) and whose transmit text is `tx`. A refusal shows one message, never a second.
FreqEntry EnterRxFrequency(std::string_view typed, std::string_view rxBefore, std::string_view tx,
                           const FreqLimits& limits, const NumberFormat& fmt);

// The transmit frequency `typed` beside the receive text `rx` and the encode tone `encode`:
// an empty text empties the encode tone too, a frequency gives an empty encode tone "None".
FreqEntry EnterTxFrequency(std::string_view typed, std::string_view rx, std::string_view encode,
                           const FreqLimits& limits, const NumberFormat& fmt,
                           std::uint8_t language);

}  // namespace torvane
