#include "core/FrequencyEntry.h"

#include <gtest/gtest.h>

#include "core/CharRules.h"
#include "core/ModelTable.h"

namespace torvane {
namespace {

const NumberFormat kPoint{".", ","};

// Model 52: receive 350 to 511.995, transmit 400 to 489.995.
TEST(FrequencyEntry, ReceiveEntryDecidesNewChannelRefusalAndMessages) {
    const FreqLimits limits = LimitsForModel(52);
    const struct {
        const char* typed;
        const char* before;
        const char* tx;
        FreqOutcome outcome;
        const char* rx;
        const char* newTx;
        int messages;
    } cases[] = {
        {"", "450.00000", "450.00000", FreqOutcome::Cleared, "", "", 0},
        {"355", "450.00000", "450.00000", FreqOutcome::Changed, "355.00000", "", 0},
        {"350", "450.00000", "450.00000", FreqOutcome::Refused, "350.00000", "", 1},
        {"600", "450.00000", "", FreqOutcome::Changed, "511.99500", "", 1},
        {"600", "450.00000", "300.00000", FreqOutcome::Refused, "511.99500", "", 1},  // one
        {"450", "", "", FreqOutcome::NewChannel, "450.00000", "450.00000", 0},
        {"500", "", "", FreqOutcome::NewChannel, "500.00000", "489.99500", 1},
        {"600", "", "", FreqOutcome::NewChannel, "511.99500", "489.99500", 2},
        // The new channel's transmit side below its band is told as one above it is.
        {"360", "", "", FreqOutcome::NewChannel, "360.00000", "400.00000", 1},
        {"340", "", "", FreqOutcome::NewChannel, "350.00000", "400.00000", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " over " + c.before);
        const FreqEntry e = EnterRxFrequency(c.typed, c.before, c.tx, limits, kPoint);
        EXPECT_EQ(e.outcome, c.outcome);
        if (c.outcome != FreqOutcome::Cleared) {
            EXPECT_EQ(e.rx, c.rx);
        }
        EXPECT_EQ(e.tx, c.newTx);
        EXPECT_EQ(e.messages, c.messages);
    }
}

TEST(FrequencyEntry, TransmitEntryKeepsTheDistanceAndTheEncodeTone) {
    const FreqLimits limits = LimitsForModel(52);
    const struct {
        const char* typed;
        const char* rx;
        const char* encode;
        FreqOutcome outcome;
        const char* tx;
        const char* encodeAfter;
        int messages;
    } cases[] = {
        {"", "450.00000", "67.0", FreqOutcome::Cleared, "", "", 0},
        {"455", "450.00000", "", FreqOutcome::Changed, "455.00000", "None", 0},
        {"455", "450.00000", "67.0", FreqOutcome::Changed, "455.00000", "67.0", 0},
        {"600", "450.00000", "67.0", FreqOutcome::Changed, "489.99500", "67.0", 1},
        {"455", "355.00000", "67.0", FreqOutcome::Refused, "", "", 1},
        {"600", "355.00000", "67.0", FreqOutcome::Refused, "", "", 1},  // above too: one
        {"412", "", "", FreqOutcome::Changed, "412.00000", "None", 0},
        {"45.125", "450.00000", "67.0", FreqOutcome::Changed, "400.00000", "67.0", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " beside " + c.rx);
        const FreqEntry e = EnterTxFrequency(c.typed, c.rx, c.encode, limits, kPoint, 0);
        EXPECT_EQ(e.outcome, c.outcome);
        EXPECT_EQ(e.tx, c.tx);
        EXPECT_EQ(e.encode, c.encodeAfter);
        EXPECT_EQ(e.messages, c.messages);
    }
}

// A frequency is typed with ".", "," or the Arabic "٫" as its decimal point, under any locale,
// or with the locale's own mark; nothing groups its digits. It is shown with the locale's
// separator, and what is shown reads back as itself.
TEST(FrequencyEntry, TypedFrequencyTakesPointOrCommaInEveryLocale) {
    const NumberFormat comma{",", "."};
    const NumberFormat arabic{"\u066b", "\u066c"};
    for (const NumberFormat* fmt : {&kPoint, &comma, &arabic}) {
        EXPECT_TRUE(Admit(NumberRule(*fmt), ',').has_value());
        EXPECT_TRUE(Admit(NumberRule(*fmt), '.').has_value());
        EXPECT_TRUE(Admit(NumberRule(*fmt), U'\u066b').has_value());
    }
    EXPECT_EQ(FilterPaste(NumberRule(arabic), u"438\u066b125", 9), u"438\u066b125");
    EXPECT_EQ(FilterPaste(NumberRule(kPoint), u"438\u066b125", 9), u"438.125");
    const FreqLimits limits = LimitsForModel(49);  // 400 to 489.995 both ways
    const struct {
        const char* typed;
        const NumberFormat& fmt;
        const char* rx;
    } cases[] = {
        {"438,125", comma, "438,12500"},
        {"438.125", comma, "438,12500"},
        {"438,125", kPoint, "438.12500"},
        {"438.125", kPoint, "438.12500"},
        {"438,1,25", kPoint, "438.10000"},  // a second point ends the number
        {"438\u066b125", arabic, "438\u066b12500"},
        {"438\u066b12500", arabic, "438\u066b12500"},
        {"438.125", arabic, "438\u066b12500"},
    };
    for (const auto& c : cases) {
        const FreqEntry entry = EnterRxFrequency(c.typed, "", "", limits, c.fmt);
        EXPECT_EQ(entry.rx, c.rx) << c.typed;
        EXPECT_EQ(entry.tx, c.rx) << c.typed;
        EXPECT_EQ(entry.messages, 0) << c.typed;
    }
}

}  // namespace
}  // namespace torvane
