/*
 * Checks the default image that InitImage builds for each model code against a byte list written
 * out here: a part shared by every code, a per-code "VFO" row at 0x2C0, and extra bytes for code
 * 49. DefaultImageOf supplies the image for a code, and the later tests read the same image
 * through the channel, frequency and password helpers. Order matters: InitImage leaves the model
 * byte at 0x17 zero and unchanged, and only the SetFreqLimits that follows writes the code there
 * and counts as a change.
 */
#include "core/DefaultImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/ChannelRecord.h"
#include "core/ModelTable.h"
#include "core/NumberFormat.h"
#include "core/ToneTable.h"
#include "support/ImageFixtures.h"

namespace torvane {
namespace {

// Writes the bytes one after another from offset.
void Put(Image& image, std::size_t offset, std::initializer_list<std::uint8_t> bytes) {
    for (const std::uint8_t b : bytes) {
        image[offset++] = b;
    }
}

// Both ends are inclusive, so Fill(e, 0x100, 0x1FF, 0xFF) sets 256 bytes.
void Fill(Image& image, std::size_t from, std::size_t to, std::uint8_t value) {
    for (std::size_t i = from; i <= to; ++i) {
        image[i] = value;
    }
}

// The default image of a code without a "VFO" row, written out from the factory byte list.
Image ExpectedCommonImage() {
    // Starts all zero; only the listed bytes differ from 0.
    Image e{};
    Fill(e, 0x100, 0x1FF, 0xFF);
    Put(e, 0x223, {0x04});
    Put(e, 0x228, {0x18});
    Put(e, 0x22C, {0x03});
    Put(e, 0x22F, {0x01});
    Put(e, 0x232, {0x01});
    Put(e, 0x2E0, {0x0E, 0x0A, 0x00, 0x32, 0x14, 0x64});
    Put(e, 0x2E9, {0x01});
    Put(e, 0x2ED, {0x01, 0x14});
    Put(e, 0x300,
        {0x91, 0x0C, 0x41, 0x24, 0x48, 0x3A, 0x33, 0x14, 0x00, 0x05, 0x05, 0x0A, 0x0A, 0x64, 0x01});
    Put(e, 0x310, {0x0C, 0x91, 0x24, 0x41, 0x18, 0x79, 0x4F, 0xD6});
    Put(e, 0x323, {0x05, 0x07, 0x01, 0x02, 0x03, 0x04, 0x05});
    Put(e, 0x32B, {0x32, 0x14, 0x00, 0x64, 0x14});
    Put(e, 0x330, {0x01, 0x0D, 0x0F, 0x14});
    Put(e, 0x363, {0x07});
    Put(e, 0x373, {0x07});
    Fill(e, 0x380, 0x39F, 0xFF);
    // The Fill must come first: it sets the 32 bytes to 0xFF, then the first byte of each 16-byte
    // half becomes 0xFE.
    Put(e, 0x380, {0xFE});
    Put(e, 0x390, {0xFE});
    Put(e, 0x3A3, {0x0A});
    Put(e, 0x3AB, {0x14, 0x01});
    Put(e, 0x3B0, {0x01, 0x00, 0x00, 0x0F, 0x19, 0x1E, 0x1E, 0x00, 0x01, 0xFF});
    Fill(e, 0x3F0, 0x3FF, 0xFF);
    Put(e, 0xB00, {0x49, 0x07, 0x86, 0x02, 0x91, 0x0C, 0x41, 0x24});
    Put(e, 0xD02, {0x05, 0x07, 0x12, 0x34, 0x5E});
    // Byte +3 of the 32-byte records 1 to 99; record 0 at 0xD00 already gets 0x07 at 0xD03 from
    // the Put above.
    for (std::size_t k = 1; k <= 99; ++k) {
        e[0xD00 + 32 * k + 3] = 0x07;
    }
    return e;
}

// "VFO" bytes +00, +01 and step +08 by code; code 49's further bytes are checked on their own.
struct VfoCase {
    std::uint8_t code;
    std::uint8_t b00, b01, step;
};
// Codes absent here, such as 8 to 15, 24 to 31, 40 to 47 and every code above 55, have no row and
// keep zeros.
constexpr VfoCase kVfoCases[] = {
    {0, 0x00, 0x36, 0},  {1, 0x00, 0x38, 0},  {2, 0x01, 0x55, 0},  {3, 0x01, 0x45, 5},
    {4, 0x01, 0x45, 0},  {5, 0x01, 0x55, 0},  {6, 0x01, 0x46, 0},  {7, 0x01, 0x45, 5},
    {16, 0x02, 0x45, 0}, {17, 0x02, 0x40, 0}, {18, 0x02, 0x25, 0}, {19, 0x02, 0x40, 0},
    {20, 0x02, 0x50, 0}, {21, 0x02, 0x50, 0}, {22, 0x02, 0x48, 0}, {23, 0x02, 0x48, 0},
    {32, 0x03, 0x50, 0}, {33, 0x03, 0x60, 0}, {34, 0x03, 0x70, 6}, {35, 0x03, 0x50, 0},
    {36, 0x03, 0x50, 0}, {37, 0x03, 0x50, 0}, {38, 0x03, 0x50, 0}, {39, 0x03, 0x50, 0},
    {48, 0x04, 0x35, 0}, {49, 0x04, 0x35, 6}, {50, 0x04, 0x35, 0}, {51, 0x04, 0x35, 0},
    {52, 0x04, 0x31, 0}, {53, 0x04, 0x76, 0}, {54, 0x04, 0x20, 0}, {55, 0x04, 0x15, 0},
};

using test::DefaultImageOf;

TEST(DefaultImage, EveryCodeGetsTheFactoryBytesAndItsVfoRecord) {
    // All 256 codes, so a row written for a code missing from the table is caught too.
    for (int code = 0; code <= 255; ++code) {
        Image expected = ExpectedCommonImage();
        for (const VfoCase& v : kVfoCases) {
            if (v.code == code) {
                // The row's +00 and +01 go to 0x2C0 and 0x2C1, its step to 0x2C8.
                Put(expected, 0x2C0, {v.b00, v.b01});
                expected[0x2C8] = v.step;
            }
        }
        if (code == 49) {
            Put(expected, 0x210, {'0', '0', '0', '0', '0', '0'});
            expected[0x2C5] = 0x05;  // offset 5 MHz, direction bits stay 0
            Put(expected, 0x2CC, {0x09, 0x09, 0x13, 0x13});
        }
        const Image actual = DefaultImageOf(static_cast<std::uint8_t>(code));
        // A byte-by-byte check reports the first differing offset in hex instead of a whole-image
        // mismatch.
        for (std::size_t i = 0; i < kImageSize; ++i) {
            ASSERT_EQ(actual[i], expected[i]) << "code " << code << " offset 0x" << std::hex << i;
        }
    }
}

TEST(DefaultImage, SharedRowsGiveIdenticalImages) {
    const std::vector<std::vector<int>> groups = {
        {3, 7},
        {32, 35, 36, 37, 38, 39},
        {48, 50, 51},
        {8, 10, 15, 24, 31, 40, 47, 56, 100, 255},  // no row: "VFO" all zeros
    };
    for (const auto& group : groups) {
        const Image first = DefaultImageOf(static_cast<std::uint8_t>(group.front()));
        for (const int code : group) {
            EXPECT_EQ(DefaultImageOf(static_cast<std::uint8_t>(code)), first) << code;
        }
    }
    const Image none = DefaultImageOf(10);
    // The whole 32-byte row from 0x2C0 to 0x2DF stays zero for a code with no row.
    for (std::size_t i = 0x2C0; i < 0x2E0; ++i) {
        EXPECT_EQ(none[i], 0) << i;
    }
    EXPECT_NE(DefaultImageOf(48), DefaultImageOf(10));
}

TEST(DefaultImage, IsTheSnapshotWithModelByteZeroUntilTheLimitsFollow) {
    SharedState s;
    s.modelCode = 49;
    // The 0xAB fill shows InitImage overwrites the whole image.
    s.image.fill(0xAB);
    InitImage(s);
    // Right after InitImage nothing counts as changed, so the image it wrote is the one later
    // edits are measured against.
    EXPECT_FALSE(ImageChanged(s));
    EXPECT_EQ(s.image[0x17], 0);
    SetFreqLimits(s);
    EXPECT_EQ(s.image[0x17], 49);
    EXPECT_TRUE(ImageChanged(s));
}

TEST(DefaultImage, AllChannelsButVfoAreEmptyAndSkipped) {
    const Image image = DefaultImageOf(49);
    for (ChannelSlot slot = kFirstSlot; slot < kSlotVFO; ++slot) {
        for (const std::uint8_t b : Record(image, slot)) {
            ASSERT_EQ(b, 0) << int(slot);
        }
        EXPECT_FALSE(ChannelInUse(image, slot)) << int(slot);
        // Both bits read true while every record byte is zero.
        EXPECT_TRUE(ChannelEmptyBit(image, slot)) << int(slot);
        EXPECT_TRUE(ScanSkipBit(image, slot)) << int(slot);
    }
    EXPECT_TRUE(ChannelInUse(image, kSlotVFO));
}

TEST(DefaultImage, VfoLiesInsideTheBandOfEveryCode) {
    for (const VfoCase& v : kVfoCases) {
        SharedState s;
        s.modelCode = v.code;
        InitImage(s);
        // Codes 0 and 1 lie below 100 MHz: +00 is 0, and the channel is still in use.
        ASSERT_TRUE(ChannelInUse(s.image, kSlotVFO)) << int(v.code);
        // The frequency text is parsed back into MHz so it can be compared with the model's
        // receive limits.
        const auto mhz = ParseLocaleNumber(GetChannelFreq(s, FreqKind::Rx, kSlotVFO), {});
        ASSERT_TRUE(mhz);
        const FreqLimits limits = LimitsForModel(v.code);
        EXPECT_GE(*mhz, limits.rxMin) << int(v.code);
        EXPECT_LE(*mhz, limits.rxMax) << int(v.code);
    }
}

TEST(DefaultImage, OnlyCode49CarriesThePasswordFromTheSettings) {
    SharedState s;
    // A six-digit setting, used only when the model code is 49.
    s.defaultPowerOnPassword = PowerOnPasswordFromSetting("482916");
    s.modelCode = 49;
    InitImage(s);
    const std::uint8_t expected[] = {'4', '8', '2', '9', '1', '6'};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(s.image[0x210 + i], expected[i]);
    }
    EXPECT_EQ(s.image[0x238], 0);  // the password stays switched off
    // Any other code leaves the six password bytes zero even with a setting present.
    s.modelCode = 48;
    InitImage(s);
    for (std::size_t i = 0x210; i <= 0x215; ++i) {
        EXPECT_EQ(s.image[i], 0);
    }
}

TEST(DefaultImage, PasswordSettingNeedsExactlySixDigits) {
    const PowerOnPasswordDigits digits{'1', '2', '3', '4', '5', '6'};
    const struct {
        const char* text;
        PowerOnPasswordDigits expected;
    } cases[] = {
        {"123456", digits},
        {" 123456\t", digits},
        {"000000", kFactoryPowerOnPassword},
        {"", kFactoryPowerOnPassword},
        {"12345", kFactoryPowerOnPassword},
        {"1234567", kFactoryPowerOnPassword},
        {"12a456", kFactoryPowerOnPassword},
        {"-12345", kFactoryPowerOnPassword},
        {"12 456", kFactoryPowerOnPassword},
        {"\xEF\xBC\x91\xEF\xBC\x92", kFactoryPowerOnPassword},  // full-width digits
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PowerOnPasswordFromSetting(c.text), c.expected) << c.text;
    }
    EXPECT_EQ(kFactoryPowerOnPassword, (PowerOnPasswordDigits{'0', '0', '0', '0', '0', '0'}));
    // A default-constructed state already holds the factory password.
    EXPECT_EQ(SharedState{}.defaultPowerOnPassword, kFactoryPowerOnPassword);
}

}  // namespace
}  // namespace torvane
