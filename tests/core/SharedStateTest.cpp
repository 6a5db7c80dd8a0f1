#include "core/SharedState.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(Snapshot, ImageChangedTracksEveryByteUntilTheNextCommit) {
    SharedState s;
    SaveImageCopy(s);
    EXPECT_FALSE(ImageChanged(s));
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

TEST(SharedState, LanguageOutsideTheTwoReadsAsEnglish) {
    EXPECT_EQ(EffectiveLanguage(0), 0);
    EXPECT_EQ(EffectiveLanguage(1), 1);
    EXPECT_EQ(EffectiveLanguage(2), 0);
    EXPECT_EQ(EffectiveLanguage(255), 0);
}

}  // namespace
}  // namespace torvane
