// The transfer step machine run against the radio twin on the virtual clock: whole read,
// write and embedded read byte-exact and in order, and the faults at each stage.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <iomanip>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/CloneProtocol.h"
#include "core/Regions.h"
#include "platform/CloneRunner.h"
#include "platform/FakeRadio.h"
#include "platform/MessageBox.h"
#include "platform/VirtualClock.h"
#include "support/PtyRadio.h"
#include "support/RowNames.h"

namespace torvane::platform {
namespace {

using test::MonotonicNanos;
using test::PtyRadio;
using Kind = FakeRadio::FaultKind;
constexpr VirtualClock::Nanos kMs = VirtualClock::kMs;

Image RandomImage(unsigned seed) {
    std::mt19937 rng(seed);
    Image image;
    for (auto& b : image) {
        b = static_cast<std::uint8_t>(rng() & 0xFF);
    }
    return image;
}

std::span<const std::uint8_t, kImageCols> Row(const Image& image, int row) {
    return std::span<const std::uint8_t>(image).subspan(Offset(row, 0)).first<kImageCols>();
}

class Transfer : public ::testing::Test {
protected:
    Transfer() {
        SetMessageBoxService(&boxes);
        radio->memory = RandomImage(7);
        image = RandomImage(8);
        map[0] = "/dev/ttyUSB0";
    }
    ~Transfer() override {
        runner.reset();
        radio.reset();
        SetMessageBoxService(nullptr);
    }

    // Runs a transfer to its end; the port is COM1, the radio's device.
    Outcome Run(TransferKind kind) {
        outcome.reset();
        progress.clear();
        progressAt.clear();
        CloneRunner::Hooks hooks;
        hooks.openPort = [this](SerialPort& port, QString* error) {
            return OpenComPort(port, 1, map, 0, error);
        };
        hooks.progress = [this](int value, int, const QString& text) {
            progress.push_back(value);
            progressAt.push_back({clock.now(), radio->frames().size()});
            lastText = text;
        };
        hooks.finished = [this](Outcome o) { outcome = o; };
        runner = std::make_unique<CloneRunner>(kind, *radio, clock, hooks);
        const Image before = image;
        runner->start(image, model);
        EXPECT_TRUE(clock.runUntil([this] { return outcome.has_value(); }));
        EXPECT_EQ(image, before);  // the runner only reads the image
        EXPECT_FALSE(radio->isOpen());
        return outcome.value_or(Outcome::Stopped);
    }

    // A fresh radio; the runner that drove the old one goes first.
    void NewRadio() {
        runner.reset();
        radio = std::make_unique<FakeRadio>(clock, 49);
    }

    std::vector<Frame> Sent() const {
        std::vector<Frame> f;
        for (const auto& r : radio->frames()) {
            f.push_back(r.bytes);
        }
        return f;
    }

    std::vector<QString> BoxTexts() const {
        std::vector<QString> t;
        for (const auto& b : boxes.shown()) {
            t.push_back(b.text);
        }
        return t;
    }

    ScopedVirtualClock scoped;
    VirtualClock& clock = scoped.clock;
    std::unique_ptr<FakeRadio> radio = std::make_unique<FakeRadio>(clock, 49);
    ScriptedMessageBoxService boxes;
    PortMap map{};
    Image image{};
    std::uint8_t model = 49;
    std::unique_ptr<CloneRunner> runner;
    std::optional<Outcome> outcome;
    std::vector<int> progress;
    struct Moment {
        VirtualClock::Nanos at;
        std::size_t framesSent;
    };
    std::vector<Moment> progressAt;  // when each renewal came, beside `progress`
    QString lastText;
};

const QString kRetryQuestion = QStringLiteral("Check Connection. Retry or Cancel?");

TEST_F(Transfer, WholeReadSendsEveryFrameInOrderAndTakesEveryRow) {
    radio->modelCode = 3;
    ASSERT_EQ(Run(TransferKind::Read), Outcome::ReadCompleted);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1027U);
    EXPECT_EQ(sent[0], ProgramCommand());
    EXPECT_EQ(sent[1], IdentRequest());
    EXPECT_EQ(sent[2], ReadBlockCommand(kProbeRow));
    for (int row = 1; row <= 1023; ++row) {
        ASSERT_EQ(sent[2 + row], ReadBlockCommand(row)) << row;
    }
    EXPECT_EQ(sent.back(), EndCommand());
    for (std::size_t i = 1; i < radio->frames().size(); ++i) {
        ASSERT_GT(radio->frames()[i].at, radio->frames()[i - 1].at);
    }
    EXPECT_EQ(progress.size(), 1024U);  // 0, then each row reply
    EXPECT_EQ(progress.back(), 1023);
    EXPECT_EQ(lastText, QStringLiteral("Completion percentage:  100%"));
    EXPECT_TRUE(boxes.shown().empty());

