/*
 * Checks the snapshot kept in SharedState. SaveImageCopy commits the image, ImageChanged compares
 * the live image with that commit byte by byte, and RestoreImageCopy puts the commit back.
 * UnsavedChanges is checked after InitImage and SetFreqLimits, where it must ignore the model byte
 * that the build itself writes. EffectiveLanguage maps every value but 1 to 0.
 */
#include "core/SharedState.h"

#include <gtest/gtest.h>

#include "core/DefaultImage.h"
#include "core/ModelTable.h"
#include "core/Regions.h"

namespace torvane {
namespace {

TEST(Snapshot, ImageChangedTracksEveryByteUntilTheNextCommit) {
    SharedState s;
    SaveImageCopy(s);
    EXPECT_FALSE(ImageChanged(s));
    // The first byte, byte 0x17 (the model code) and the last byte: a flip at any of them is seen,
    // and restoring the commit of a fresh state brings each back to 0.
    for (const std::size_t offset : {std::size_t{0}, std::size_t{0x17}, kImageSize - 1}) {
        s.image[offset] ^= 0x5A;
        EXPECT_TRUE(ImageChanged(s)) << offset;
        RestoreImageCopy(s);
        EXPECT_FALSE(ImageChanged(s)) << offset;
        EXPECT_EQ(s.image[offset], 0);
    }
}

TEST(Snapshot, RestoreDropsEverythingSinceTheCommit) {
    SharedState s;
    s.image[100] = 1;
    SaveImageCopy(s);
    s.image[100] = 2;
    s.image[200] = 3;
    RestoreImageCopy(s);
    EXPECT_EQ(s.image[100], 1);
    EXPECT_EQ(s.image[200], 0);
}

// A default-image build leaves the model code in byte 0x17 after its commit: no change of the
// user's, so nothing would be lost; any other byte, or another value there, is one.
TEST(Snapshot, UnsavedChangesLeaveOutTheModelByteADefaultBuildLeaves) {
    const struct {
        const char* name;
        std::uint8_t model;
        void (*change)(SharedState&);
        bool unsaved;
    } cases[] = {
        {"model 49, as built", 49, [](SharedState&) {}, false},
        {"model 3, as built", 3, [](SharedState&) {}, false},
        {"model 0, as built", 0, [](SharedState&) {}, false},
        {"a byte elsewhere", 49, [](SharedState& s) { s.image[0x3900] ^= 1; }, true},
        {"the model byte set to another code", 49,
         [](SharedState& s) { s.image[region::ModelCodeByte] = 7; }, true},
        {"the model byte set to 0", 49, [](SharedState& s) { s.image[region::ModelCodeByte] = 0; },
         true},
        {"a file's model byte changed", 49,
         [](SharedState& s) {
             SaveImageCopy(s);  // as an open commits it, with 49 there
             s.image[region::ModelCodeByte] = 0;
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SharedState s;
        s.modelCode = c.model;
        InitImage(s);
        SetFreqLimits(s);
        // Against the fresh commit, the build counts as a change only when it puts a nonzero model
        // code in place.
        EXPECT_EQ(ImageChanged(s), c.model != 0);
        c.change(s);
        EXPECT_EQ(UnsavedChanges(s), c.unsaved);
    }
}

TEST(SharedState, LanguageOutsideTheTwoReadsAsEnglish) {
    EXPECT_EQ(EffectiveLanguage(0), 0);
    EXPECT_EQ(EffectiveLanguage(1), 1);
    // Only 1 selects the second language; 2 and 255 fall back to 0, the same as 0 itself.
    EXPECT_EQ(EffectiveLanguage(2), 0);
    EXPECT_EQ(EffectiveLanguage(255), 0);
}

}  // namespace
}  // namespace torvane
