#include "core/FrequencyEntry.h"

#include "core/ChannelFields.h"
#include "core/FreqCheck.h"
#include "core/ToneTable.h"

namespace torvane {

FreqEntry EnterRxFrequency(std::string_view typed, std::string_view rxBefore, std::string_view tx,
                           const FreqLimits& limits, const NumberFormat& fmt) {
    FreqEntry entry;
    if (typed.empty()) {
        return entry;
    }
    const FreqCheckResult rx = CheckFreq(typed, limits.rxMin, limits.rxMax, fmt);
    entry.rx = rx.text;
    entry.messages = rx.outOfRange ? 1 : 0;
    if (!rxBefore.empty()) {
        // A channel in use keeps its settings when its frequency is retyped. The record keeps
        // the transmit frequency as a distance of less than 100 MHz from this one.
        if (!tx.empty() && !TxOffsetFits(entry.rx, tx, fmt)) {
            entry.outcome = FreqOutcome::Refused;
            entry.messages = 1;
            return entry;
        }
        entry.outcome = FreqOutcome::Changed;
        return entry;
    }
    entry.outcome = FreqOutcome::NewChannel;
    const FreqCheckResult newTx = CheckFreq(entry.rx, limits.txMin, limits.txMax, fmt);
    entry.messages += newTx.outOfRange ? 1 : 0;
    // The record could not hold the distance: transmit on the receive frequency.
    entry.tx = TxOffsetFits(entry.rx, newTx.text, fmt) ? newTx.text : entry.rx;
    return entry;
}

FreqEntry EnterTxFrequency(std::string_view typed, std::string_view rx, std::string_view encode,
                           const FreqLimits& limits, const NumberFormat& fmt,
                           std::uint8_t language) {
    FreqEntry entry;
    if (typed.empty()) {
        return entry;
    }
    const FreqCheckResult tx = CheckFreq(typed, limits.txMin, limits.txMax, fmt);
    if (!rx.empty() && !TxOffsetFits(rx, tx.text, fmt)) {
        entry.outcome = FreqOutcome::Refused;
        entry.messages = 1;
        return entry;
    }
    entry.outcome = FreqOutcome::Changed;
    entry.tx = tx.text;
    entry.encode = encode.empty() ? std::string(NoneToneText(language)) : std::string(encode);
    entry.messages = tx.outOfRange ? 1 : 0;
    return entry;
}

}  // namespace torvane