    const CloneMachine& m = runner->machine();
    EXPECT_EQ(m.radioModel(), 3);
    Image committed = image;
    std::uint8_t code = model;
    ApplyRead(committed, code, m.received(), m.radioModel());
    EXPECT_EQ(code, 3);
    EXPECT_TRUE(std::equal(committed.begin(), committed.begin() + 16, image.begin()));  // row 0
    EXPECT_TRUE(std::equal(committed.begin() + 16, committed.end(), radio->memory.begin() + 16));
}

TEST_F(Transfer, WholeWriteSendsRows16To1023AndLeavesTheRestOfTheRadio) {
    const Image radioBefore = radio->memory;
    ASSERT_EQ(Run(TransferKind::Write), Outcome::WriteCompleted);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1012U);
    EXPECT_EQ(sent[0], ProgramCommand());
    EXPECT_EQ(sent[1], IdentRequest());
    EXPECT_EQ(sent[2], ReadBlockCommand(kProbeRow));
    for (int row = 16; row <= 1023; ++row) {
        ASSERT_EQ(sent[3 + row - 16], WriteBlockCommand(row, Row(image, row))) << row;
    }
    EXPECT_EQ(sent.back(), EndCommand());
    EXPECT_TRUE(
        std::equal(radio->memory.begin(), radio->memory.begin() + 256, radioBefore.begin()));
    EXPECT_TRUE(std::equal(radio->memory.begin() + 256, radio->memory.end(), image.begin() + 256));
    EXPECT_EQ(progress.back(), 1008);
    EXPECT_EQ(lastText, QStringLiteral("Completion percentage:  99%"));
}

TEST_F(Transfer, WriteTimeFollowsTheWire) {
    // Each row: 22 bytes out, 1 ms, 23 bytes back, 10 ms wait, 1 ms send timer.
    ASSERT_EQ(Run(TransferKind::Write), Outcome::WriteCompleted);
    const auto& f = radio->frames();
    const auto perRow = f[100].at - f[99].at;
    EXPECT_EQ(perRow,
              FakeRadio::ByteNanos(22) + radio->latency + FakeRadio::ByteNanos(23) + 11 * kMs);
}

// The bytes the radio sends back to a frame.
std::size_t ReplyBytes(const Frame& frame) {
    switch (frame.front()) {
        case 'P':
            return kProgramReplyLength;
        case 0x02:
            return kIdentReplyLength;
        case 'W':
            return kWriteReplyLength;
        default:
            return kReadReplyLength;
    }
}

TEST_F(Transfer, NoFrameLeavesBeforeItsWaitsHavePassed) {
    for (TransferKind kind : {TransferKind::Read, TransferKind::Write, TransferKind::Embedded}) {
        SCOPED_TRACE(static_cast<int>(kind));
        NewRadio();
        radio->latency = 3 * kMs;
        ASSERT_NE(Run(kind), Outcome::Cancelled);
        // The wait before the reply is read, then the send timer, from the reply's last byte.
        const auto waits = (ParamsFor(kind).readWaitMs + 1) * kMs;
        const auto& f = radio->frames();
        ASSERT_GT(f.size(), 18U);
        for (std::size_t i = 1; i < f.size(); ++i) {
            const Frame& last = f[i - 1].bytes;
            const auto replyEnd = f[i - 1].at + FakeRadio::ByteNanos(last.size()) + radio->latency +
                                  FakeRadio::ByteNanos(ReplyBytes(last));
            ASSERT_GE(f[i].at - replyEnd, waits) << i;
        }
    }
}

// The bar and its label (a repaint) are renewed just after the next frame has gone to the
// port, while its reply is on the way, and never hold up a frame that is due.
TEST_F(Transfer, ProgressIsRenewedJustAfterTheNextFrameHasGone) {
    for (TransferKind kind : {TransferKind::Read, TransferKind::Write, TransferKind::Embedded}) {
        SCOPED_TRACE(static_cast<int>(kind));
        NewRadio();
        ASSERT_NE(Run(kind), Outcome::Cancelled);
        ASSERT_EQ(progressAt.size(), progress.size());
        for (std::size_t i = 0; i < progress.size(); ++i) {
            // 0 after ProgramCommand; row reply n after the frame that follows it.
            const std::size_t frames = progress[i] == 0 ? 1 : 3 + progress[i] + 1;
            ASSERT_EQ(progressAt[i].framesSent, frames) << progress[i];
            ASSERT_EQ(progressAt[i].at, radio->frames()[frames - 1].at) << progress[i];
        }
    }
}

// Boxes that note the last progress shown as each comes up, and answer Cancel.
class ProgressAtBoxes final : public MessageBoxService {
public:
    explicit ProgressAtBoxes(const std::vector<int>& progress) : progress_(progress) {}
    MsgAnswer show(QWidget*, const MessageRequest&) override {
        seen.push_back(progress_.empty() ? -1 : progress_.back());
        return MsgAnswer::Cancel;
    }
    std::vector<int> seen;

private:
    const std::vector<int>& progress_;
};

// Where no frame follows, the row is counted before the question is asked.
TEST_F(Transfer, ANakCountsItsRowBeforeTheQuestion) {
    radio->faults = {{507, Kind::Nak}};  // row 519, the 504th
    ProgressAtBoxes watched(progress);
    SetMessageBoxService(&watched);
    const Outcome o = Run(TransferKind::Write);
    SetMessageBoxService(&boxes);
    EXPECT_EQ(o, Outcome::Cancelled);
    EXPECT_EQ(watched.seen, std::vector<int>{504});
}

TEST_F(Transfer, EmbeddedReadTakesRows1To15AndKeepsTheModelByte) {
    radio->memory[region::ModelCodeByte] = 0x31;
    image[region::ModelCodeByte] = 3;
    ASSERT_EQ(Run(TransferKind::Embedded), Outcome::EmbeddedCompleted);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 19U);
    EXPECT_EQ(sent[2], ReadBlockCommand(kProbeRow));
    for (int row = 1; row <= 15; ++row) {
        EXPECT_EQ(sent[2 + row], ReadBlockCommand(row));
    }
    EXPECT_EQ(sent.back(), EndCommand());
    const Image& got = runner->machine().received();
    EXPECT_EQ(EmbeddedBandText(got[region::ModelCodeByte]), EmbeddedBandText(49));
    Image committed = image;
    ApplyEmbedded(committed, got);
    EXPECT_EQ(committed[region::ModelCodeByte], 3);
    EXPECT_TRUE(std::equal(committed.begin() + 0x18, committed.begin() + 0x100,
                           radio->memory.begin() + 0x18));
}

