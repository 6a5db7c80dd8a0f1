// The transfer window end to end against the radio twin: whole read and write, the fault
// table with the image untouched, Retry, and a window that cannot be closed while it runs.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>

#include "LinkFixture.h"
#include "core/ModelTable.h"
#include "core/Regions.h"
#include "link/LinkWindows.h"
#include "link/frmClone.h"
#include "ui/AppState.h"

namespace torvane::link {
namespace {

using platform::FakeRadio;
using platform::MsgAnswer;
using Kind = FakeRadio::FaultKind;
// Nanoseconds in one millisecond of the virtual clock.
constexpr platform::VirtualClock::Nanos kMs = platform::VirtualClock::kMs;

const QString kReadQuestion = QStringLiteral("Read data from radio.\r\nDo you wish to continue?");
const QString kWriteQuestion = QStringLiteral("Write data to radio.\r\nDo you wish to continue?");
const QString kRetryQuestion = QStringLiteral("Check Connection. Retry or Cancel?");
// The class name under which the scripted modal service records the transfer window.
const QString kClass = QStringLiteral("torvane::link::frmClone");

class CloneWindow : public test::RadioOnTheLine {
protected:
    CloneWindow() {
        // Program and radio twin both start as model 49, with random images seeded differently.
        SharedState& s = ResetShared(49);
        SetFreqLimits(s);
        SaveImageCopy(s);
        // Saved after the limits and snapshot are set, so ExpectUntouched compares the full
        // starting state.
        before = s;
        // The scripted RefreshAll only closes the transfer window; the tests add their own checks
        // here.
        host.onRefreshAll = [] { CloseCloneWindow(); };  // RefreshAll's step 8
        // While the confirmation is up the window exists: watch its progress bar.
        boxes.onShow = [this](const platform::MessageRequest& r) {
            // The confirmation box is shown while the window already exists, so its progress bar
            // can be watched from the first step.
            if (r.text == kReadQuestion || r.text == kWriteQuestion) {
                window = frmClone::Loaded();
                QObject::connect(window->prgPercent(), &QProgressBar::valueChanged,
                                 [this](int v) { progress.push_back(v); });
            } else if (window) {
                // Every later box records the percentage label and the visibility the window had
                // at that moment.
                labelAtBox.push_back(window->lblPercent()->text());
                visibleAtBox.push_back(window->isVisible());
            }
        };
    }

    // The window's modal run: the virtual clock turns until the transfer has ended.
    void ExpectWindow() {
        modal.dialogs.expect(kClass, [this](QDialog& d) {
            auto& w = static_cast<frmClone&>(d);
            EXPECT_TRUE(w.isVisible());
            // Runs the virtual clock until the window reports its transfer ended; runUntil's
            // result is expected true.
            EXPECT_TRUE(clock.runUntil([&w] { return w.ended(); }));
        });
    }

    void Answer(std::initializer_list<MsgAnswer> answers) {
        for (MsgAnswer a : answers) {
            boxes.inner.answer(a);
        }
    }
    // The bytes of each frame the radio twin received, in order.
    std::vector<Frame> Sent() const {
        std::vector<Frame> f;
        for (const auto& r : radio->frames()) {
            f.push_back(r.bytes);
        }
        return f;
    }
    // Image, snapshot, model code and limits are as they were before the transfer.
    void ExpectUntouched() const {
        const SharedState& s = ui::Shared();
        EXPECT_EQ(s.image, before.image);
        EXPECT_EQ(s.savedImage, before.savedImage);
        EXPECT_EQ(s.modelCode, before.modelCode);
        EXPECT_EQ(s.limits.rxMax, before.limits.rxMax);
        // A transfer that ended without a commit must also never call RefreshAll.
        EXPECT_EQ(host.Count(QStringLiteral("RefreshAll")), 0);
    }

