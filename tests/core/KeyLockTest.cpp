// The key lock dialog's bits and captions.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "core/KeyLock.h"
#include "core/Regions.h"
#include "support/ImageFixtures.h"

namespace torvane {
namespace {

// Box i reads bit i of the mask byte, lowest bit first, so 0x41 checks boxes 0 and 6. Saving after
// one flip changes only that bit: flipping box 5 of 0x80 gives 0xA0 (0x80 | 0x20), and flipping
// box 0 of 0xFF gives 0xFE.
TEST(KeyLock, EachBoxReadsItsBitAndSaveWritesOnlyTheMask) {
    struct Case {
        std::uint8_t stored;
        std::array<bool, kKeyLockBits> checked;
        int toggle;  // box bit the user flips, -1 none
        std::uint8_t saved;
    };
    const Case cases[] = {
        {0xFF, {true, true, true, true, true, true, true, true}, 0, 0xFE},
        {0x41, {true, false, false, false, false, false, true, false}, -1, 0x41},
        {0x00, {}, 7, 0x80},
        {0x80, {false, false, false, false, false, false, false, true}, 5, 0xA0},
    };
    for (const Case& c : cases) {
        // The final comparison covers the whole image, so a save that touched any byte besides the
        // mask would fail it.
        Image before = test::PatternedImage(13, 5);
        before[region::KeyLockMask] = c.stored;
        KeyLockData d = LoadKeyData(before);
        EXPECT_EQ(d.locked, c.checked) << int(c.stored);
        if (c.toggle >= 0) {
            d.locked[static_cast<std::size_t>(c.toggle)] =
                !d.locked[static_cast<std::size_t>(c.toggle)];
        }
        // Saving into a copy keeps before intact as the baseline that expected is built from.
        Image after = before;
        SaveKeyData(after, d);
        Image expected = before;
        expected[region::KeyLockMask] = c.saved;
        EXPECT_EQ(after, expected) << int(c.stored);
    }
}

TEST(KeyLock, CaptionsInBothLanguages) {
    const KeyLockTexts en = InitKeyFace(0);
    const KeyLockTexts zh = InitKeyFace(1);
    // A language code other than 1 falls back to English; code 7 is checked for the box captions.
    const KeyLockTexts other = InitKeyFace(7);
    EXPECT_EQ(en.caption, "Key Lock");
    EXPECT_EQ(zh.caption, "按键锁定");
    EXPECT_EQ(en.panelFrame, "Panel Key");
    EXPECT_EQ(zh.panelFrame, "面板按键");
    EXPECT_EQ(en.handFrame, "Hand Key");
    EXPECT_EQ(zh.handFrame, "手咪按键");
    const char* english[] = {"Fun Key", "Call Key",   "SQ Key",          "V/M Key",
                             "MHz Key", "TC/DCS Key", "Up and Down Key", "Digital Key"};
    const char* chinese[] = {"Fun 键", "Call 键",   "SQ 键",   "V/M 键",
                             "MHz 键", "TC/DCS 键", "上下 键", "数字 键"};
    for (std::size_t i = 0; i < kKeyLockBits; ++i) {
        EXPECT_EQ(en.box[i], english[i]);
        EXPECT_EQ(zh.box[i], chinese[i]);
        EXPECT_EQ(other.box[i], english[i]);
    }
    EXPECT_EQ(en.ok, "OK");
    EXPECT_EQ(en.cancel, "Cancel");
    EXPECT_EQ(zh.ok, "确定");
    EXPECT_EQ(zh.cancel, "取消");
}

}  // namespace
}  // namespace torvane