TEST_F(Transfer, RefusedModelSendsTwoFramesAndAsksNothing) {
    radio->modelCode = 33;
    model = 32;
    ASSERT_EQ(Run(TransferKind::Write), Outcome::Refused);
    EXPECT_EQ(Sent().size(), 2U);
    EXPECT_EQ(BoxTexts(), std::vector<QString>{QStringLiteral("Frequencys is wrong!")});
}

TEST_F(Transfer, GroupModelIsAccepted) {
    radio->modelCode = 35;
    model = 32;
    EXPECT_EQ(Run(TransferKind::Write), Outcome::WriteCompleted);
}

TEST_F(Transfer, SetUpErrorsNameTheDeviceAndSendNothing) {
    radio->openFailure = OpenFailure{PortProblem::InUse, {}};
    ASSERT_EQ(Run(TransferKind::Read), Outcome::PortError);
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(boxes.shown().size(), 1U);
    EXPECT_TRUE(boxes.shown()[0].text.contains(QStringLiteral("/dev/ttyUSB0")));
    EXPECT_TRUE(boxes.shown()[0].text.contains(QStringLiteral("in use")));
    EXPECT_EQ(boxes.shown()[0].icon, MsgIcon::Exclamation);

    boxes.clear();
    map[0].clear();
    ASSERT_EQ(Run(TransferKind::Embedded), Outcome::PortError);
    EXPECT_TRUE(boxes.shown()[0].text.contains(QStringLiteral("No serial device for COM1")));
}

// A fault at each stage: the connection question, and Cancel ends with nothing more sent.
struct Stage {
    const char* name;
    int frame;  // 1 ProgramCommand, 2 ident, 3 probe, then rows
};
constexpr Stage kReadStages[] = {{"program", 1},  {"ident", 2},       {"probe", 3},
                                 {"firstRow", 4}, {"middleRow", 503}, {"lastRow", 1026}};
constexpr Stage kWriteStages[] = {{"program", 1},  {"ident", 2},       {"probe", 3},
                                  {"firstRow", 4}, {"middleRow", 507}, {"lastRow", 1011}};

const char* KindName(TransferKind kind) {
    switch (kind) {
        case TransferKind::Read:
            return "Read";
        case TransferKind::Write:
            return "Write";
        case TransferKind::Embedded:
            return "Embedded";
    }
    return "";
}

struct StageFault {
    TransferKind kind;
    Kind fault;
    Stage stage;
    int frame;  // the stage's frame in this transfer
};

// Each transfer at each of its stages under each fault it can meet there.
std::vector<StageFault> StageFaultRows() {
    struct Case {
        TransferKind kind;
        Kind fault;
    };
    const Case kCases[] = {
        {TransferKind::Read, Kind::Silent},  {TransferKind::Read, Kind::Short},
        {TransferKind::Write, Kind::Silent}, {TransferKind::Write, Kind::Short},
        {TransferKind::Write, Kind::Nak},    {TransferKind::Embedded, Kind::Silent}};
    std::vector<StageFault> rows;
    for (const Case& c : kCases) {
        const auto& stages = c.kind == TransferKind::Write ? kWriteStages : kReadStages;
        for (const Stage& s : stages) {
            const int frame = c.kind == TransferKind::Embedded ? std::min(s.frame, 18) : s.frame;
            if (c.fault == Kind::Nak && frame < 4) {
                continue;  // only a row write is acknowledged
            }
            rows.push_back({c.kind, c.fault, s, frame});
        }
    }
    return rows;
}

// As ReadMiddleRowSilence: the transfer, the stage, the fault.
std::string StageFaultName(const ::testing::TestParamInfo<StageFault>& info) {
    const StageFault& r = info.param;
    const char* fault = r.fault == Kind::Silent  ? "Silence"
                        : r.fault == Kind::Short ? "ShortReply"
                                                 : "Nak";
    return KindName(r.kind) + test::RowName(r.stage.name) + fault;
}

class StageFaults : public Transfer, public ::testing::WithParamInterface<StageFault> {};

TEST_P(StageFaults, AsksOnSilenceShortReplyAndNak) {
    const StageFault& c = GetParam();
    radio->faults = {{c.frame, c.fault, 0, 3}};
    boxes.answer(MsgAnswer::Cancel);
    ASSERT_EQ(Run(c.kind), Outcome::Cancelled);
    EXPECT_EQ(Sent().size(), static_cast<std::size_t>(c.frame));
    EXPECT_EQ(BoxTexts(), std::vector<QString>{kRetryQuestion});
    EXPECT_EQ(boxes.shown()[0].buttons, MsgButtons::RetryCancel);
}

INSTANTIATE_TEST_SUITE_P(Transfer, StageFaults, ::testing::ValuesIn(StageFaultRows()),
                         StageFaultName);

struct DeadlineCase {
    TransferKind kind;
    int frame;
    std::size_t frameBytes, replyBytes;
    int deadlineMs;
};
struct DeadlineRow {
    DeadlineCase c;
    int sign;  // the reply ends a millisecond inside (-1) or past (+1) the deadline
};