    // QPointer turns null once the window is deleted, which the deferred-delete test relies on.
    QPointer<frmClone> window;
    std::vector<int> progress;
    QStringList labelAtBox;
    std::vector<bool> visibleAtBox;
};

TEST_F(CloneWindow, WholeReadCommitsTheRadiosRowsSnapshotLimitsAndCaption) {
    // The radio answers as model 3 while the program holds 49, so the read must switch model,
    // limits and caption.
    radio->modelCode = 3;
    radio->memory[region::ModelCodeByte] = 0x55;  // the radio's own byte: the code wins
    ExpectWindow();
    Answer({MsgAnswer::Ok, MsgAnswer::Ok});
    ReadRadio(host);

    EXPECT_EQ(boxes.texts(), (QStringList{kReadQuestion, QStringLiteral("Reading completed!")}));
    EXPECT_EQ(modal.shown(kClass), 1);
    // 1027 frames: the program command first, the end command last, with one progress step per row
    // from 1 to 1023.
    ASSERT_EQ(Sent().size(), 1027U);
    EXPECT_EQ(Sent().front(), ProgramCommand());
    EXPECT_EQ(Sent().back(), EndCommand());
    // One step per row reply, and the bar never fills.
    ASSERT_GE(progress.size(), 1023U);
    for (int row = 1; row <= 1023; ++row) {
        ASSERT_EQ(progress[progress.size() - 1023 + static_cast<std::size_t>(row - 1)], row);
    }
    EXPECT_EQ(labelAtBox, QStringList{QStringLiteral("Completion percentage:  100%")});
    EXPECT_EQ(visibleAtBox, std::vector<bool>{false});  // hidden before the message

    const SharedState& s = ui::Shared();
    // The first 16 bytes keep the program's values; only the rest comes from the radio.
    EXPECT_TRUE(std::equal(s.image.begin(), s.image.begin() + 16, before.image.begin()));
    Image expected = radio->memory;
    std::copy(before.image.begin(), before.image.begin() + 16, expected.begin());
    // The model byte takes the radio's model code, not the radio's own stored byte.
    expected[region::ModelCodeByte] = 3;
    EXPECT_EQ(s.image, expected);
    // After a read the snapshot equals the image, so the image counts as unchanged.
    EXPECT_EQ(s.savedImage, s.image);
    EXPECT_TRUE(s.imageFromRadio);  // a Save asks before it goes to the last file
    EXPECT_EQ(s.modelCode, 3);
    EXPECT_EQ(s.limits.rxMax, LimitsForModel(3).rxMax);
    EXPECT_EQ(host.Calls(),
              (QStringList{QStringLiteral("RefreshAll"), QStringLiteral("SetCaption")}));
    SharedState copy = s;
    // BuildCaption is given a copy of the shared state.
    EXPECT_EQ(host.Caption(), QString::fromStdString(BuildCaption(copy)));
    EXPECT_EQ(frmClone::Loaded(), nullptr);
    EXPECT_FALSE(radio->isOpen());
}

// What the windows write as they load the image read (the grid sets the empty bit of a slot
// it shows empty) is part of the read: the image counts as unchanged afterwards.
TEST_F(CloneWindow, AReadCommitsWhatTheWindowsWriteAsTheyLoadIt) {
    // RefreshAll here also flips a bit in the image; the snapshot must still equal the image, so
    // it is taken after the windows reload.
    host.onRefreshAll = [] {
        CloseCloneWindow();
        ui::Shared().image[region::ChannelEmptyBits.offset] ^= 0x01;
    };
    ExpectWindow();
    Answer({MsgAnswer::Ok, MsgAnswer::Ok});
    ReadRadio(host);
    ASSERT_EQ(host.Count(QStringLiteral("RefreshAll")), 1);
    EXPECT_EQ(ui::Shared().savedImage, ui::Shared().image);
}

// Writing leaves the radio's first 256 bytes alone and sends the image from byte 256 on, in 1012
// frames.
TEST_F(CloneWindow, WholeWriteSendsRows16OnAndLeavesImageAndRadioRowsBelow) {
    const Image radioBefore = radio->memory;
    ExpectWindow();
    Answer({MsgAnswer::Ok, MsgAnswer::Ok});
    WriteRadio(host);

    EXPECT_EQ(boxes.texts(), (QStringList{kWriteQuestion, QStringLiteral("Writing completed!")}));
    EXPECT_EQ(ui::Shared().cloneMode, 1);
    ASSERT_EQ(Sent().size(), 1012U);
    // The bar's last value is 1008 of a maximum of 1016; 1008/1016 is about 99.2%, shown as 99%.
    EXPECT_EQ(labelAtBox, QStringList{QStringLiteral("Completion percentage:  99%")});
    EXPECT_EQ(progress.back(), 1008);
    // The window may already be deleted, so a null pointer counts as the expected maximum.
    EXPECT_EQ(window.isNull() ? 1016 : window->prgPercent()->maximum(), 1016);
    EXPECT_TRUE(
        std::equal(radio->memory.begin(), radio->memory.begin() + 256, radioBefore.begin()));
    EXPECT_TRUE(
        std::equal(radio->memory.begin() + 256, radio->memory.end(), before.image.begin() + 256));
    ExpectUntouched();
}

TEST_F(CloneWindow, DeclinedConfirmationOpensNothing) {
    // Cancel on the confirmation ends each opener after one OkCancel question box titled
    // "Torvane", with no port opened and no window.
    for (auto opener : {&ReadRadio, &WriteRadio}) {
        boxes.inner.clear();
        Answer({MsgAnswer::Cancel});
        opener(host);
        EXPECT_EQ(boxes.inner.shown().size(), 1U);
        EXPECT_EQ(boxes.inner.shown()[0].buttons, platform::MsgButtons::OkCancel);
        EXPECT_EQ(boxes.inner.shown()[0].icon, platform::MsgIcon::Question);
        EXPECT_EQ(boxes.inner.shown()[0].title, QStringLiteral("Torvane"));
    }
    EXPECT_EQ(radio->opens(), 0);
    EXPECT_EQ(modal.shown(kClass), 0);
    EXPECT_EQ(frmClone::Loaded(), nullptr);
    ExpectUntouched();
}

// A few rows of the fault table through the window: each ends with its message, the window
// gone, and Image and ModelCode as they were.
TEST_F(CloneWindow, FaultsEndWithTheirMessageAndLeaveTheImage) {
    struct Case {
        const char* name;
        bool write;
        std::vector<FakeRadio::Fault> faults;
        std::vector<MsgAnswer> answers;  // after the confirmation
        std::uint8_t radioModel;
        bool openFails;
        QStringList expected;  // after the confirmation; "*" + text: contains
        std::size_t frames;
    };
    // Delay that puts the reply `ms` milliseconds past the point where the window stops waiting;
    // the test just inside the deadline uses the same sum minus 1 ms and passes.
    const auto lateBy = [](int frameBytes, int replyBytes, int ms) {
        return (WireMillis(frameBytes) + 600) * kMs - FakeRadio::ByteNanos(frameBytes) -
               FakeRadio::ByteNanos(replyBytes) + ms * kMs;
    };
    const Case kCases[] = {
        {"silent ident",
         false,
         {{2, Kind::Silent}},
         {MsgAnswer::Cancel},
         49,
         false,
         {kRetryQuestion},
         2},
        {"short last row",
         false,
         {{1026, Kind::Short, 0, 3}},
         {MsgAnswer::Cancel},
         3,
         false,
         {kRetryQuestion},
         1026},
        {"late first row",
         false,
         {{4, Kind::Late, lateBy(4, 26, 1)}},
         {MsgAnswer::Cancel},
         3,
         false,
         {kRetryQuestion},
         4},
        {"nak middle row",
         true,
         {{507, Kind::Nak}},
         {MsgAnswer::Cancel},
         32,
         false,
         {kRetryQuestion},
         507},
        {"silent program",
         true,
         {{1, Kind::Silent}},
         {MsgAnswer::Cancel},
         32,
         false,
         {kRetryQuestion},
         1},
        {"hang-up middle row",
         false,
         {{503, Kind::HangUp}},
         {MsgAnswer::Ok, MsgAnswer::Retry},
         3,
         false,
         {QStringLiteral("COM1: the connection to the device /dev/ttyUSB0 failed: Input/output "
                         "error"),
          kRetryQuestion, QStringLiteral("*/dev/ttyUSB0")},
         503},
        {"refused model", true, {}, {}, 33, false, {QStringLiteral("Frequencys is wrong!")}, 2},
        {"open error", false, {}, {}, 49, true, {QStringLiteral("*in use")}, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh radio twin with its model, memory and faults, and the serial line
        // is pointed at it.
        radio = std::make_unique<FakeRadio>(clock, c.radioModel);
        radio->memory = test::RandomImage(7);
        radio->faults = c.faults;
        if (c.openFails) {
            radio->openFailure = platform::OpenFailure{PortProblem::InUse, {}};
        }
        lines.lines.target = radio.get();
        // Write cases give the program model 32, and `before` follows so ExpectUntouched still
        // holds.
        if (c.write) {
            ui::Shared().modelCode = 32;
            before.modelCode = 32;
        }
        boxes.inner.clear();
        // The first answer accepts the confirmation; the case's answers follow for the boxes after
        // it.
        Answer({MsgAnswer::Ok});
        for (MsgAnswer a : c.answers) {
            boxes.inner.answer(a);
        }
        if (!c.openFails) {
            ExpectWindow();
        }
        c.write ? WriteRadio(host) : ReadRadio(host);
        // Delivers deferred deletes, so the window is gone before Loaded() is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QStringList got = boxes.texts();
        ASSERT_FALSE(got.isEmpty());
        // Drops the confirmation text; each case lists only what came after it.
        got.removeFirst();
        ASSERT_EQ(got.size(), c.expected.size()) << got.join(QStringLiteral(" | ")).toStdString();
        for (qsizetype i = 0; i < got.size(); ++i) {
            // A leading "*" means the shown text need only contain the rest.
            if (c.expected[i].startsWith(QLatin1Char('*'))) {
                EXPECT_TRUE(got[i].contains(c.expected[i].mid(1))) << got[i].toStdString();
            } else {
                EXPECT_EQ(got[i], c.expected[i]);
            }
        }
        EXPECT_EQ(Sent().size(), c.frames);
        EXPECT_EQ(frmClone::Loaded(), nullptr);
        EXPECT_FALSE(radio->isOpen());
        ExpectUntouched();
        EXPECT_EQ(boxes.inner.pendingAnswers(), 0);
        // Restores model 49 in both states before the next case.
        ui::Shared().modelCode = before.modelCode = 49;
    }
}

// The same deadline sum as lateBy with 1 ms less: the reply arrives in time and the read
// completes.
TEST_F(CloneWindow, ReplyJustInsideTheDeadlinePasses) {
    radio->faults = {
        {4, Kind::Late,
         (WireMillis(4) + 600) * kMs - FakeRadio::ByteNanos(4) - FakeRadio::ByteNanos(26) - kMs}};
    ExpectWindow();
    Answer({MsgAnswer::Ok, MsgAnswer::Ok});
    ReadRadio(host);
    EXPECT_EQ(boxes.texts().size(), 2);
    EXPECT_EQ(boxes.texts().back(), QStringLiteral("Reading completed!"));
}

TEST_F(CloneWindow, RetryReadsEverythingAgainFromProgramCommand) {
    // Frame 503 gets no reply. After Retry, all 1027 frames are sent again, starting at index 503
    // with the program command.
    radio->faults = {{503, Kind::Silent}};  // row 500
    ExpectWindow();
    Answer({MsgAnswer::Ok, MsgAnswer::Retry, MsgAnswer::Ok});
    ReadRadio(host);
    EXPECT_EQ(boxes.texts(),
              (QStringList{kReadQuestion, kRetryQuestion, QStringLiteral("Reading completed!")}));
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 503U + 1027U);
    EXPECT_EQ(sent[503], ProgramCommand());
    // The bar counted to 499, went back to 0 and counted every row again.
    const auto back = std::find(progress.begin(), progress.end(), 499);
    ASSERT_NE(back, progress.end());
    ASSERT_NE(back + 1, progress.end());
    EXPECT_EQ(*(back + 1), 0);
    EXPECT_EQ(progress.back(), 1023);
    EXPECT_EQ(labelAtBox.back(), QStringLiteral("Completion percentage:  100%"));
    // The image is compared with the radio's memory from byte 32 on.
    EXPECT_TRUE(std::equal(ui::Shared().image.begin() + 32, ui::Shared().image.end(),
                           radio->memory.begin() + 32));
}

TEST_F(CloneWindow, EscAndCloseRequestsDoNothingWhileItRuns) {
    ExpectWindow();
    Answer({MsgAnswer::Ok, MsgAnswer::Ok});
    bool tried = false;
    // Wraps the fixture's handler, so `window` is set and the progress recorded before this one
    // connects.
    boxes.onShow = [this, &tried, old = boxes.onShow](const platform::MessageRequest& r) {
        old(r);
        if (r.text != kReadQuestion) {
            return;
        }
        QObject::connect(window->prgPercent(), &QProgressBar::valueChanged, [this, &tried](int v) {
            // Tries once, when the bar reaches 100, in the middle of the read.
            if (v != 100 || tried) {
                return;
            }
            tried = true;
            window->close();
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(window, &esc);
            window->reject();
            CloseCloneWindow();  // a RefreshAll from elsewhere
            // Close, Esc, reject and CloseCloneWindow all leave the window visible and running;
            // the read still completes with 1027 frames.
            EXPECT_TRUE(window->isVisible());
            EXPECT_TRUE(window->running());
        });
    };
    ReadRadio(host);
    EXPECT_TRUE(tried);
    EXPECT_EQ(Sent().size(), 1027U);
    EXPECT_EQ(boxes.texts().back(), QStringLiteral("Reading completed!"));
}

TEST_F(CloneWindow, ClosedInsideItsOwnTickItIsDeletedOnlyLater) {
    bool checked = false;
    host.onRefreshAll = [this, &checked] {
        ASSERT_FALSE(window.isNull());
        // Called from the window's own tick, so CloseCloneWindow closes it and clears Loaded() but
        // leaves deletion for later.
        CloseCloneWindow();
        EXPECT_FALSE(window.isNull());  // closed, not deleted, inside the tick
        EXPECT_EQ(frmClone::Loaded(), nullptr);
        checked = true;
    };
    ExpectWindow();
    Answer({MsgAnswer::Ok, MsgAnswer::Ok});
    ReadRadio(host);
    EXPECT_TRUE(checked);
    // Only delivering the deferred delete finally destroys the window and nulls the QPointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

}  // namespace
}  // namespace torvane::link
