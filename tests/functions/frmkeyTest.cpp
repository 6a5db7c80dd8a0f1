/*
 * Checks the key lock window frmkey, which shows one byte of the image, region::KeyLockMask, as
 * check boxes, one per bit. Its captions are loaded in language 0, language 1 and another byte
 * that falls back to English, and each box must be checked exactly when its bit is set. OK writes
 * only the mask byte, while Cancel and the close box write nothing. Return walks the focus down
 * the boxes to OK without toggling.
 */
#include "functions/frmkey.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include "DialogFixture.h"
#include "core/KeyLock.h"
#include "core/StringTable.h"
#include "functions/FunctionWindows.h"
#include "platform/Twips.h"

namespace torvane::test {
namespace {

using functions::frmkey;
using functions::OpenKeyLock;

// No helpers beyond DialogFixture's.
class KeyLockDialog : public DialogFixture {};

// With mask 0x41 only bits 0 and 6 are set, so only the boxes for bits 0 and 6 must be checked.
TEST_F(KeyLockDialog, LoadsCaptionsInBothLanguagesAndTheBitsOfTheMask) {
    const struct {
        std::uint8_t language;
        std::uint8_t mask;
        const char* title;
        const char* fun;
    } cases[] = {
        {0, 0xFF, "Key Lock", "Fun Key"},
        {1, 0x41, "按键锁定", "Fun 键"},
        {7, 0x00, "Key Lock", "Fun Key"},  // any other language byte reads as English
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        Shared().language = c.language;
        image()[region::KeyLockMask] = c.mask;
        Open<frmkey>(OpenKeyLock, [&](frmkey& d) {
            // The expected box and frame texts come from the core for the language the window
            // actually uses, so language 7 is compared with English.
            const KeyLockTexts t = InitKeyFace(EffectiveLanguage(c.language));
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.title));
            EXPECT_EQ(d.Check1(4)->text(), QString::fromUtf8(c.fun));
            EXPECT_EQ(d.frame3()->title(), QString::fromStdString(t.panelFrame));
            EXPECT_EQ(d.Frame1()->title(), QString::fromStdString(t.handFrame));
            const std::uint8_t lang = EffectiveLanguage(c.language);
            EXPECT_EQ(d.CmdOK()->text().toStdString(), Text(1093, lang));
            EXPECT_EQ(d.CmdCannel()->text().toStdString(), Text(1094, lang));
            for (int i = 0; i < kKeyLockBits; ++i) {
                EXPECT_EQ(d.Check1(kFirstKeyBox + i)->text().toStdString(),
                          t.box[static_cast<std::size_t>(i)]);
                // Box kFirstKeyBox + i shows bit i of the mask.
                EXPECT_EQ(d.Check1(kFirstKeyBox + i)->isChecked(), ((c.mask >> i) & 1) != 0) << i;
                // Six panel keys in the left frame, two hand keys in the right one.
                EXPECT_EQ(d.Check1(kFirstKeyBox + i)->parentWidget(),
                          i < kPanelKeyBits ? d.frame3() : d.Frame1());
            }
            d.CmdCannel()->click();
        });
    }
}

TEST_F(KeyLockDialog, OkWritesOnlyTheMaskAndUntouchedOkChangesNothing) {
    Pattern(image());
    image()[region::KeyLockMask] = 0xFF;
    Image expected = image();
    // Clicking Check1(4), the box of bit 0, turns 0xFF into 0xFE; Diff must show no other byte
    // changed.
    expected[region::KeyLockMask] = 0xFE;  // "Fun Key" unchecked
    Open<frmkey>(OpenKeyLock, [](frmkey& d) {
        d.Check1(4)->click();
        d.CmdOK()->click();
    });
    EXPECT_EQ(Diff(image(), expected), std::vector<std::size_t>{});

    InitImage(Shared());
    const Image before = image();
    Open<frmkey>(OpenKeyLock, [](frmkey& d) { d.CmdOK()->click(); });
    EXPECT_EQ(Diff(image(), before), std::vector<std::size_t>{});
}

TEST_F(KeyLockDialog, CancelAndTheCloseBoxChangeNoByte) {
    Pattern(image());
    const Image before = image();
    const std::function<void(frmkey&)> closes[] = {
        [](frmkey& d) { d.CmdCannel()->click(); },
        [](frmkey& d) { d.close(); },
    };
    for (const auto& close : closes) {
        Open<frmkey>(OpenKeyLock, [&](frmkey& d) {
            // Size in twips, 6255 by 3915, converted to pixels for the window's screen.
            EXPECT_EQ(d.size(),
                      QSize(platform::TwipsToPixels(6255, &d), platform::TwipsToPixels(3915, &d)));
            // Every box is toggled before closing, so any write-back would change the mask.
            for (int i = 0; i < kKeyLockBits; ++i) {
                d.Check1(kFirstKeyBox + i)->click();
            }
            close(d);
        });
        EXPECT_EQ(Diff(image(), before), std::vector<std::size_t>{});
    }
}

TEST_F(KeyLockDialog, EnterMovesDownTheBoxesToOkWithoutToggling) {
    image()[region::KeyLockMask] = 0x00;
    Open<frmkey>(OpenKeyLock, [](frmkey& d) {
        d.Check1(4)->setFocus(Qt::TabFocusReason);
        for (int i = 4; i < 4 + kKeyLockBits; ++i) {
            ASSERT_TRUE(d.Check1(i)->hasFocus()) << i;
            QTest::keyClick(d.Check1(i), Qt::Key_Return);
            // Return must move focus only; each box stays unchecked.
            EXPECT_FALSE(d.Check1(i)->isChecked());
        }
        EXPECT_TRUE(d.CmdOK()->hasFocus());
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(d.CmdOK(), Qt::Key_Tab);
        EXPECT_TRUE(d.CmdCannel()->hasFocus());
        d.Check1(5)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(d.Check1(5), Qt::Key_Space);  // Space still toggles
        d.CmdOK()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(d.CmdOK(), Qt::Key_Return);  // Enter on a focused OK presses it
    });
    // 0x02: only Check1(5), the box of bit 1, was toggled by Space, and Return on the focused OK
    // then wrote the mask.
    EXPECT_EQ(image()[region::KeyLockMask], 0x02);
}

}  // namespace
}  // namespace torvane::test