std::vector<DeadlineRow> DeadlineRows() {
    constexpr DeadlineCase kCases[] = {
        {TransferKind::Read, 1, 7, 9, 600},       {TransferKind::Read, 500, 4, 26, 600},
        {TransferKind::Write, 2, 1, 17, 600},     {TransferKind::Write, 600, 22, 23, 600},
        {TransferKind::Embedded, 10, 4, 26, 600},
    };
    std::vector<DeadlineRow> rows;
    for (const DeadlineCase& c : kCases) {
        for (int sign : {-1, +1}) {
            rows.push_back({c, sign});
        }
    }
    return rows;
}

class FrameDeadline : public Transfer, public ::testing::WithParamInterface<DeadlineRow> {};

TEST_P(FrameDeadline, RunsFromTheFramesEndOnTheWire) {
    const auto& [c, sign] = GetParam();
    const auto deadline = (WireMillis(c.frameBytes) + c.deadlineMs) * kMs;
    const auto delay = deadline - FakeRadio::ByteNanos(c.frameBytes) -
                       FakeRadio::ByteNanos(c.replyBytes) + sign * kMs;
    radio->faults = {{c.frame, Kind::Late, delay}};
    boxes.answer(MsgAnswer::Cancel);
    const Outcome o = Run(c.kind);
    if (sign < 0) {
        EXPECT_NE(o, Outcome::Cancelled);
        EXPECT_TRUE(boxes.shown().empty());
    } else {
        EXPECT_EQ(o, Outcome::Cancelled);
        EXPECT_EQ(Sent().size(), static_cast<std::size_t>(c.frame));
    }
}

INSTANTIATE_TEST_SUITE_P(Transfer, FrameDeadline, ::testing::ValuesIn(DeadlineRows()),
                         [](const ::testing::TestParamInfo<DeadlineRow>& info) {
                             const DeadlineCase& c = info.param.c;
                             return KindName(c.kind) + ("Frame" + std::to_string(c.frame)) +
                                    (info.param.sign < 0 ? "JustInside" : "JustPast");
                         });

// Scripted boxes that answer Cancel and note when each came, on the virtual clock.
class ClockedBoxes final : public MessageBoxService {
public:
    explicit ClockedBoxes(VirtualClock& clock) : clock_(clock) {}
    MsgAnswer show(QWidget*, const MessageRequest& r) override {
        shown.push_back({clock_.now(), r.text});
        return MsgAnswer::Cancel;
    }
    struct Shown {
        VirtualClock::Nanos at;
        QString text;
    };
    std::vector<Shown> shown;

private:
    VirtualClock& clock_;
};

// A busy computer hands a reply on well past 50 ms: a whole read's or write's reply that
// completes by 600 ms from the frame's end on the wire goes on at once. A silent radio and a
// reply a byte short are asked about at 600 ms, not before; a refused write at once.
struct ReplyTimeCase {
    const char* name;
    TransferKind kind;
    int frame;
    std::size_t frameBytes, replyBytes;
    Kind fault;
    int endMs;  // Late: the reply's last byte, in ms past the frame's end on the wire
};
constexpr ReplyTimeCase kReplyTimeRows[] = {
    {"ReadPast50By1", TransferKind::Read, 500, 4, 26, Kind::Late, 51},
    {"ReadPast50By100", TransferKind::Read, 500, 4, 26, Kind::Late, 150},
    {"ReadPast50By500", TransferKind::Read, 500, 4, 26, Kind::Late, 550},
    {"ReadSilent", TransferKind::Read, 500, 4, 26, Kind::Silent, 0},
    {"ReadByteShort", TransferKind::Read, 500, 4, 26, Kind::Short, 0},
    {"WritePast50By1", TransferKind::Write, 600, 22, 23, Kind::Late, 51},
    {"WritePast50By100", TransferKind::Write, 600, 22, 23, Kind::Late, 150},
    {"WritePast50By500", TransferKind::Write, 600, 22, 23, Kind::Late, 550},
    {"WriteSilent", TransferKind::Write, 600, 22, 23, Kind::Silent, 0},
    {"WriteByteShort", TransferKind::Write, 600, 22, 23, Kind::Short, 0},
    {"WriteNak", TransferKind::Write, 600, 22, 23, Kind::Nak, 0},
};

class ReplyTime : public Transfer, public ::testing::WithParamInterface<ReplyTimeCase> {};

TEST_P(ReplyTime, ALateReplyGoesOnAndNoneIsAskedAboutAt600Ms) {
    const ReplyTimeCase& c = GetParam();
    const TransferParams p = ParamsFor(c.kind);
    const auto wireEnd = WireMillis(c.frameBytes) * kMs;
    switch (c.fault) {
        case Kind::Late:
            radio->faults = {{c.frame, Kind::Late,
                              wireEnd + c.endMs * kMs - FakeRadio::ByteNanos(c.frameBytes) -
                                  FakeRadio::ByteNanos(c.replyBytes)}};
            break;
        case Kind::Short:
            radio->faults = {{c.frame, Kind::Short, 0, 1}};
            break;
        default:
            radio->faults = {{c.frame, c.fault}};
            break;
    }
    ClockedBoxes clocked(clock);
    SetMessageBoxService(&clocked);
    const Outcome o = Run(c.kind);
    SetMessageBoxService(&boxes);
    const auto& f = radio->frames();
    ASSERT_GE(f.size(), static_cast<std::size_t>(c.frame));
    const auto handed = f[c.frame - 1].at;
    const auto waits = (p.readWaitMs + 1) * kMs;  // the wait before the read, then 1 ms
    if (c.fault == Kind::Late) {
        EXPECT_NE(o, Outcome::Cancelled);
        EXPECT_TRUE(clocked.shown.empty());
        ASSERT_GT(f.size(), static_cast<std::size_t>(c.frame));
        EXPECT_EQ(f[c.frame].at - handed, wireEnd + c.endMs * kMs + waits);
        return;
    }
    EXPECT_EQ(o, Outcome::Cancelled);
    EXPECT_EQ(f.size(), static_cast<std::size_t>(c.frame));
    ASSERT_EQ(clocked.shown.size(), 1U);
    EXPECT_EQ(clocked.shown[0].text, kRetryQuestion);
    const auto replyEnd = handed + FakeRadio::ByteNanos(c.frameBytes) + radio->latency +
                          FakeRadio::ByteNanos(c.replyBytes);
    EXPECT_EQ(clocked.shown[0].at - handed,
              c.fault == Kind::Nak ? replyEnd - handed + waits : wireEnd + 600 * kMs);
}

