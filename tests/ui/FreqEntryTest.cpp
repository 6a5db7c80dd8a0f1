#include "ui/FreqEntry.h"

#include <gtest/gtest.h>

#include "core/ModelTable.h"
#include "platform/MessageBox.h"
#include "ui/AppState.h"

namespace torvane::ui {
namespace {

using platform::MsgButtons;
using platform::MsgIcon;

// Model 2: receive 136 to 173.9975, transmit 144 to 145.9975. The shared state is put back
// afterwards, since other tests of this program use it too.
class FreqEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Shared();
        Shared().modelCode = 2;
        Shared().numberFormat = {".", ","};
        SetFreqLimits(Shared());
        platform::SetMessageBoxService(&boxes_);
    }
    void TearDown() override {
        platform::SetMessageBoxService(nullptr);
        Shared() = saved_;
    }

    SharedState saved_;
    platform::ScriptedMessageBoxService boxes_;
};

TEST_F(FreqEntryTest, AboveTheMaximumShowsOneCautionAndGivesTheMaximum) {
    const struct {
        std::uint8_t language;
        const char* text;
        const char* title;
    } languages[] = {{0, "Frequency is out of range", "Caution"}, {1, "频率超出范围.", "注意"}};
    for (const auto& l : languages) {
        boxes_.clear();
        Shared().language = l.language;
        EXPECT_EQ(CheckRxFreq("174"), "173.99750");
        ASSERT_EQ(boxes_.shown().size(), 1u);
        const platform::MessageRequest& box = boxes_.shown()[0];
        EXPECT_EQ(box.text, QString::fromUtf8(l.text));
        EXPECT_EQ(box.title, QString::fromUtf8(l.title));
        EXPECT_EQ(box.buttons, MsgButtons::Ok);
        EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    }
}

TEST_F(FreqEntryTest, EachCheckUsesItsOwnLimits) {
    EXPECT_EQ(CheckRxFreq("146"), "146.00000");
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_EQ(CheckTxFreq("146"), "145.99750");
    EXPECT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(CheckTxFreq("140"), "144.00000");
    EXPECT_EQ(boxes_.shown().size(), 2u);
}

// A value below the minimum (a dropped digit, a sign, a text that reads as no number) is told
// as one above the maximum is, with the same box, and gives the minimum.
TEST_F(FreqEntryTest, BelowTheMinimumShowsTheSameCautionAndGivesTheMinimum) {
    for (const char* text : {"13.6", "100", "abc", "-5", "1,5x"}) {
        SCOPED_TRACE(text);
        boxes_.clear();
        EXPECT_EQ(CheckRxFreq(QString::fromUtf8(text)), "136.00000");
        ASSERT_EQ(boxes_.shown().size(), 1u);
        EXPECT_EQ(boxes_.shown()[0].text, QStringLiteral("Frequency is out of range"));
        EXPECT_EQ(boxes_.shown()[0].title, QStringLiteral("Caution"));
        EXPECT_EQ(boxes_.shown()[0].icon, MsgIcon::Exclamation);
    }
}

TEST_F(FreqEntryTest, SnappingOntoTheRasterIsSilent) {
    for (const char* text : {"150.0074", "173.9975", "136", "136.0049"}) {
        CheckRxFreq(QString::fromUtf8(text));
    }
    EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(FreqEntryTest, DecimalCommaLocaleReadsAndWritesCommas) {
    Shared().numberFormat = {",", "."};
    EXPECT_EQ(CheckRxFreq("150,0074"), "150,00625");
    EXPECT_EQ(CheckRxFreq("150,00625"), "150,00625");
    EXPECT_TRUE(boxes_.shown().empty());
}

}  // namespace
}  // namespace torvane::ui
