// What the channel editor's OK writes into the grid row and the image, byte for byte, and what
// Cancel and the close box leave.
#include "channels/frmEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "EditFixture.h"
#include "core/Regions.h"

namespace torvane::channels {
namespace {

// ---------------------------------------------------------------------------------------
// OK

// The OK examples, byte for byte: every image byte that is not listed stays as it was.
TEST_F(EditTest, OkWritesTheRecordFieldsAndNothingElse) {
    // A field offset within the channel record and the byte OK must leave there; At(slot, field)
    // turns it into an image offset.
    struct Write {
        std::size_t field;  // offset in the record
        std::uint8_t value;
    };
    // The setup runs on the record before the dialog opens, and act runs on the open dialog;
    // writes are record-relative, while imageWrites are absolute image offsets for bytes outside
    // the record.
    struct Case {
        const char* what;
        ChannelSlot slot;
        std::function<void(std::span<std::uint8_t, 32>)> setup;
        std::function<void(frmEdit&)> act;
        std::vector<Write> writes;
        std::vector<std::pair<std::size_t, std::uint8_t>> imageWrites = {};
    };
    const Case cases[] = {
        {"DTMF M2 over +0B 0x26",
         30,
         [](auto r) {
             // Only the high nibble of +0B follows the code pick: M2 turns 0x26 into 0x16, keeping
             // the low nibble 6, as 0x30 showed "M4" in the code list test.
             r[rec::ToneTypes] = 0x26;
             r[rec::OptSignal] = 1;
         },
         [](frmEdit& e) { Pick(e.Combo1(kCode), "M2"); },
         {{rec::ToneTypes, 0x16}}},
        {"signalling off clears +11 only",
         31,
         [](auto r) {
             // Of these four bytes, Off is expected to clear only the two-tone code and the
             // signalling byte; the five-tone code 7 and ToneTypes 0x26 stay as set here.
             r[rec::ToneTypes] = 0x26;
             r[rec::TwoToneCode] = 5;
             r[rec::FiveToneCode] = 7;
             r[rec::OptSignal] = 2;
         },
         [](frmEdit& e) { Pick(e.Combo1(kSignalling), "Off"); },
         // The rebuild selects "CTCSS/DCS": the decode tone is 62.5.
         {{rec::TwoToneCode, 0}, {rec::OptSignal, 0}, {rec::SquelchMode, 1}}},
        {"DTMF PTT ID End, 5Tone Off",
         32,
         [](auto r) { r[rec::PttId] = 0x10; },
         [](frmEdit& e) { Pick(e.Combo1(kDtmfPtt), "End"); },
         {{rec::PttId, 0x02}}},
        {"squelch OR",
         33,
         [](auto r) {
             // SquelchMode goes from the preset to 4 when the OR entry is picked, the same value
             // the typed-tone table stores for that entry.
             r[rec::ToneTypes] = 0x04;
             r[rec::OptSignal] = 3;
         },
         [](frmEdit& e) { Pick(e.Combo1(kSquelch), "CTCSS/DCSOROpt.Signal"); },
         {{rec::SquelchMode, 4}}},
        {"scrambler and lock-out",
         34,
         [](auto) {},
         [](frmEdit& e) {
             // The expected bytes are 1 for scrambler "On" and 2 for lock-out "Busy".
             Pick(e.Combo1(kScrambler), "On");
             Pick(e.Combo1(kBusy), "Busy");
         },
         {{rec::Scrambler, 1}, {rec::BusyLockout, 2}}},
        {"three flags",
         35,
         [](auto r) { r[rec::Flags09] = 0x08; },
         [](frmEdit& e) {
             // Each flag byte is compared whole, so the 0x08 preset in +09 must survive the clicks
             // alongside the new bits.
             e.Check1(kTxOff)->click();
             e.Check1(kCompander)->click();
             e.Check1(kTalkAround)->click();
         },
         {{rec::Flags09, 0x09}, {rec::Flags0A, 0xC3}}},  // +0A bits 1-0: the plus offset
        {"name and step through the grid",
         36,
         [](auto) {},
         [](frmEdit& e) {
             // The name is set directly, not typed, and OK pads it with spaces to seven bytes; the
             // step "12.5K" is stored as 5.
             e.txtAlias()->setText("AB");
             Pick(e.Combo1(kStep), "12.5K");
         },
         {{rec::Name, 'A'},
          {rec::Name + 1, 'B'},
          {rec::Name + 2, ' '},
          {rec::Name + 3, ' '},
          {rec::Name + 4, ' '},
          {rec::Name + 5, ' '},
          {rec::Name + 6, ' '},
          {rec::Step, 5}}},
        {"VFO writes no scan-skip bit",
         kSlotVFO,
         [](auto) {},
         [](frmEdit& e) { e.Check1(kScanSkip)->click(); },
         {}},
        {"PB scan skip",
         kSlotPB,
         [](auto) {},
         [](frmEdit& e) { e.Check1(kScanSkip)->click(); },
         {},
         {{0x139, 0x02}}},
    };
    // The scan-skip region is zeroed once for all cases, so the PB case can expect the exact byte
    // 0x02 and the VFO case can expect no change at all.
    std::ranges::fill(Bytes(image(), region::ScanSkipBits), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The channel is put again in each case, so a case starts from 150/155 whatever the
        // previous case stored.
        PutChannel(c.slot, "150.00000", "155.00000");
        c.setup(Rec(c.slot));
        frmEdit& e = Open(c.slot);
        // The expected image is copied after Open and before the edits, so only what OK writes is
        // compared, not anything Open itself may write.
        Image expected = image();
        for (const Write& w : c.writes) {
            expected[At(c.slot, w.field)] = w.value;
        }
        for (const auto& [offset, value] : c.imageWrites) {
            expected[offset] = value;
        }
        c.act(e);
        e.CmdOK_Click();
        EXPECT_EQ(image(), expected);
        // EXPECT_EQ on the whole image only reports that the images differ; this loop names each
        // differing offset in hex with both values.
        for (std::size_t i = 0; i < kImageSize; ++i) {
            if (image()[i] != expected[i]) {
                ADD_FAILURE() << "byte 0x" << std::hex << i << " is " << int(image()[i]) << ", not "
                              << int(expected[i]);
            }
        }
        // Posted deferred deletions are flushed so that the closed dialog is gone before IsLoaded
        // is checked and before the next case opens the editor again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(EditForm::IsLoaded());
    }
}

TEST_F(EditTest, OkPutsTheFieldsIntoTheGridRow) {
    PutChannel(37, "150.00000");
    frmEdit& e = Open(37);
    e.txtAlias()->setText("GRID");
    Pick(e.Combo1(kPower), "Mid");
    Pick(e.Combo1(kSignalling), "2Tone");
    // The encode tone is set as edit text, not picked, and OK still stores it into both the grid
    // cell and the channel's transmit tone.
    e.Combo1(kEncode)->setEditText("D023N");
    e.CmdOK_Click();
    const auto cells = Cells(37);
    EXPECT_EQ(cells[kColName], "GRID");
    EXPECT_EQ(cells[kColPower], "Mid");
    EXPECT_EQ(cells[kColEncode], "D023N");
    EXPECT_EQ(cells[kColSignalling], "2Tone");
    EXPECT_EQ(GetChannelTone(ui::Shared(), FreqKind::Tx, 37), "D023N");
    // Picking "2Tone" stores 2 in the signalling byte.
    EXPECT_EQ(Rec(37)[rec::OptSignal], 2);
    EXPECT_EQ(Rec(37)[rec::SquelchMode], 2);  // "Opt.Signal", the rebuild's default
}

TEST_F(EditTest, EmptiedReceiveBoxEmptiesTheDialogAndOkZeroesTheRecord) {
    PutChannel(40, "150.00000", "155.00000");
    Rec(40)[rec::Scrambler] = 1;
    frmEdit& e = Open(40, true);
    const auto gridBefore = Cells(40);
    const Image before = image();

    Retype(e.txtRXFreq(), "");
    Key(e.txtRXFreq(), Qt::Key_Backspace);
    Focus(e.txtAlias());  // leaving the box runs InitNullChannel
    EXPECT_EQ(e.txtTxFreq()->text(), "");
    EXPECT_FALSE(e.txtTxFreq()->isEnabled());
    EXPECT_FALSE(e.txtAlias()->isEnabled());
    // Only the lists whose index is below kCode are expected empty and disabled here.
    for (int i = 0; i < kCode; ++i) {
        EXPECT_FALSE(e.Combo1(i)->isEnabled()) << i;
        EXPECT_EQ(e.Combo1(i)->currentText(), "") << i;
    }
    for (int i = 0; i < frmEdit::kCheckCount; ++i) {
        EXPECT_FALSE(e.Check1(i)->isEnabled()) << i;
        EXPECT_FALSE(e.Check1(i)->isChecked()) << i;
    }
    // The receive box and OK stay enabled, so a frequency can be typed again or the empty channel
    // stored.
    EXPECT_TRUE(e.txtRXFreq()->isEnabled());
    EXPECT_TRUE(e.CmdOK()->isEnabled());
    // The dialog's own row copy is emptied at once, while the grid row itself is compared
    // unchanged below.
    for (int col = kColRx; col <= kColSignalling; ++col) {
        EXPECT_EQ(e.RowCells()[col], "") << col;
    }
    // The grid and the image hear of it only on OK.
    EXPECT_EQ(Cells(40), gridBefore);
    EXPECT_EQ(image(), before);

    e.CmdOK_Click();
    // OK zeroes the whole record, the scrambler byte set before opening included.
    EXPECT_TRUE(std::ranges::all_of(Rec(40), [](std::uint8_t b) { return b == 0; }));
    for (int col = kColRx; col <= kColSignalling; ++col) {
        EXPECT_EQ(Grid().cellText(40, col), "") << col;
    }
    Image expected = before;
    // Apart from the zeroed record, the image is expected unchanged until SaveData sets the empty
    // bit.
    std::ranges::fill(Record(expected, 40), 0);
    EXPECT_EQ(image(), expected);  // the empty bit waits for the grid's next store
    Grid().SaveData();
    EXPECT_TRUE(ChannelEmptyBit(image(), 40));
}

TEST_F(EditTest, ReceiveFrequencyOnAnEmptySlotMakesANewChannel) {
    Load(49, 0);                  // 400 to 489.995 both ways; steps from "5K"
    Rec(41)[rec::Scrambler] = 1;  // left over in an empty slot: the store zeroes it first
    frmEdit& e = Open(41, true);
    ASSERT_TRUE(e.txtRXFreq()->hasFocus());
    // Return runs the receive leave rule and moves the focus on; the transmit box takes the
    // receive frequency, and the other fields take the defaults checked below.
    Type(e.txtRXFreq(), "438.0125");
    Key(e.txtRXFreq(), Qt::Key_Return);  // moves on: the receive rule runs
    EXPECT_TRUE(e.txtTxFreq()->hasFocus());
    EXPECT_EQ(e.txtRXFreq()->text(), "438.01250");
    EXPECT_EQ(e.txtTxFreq()->text(), "438.01250");
    EXPECT_EQ(e.txtAlias()->text(), "");
    EXPECT_EQ(e.Combo1(kStep)->currentText(), "5K");
    EXPECT_EQ(e.Combo1(kBandwidth)->currentText(), "25K");
    EXPECT_EQ(e.Combo1(kPower)->currentText(), "High");
    EXPECT_EQ(e.Combo1(kDecode)->currentText(), "None");
    EXPECT_EQ(e.Combo1(kEncode)->currentText(), "None");
    EXPECT_EQ(e.Combo1(kSignalling)->currentText(), "Off");
    EXPECT_TRUE(e.Combo1(kCode)->isHidden());
    EXPECT_EQ(Items(e.Combo1(kSquelch)), L({"Carrier"}));
    for (const int i : {kDtmfPtt, kFiveTonePtt, kScrambler, kBusy}) {
        EXPECT_EQ(e.Combo1(i)->currentText(), "Off") << i;
    }
    for (int i = 0; i < frmEdit::kCheckCount; ++i) {
        EXPECT_FALSE(e.Check1(i)->isChecked()) << i;
    }
    EXPECT_TRUE(boxes_.shown().empty());

    e.CmdOK_Click();
    EXPECT_EQ(Grid().cellText(41, kColRx), "438.01250");
    EXPECT_EQ(Grid().cellText(41, kColStep), "5K");
    const auto r = Rec(41);
    // The record's first four bytes hold the digits of 438.0125 two per byte: 04 38 01 25.
    const std::uint8_t freq[] = {0x04, 0x38, 0x01, 0x25};
    EXPECT_TRUE(std::equal(std::begin(freq), std::end(freq), r.begin()));
    // Each of these bytes is zero after OK, the scrambler byte preset to 1 included.
    for (const std::size_t field : {rec::Flags09, rec::Flags0A, rec::OptSignal, rec::PttId,
                                    rec::SquelchMode, rec::Scrambler, rec::BusyLockout}) {
        EXPECT_EQ(r[field], 0) << field;
    }
    // Right after OK the slot is no longer marked empty and has no scan-skip bit.
    EXPECT_FALSE(ChannelEmptyBit(image(), 41));
    EXPECT_FALSE(ScanSkipBit(image(), 41));
}

// ---------------------------------------------------------------------------------------
// Cancel and the close box

TEST_F(EditTest, CancelAndTheCloseBoxLeaveGridAndImageAsTheyWere) {
    // Each edit changes a different part of the dialog before it is closed without saving.
    const struct {
        const char* what;
        std::function<void(frmEdit&)> edit;
    } edits[] = {
        {"name", [](frmEdit& e) { Retype(e.txtAlias(), "CHANGED"); }},
        {"receive emptied",
         [](frmEdit& e) {
             Retype(e.txtRXFreq(), "");
             Key(e.txtRXFreq(), Qt::Key_Backspace);
         }},
        {"receive retyped", [](frmEdit& e) { Retype(e.txtRXFreq(), "160"); }},
        {"transmit", [](frmEdit& e) { Retype(e.txtTxFreq(), "165"); }},
        {"tone", [](frmEdit& e) { Pick(e.Combo1(kDecode), "D023N"); }},
        {"signalling and code",
         [](frmEdit& e) {
             Pick(e.Combo1(kSignalling), "DTMF");
             Pick(e.Combo1(kCode), "M5");
         }},
        {"lists",
         [](frmEdit& e) {
             Pick(e.Combo1(kSquelch), 0);
             Pick(e.Combo1(kDtmfPtt), "End");
             Pick(e.Combo1(kScrambler), "On");
             Pick(e.Combo1(kBusy), "Busy");
             Pick(e.Combo1(kStep), "50K");
         }},
        {"checks",
         [](frmEdit& e) {
             for (int i = 0; i < frmEdit::kCheckCount; ++i) {
                 e.Check1(i)->click();
             }
         }},
    };
    PutChannel(50, "150.00000", "155.00000");
    // Every edit runs once with Cancel and once with the close box; the channel is put only once,
    // so each run also depends on the previous run having left the image alone.
    for (const bool closeBox : {false, true}) {
        for (const auto& c : edits) {
            SCOPED_TRACE(std::string(c.what) + (closeBox ? " / close box" : " / Cancel"));
            frmEdit& e = Open(50, true);
            // The grid row and image are captured after Open, so a difference can come only from
            // the edit or the close.
            const auto cells = Cells(50);
            const Image before = image();
            c.edit(e);
            // The focus leaves the edited field so its leave rule runs before closing; when the
            // name box already has it, the focus moves to OK, which is focused but not pressed.
            Focus(e.txtAlias() == QApplication::focusWidget() ? static_cast<QWidget*>(e.CmdOK())
                                                              : e.txtAlias());
            if (closeBox) {
                e.close();
            } else {
                QTest::mouseClick(e.CmdCannel(), Qt::LeftButton);
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // The editor must be unloaded and the grid row and image match the snapshot byte for
            // byte.
            EXPECT_FALSE(EditForm::IsLoaded());
            EXPECT_EQ(Cells(50), cells);
            EXPECT_EQ(image(), before);
        }
    }
}

}  // namespace
}  // namespace torvane::channels
