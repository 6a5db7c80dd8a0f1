/*
 * Checks the factory presets that LoadFactoryChannels writes into a SharedState's image. For model
 * codes 49, 3 and 7, PresetOf takes a row from kTableA or kTableB and applies the changes for
 * slots 17 to 32. ExpectedRecord turns that row into the 32 record bytes, which are compared with
 * what Record reads from the image. The other tests read every preset back through the channel
 * getters, and they clear and rewrite each record with the setters to get the same bytes again.
 * They also check the bytes around 0x100 and 0x120, the model byte at 0x17 and ImageChanged for
 * codes with and without presets, and that codes 3 and 7 give the same image. Loaded fills the
 * image with 0x77 before loading, so a byte the loader does not rewrite would show up in the
 * whole-image comparison.
 */
#include "core/FactoryChannels.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "core/ChannelRecord.h"
#include "core/DefaultImage.h"
#include "core/ToneTable.h"

namespace torvane {
namespace {

// One preset of slots 1 to 16 as the factory tables list it; the same tone serves receive and
// transmit, so +0C/+0D carry `qt` and +0E/+0F carry `dqt`.
struct Expected {
    // freq is the text GetChannelFreq must return for both directions, and BcdOf packs it into
    // +00..+03. tone is the text GetChannelTone must return for both directions.
    const char* freq;
    const char* tone;
    // The bytes at +09, +0A, +0B, +1D and +1A are stored exactly as listed here. In both tables
    // +0B is 0x00 on "None" rows, 0x05 on the numeric tone rows and 0x0A on the D-code rows.
    std::uint8_t b09, b0A, b0B, qt, dqt, b1D, b1A;
};

// clang-format off
constexpr Expected kTableA[16] = {
    {"435.32500", "None",  0x00, 0x00, 0x00,  9,  15, 0, 0},
    {"436.43750", "None",  0x00, 0x00, 0x00,  9,  15, 0, 0},
    {"437.65500", "67.0",  0x00, 0x00, 0x05,  1,  15, 1, 0},
    {"438.72500", "131.8", 0x00, 0x00, 0x05, 21,  15, 1, 0},
    {"439.87500", "254.1", 0x00, 0x00, 0x05, 50,  15, 1, 0},
    {"441.12500", "D051N", 0x00, 0x00, 0x0A,  9,  41, 1, 0},
    {"442.47500", "D226N", 0x00, 0x00, 0x0A,  9, 150, 1, 0},
    {"445.72500", "D516N", 0x20, 0x20, 0x0A,  9,  78, 1, 0},
    {"446.87500", "D217N", 0x00, 0x00, 0x0A,  9, 143, 1, 0},
    {"447.92500", "D305N", 0x00, 0x00, 0x0A,  9, 197, 1, 0},
    {"448.34500", "D345N", 0x00, 0x00, 0x0A,  9, 229, 1, 0},
    {"449.52500", "D425N", 0x20, 0x20, 0x0A,  9,  21, 1, 0},
    {"451.82500", "D254I", 0x10, 0x10, 0x0A,  9, 172, 1, 0},
    {"461.72500", "D534I", 0x30, 0x30, 0x0A,  9,  92, 1, 0},
    {"455.87500", "D645I", 0x30, 0x30, 0x0A,  9, 165, 1, 0},
    {"435.58500", "D765I", 0x30, 0x30, 0x0A,  9, 245, 1, 0},
};
// Models 3 and 7 both use this table. Unlike kTableA, every row here sets +1D to 1, and slot 2
// sets +1A to 0x20.
constexpr Expected kTableB[16] = {
    {"145.10000", "None",  0x00, 0x00, 0x00,  9,  15, 1, 0x00},
    {"145.14500", "None",  0x00, 0x00, 0x00,  9,  15, 1, 0x20},
    {"144.07500", "67.0",  0x00, 0x00, 0x05,  1,  15, 1, 0x00},
    {"144.37500", "131.8", 0x00, 0x00, 0x05, 21,  15, 1, 0x00},
    {"144.52500", "254.1", 0x00, 0x00, 0x05, 50,  15, 1, 0x00},
    {"144.63500", "D051N", 0x00, 0x00, 0x0A,  9,  41, 1, 0x00},
    {"144.87500", "D226N", 0x00, 0x00, 0x0A,  9, 150, 1, 0x00},
    {"144.98500", "D516N", 0x20, 0x20, 0x0A,  9,  78, 1, 0x00},
    {"145.60000", "D135N", 0x00, 0x00, 0x0A,  9,  93, 1, 0x00},
    {"145.12500", "D217N", 0x00, 0x00, 0x0A,  9, 143, 1, 0x00},
    {"145.22500", "D305N", 0x00, 0x00, 0x0A,  9, 197, 1, 0x00},
    {"145.43500", "D345N", 0x00, 0x00, 0x0A,  9, 229, 1, 0x00},
    {"145.57000", "D425N", 0x20, 0x20, 0x0A,  9,  21, 1, 0x00},
    {"145.80500", "D534I", 0x30, 0x30, 0x0A,  9,  92, 1, 0x00},
    {"145.92500", "D645I", 0x30, 0x30, 0x0A,  9, 165, 1, 0x00},
    {"145.99500", "D765I", 0x30, 0x30, 0x0A,  9, 245, 1, 0x00},
};
// clang-format on

// Slots 17 to 32 repeat slots 1 to 16 with the compander on, but for what the tables
// single out.
Expected PresetOf(const Expected (&table)[16], std::uint8_t model, ChannelSlot slot) {
    // (slot - 1) % 16 folds slots 17 to 32 onto rows 0 to 15. For example, slot 20 gives 19 % 16 =
    // 3, the fourth row ("131.8" in kTableA).
    Expected e = table[(slot - 1) % 16];
    if (slot > 16) {
        // Bit 0x40 of +0A is the compander bit, and it is set only on the upper sixteen slots.
        e.b0A |= 0x40;
        // Slot 32 on model 49 is a D-code row, and its qt of 9 becomes 0.
        if (model == 49 && slot == 32) {
            e.qt = 0;
        }
        // Slot 17 on models 3 and 7 is row 0 of kTableB, and its +1D of 1 becomes 0 here.
        if (model != 49 && slot == 17) {
            e.b1D = 0;
        }
        // Slot 29 maps to row 12, so "145.57000" turns into "145.57500" for models 3 and 7 only.
        if (model != 49 && slot == 29) {
            e.freq = "145.57500";
        }
    }
    return e;
}

// "438.72500" as +00..+03: 04 38 72 50.
std::array<std::uint8_t, 4> BcdOf(const std::string& text) {
    // Only the first seven digits are packed and the eighth is dropped, so the text must hold at
    // least seven digits. Example: "145.57500" gives digits 14557500, which pack as 01 45 57 50.
    std::string digits;
    for (const char c : text) {
        if (c != '.') {
            digits += c;
        }
    }
    auto d = [&](std::size_t i) { return static_cast<std::uint8_t>(digits[i] - '0'); };
    return {d(0), static_cast<std::uint8_t>(d(1) << 4 | d(2)),
            static_cast<std::uint8_t>(d(3) << 4 | d(4)),
            static_cast<std::uint8_t>(d(5) << 4 | d(6))};
}

// Every byte not set here must be zero in the loaded record, including +04..+07 and +10..+19. step
// goes to +08: it is 4 for model 49 and 5 for codes 3 and 7, and StepText reads both as "12.5K".
std::array<std::uint8_t, 32> ExpectedRecord(const Expected& e, std::uint8_t step) {
    std::array<std::uint8_t, 32> r{};
    const auto freq = BcdOf(e.freq);
    std::copy(freq.begin(), freq.end(), r.begin());
    r[0x08] = step;
    r[0x09] = e.b09;
    r[0x0A] = e.b0A;
    r[0x0B] = e.b0B;
    r[0x0C] = r[0x0D] = e.qt;
    r[0x0E] = r[0x0F] = e.dqt;
    r[0x1D] = e.b1D;
    r[0x1A] = e.b1A;
    return r;
}

// Copies the record view into a fixed array. This lets EXPECT_EQ compare and print whole records,
// and the copy stays unchanged when the view is later written through.
std::array<std::uint8_t, 32> RecordBytes(const Image& image, ChannelSlot slot) {
    std::array<std::uint8_t, 32> bytes{};
    const auto r = Record(image, slot);
    std::copy(r.begin(), r.end(), bytes.begin());
    return bytes;
}

// The tone table is built first because the tone getters and setters read it through the
// SharedState.
SharedState Loaded(std::uint8_t model) {
    SharedState s;
    s.modelCode = model;
    s.toneTable = BuildToneTable(0, s.numberFormat);
    s.image.fill(0x77);
    LoadFactoryChannels(s);
    return s;
}

// Each preset model is paired with its table and its step byte. The table member is a reference,
// and it is bound here to the two namespace-level arrays.
const struct {
    std::uint8_t model;
    const Expected (&table)[16];
    std::uint8_t step;
} kPresetModels[] = {{49, kTableA, 4}, {3, kTableB, 5}, {7, kTableB, 5}};

TEST(FactoryChannels, PresetsAreWrittenByteForByte) {
    for (const auto& m : kPresetModels) {
        const SharedState s = Loaded(m.model);
        // Only slots 1 to 32 carry presets, and every byte of each record is checked.
        for (ChannelSlot slot = 1; slot <= 32; ++slot) {
            EXPECT_EQ(RecordBytes(s.image, slot),
                      ExpectedRecord(PresetOf(m.table, m.model, slot), m.step))
                << "model " << int(m.model) << " slot " << int(slot);
        }
        // Every slot after the presets, up to and including kSlotPB, must be left unused.
        for (ChannelSlot slot = 33; slot <= kSlotPB; ++slot) {
            EXPECT_FALSE(ChannelInUse(s.image, slot)) << int(slot);
        }
    }
}

TEST(FactoryChannels, PresetsReadThroughTheCodecAsTheTablesShowThem) {
    for (const auto& m : kPresetModels) {
        const SharedState s = Loaded(m.model);
        for (ChannelSlot slot = 1; slot <= 32; ++slot) {
            const Expected e = PresetOf(m.table, m.model, slot);
            const std::string rx = GetChannelFreq(s, FreqKind::Rx, slot);
            EXPECT_EQ(rx, e.freq) << int(slot);
            // The transmit getter is given the receive text just read, the same way the round-trip
            // test passes it to the setter.
            EXPECT_EQ(GetChannelFreq(s, FreqKind::Tx, slot, rx), e.freq) << int(slot);
            EXPECT_EQ(GetChannelTone(s, FreqKind::Rx, slot), e.tone) << int(slot);
            EXPECT_EQ(GetChannelTone(s, FreqKind::Tx, slot), e.tone) << int(slot);
            // Step codes 4 and 5 both read as "12.5K" for their own model.
            EXPECT_EQ(StepText(m.model, Record(s.image, slot)[0x08]), "12.5K");
            EXPECT_EQ(GetChannelName(s.image, slot), "");
        }
    }
}

// For every preset, the texts are read out, the record is spoiled, and then it is rebuilt only
// through the setters. The rebuilt record must match the original byte for byte.
TEST(FactoryChannels, EveryPresetStoresBackToTheSameBytes) {
    for (const auto& m : kPresetModels) {
        SharedState s = Loaded(m.model);
        for (ChannelSlot slot = 1; slot <= 32; ++slot) {
            const auto original = RecordBytes(s.image, slot);
            const std::string rx = GetChannelFreq(s, FreqKind::Rx, slot);
            const std::string tx = GetChannelFreq(s, FreqKind::Tx, slot, rx);
            const std::string name = GetChannelName(s.image, slot);
            const std::string rxTone = GetChannelTone(s, FreqKind::Rx, slot);
            const std::string txTone = GetChannelTone(s, FreqKind::Tx, slot);
            const std::string step = std::string(StepText(m.model, original[0x08]));

            // Clear every byte and bit that the writers below must set themselves.
            auto r = Record(s.image, slot);
            std::fill(r.begin(), r.begin() + 4, 0xFF);
            std::fill(r.begin() + 5, r.begin() + 8, 0xFF);
            std::fill(r.begin() + 0x13, r.begin() + 0x1A, 0xFF);
            r[0x08] = 0xFF;
            // The low two bits of +0A are forced on, so the setters must clear them.
            r[0x0A] |= 0x03;
            // types keeps the original tone-type byte so the loop below can read each direction's
            // type after bits 0 to 3 are forced on.
            const unsigned types = r[0x0B];
            r[0x0B] = static_cast<std::uint8_t>(types | 0x0F);
            // Shift 0 covers the type in bits 0-1, with +0C, +0E and flags +09. Shift 2 covers
            // bits 2-3, with +0D, +0F and flags +0A. Only the bytes that the direction's type uses
            // are spoiled.
            for (const unsigned shift : {0U, 2U}) {
                const unsigned type = (types >> shift) & 3;
                const std::size_t qt = shift == 0 ? 0x0C : 0x0D;
                const std::size_t dqt = shift == 0 ? 0x0E : 0x0F;
                const std::size_t flags = shift == 0 ? 0x09 : 0x0A;
                if (type == 1) {
                    r[qt] = 0xEE;
                }
                if (type == 2) {
                    r[dqt] = 0xEE;
                    // Bits 4 and 5 of the flags byte are flipped on D-code rows, so the tone
                    // setter must write them back, for example 0x30 on "D534I".
                    r[flags] ^= 0x30;
                }
            }

            // A failed set would leave spoiled bytes behind and make the final comparison
            // meaningless, so it stops the test here.
            ASSERT_TRUE(SetChannelFreq(s, FreqKind::Rx, slot, rx));
            ASSERT_TRUE(SetChannelFreq(s, FreqKind::Tx, slot, tx, rx));
            SetChannelName(s.image, slot, name);
            // StepCode is the inverse of StepText for the model, so it turns "12.5K" back into 4
            // or 5.
            r[0x08] = StepCode(m.model, step);
            SetChannelTone(s, FreqKind::Rx, slot, rxTone);
            SetChannelTone(s, FreqKind::Tx, slot, txTone);
            EXPECT_EQ(RecordBytes(s.image, slot), original)
                << "model " << int(m.model) << " slot " << int(slot);
        }
    }
}

TEST(FactoryChannels, BitsModelByteAndSnapshotFollowForEveryCode) {
    // Codes 49, 3 and 7 get presets. The other codes are loaded only for their header bytes and
    // the default image.
    for (const std::uint8_t model : {49, 3, 7, 48, 0, 10, 200}) {
        const SharedState s = Loaded(model);
        const bool presets = model == 49 || model == 3 || model == 7;
        for (std::size_t i = 0x100; i <= 0x103; ++i) {
            // Bytes 0x100..0x103 are 0x00 only when presets were written, and 0xFF otherwise.
            EXPECT_EQ(s.image[i], presets ? 0x00 : 0xFF) << int(model) << " " << i;
        }
        for (std::size_t i = 0x104; i <= 0x119; ++i) {
            EXPECT_EQ(s.image[i], 0xFF) << int(model) << " " << i;
        }
        for (std::size_t i = 0x120; i <= 0x123; ++i) {
            EXPECT_EQ(s.image[i], 0x00) << int(model) << " " << i;
        }
        for (std::size_t i = 0x124; i <= 0x139; ++i) {
            EXPECT_EQ(s.image[i], 0xFF) << int(model) << " " << i;
        }
        // Byte 0x17 holds the model code as given, even for codes without presets such as 200.
        EXPECT_EQ(s.image[0x17], model);
        // ImageChanged reports false right after loading, for every code.
        EXPECT_FALSE(ImageChanged(s)) << int(model);

        // Beside the presets and those bytes, the image is the default image.
        SharedState d;
        d.modelCode = model;
        InitImage(d);
        Image expected = d.image;
        expected[0x17] = model;
        // These two copies take 0x100..0x13F and 0x2000..0x23FF out of the comparison, so every
        // other byte must equal InitImage's output.
        std::copy(s.image.begin() + 0x100, s.image.begin() + 0x140, expected.begin() + 0x100);
        std::copy(s.image.begin() + 0x2000, s.image.begin() + 0x2400, expected.begin() + 0x2000);
        EXPECT_EQ(s.image, expected) << int(model);
        // For codes without presets, not a single slot up to kSlotPB may be in use.
        if (!presets) {
            for (ChannelSlot slot = 1; slot <= kSlotPB; ++slot) {
                ASSERT_FALSE(ChannelInUse(s.image, slot)) << int(model) << " " << int(slot);
            }
        }
    }
}

TEST(FactoryChannels, Codes3And7GetTheSameChannels) {
    Image three = Loaded(3).image;
    Image seven = Loaded(7).image;
    // The model byte is the only difference allowed, so it is zeroed in both images before they
    // are compared.
    three[0x17] = seven[0x17] = 0;
    EXPECT_EQ(three, seven);
}

}  // namespace
}  // namespace torvane
