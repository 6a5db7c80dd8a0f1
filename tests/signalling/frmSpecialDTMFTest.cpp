// The special DTMF call composer end to end: what it composes, the memory box it writes, and
// how the code reaches the image through the DTMF dialog's OK.
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "DtmfFixture.h"
#include "core/DtmfMemory.h"

namespace torvane::signalling {
namespace {

using test::DtmfTest;
namespace r = region;

// The composer as the user acts in it: `act` runs in it before OK.
struct ComposeCase {
    // Names the failing case in messages.
    const char* name;
    // Runs inside the composer before its OK is clicked.
    std::function<void(frmSpecialDTMF&)> act;
    // Text expected in memory box M1 after the composer closes.
    const char* composed;
};

// The default image has own ID 001 and the composer starts with other ID "000", so OK at once
// gives "000*001". The other ID is padded on the right to three digits, kept at four or five, and
// stripped of non-digits, then cut to five ("a1*2#b34567" gives "12345").
TEST_F(DtmfTest, ComposerBuildsItsCodeFromTheKindAndBothIds) {
    const ComposeCase cases[] = {
        {"OkAtOnce", [](frmSpecialDTMF&) {}, "000*001"},
        {"PttIdIgnoresTheOtherId",
         [](frmSpecialDTMF& c) {
             Retype(c.Text1(), "12345", c.Combo1());
             c.Combo1()->setCurrentIndex(1);
             // setCurrentIndex does not emit activated, so the signal is raised by hand to run the
             // composer's kind-change handling.
             emit c.Combo1()->activated(1);
             // The PTT ID kind hides the other-ID frame and composes "*" plus the own ID alone.
             EXPECT_TRUE(c.Frame2()->isHidden());
         },
         "*001"},
        {"TwoDigitsFilled", [](frmSpecialDTMF& c) { Retype(c.Text1(), "12", c.Combo1()); },
         "120*001"},
        {"FourDigitsStay", [](frmSpecialDTMF& c) { Retype(c.Text1(), "1234", c.Combo1()); },
         "1234*001"},
        {"FiveDigitsStay", [](frmSpecialDTMF& c) { Retype(c.Text1(), "12345", c.Combo1()); },
         "12345*001"},
        {"EmptiedIsZeros", [](frmSpecialDTMF& c) { Retype(c.Text1(), "", c.Combo1()); }, "000*001"},
        {"OnlyDigitsUpToFive",
         [](frmSpecialDTMF& c) { Retype(c.Text1(), "a1*2#b34567", c.Combo1()); }, "12345*001"},
        {"PastedDigitsOnlyUpToFive",
         [](frmSpecialDTMF& c) {
             QGuiApplication::clipboard()->setText(QStringLiteral("9-8a76543"));
             FocusIn(c.Text1());
             c.Text1()->selectAll();
             QTest::keySequence(c.Text1(), QKeySequence::Paste);
         },
         "98765*001"},
        {"FocusedBoxFilledAtOk",
         [](frmSpecialDTMF& c) {
             FocusIn(c.Text1());
             c.Text1()->selectAll();
             QTest::keyClick(c.Text1(), Qt::Key_7);
         },
         "700*001"},
    };
    // Each case queues a fresh composer and opens a fresh dialog. Cancel leaves the image
    // unchanged, so every case starts from the default.
    for (const ComposeCase& c : cases) {
        ExpectComposer([&c](frmSpecialDTMF& composer) {
            EXPECT_EQ(composer.Combo1()->currentText(), QStringLiteral("ANI"));
            EXPECT_EQ(composer.Text1()->text(), QStringLiteral("000"));
            EXPECT_FALSE(composer.Frame2()->isHidden());
            c.act(composer);
            composer.CmdOK()->click();
        });
        RunDtmf([&c](frmDTMF& d) {
            d.Command1()->click();
            EXPECT_EQ(Str(d.Txtdtmf(0)), c.composed) << c.name;
            d.CmdCannel()->click();
        });
    }
}

TEST_F(DtmfTest, ComposedCodeGoesIntoTheMemoryBoxLastLeft) {
    // Before any memory box has been left: M1.
    ExpectComposer([](frmSpecialDTMF& c) { c.CmdOK()->click(); });
    RunDtmf([this](frmDTMF& d) {
        for (int k = 0; k < frmDTMF::kMemoryCount; ++k) {
            d.Txtdtmf(k)->setText(QString::number(k));
        }
        d.Command1()->click();
        EXPECT_EQ(Str(d.Txtdtmf(0)), "000*001");
        // Clicking Special Call while editing M5 leaves M5 first.
        FocusIn(d.Txtdtmf(4));
        ExpectComposer([](frmSpecialDTMF& c) {
            Retype(c.Text1(), "42", c.Combo1());
            c.CmdOK()->click();
        });
        QTest::mouseClick(d.Command1(), Qt::LeftButton);
        // The index of the box last left is kept in shared state, here 4 for M5.
        EXPECT_EQ(ui::Shared().dtmfMemIndex, 4);
        // Starts at 1 because M1 was already checked. Only M5 got the new code.
        for (int k = 1; k < frmDTMF::kMemoryCount; ++k) {
            EXPECT_EQ(Str(d.Txtdtmf(k)), k == 4 ? "420*001" : std::to_string(k)) << k;
        }
        d.CmdCannel()->click();
    });
    // The box last left is kept for the next opening.
    ExpectComposer([](frmSpecialDTMF& c) {
        c.Combo1()->setCurrentIndex(1);
        emit c.Combo1()->activated(1);
        c.CmdOK()->click();
    });
    RunDtmf([](frmDTMF& d) {
        d.Command1()->click();
        EXPECT_EQ(Str(d.Txtdtmf(4)), "*001");
        EXPECT_EQ(Str(d.Txtdtmf(0)), "");
        d.CmdCannel()->click();
    });
}

// Whether the composer is closed by Cancel or by its close box, no memory box may change.
TEST_F(DtmfTest, ComposerCancelAndCloseBoxChangeNothing) {
    const std::function<void(frmSpecialDTMF&)> closes[] = {
        [](frmSpecialDTMF& c) { c.CmdCannel()->click(); },
        [](frmSpecialDTMF& c) { c.close(); },
    };
    for (const auto& close : closes) {
        ExpectComposer([&close](frmSpecialDTMF& c) {
            Retype(c.Text1(), "99", c.Combo1());
            close(c);
        });
        RunDtmf([this](frmDTMF& d) {
            d.Txtdtmf(0)->setText("1#2");
            // Counted just before Special Call so that only the composer's effect is measured.
            const int selections = host_.Count("SelectTreeItem1");
            d.Command1()->click();
            // The tree's selection is the DTMF dialog's to change, when it closes.
            EXPECT_EQ(host_.Count("SelectTreeItem1"), selections);
            EXPECT_EQ(Str(d.Txtdtmf(0)), "1#2");
            for (int k = 1; k < frmDTMF::kMemoryCount; ++k) {
                // The default image has empty memories, and the cancelled composer wrote into none
                // of them.
                EXPECT_EQ(Str(d.Txtdtmf(k)), "") << k;
            }
            d.CmdCannel()->click();
        });
    }
}

// Composes the default "000*001" into M1 and saves it with the dialog's OK.
TEST_F(DtmfTest, ComposedCodeIsStoredByOkAndFollowsALaterOwnIdChange) {
    ExpectComposer([](frmSpecialDTMF& c) { c.CmdOK()->click(); });
    RunDtmf([](frmDTMF& d) {
        d.Command1()->click();
        d.CmdOK()->click();
    });
    // Raw bytes expected for M1's record after saving.
    const std::array<std::uint8_t, 13> m1{0x00, 0x0E, 0x00, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 7};
    const auto record = Bytes(image(), DtmfMemoryRecord(0));
    EXPECT_TRUE(std::equal(m1.begin(), m1.end(), record.begin()));

    RunDtmf([](frmDTMF& d) {
        EXPECT_EQ(Str(d.Txtdtmf(0)), "000*001");
        // Retyping the own ID as "56" pads it to 560. The stored memory ends in the old ID 001, so
        // it follows the change.
        Retype(d.TxtID(), "56", d.Combo1(3));
        EXPECT_EQ(Str(d.Txtdtmf(0)), "000*560");
        d.CmdOK()->click();
    });
    EXPECT_EQ(ReadDtmfCode(image(), DtmfMemoryCode(0)), "000*560");
}

// With language 1 the composer's captions are translated. It also reads the own ID from the
// dialog's box, even when that text has not been saved.
TEST_F(DtmfTest, ComposerReadsTheOwnIdAsEditedAndItsCaptions) {
    ui::Shared().language = 1;
    ExpectComposer([](frmSpecialDTMF& c) {
        EXPECT_EQ(c.windowTitle(), QStringLiteral("特殊呼叫"));
        EXPECT_EQ(c.Label1()->text(), QStringLiteral("选择呼叫类型"));
        EXPECT_EQ(c.Label2()->text(), QStringLiteral("对方ID"));
        EXPECT_EQ(c.Combo1()->itemText(1), QStringLiteral("PTT ID"));
        c.CmdOK()->click();
    });
    RunDtmf([](frmDTMF& d) {
        // setText moves no focus, so no padding or memory rewrite runs. The composer still takes
        // "345" as typed.
        d.TxtID()->setText("345");  // not yet saved
        d.Command1()->click();
        EXPECT_EQ(Str(d.Txtdtmf(0)), "000*345");
        d.CmdCannel()->click();
    });
    // The dialog was cancelled, so M1 stays empty in the image.
    EXPECT_EQ(ReadDtmfCode(image(), DtmfMemoryCode(0)), "");
}

}  // namespace
}  // namespace torvane::signalling