INSTANTIATE_TEST_SUITE_P(Transfer, ReplyTime, ::testing::ValuesIn(kReplyTimeRows),
                         [](const ::testing::TestParamInfo<ReplyTimeCase>& info) {
                             return std::string(info.param.name);
                         });

// The program stalled past the deadline while the reply came: the bytes wait in the device
// and no receive event has come when the deadline fires. A reply there in full goes on as if
// its event had come first; one a byte short is a time-out.
struct HeldCase {
    TransferKind kind;
    int frame;
    std::size_t frameBytes;
    bool whole;
};
constexpr HeldCase kHeldRows[] = {
    {TransferKind::Read, 1, 7, true},      {TransferKind::Read, 1, 7, false},
    {TransferKind::Read, 503, 4, true},    {TransferKind::Read, 503, 4, false},
    {TransferKind::Write, 2, 1, true},     {TransferKind::Write, 2, 1, false},
    {TransferKind::Write, 600, 22, true},  {TransferKind::Write, 600, 22, false},
    {TransferKind::Embedded, 10, 4, true}, {TransferKind::Embedded, 10, 4, false},
};

class HeldReply : public Transfer, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldReply, AtTheDeadlineAReplyWaitingInThePortIsTakenIn) {
    const HeldCase& c = GetParam();
    const TransferParams p = ParamsFor(c.kind);
    radio->faults = {{c.frame, Kind::Held, (p.replyDeadlineMs + 100) * kMs}};
    if (!c.whole) {
        radio->faults.push_back({c.frame, Kind::Short, 0, 1});
    }
    boxes.answer(MsgAnswer::Cancel);
    const Outcome o = Run(c.kind);
    if (!c.whole) {
        EXPECT_EQ(o, Outcome::Cancelled);
        EXPECT_EQ(BoxTexts(), std::vector<QString>{kRetryQuestion});
        EXPECT_EQ(Sent().size(), static_cast<std::size_t>(c.frame));
        return;
    }
    EXPECT_NE(o, Outcome::Cancelled);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(radio->opens(), 1);
    // Taken in at the deadline, then the wait before the read and the send timer.
    const auto& f = radio->frames();
    ASSERT_GT(f.size(), static_cast<std::size_t>(c.frame));
    EXPECT_EQ(f[c.frame].at - f[c.frame - 1].at,
              (WireMillis(c.frameBytes) + p.replyDeadlineMs + p.readWaitMs + 1) * kMs);
}

INSTANTIATE_TEST_SUITE_P(Transfer, HeldReply, ::testing::ValuesIn(kHeldRows),
                         [](const ::testing::TestParamInfo<HeldCase>& info) {
                             const HeldCase& c = info.param;
                             return KindName(c.kind) + ("Frame" + std::to_string(c.frame)) +
                                    (c.whole ? "Whole" : "ByteShort");
                         });

TEST_F(Transfer, RetryStartsAgainFromProgramCommand) {
    radio->faults = {{503, Kind::Silent}};  // row 500
    boxes.answer(MsgAnswer::Retry);
    ASSERT_EQ(Run(TransferKind::Read), Outcome::ReadCompleted);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 503U + 1027U);
    EXPECT_EQ(sent[503], ProgramCommand());
    EXPECT_EQ(radio->opens(), 2);
    // 0, rows 1..499 counted, 0 again at the retry, then 0 at the new start and every row.
    EXPECT_EQ(progress[499], 499);
    EXPECT_EQ(progress[500], 0);
    EXPECT_EQ(progress.back(), 1023);
    EXPECT_EQ(runner->machine().received(), [&] {
        Image expected = image;
        std::copy(radio->memory.begin() + 16, radio->memory.end(), expected.begin() + 16);
        return expected;
    }());
    // The deadline after the row frame, the 30 ms before the reopen, the 1 ms send timer.
    EXPECT_EQ(radio->frames()[503].at - radio->frames()[502].at,
              (WireMillis(4) + 600 + 30 + 1) * kMs);
}

