/*
 * Checks the scan settings window frmSC against the core functions that load and save the same
 * bytes. Each test writes bytes into the shared image, opens the window through OpenScan, and
 * drives its combo boxes and check box. It then compares the window with what InitScanLists,
 * ShowScanData, PickScanKey, PickPriorityMode and SaveScanData give for the same input.
 * ExpectShowsCoreLoad is the shared check that the window shows exactly the core's load. OK must
 * write only the bytes SaveScanData writes, and Cancel, the close box and Enter must write none.
 */
#include "functions/frmSC.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "DialogFixture.h"
#include "core/ScanSetup.h"
#include "functions/FunctionWindows.h"
#include "platform/Twips.h"

namespace torvane::test {
namespace {

using functions::frmSC;
using functions::OpenScan;

// Fixture that adds one comparison helper to DialogFixture; the image and shared state it reads
// come from there.
class ScanDialog : public DialogFixture {
protected:
    // The window shows what the core's load gives: captions, lists, positions, enabled.
    void ExpectShowsCoreLoad(frmSC& d) {
        // The core is asked with the same effective language and number format the window uses, so
        // captions and time texts can be compared as strings.
        const std::uint8_t lang = EffectiveLanguage(Shared().language);
        const ScanTexts t = InitScanLists(image(), lang, Shared().numberFormat);
        const ScanData x = ShowScanData(image(), lang);
        EXPECT_EQ(d.windowTitle().toStdString(), t.caption);
        // Starts at 1, so only labels 1 to kLabelCount-1 are compared with the core's label texts.
        for (int i = 1; i < scan::kLabelCount; ++i) {
            EXPECT_EQ(d.Label1(i)->text().toStdString(), t.label[static_cast<std::size_t>(i)]);
        }
        EXPECT_EQ(d.Check1()->text().toStdString(), t.check);
        EXPECT_EQ(d.CmdOK()->text().toStdString(), t.ok);
        EXPECT_EQ(d.CmdCannel()->text().toStdString(), t.cancel);
        // The revert combo's entries come from ScanData because they change with the priority
        // mode; every other combo uses the fixed lists from InitScanLists.
        for (int i = 0; i < scan::kComboCount; ++i) {
            SCOPED_TRACE(i);
            const auto k = static_cast<std::size_t>(i);
            EXPECT_EQ(Entries(d.Combo1(i)),
                      Entries(i == scan::kRevert ? x.revertEntries : t.lists[k]));
            EXPECT_EQ(d.Combo1(i)->currentIndex(), x.combo[k]);
            // Combo 0 is expected enabled whatever x.enabled[0] holds; every other combo follows
            // the core's enabled flag.
            EXPECT_EQ(d.Combo1(i)->isEnabled(), i == 0 || x.enabled[k]);
        }
        EXPECT_EQ(d.Check1()->isChecked(), x.scanTone);
        EXPECT_EQ(d.Check1()->isEnabled(), x.scanToneEnabled);
        // The window must also hold the same remembered revert text as the core, which the
        // mode-change test relies on.
        EXPECT_EQ(d.PrevRevertText().toStdString(), x.prevRevertText);
    }
};

// Table of stored rows, each loaded in a fresh image, compared in full with the core's load and
// then with the case's own extra checks.
TEST_F(ScanDialog, LoadsAsTheCoreSaysInBothLanguagesAndRunsEachRuleOnAStoredZero) {
    struct Case {
        const char* what;
        std::uint8_t language;
        std::array<std::uint8_t, 14> row;  // 0x3B0 to 0x3BD
        // Channels marked in use before opening; the priority channel lists offer only in-use
        // channels, as the empty list of case two shows.
        std::initializer_list<int> inUse;
        // Optional extra checks; an empty function skips them.
        std::function<void(frmSC&)> also;
    };
    const auto revertText = [](frmSC& d) { return d.Combo1(scan::kRevert)->currentText(); };
    const Case cases[] = {
        {"scan key 0 disables the rest",
         0,
         {0, 3, 2, 5, 6, 7, 8, 0, 1, 0, 0, 3, 0, 4},
         {3, 4},
         [](frmSC& d) {
             // With the scan key at 0, priority mode, revert, look-back A and Tx dwell are all
             // disabled, and so is the tone check box.
             for (const int c :
                  {scan::kPriorityMode, scan::kRevert, scan::kLookBackA, scan::kTxDwell}) {
                 EXPECT_FALSE(d.Combo1(c)->isEnabled()) << c;
             }
             EXPECT_FALSE(d.Check1()->isEnabled());
             // Mode 3's rule runs after the scan key's and enables both channel lists.
             EXPECT_TRUE(d.Combo1(scan::kPriority1)->isEnabled());
             EXPECT_TRUE(d.Combo1(scan::kPriority2)->isEnabled());
         }},
        {"scan key 2 reads Off",
         1,
         {2, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0},
         {},
         [](frmSC& d) {
             EXPECT_EQ(d.Combo1(scan::kScanKey)->currentIndex(), 0);
             EXPECT_FALSE(d.Combo1(scan::kPriorityMode)->isEnabled());
             // Count 0 because inUse is empty for this case, so the priority list has no entries.
             EXPECT_EQ(d.Combo1(scan::kPriority1)->count(), 0);  // no channel in use
         }},
        {"mode 0 with revert 5 shows Selected",
         0,
         {1, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {0},
         [&](frmSC& d) { EXPECT_EQ(revertText(d), QStringLiteral("Selected")); }},
        {"mode 0 revert 3 is Last Used",
         0,
         {1, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {},
         [&](frmSC& d) { EXPECT_EQ(revertText(d), QStringLiteral("Last Used")); }},
        {"key Off, mode 1: Combo1(1) off, Combo1(2) on",
         0,
         {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0, 9},
         {9},
         [](frmSC& d) {
             // Scan key 0 disables the mode combo even with mode 1 stored, yet mode 1's rule still
             // enables Priority1 and leaves Priority2 off.
             EXPECT_FALSE(d.Combo1(scan::kPriorityMode)->isEnabled());
             EXPECT_TRUE(d.Combo1(scan::kPriority1)->isEnabled());
             EXPECT_FALSE(d.Combo1(scan::kPriority2)->isEnabled());
         }},
        {"priority channels not in use show none",
         1,
         {1, 3, 9, 46, 45, 50, 49, 0, 1, 0, 0, 5, 0, 250},
         {0, 7},
         [](frmSC& d) {
             // Index -1 means no entry is selected: the stored channels are not among the in-use
             // channels 0 and 7.
             EXPECT_EQ(d.Combo1(scan::kPriority1)->currentIndex(), -1);
             EXPECT_EQ(d.Combo1(scan::kPriority2)->currentIndex(), -1);
             EXPECT_EQ(d.Combo1(scan::kLookBackA)->currentText(), QStringLiteral("0.5"));
             EXPECT_EQ(d.Combo1(scan::kLookBackB)->currentText(), QStringLiteral("5.0"));
             EXPECT_EQ(d.Combo1(scan::kDropoutDelay)->currentText(), QStringLiteral("5.0"));
             EXPECT_EQ(d.Combo1(scan::kTxDwell)->currentText(), QStringLiteral("0.1"));
         }},
        {"0xFF everywhere",
         0,
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         {1, 199},
         {}},
    };
    // Each case starts from InitImage, so no byte or in-use mark from an earlier case carries
    // over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InitImage(Shared());
        Shared().language = c.language;
        // The 14 bytes are written at the start of the ScanSettings region, replacing whatever
        // InitImage put there.
        std::copy(c.row.begin(), c.row.end(), image().begin() + region::ScanSettings.offset);
        for (const int n : c.inUse) {
            MarkInUse(image(), static_cast<std::size_t>(n));
        }
        Open<frmSC>(OpenScan, [&](frmSC& d) {
            ExpectShowsCoreLoad(d);
            if (c.also) {
                c.also(d);
            }
            // Cancel closes the window without writing back.
            d.CmdCannel()->click();
        });
    }
    // The default image of the program's model, as it is.
    InitImage(Shared());
    // Last, the unmodified default image must load as the core says too.
    Open<frmSC>(OpenScan, [&](frmSC& d) { ExpectShowsCoreLoad(d); });
}

TEST_F(ScanDialog, TimesUseTheProgramsDecimalSeparator) {
    // The first string is taken as the decimal separator, so list items built at load read "0,5"
    // rather than "0.5".
    Shared().numberFormat = NumberFormat{",", "."};
    Open<frmSC>(OpenScan, [](frmSC& d) {
        EXPECT_EQ(d.Combo1(scan::kLookBackA)->itemText(0), QStringLiteral("0,5"));
        EXPECT_EQ(d.Combo1(scan::kTxDwell)->itemText(49), QStringLiteral("5,0"));
    });
}

// Every pair of from and to modes, with every revert index the from mode offers, must end with the
// same entries, index and remembered text as the core's PickPriorityMode.
TEST_F(ScanDialog, PriorityModeKeepsTheRevertByTextAcrossEveryChange) {
    // From each mode and revert entry to each other mode: the window keeps what the core does.
    for (int from = 0; from < scan::kModes; ++from) {
        for (int to = 0; to < scan::kModes; ++to) {
            // The revert entry count of mode `from` bounds the revert bytes tried, so each stored
            // index is a valid one.
            const int entries = static_cast<int>(RevertEntries(from, 0).size());
            for (int revert = 0; revert < entries; ++revert) {
                SCOPED_TRACE(::testing::Message() << from << "->" << to << " revert " << revert);
                // Scan key 1 keeps the priority mode combo enabled; with 0 it is disabled and
                // Choose could not drive it.
                image()[field::ScanKey] = 1;
                image()[field::PriorityMode] = static_cast<std::uint8_t>(from);
                image()[field::RevertChannel] = static_cast<std::uint8_t>(revert);
                // The expectation is computed in language 0 from the same bytes the window will
                // load.
                ScanData x = ShowScanData(image(), 0);
                PickPriorityMode(x, to);
                Open<frmSC>(OpenScan, [&](frmSC& d) {
                    Choose(d.Combo1(scan::kPriorityMode), to);
                    EXPECT_EQ(Entries(d.Combo1(scan::kRevert)), Entries(x.revertEntries));
                    EXPECT_EQ(d.Combo1(scan::kRevert)->currentIndex(), x.combo[scan::kRevert]);
                    EXPECT_EQ(d.PrevRevertText().toStdString(), x.prevRevertText);
                    d.CmdCannel()->click();
                });
            }
        }
    }
    // The Part's example: "Last Called" in mode 3 (4), back to mode 0, OK writes 2.
    image()[field::PriorityMode] = 3;
    image()[field::RevertChannel] = 4;
    Open<frmSC>(OpenScan, [](frmSC& d) {
        Choose(d.Combo1(scan::kPriorityMode), 0);
        EXPECT_EQ(d.Combo1(scan::kRevert)->currentText(), QStringLiteral("Last Called"));
        d.CmdOK()->click();
    });
    EXPECT_EQ(image()[field::RevertChannel], 2);
}

TEST_F(ScanDialog, OkWritesExactlyTheCoresBytesAndLeavesTheRestOfTheImage) {
    // A patterned image in which only channels 2, 5, 17 and 140 are in use, so any stray write
    // shows up in Diff.
    Pattern(image());
    for (std::size_t n = 0; n < 200; ++n) {
        MarkFree(image(), n);
    }
    for (const std::size_t n : {2u, 5u, 17u, 140u}) {
        MarkInUse(image(), n);
    }
    image()[field::ScanKey] = 0;
    image()[field::PriorityMode] = 1;
    image()[field::PriorityChannel1] = 17;
    // Channel 6 is free, so Priority2 loads with no selection.
    image()[field::PriorityChannel2] = 6;  // not in use
    const Image before = image();

    // The same steps on the core's data give the bytes OK must write.
    Image expected = before;
    // The same choices applied to ScanData and saved give the exact image OK must produce.
    ScanData x = ShowScanData(before, 0);
    PickScanKey(x, 1);
    PickPriorityMode(x, 3);
    // The in-use list is 2, 5, 17, 140, so index 3 is channel 140.
    x.combo[scan::kPriority2] = 3;  // channel 140
    x.combo[scan::kRevert] = 7;
    x.combo[scan::kLookBackA] = 45;
    x.combo[scan::kLookBackB] = 1;
    x.combo[scan::kDropoutDelay] = 49;
    x.combo[scan::kTxDwell] = 2;
    // Check1()->click() below toggles the box once, so the core's flag is inverted to match.
    x.scanTone = !x.scanTone;
    SaveScanData(expected, x);

    Open<frmSC>(OpenScan, [](frmSC& d) {
        Choose(d.Combo1(scan::kScanKey), 1);
        Choose(d.Combo1(scan::kPriorityMode), 3);
        Choose(d.Combo1(scan::kPriority2), 3);
        Choose(d.Combo1(scan::kRevert), 7);
        Choose(d.Combo1(scan::kLookBackA), 45);
        Choose(d.Combo1(scan::kLookBackB), 1);
        Choose(d.Combo1(scan::kDropoutDelay), 49);
        Choose(d.Combo1(scan::kTxDwell), 2);
        d.Check1()->click();
        d.CmdOK()->click();
    });
    // Diff lists the indices where the images differ; an empty list means OK wrote exactly
    // SaveScanData's bytes.
    EXPECT_EQ(Diff(image(), expected), std::vector<std::size_t>{});
    // These bytes keep their pattern values after OK.
    for (const std::size_t kept : {0x3B7, 0x3B9, 0x3BA, 0x3BC, 0x3BE, 0x3BF}) {
        EXPECT_EQ(image()[kept], before[kept]) << kept;
    }
    EXPECT_EQ(image()[field::PriorityChannel2], 140);
    EXPECT_EQ(image()[field::DropoutDelay], 49);  // Combo1(7) is 0x3B6
    EXPECT_EQ(image()[field::TxDwell], 2);        // Combo1(8) is 0x3B5
}

// Channel 5 is not in use, so Priority1 shows no selection and OK writes 0 for it. Channel 0 is in
// use, so Priority2 shows "0".
TEST_F(ScanDialog, AChannelNotInUseWritesZeroAndUntouchedOkOrCancelChangeNothing) {
    MarkInUse(image(), 0);
    image()[field::PriorityChannel1] = 5;  // not in use
    image()[field::PriorityChannel2] = 0;
    Open<frmSC>(OpenScan, [](frmSC& d) {
        EXPECT_EQ(d.Combo1(scan::kPriority1)->currentIndex(), -1);
        EXPECT_EQ(d.Combo1(scan::kPriority2)->currentText(), QStringLiteral("0"));
        d.CmdOK()->click();
    });
    EXPECT_EQ(image()[field::PriorityChannel1], 0);

    // OK with nothing changed on the default image must leave every byte as it was.
    InitImage(Shared());
    const Image defaults = image();
    Open<frmSC>(OpenScan, [](frmSC& d) { d.CmdOK()->click(); });
    EXPECT_EQ(Diff(image(), defaults), std::vector<std::size_t>{});

    // Both Cancel and the close box must discard changes made to the combo boxes and the check
    // box.
    Pattern(image());
    const Image before = image();
    const std::function<void(frmSC&)> closes[] = {
        [](frmSC& d) { d.CmdCannel()->click(); },
        [](frmSC& d) { d.close(); },
    };
    for (const auto& close : closes) {
        Open<frmSC>(OpenScan, [&](frmSC& d) {
            // The window size is given in twips, 7530 by 5895, and converted to pixels for the
            // window's own screen.
            EXPECT_EQ(d.size(),
                      QSize(platform::TwipsToPixels(7530, &d), platform::TwipsToPixels(5895, &d)));
            Choose(d.Combo1(scan::kScanKey), 1);
            Choose(d.Combo1(scan::kPriorityMode), 2);
            d.Check1()->click();
            close(d);
        });
        EXPECT_EQ(Diff(image(), before), std::vector<std::size_t>{});
    }
}

// Return moves focus from each combo box to the next, then from the check box to OK without
// pressing it. The window stays open, Tab reaches Cancel and Space presses it, so the image is
// unchanged.
TEST_F(ScanDialog, EnterMovesDownTheListsAndNeverPressesOk) {
    image()[field::ScanKey] = 1;
    image()[field::PriorityMode] = 3;
    MarkInUse(image(), 4);
    const Image before = image();
    Open<frmSC>(OpenScan, [](frmSC& d) {
        d.Combo1(0)->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < scan::kComboCount; ++i) {
            // ASSERT ends the lambda at the first break in the focus chain, so later key clicks do
            // not go to the wrong widget.
            ASSERT_TRUE(d.Combo1(i)->hasFocus()) << i;
            QTest::keyClick(d.Combo1(i), Qt::Key_Return);
        }
        ASSERT_TRUE(d.Check1()->hasFocus());
        QTest::keyClick(d.Check1(), Qt::Key_Return);
        EXPECT_TRUE(d.CmdOK()->hasFocus());
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(d.CmdOK(), Qt::Key_Tab);
        EXPECT_TRUE(d.CmdCannel()->hasFocus());
        QTest::keyClick(d.CmdCannel(), Qt::Key_Space);  // Space on a focused button presses it
    });
    EXPECT_EQ(Diff(image(), before), std::vector<std::size_t>{});
}

}  // namespace
}  // namespace torvane::test
