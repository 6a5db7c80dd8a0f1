// The embedded read end to end: nineteen frames, the rows but byte 0x17 into the image,
// frmEmb in both languages from the rows read, the port free while it shows; and the confirmed
// reads, the dialogs and the main window that stop it.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "LinkFixture.h"
#include "core/ModelTable.h"
#include "core/Regions.h"
#include "link/LinkWindows.h"
#include "link/frmClone.h"
#include "link/frmEmb.h"
#include "link/frmcloneemb.h"
#include "ui/AppState.h"

namespace torvane::link {
namespace {

using platform::FakeRadio;
using platform::MsgAnswer;
constexpr platform::VirtualClock::Nanos kMs = platform::VirtualClock::kMs;
const QString kEmb = QStringLiteral("torvane::link::frmEmb");

class EmbeddedRead : public test::RadioOnTheLine {
protected:
    EmbeddedRead() {
        radio->memory[region::ModelCodeByte] = 0x31;
        const char date[] = "2026-12-15";
        std::copy(date, date + 10, radio->memory.begin() + region::ProductionDate.offset);
        SharedState& s = ResetShared(3);
        SaveImageCopy(s);
        before = s;
    }

    // The clock runs dry before frmEmb's own queued opening: turn the loop for that too.
    bool RunToEnd() {
        const auto ended = [] { return frmcloneemb::Loaded() == nullptr; };
        for (int turn = 0; turn < 10 && !ended(); ++turn) {
            clock.runUntil(ended);
            QCoreApplication::processEvents();
        }
        return ended();
    }
};

struct Seen {
    QString caption, frame, button;
    QStringList labels, boxes;
    bool portOpen = true;
    bool modal = false;
};

TEST_F(EmbeddedRead, ShowsTheRadiosBandAndDateInBothLanguages) {
    struct Case {
        std::uint8_t language;
        QString caption, frame, button, label0, label4, label6;
    };
    const Case kCases[] = {
        {0, "Embedded Message", "Dealer Information", "Close", "Area Code", "Frequency",
         "Producted Date"},
        {1, "嵌入信息", "经销商信息", "关闭", "销售区号", "频段", "出厂日期"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.language);
        radio = std::make_unique<FakeRadio>(clock, 49);
        radio->memory = test::RandomImage(7);
        radio->memory[region::ModelCodeByte] = 0x31;
        std::copy_n("2026-12-15", 10, radio->memory.begin() + region::ProductionDate.offset);
        lines.lines.target = radio.get();
        ui::Shared() = before;
        ui::Shared().language = c.language;

        Seen seen;
        modal.dialogs.expect(kEmb, [&](QDialog& d) {
            auto* emb = static_cast<frmEmb*>(&d);
            seen.caption = emb->windowTitle();
            seen.frame = emb->Frame1()->title();
            seen.button = emb->CmdClose()->text();
            for (int i = 0; i < kEmbBoxCount; ++i) {
                seen.labels << emb->Label1(i)->text();
                seen.boxes << emb->BoxText(i);
                EXPECT_FALSE(emb->Text1(i)->isEnabled());
            }
            seen.portOpen = radio->isOpen();
            seen.modal = emb->parentWidget() == host.DialogOwner();
            emb->CmdClose()->click();
        });

        StartEmbeddedRead(host);
        ASSERT_NE(frmcloneemb::Loaded(), nullptr);  // returns at once, the read runs on
        EXPECT_FALSE(frmcloneemb::Loaded()->isVisible());
        ASSERT_TRUE(RunToEnd());

        EXPECT_EQ(radio->frames().size(), 19U);
        EXPECT_TRUE(boxes.inner.shown().empty());
        EXPECT_EQ(seen.caption, c.caption);
        EXPECT_EQ(seen.frame, c.frame);
        EXPECT_EQ(seen.button, c.button);
        ASSERT_EQ(seen.labels.size(), kEmbBoxCount);
        EXPECT_EQ(seen.labels[0], c.label0);
        EXPECT_EQ(seen.labels[4], c.label4);
        EXPECT_EQ(seen.labels[6], c.label6);
        for (int i = 0; i < kEmbBoxCount; ++i) {
            const QString expected =
                i == 3   ? QStringLiteral("Marvek")
                : i == 4 ? QStringLiteral("RX(400-489.9950MHz) TX(400-489.9950MHz) ")
                : i == 6 ? QStringLiteral("2026-12-15")
                : i == 8 ? QStringLiteral("V1.00")
                         : QString();
            EXPECT_EQ(seen.boxes[i], expected) << i;
        }
        EXPECT_FALSE(seen.portOpen);
        EXPECT_TRUE(seen.modal);

        // Rows 1 to 15 but byte 0x17; no snapshot, no refresh, the model code kept.
        const SharedState& s = ui::Shared();
        Image expected = before.image;
        std::copy(radio->memory.begin() + 0x10, radio->memory.begin() + 0x100,
                  expected.begin() + 0x10);
        expected[region::ModelCodeByte] = 3;
        EXPECT_EQ(s.image, expected);
        EXPECT_EQ(s.savedImage, before.savedImage);
        EXPECT_EQ(s.modelCode, 3);
        EXPECT_EQ(host.Count(QStringLiteral("RefreshAll")), 0);
        EXPECT_EQ(modal.shown(kEmb), c.language + 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // before the radio
    }
}

// Close has no default role, yet Enter on it closes the window, as Enter on any focused
// button does.
TEST(EmbeddedWindow, EnterOnTheFocusedCloseClosesIt) {
    frmEmb emb(nullptr, Image{});
    emb.show();
    emb.CmdClose()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(emb.CmdClose(), Qt::Key_Return);
    EXPECT_EQ(emb.result(), QDialog::Accepted);
    EXPECT_FALSE(emb.isVisible());
}

TEST_F(EmbeddedRead, SilenceAsksAfter600MsAndCancelLeavesNothingOpen) {
    radio->faults = {{10, FakeRadio::FaultKind::Silent}};
    boxes.inner.answer(MsgAnswer::Cancel);
    StartEmbeddedRead(host);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Check Connection. Retry or Cancel?")});
    EXPECT_EQ(modal.shown(kEmb), 0);
    EXPECT_FALSE(radio->isOpen());
    EXPECT_EQ(ui::Shared().image, before.image);
}

TEST_F(EmbeddedRead, ASecondStartReadsAgainFromProgramCommand) {
    modal.dialogs.expect(kEmb, [](QDialog& d) { static_cast<frmEmb&>(d).CmdClose()->click(); });
    StartEmbeddedRead(host);
    clock.runUntil([this] { return radio->frames().size() == 8; });
    StartEmbeddedRead(host);
    ASSERT_TRUE(RunToEnd());
    ASSERT_EQ(radio->frames().size(), 8U + 19U);
    EXPECT_EQ(radio->frames()[8].bytes, ProgramCommand());
    EXPECT_EQ(modal.shown(kEmb), 1);
}

// A whole read or write once the user has confirmed it, the port dialog and the main window's
// close stop a running embedded read: the port closed, nothing committed, the window gone.
// Declining the read or the write leaves the embedded read running to its window.
TEST_F(EmbeddedRead, IsStoppedByWhatTakesThePortAndByTheMainWindowClosingOnly) {
    const QString kClone = QStringLiteral("torvane::link::frmClone");
    std::size_t framesAtClone = 0;
    bool embeddedAtClone = true;
    // The confirmed transfer finds the embedded read gone; the radio stays silent to it, and
    // Cancel at the connection question ends it with nothing read.
    const auto expectClone = [&] {
        radio->faults = {{radio->framesTaken() + 1, FakeRadio::FaultKind::Silent}};
        modal.dialogs.expect(kClone, [&](QDialog& d) {
            embeddedAtClone = frmcloneemb::Loaded() != nullptr;
            framesAtClone = radio->frames().size();
            auto& clone = static_cast<frmClone&>(d);
            EXPECT_TRUE(clock.runUntil([&clone] { return clone.ended(); }));
        });
        boxes.inner.answer(MsgAnswer::Ok);
        boxes.inner.answer(MsgAnswer::Cancel);
    };
    struct Case {
        const char* name;
        std::function<void()> act;
        bool stops;
        bool clones;  // the transfer's window opens, after the embedded read has stopped
    };
    const Case kCases[] = {
        {"read declined",
         [this] {
             boxes.inner.answer(MsgAnswer::Cancel);
             ReadRadio(host);
         },
         false, false},
        {"write declined",
         [this] {
             boxes.inner.answer(MsgAnswer::Cancel);
             WriteRadio(host);
         },
         false, false},
        {"read confirmed",
         [&] {
             expectClone();
             ReadRadio(host);
         },
         true, true},
        {"write confirmed",
         [&] {
             expectClone();
             WriteRadio(host);
         },
         true, true},
        {"port dialog",
         [this] {
             modal.dialogs.expect(QStringLiteral("torvane::link::frmComPort"),
                                  [](QDialog& d) { d.close(); });
             OpenComPort(host);
         },
         true, false},
        {"main window closed",
         [this] {
             QCloseEvent close;
             QCoreApplication::sendEvent(host.DialogOwner(), &close);
         },
         true, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ui::Shared() = before;
        boxes.inner.clear();
        const int embShown = modal.shown(kEmb);
        const auto framesBefore = radio->frames().size();
        StartEmbeddedRead(host);
        clock.runUntil([&] { return radio->frames().size() == framesBefore + 10; });
        ASSERT_TRUE(radio->isOpen());
        framesAtClone = 0;
        embeddedAtClone = true;
        c.act();
        if (!c.stops) {
            EXPECT_TRUE(radio->isOpen());
            ASSERT_NE(frmcloneemb::Loaded(), nullptr);
            modal.dialogs.expect(kEmb,
                                 [](QDialog& d) { static_cast<frmEmb&>(d).CmdClose()->click(); });
            ASSERT_TRUE(RunToEnd());
            EXPECT_EQ(radio->frames().size(), framesBefore + 19);
            EXPECT_EQ(modal.shown(kEmb), embShown + 1);
            EXPECT_FALSE(radio->isOpen());
            continue;
        }
        EXPECT_EQ(embeddedAtClone, !c.clones);
        EXPECT_EQ(framesAtClone, c.clones ? framesBefore + 10 : std::size_t{0});
        EXPECT_FALSE(radio->isOpen());
        EXPECT_EQ(frmcloneemb::Loaded(), nullptr);
        const auto framesAfter = radio->frames().size();
        clock.runUntil([] { return false; }, 2000 * kMs);
        EXPECT_EQ(radio->frames().size(), framesAfter);
        EXPECT_EQ(modal.shown(kEmb), embShown);
        EXPECT_EQ(ui::Shared().image, before.image);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
}  // namespace torvane::link