// The line's failure is told, then the question comes as for a silent radio, and Retry meets
// the device gone.
TEST_F(Transfer, HangUpIsToldThenEndsWithTheReopenErrorNamingTheDevice) {
    for (const Stage& s : kWriteStages) {
        SCOPED_TRACE(s.name);
        NewRadio();
        radio->faults = {{s.frame, Kind::HangUp}};
        boxes.clear();
        boxes.answer(MsgAnswer::Ok);
        boxes.answer(MsgAnswer::Retry);
        ASSERT_EQ(Run(TransferKind::Write), Outcome::PortError);
        ASSERT_EQ(BoxTexts().size(), 3U);
        EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Input/output error"));
        EXPECT_EQ(boxes.shown()[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(boxes.shown()[1].text, kRetryQuestion);
        EXPECT_TRUE(boxes.shown()[2].text.contains(QStringLiteral("/dev/ttyUSB0")));
        EXPECT_TRUE(boxes.shown()[2].text.contains(QStringLiteral("does not exist")));
        EXPECT_EQ(Sent().size(), static_cast<std::size_t>(s.frame));
    }
}

TEST_F(Transfer, StrayBytesAroundRepliesDoNotShiftTheRows) {
    radio->faults = {
        {10, Kind::Stray, 9 * kMs + kMs / 4, 1},  // lands after the read, before the next frame
        {20, Kind::Stray, 2 * kMs, 2},            // lands before the read: taken with the reply
        {30, Kind::Noise, 0, 3},                  // bytes ahead of the reply
    };
    radio->latency = 5 * kMs;
    ASSERT_EQ(Run(TransferKind::Read), Outcome::ReadCompleted);
    const Image& got = runner->machine().received();
    // The reply of row 27 came after three noise bytes: its positions are shifted, and the
    // radio's bytes are not all taken. Every other row is right.
    for (int row = 1; row <= 1023; ++row) {
        if (row == 27) {
            continue;
        }
        ASSERT_TRUE(std::equal(got.begin() + row * 16, got.begin() + row * 16 + 16,
                               radio->memory.begin() + row * 16))
            << row;
    }
}

// A box that keeps the event loop turning while it is up, as a modal box does.
class SlowBoxes final : public MessageBoxService {
public:
    SlowBoxes(VirtualClock& clock, MsgAnswer a) : clock_(clock), answer_(a) {}
    MsgAnswer show(QWidget*, const MessageRequest& r) override {
        shown.push_back(r.text);
        const auto until = clock_.now() + 200 * kMs;
        clock_.runUntil([&] { return clock_.now() >= until; });
        return answer_;
    }
    std::vector<QString> shown;

private:
    VirtualClock& clock_;
    MsgAnswer answer_;
};

TEST_F(Transfer, ReceiveEventsWhileTheQuestionIsUpDoNothing) {
    for (MsgAnswer answer : {MsgAnswer::Cancel, MsgAnswer::Retry}) {
        NewRadio();
        radio->faults = {{200, Kind::Late, 700 * kMs}};  // completes while the box is up
        SlowBoxes slow(clock, answer);
        SetMessageBoxService(&slow);
        const Outcome o = Run(TransferKind::Read);
        SetMessageBoxService(&boxes);
        ASSERT_EQ(slow.shown.size(), 1U);
        EXPECT_EQ(Sent().size(), answer == MsgAnswer::Cancel ? 200U : 200U + 1027U);
        EXPECT_EQ(o, answer == MsgAnswer::Cancel ? Outcome::Cancelled : Outcome::ReadCompleted);
    }
}

TEST_F(Transfer, StopEndsAtOnceAndAStartAgainBeginsAfresh) {
    outcome.reset();
    CloneRunner::Hooks hooks;
    hooks.openPort = [this](SerialPort& port, QString* error) {
        return OpenComPort(port, 1, map, 0, error);
    };
    std::vector<Outcome> ends;
    hooks.finished = [&](Outcome o) { ends.push_back(o); };
    runner = std::make_unique<CloneRunner>(TransferKind::Embedded, *radio, clock, hooks);
    runner->start(image, model);
    clock.runUntil([&] { return radio->frames().size() == 8; });
    runner->start(image, model);  // the embedded read asked for again
    clock.runUntil([&] { return !ends.empty(); });
    ASSERT_EQ(ends, std::vector<Outcome>{Outcome::EmbeddedCompleted});
    EXPECT_EQ(radio->frames().size(), 8U + 19U);
    EXPECT_EQ(radio->frames()[8].bytes, ProgramCommand());

    ends.clear();
    runner->start(image, model);
    clock.runUntil([&] { return radio->frames().size() == 30; });
    runner->stop();
    EXPECT_EQ(ends, std::vector<Outcome>{Outcome::Stopped});
    EXPECT_FALSE(radio->isOpen());
    EXPECT_FALSE(runner->running());
    clock.runUntil([] { return false; }, 2000 * kMs);
    EXPECT_EQ(radio->frames().size(), 30U);
}

// The real port, noting when each frame was handed to it: a frame's reply deadline runs from
// no sooner than that.
class StampedLine final : public SerialPort {
public:
    struct Handed {
        std::int64_t at;
        std::size_t bytes;
    };

    StampedLine() {
        line_.onReceive = [this] {
            if (onReceive) {
                onReceive();
            }
        };
        line_.onError = [this](const std::string& e) {
            if (onError) {
                onError(e);
            }
        };
    }
    std::optional<OpenFailure> open(const std::string& device, int stopBits) override {
        return line_.open(device, stopBits);
    }
    void close() override { line_.close(); }
    bool isOpen() const override { return line_.isOpen(); }
    void clearInput() override { line_.clearInput(); }
    void clearOutput() override { line_.clearOutput(); }
    bool write(const Frame& frame) override {
        const std::int64_t at = MonotonicNanos();
        if (!line_.write(frame)) {
            return false;  // never reached the radio
        }
        handed.push_back({at, frame.size()});
        return true;
    }
    std::vector<std::uint8_t> readAll() override { return line_.readAll(); }
    void setReceiveThreshold(int n) override { line_.setReceiveThreshold(n); }
    void takeIn() override { line_.takeIn(); }

    std::vector<Handed> handed;

private:
    QtSerialPort line_;
};

// Scripted boxes that note when the first one came.
class TimedBoxes final : public MessageBoxService {
public:
    MsgAnswer show(QWidget* parent, const MessageRequest& request) override {
        if (firstAt == 0) {
            firstAt = MonotonicNanos();
        }
        return inner.show(parent, request);
    }
    ScriptedMessageBoxService inner;
    std::int64_t firstAt = 0;
};

// How far the test's own radio was late with a reply to a frame handed over before `until`:
// its last byte past the frame's deadline, or none yet that long after it.
struct RadioLateness {
    std::size_t frame = 0;  // 1-based
    double ms = 0;
    bool ended = true;
};
std::optional<RadioLateness> RadioLate(const std::vector<StampedLine::Handed>& handed,
                                       const std::vector<std::int64_t>& replyEnds, int deadlineMs,
                                       std::int64_t until) {
    const std::int64_t now = MonotonicNanos();
    std::optional<RadioLateness> worst;
    for (std::size_t k = 0; k < handed.size() && handed[k].at < until; ++k) {
        const std::int64_t due =
            handed[k].at + (WireMillis(handed[k].bytes) + deadlineMs) * 1'000'000LL;
        const bool ended = k < replyEnds.size();
        const double late = static_cast<double>((ended ? replyEnds[k] : now) - due) / 1e6;
        if (late > 0 && (!worst || late > worst->ms)) {
            worst = RadioLateness{k + 1, late, ended};
        }
    }
    return worst;
}

// The real port and timers against a radio on a pseudo-terminal at the line's pace, the
// program stalled eight times for 150 ms (the event loop held in a timer's callback) at
// uneven moments: three times any deadline, while replies come in. Each stall ends with errno
// at EAGAIN, as a futex or a timerfd read leaves it in the program on X. Each transfer,
// shortened to 40 rows, ends with one ProgramCommand and no question. A question is judged by
// what the program did: a failure when every reply until then ended within its deadline, a
// skip when the test's own radio was late (its thread runs at real-time priority where the
// system allows it, for a loaded machine to wake it in time).
class TransferOnThePty : public ::testing::TestWithParam<TransferKind> {};

TEST_P(TransferOnThePty, StallsOfTheProgramAreNoTimeOuts) {
    constexpr int kRows = 40;
    constexpr int kGapsMs[] = {97, 161, 131, 203, 113, 179, 149, 83};
    const TransferKind kind = GetParam();
    PtyRadio radio(49);
    if (!radio.normalPriorityReason().empty()) {
        std::printf("note: the test's radio runs at normal priority (no real-time priority: %s)\n",
                    radio.normalPriorityReason().c_str());
    }
    radio.memory = RandomImage(7);
    const Image image = RandomImage(8);
    TimedBoxes boxes;
    boxes.inner.answer(MsgAnswer::Cancel);
    SetMessageBoxService(&boxes);
    TransferParams p = ParamsFor(kind);
    if (kind == TransferKind::Read) {
        p.endStep = p.startRow + kRows;
    } else {
        p.startRow = p.endStep - kRows;
    }
    StampedLine port;
    std::optional<Outcome> outcome;
    CloneRunner::Hooks hooks;
    hooks.openPort = [&radio](SerialPort& line, QString*) {
        return !line.open(radio.device()).has_value();
    };
    hooks.finished = [&outcome](Outcome o) { outcome = o; };
    CloneRunner runner(p, port, Timers(), hooks);

    int stalls = 0;
    QTimer stall;
    stall.setSingleShot(true);
    QObject::connect(&stall, &QTimer::timeout, [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        if (++stalls < static_cast<int>(std::size(kGapsMs))) {
            stall.start(kGapsMs[stalls]);
        }
        errno = EAGAIN;
    });
    stall.start(kGapsMs[0]);
    runner.start(image, 49);
    QElapsedTimer elapsed;
    elapsed.start();
    while (!outcome && elapsed.elapsed() < 60'000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    stall.stop();
    SetMessageBoxService(nullptr);

    if (!boxes.inner.shown().empty()) {
        if (const auto late =
                RadioLate(port.handed, radio.replyEndsNanos(), p.replyDeadlineMs, boxes.firstAt)) {
            GTEST_SKIP() << "the test's own radio was late: its reply to frame " << late->frame
                         << (late->ended ? " ended " : " had not ended ") << std::fixed
                         << std::setprecision(1) << late->ms << " ms past the deadline"
                         << (radio.normalPriorityReason().empty() ? "" : " (at normal priority)");
        }
        QStringList texts;
        for (const MessageRequest& r : boxes.inner.shown()) {
            texts << r.text;
        }
        ADD_FAILURE() << texts.join(QStringLiteral(" | ")).toStdString() << " after "
                      << port.handed.size() << " frames, every reply in time";
    }
    EXPECT_EQ(outcome,
              kind == TransferKind::Read ? Outcome::ReadCompleted : Outcome::WriteCompleted);
    EXPECT_EQ(stalls, 8);
    EXPECT_EQ(radio.programsTaken(), 1);
    const auto rows = [](const Image& i, int first) {
        return std::vector<std::uint8_t>(i.begin() + Offset(first, 0),
                                         i.begin() + Offset(first + kRows, 0));
    };
    if (kind == TransferKind::Read) {
        EXPECT_EQ(rows(runner.machine().received(), 1), rows(radio.memory, 1));
    } else {
        EXPECT_EQ(rows(radio.memory, p.startRow), rows(image, p.startRow));
    }
}

// The program held up, the radio's end of the line closed meanwhile, then the deadline. The
// deadline and the port's own event of the hang-up are due together, and the event loop
// serves the deadline first (its timer was made before the port opened). The deadline finds
// the line down, and the failure, naming the device and the system's reason, comes before
// the question.
TEST_P(TransferOnThePty, ALineDownAtTheDeadlineIsToldBeforeTheQuestion) {
    constexpr int kSilentFrame = 8;  // a row frame, after which the bar shows 4
    const TransferKind kind = GetParam();
    PtyRadio radio(49);
    radio.memory = RandomImage(7);
    radio.silentAt = kSilentFrame;
    ScriptedMessageBoxService boxes;
    boxes.answer(MsgAnswer::Ok);
    boxes.answer(MsgAnswer::Cancel);
    SetMessageBoxService(&boxes);
    PortMap map{};
    map[0] = radio.device();
    QtSerialPort port;
    std::optional<Outcome> outcome;
    QTimer stall;  // past the deadline, 600 ms after the frame's end on the wire
    stall.setSingleShot(true);
    QObject::connect(&stall, &QTimer::timeout, [&radio] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        radio.hangUp();
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
    });
    CloneRunner::Hooks hooks;
    hooks.openPort = [&map](SerialPort& line, QString* error) {
        return OpenComPort(line, 1, map, 0, error);
    };
    hooks.lineFailure = [&radio](const std::string& reason) {
        return QString::fromStdString(
            PortProblemText(PortProblem::LineFailed, 1, radio.device(), reason, 0));
    };
    // Renewed just after each frame has gone to the port, before its deadline starts.
    hooks.progress = [&](int value, int, const QString&) {
        if (value == kSilentFrame - 4) {
            stall.start(1);
        }
    };
    hooks.finished = [&outcome](Outcome o) { outcome = o; };
    CloneRunner runner(ParamsFor(kind), port, Timers(), hooks);
    const Image image = RandomImage(8);
    runner.start(image, 49);
    QElapsedTimer elapsed;
    elapsed.start();
    while (!outcome && elapsed.elapsed() < 20'000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    SetMessageBoxService(nullptr);

    EXPECT_EQ(outcome, Outcome::Cancelled);
    EXPECT_EQ(radio.framesTaken(), kSilentFrame);
    ASSERT_EQ(boxes.shown().size(), 2U);
    EXPECT_EQ(boxes.shown()[0].text,
              QStringLiteral("COM1: the connection to the device %1 failed: Input/output error")
                  .arg(QString::fromStdString(radio.device())));
    EXPECT_EQ(boxes.shown()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(boxes.shown()[1].text, kRetryQuestion);
}

INSTANTIATE_TEST_SUITE_P(Both, TransferOnThePty,
                         ::testing::Values(TransferKind::Read, TransferKind::Write),
                         [](const auto& info) {
                             return std::string(info.param == TransferKind::Read ? "Read"
                                                                                 : "Write");
                         });

// A busy computer hands replies on late, in both directions; here the test's radio holds a
// few back by 60 to 400 ms on purpose, so that no outside load is needed. A whole read and a
// whole write go on through them with one ProgramCommand, every frame and no question.
class HeldBackOnThePty : public ::testing::TestWithParam<TransferKind> {};

TEST_P(HeldBackOnThePty, RepliesHandedOnLateAreNoSilentRadio) {
    const TransferKind kind = GetParam();
    const bool read = kind == TransferKind::Read;
    PtyRadio radio(49);
    radio.memory = RandomImage(7);
    radio.holdMs = {{2, 60}, {4, 400}, {250, 130}, {517, 250}, {780, 60}, {1001, 330}};
    const Image image = RandomImage(8);
    ScriptedMessageBoxService boxes;
    boxes.answer(MsgAnswer::Cancel);
    SetMessageBoxService(&boxes);
    QtSerialPort port;
    std::optional<Outcome> outcome;
    CloneRunner::Hooks hooks;
    hooks.openPort = [&radio](SerialPort& line, QString*) {
        return !line.open(radio.device()).has_value();
    };
    hooks.finished = [&outcome](Outcome o) { outcome = o; };
    CloneRunner runner(kind, port, Timers(), hooks);
    runner.start(image, 49);
    QElapsedTimer elapsed;
    elapsed.start();
    while (!outcome && elapsed.elapsed() < 180'000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    SetMessageBoxService(nullptr);

    QStringList texts;
    for (const MessageRequest& r : boxes.shown()) {
        texts << r.text;
    }
    EXPECT_TRUE(texts.isEmpty()) << texts.join(QStringLiteral(" | ")).toStdString() << " after "
                                 << radio.framesTaken() << " frames";
    EXPECT_EQ(outcome, read ? Outcome::ReadCompleted : Outcome::WriteCompleted);
    EXPECT_EQ(radio.programsTaken(), 1);
    EXPECT_EQ(radio.framesTaken(), read ? 1027 : 1012);
    const int first = read ? 1 : 16;
    const auto rows = [first](const Image& i) {
        return std::vector<std::uint8_t>(i.begin() + Offset(first, 0), i.end());
    };
    EXPECT_EQ(rows(read ? runner.machine().received() : radio.memory),
              rows(read ? radio.memory : image));
}

INSTANTIATE_TEST_SUITE_P(Whole, HeldBackOnThePty,
                         ::testing::Values(TransferKind::Read, TransferKind::Write),
                         [](const auto& info) {
                             return std::string(info.param == TransferKind::Read ? "Read"
                                                                                 : "Write");
                         });

}  // namespace
}  // namespace torvane::platform
