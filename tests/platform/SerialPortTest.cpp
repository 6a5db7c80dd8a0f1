// The real serial port on a pseudo-terminal: line settings, a round trip, one receive event
// per threshold, a reply taken in at a deadline, a hang-up reported as an error, the device's
// lock released before the device however the line ends, and the causes of a failed open.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/SerialPort.h"
#include "platform/Timers.h"

namespace torvane::platform {
namespace {

// Turns the event loop until pred holds or `ms` have passed; waits on the port's events.
bool WaitFor(const std::function<bool()>& pred, int ms = 3000) {
    QElapsedTimer elapsed;
    elapsed.start();
    QTimer wake;
    wake.start(10);
    while (!pred()) {
        if (elapsed.elapsed() > ms) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// The descriptor the open port writes to: the one, besides the test's own, on the device.
int PortDescriptor(const std::string& device, int besides) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const int fd = std::stoi(entry.path().filename().string());
        if (fd != besides && std::filesystem::read_symlink(entry.path(), ec) == device) {
            return fd;
        }
    }
    return -1;
}

class Pty : public ::testing::Test {
protected:
    void SetUp() override {
        char name[256] = {};
        ASSERT_EQ(::openpty(&master_, &slave_, name, nullptr, nullptr), 0);
        device_ = name;
        // Raw on our side too, so the program's bytes come through unchanged.
        termios t{};
        ::tcgetattr(master_, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(master_, TCSANOW, &t);
    }
    void TearDown() override {
        port_.close();
        if (master_ >= 0) {
            ::close(master_);
        }
        ::close(slave_);
    }

    // What the program sent, as the radio's end of the line sees it.
    std::vector<std::uint8_t> ReadMaster(std::size_t count) {
        std::vector<std::uint8_t> got;
        while (got.size() < count) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0) {
                break;
            }
            std::uint8_t buf[64];
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0) {
                break;
            }
            got.insert(got.end(), buf, buf + n);
        }
        return got;
    }

    void WriteMaster(const std::vector<std::uint8_t>& bytes) {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // Waits, without the event loop, until the tty holds `n` bytes for the program.
    bool QueuedOnSlave(int n) {
        int queued = 0;
        for (int i = 0; i < 200 && queued < n; ++i) {
            pollfd p{slave_, POLLIN, 0};
            ::poll(&p, 1, 10);
            ::ioctl(slave_, FIONREAD, &queued);
        }
        return queued == n;
    }

    // Opens the port, its line failures noted in error_, and puts `replacement` where its
    // descriptor was: its reads and writes then meet that file.
    void OpenOnto(int replacement) {
        ASSERT_FALSE(port_.open(device_).has_value());
        port_.onError = [this](const std::string& e) { error_ = e; };
        portFd_ = PortDescriptor(device_, slave_);
        ASSERT_GE(portFd_, 0);
        ASSERT_EQ(::dup2(replacement, portFd_), portFd_);
    }

    // A file opened for writing only, already removed: always readable to poll, FIONREAD
    // answers, and every read(2) fails with EBADF.
    static int WriteOnlyFile() {
        const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                           ("torvane-write-only-" + std::to_string(::getpid()));
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        std::filesystem::remove(file);
        return fd;
    }

    int master_ = -1;
    int slave_ = -1;
    std::string device_;
    QtSerialPort port_;
    std::string error_;
    int portFd_ = -1;  // the port's descriptor, once OpenOnto has replaced what it refers to
};

TEST_F(Pty, OpensRaw8N1At9600WithoutFlowControl) {
    ASSERT_FALSE(port_.open(device_).has_value());
    termios t{};
    ASSERT_EQ(::tcgetattr(slave_, &t), 0);
    EXPECT_EQ(::cfgetospeed(&t), B9600);
    EXPECT_EQ(::cfgetispeed(&t), B9600);
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0U);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0U);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP), 0U);
    EXPECT_EQ(t.c_oflag & OPOST, 0U);

    port_.close();
    ASSERT_TRUE(PortUsable(port_, device_));  // the probe: two stop bits, then closed
    EXPECT_FALSE(port_.isOpen());
}

// What tells a failed read from an empty one relies on finding Qt's read notifier among the
// port's children: a Qt that keeps it elsewhere fails here, not in a user's transfer.
TEST_F(Pty, QtsReadNotifierIsFoundAndOnOnceTheLineIsOpen) {
    EXPECT_FALSE(port_.readNotifierOn());
    ASSERT_FALSE(port_.open(device_).has_value());
    EXPECT_TRUE(port_.readNotifierOn());
    // Still there once a reply has been read.
    int events = 0;
    port_.onReceive = [&] { ++events; };
    port_.setReceiveThreshold(3);
    WriteMaster({0x01, 0x02, 0x03});
    ASSERT_TRUE(WaitFor([&] { return events == 1; }));
    EXPECT_EQ(port_.readAll().size(), 3U);
    EXPECT_TRUE(port_.readNotifierOn());
}

TEST_F(Pty, RoundTripRaisesOneReceiveEventPerThreshold) {
    ASSERT_FALSE(port_.open(device_).has_value());
    int events = 0;
    port_.onReceive = [&] { ++events; };

    const Frame frame{'R', 0x00, 0x0D, 0x10, 0x0A, 0x11, 0x13, 0xFF};  // CR, LF, XON, XOFF pass
    ASSERT_TRUE(port_.write(frame));
    EXPECT_EQ(ReadMaster(frame.size()), frame);

    port_.setReceiveThreshold(26);
    std::vector<std::uint8_t> reply(26);
    for (std::size_t i = 0; i < reply.size(); ++i) {
        reply[i] = static_cast<std::uint8_t>(i * 11);
    }
    WriteMaster({reply.begin(), reply.begin() + 10});
    ASSERT_TRUE(WaitFor([&] { return port_.bytesWaiting() == 10; }));
    EXPECT_EQ(events, 0);  // part of a reply raises nothing
    WriteMaster({reply.begin() + 10, reply.end()});
    ASSERT_TRUE(WaitFor([&] { return events == 1; }));
    WriteMaster({0x01, 0x02});  // more bytes after the threshold: no second event
    ASSERT_TRUE(WaitFor([&] { return port_.bytesWaiting() == 28; }));
    EXPECT_EQ(events, 1);
    auto got = port_.readAll();
    ASSERT_EQ(got.size(), 28U);
    EXPECT_TRUE(std::equal(reply.begin(), reply.end(), got.begin()));

    WriteMaster({0x05});
    ASSERT_TRUE(WaitFor([&] { return port_.bytesWaiting() == 1; }));
    port_.clearInput();
    EXPECT_TRUE(port_.readAll().empty());
    port_.setReceiveThreshold(1);  // a new threshold raises again
    WriteMaster({0x06});
    ASSERT_TRUE(WaitFor([&] { return events == 2; }));
}

// What waits in the tty while the event loop is held up is taken in on request: a threshold
// reached raises the receive event there and then, one short raises none.
TEST_F(Pty, TakeInRaisesTheReceiveEventWithoutTheEventLoop) {
    ASSERT_FALSE(port_.open(device_).has_value());
    int events = 0;
    port_.onReceive = [&] { ++events; };
    port_.setReceiveThreshold(26);
    const auto sendAndWait = [&](std::size_t n) {
        WriteMaster(std::vector<std::uint8_t>(n, 0x5A));
        ASSERT_TRUE(QueuedOnSlave(static_cast<int>(n)));
    };
    sendAndWait(25);
    port_.takeIn();
    EXPECT_EQ(events, 0);
    EXPECT_EQ(port_.bytesWaiting(), 25);
    port_.clearInput();
    sendAndWait(26);
    port_.takeIn();
    EXPECT_EQ(events, 1);
    EXPECT_EQ(port_.readAll().size(), 26U);
}

// A deadline due after a stall finds the whole reply waiting and takes it in. The port's read
// notification, due from the same poll and served after it, then finds the tty empty, with
// errno as the deadline's callback left it: EAGAIN in the program on X (a futex, a timerfd
// read), ENOTTY offscreen (Qt's probe of a pty as it opens). Neither is a fault of the line.
struct LeftErrno {
    const char* name;
    int value;
    friend void PrintTo(const LeftErrno& e, std::ostream* os) { *os << e.name; }
};

class StaleErrno : public Pty, public ::testing::WithParamInterface<LeftErrno> {};

TEST_P(StaleErrno, AReplyTakenInAtTheDeadlineLeavesTheLineOpenAndReading) {
    // The deadline's timer first, as a transfer makes its timers before it opens the port:
    // the event loop then serves the deadline before the port.
    const std::unique_ptr<OneShotTimer> deadline = QtTimerService().makeTimer();
    ASSERT_FALSE(port_.open(device_).has_value());
    int events = 0;
    std::string error;
    port_.onReceive = [&] { ++events; };
    port_.onError = [&](const std::string& e) { error = e; };
    bool asked = false;  // the deadline found no reply: the question would come
    deadline->onTimeout = [&] {
        port_.takeIn();
        asked = events == 0;
        errno = GetParam().value;
    };

    port_.setReceiveThreshold(9);
    WriteMaster(std::vector<std::uint8_t>(9, 0x06));
    ASSERT_TRUE(QueuedOnSlave(9));
    deadline->start(0);  // due at once: the reply and the deadline wait for the same poll
    ASSERT_TRUE(WaitFor([&] { return !deadline->isActive(); }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(asked);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(port_.isOpen());
    EXPECT_EQ(error, "");
    EXPECT_EQ(port_.readAll().size(), 9U);

    // The next reply comes by its own event.
    port_.setReceiveThreshold(17);
    WriteMaster(std::vector<std::uint8_t>(17, 0x31));
    ASSERT_TRUE(WaitFor([&] { return events == 2; }));
    EXPECT_EQ(port_.readAll().size(), 17U);

    // A line that is really down is still reported, with the system's own reason.
    ::close(master_);
    master_ = -1;
    ASSERT_TRUE(WaitFor([&] { return !error.empty(); }));
    EXPECT_EQ(error, "Input/output error");
    EXPECT_FALSE(port_.isOpen());
}

INSTANTIATE_TEST_SUITE_P(LeftByTheCallback, StaleErrno,
                         ::testing::Values(LeftErrno{"EAGAIN", EAGAIN},
                                           LeftErrno{"ENOTTY", ENOTTY}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pty, HangUpIsReportedAsAnError) {
    ASSERT_FALSE(port_.open(device_).has_value());
    std::string error;
    port_.onError = [&](const std::string& e) { error = e; };
    ::close(slave_);
    slave_ = ::open("/dev/null", O_RDONLY);  // keep TearDown's close harmless
    ::close(master_);
    master_ = -1;
    ASSERT_TRUE(WaitFor([&] { return !error.empty(); }));
    EXPECT_FALSE(port_.isOpen());
}

// A write(2) that fails is a line failure, whatever Qt names it: here the port's descriptor
// becomes a pipe's reading end, which refuses the write with EBADF, a ResourceError as EIO
// is, while poll shows nothing wrong with it.
TEST_F(Pty, AWriteTheDeviceRefusesIsALineFailure) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    ASSERT_NO_FATAL_FAILURE(OpenOnto(pipeEnds[0]));
    EXPECT_FALSE(port_.write(Frame{'R', 0x00, 0x40, 0x10}));
    EXPECT_EQ(error_, std::strerror(EBADF));
    EXPECT_FALSE(port_.isOpen());
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

// A read that fails while the line still answers and polls up is excused once, as the empty
// read Qt names a failure may be; failing again before any byte came, it is the line's
// failure, named with its reason, not a silence that ends in the question at the deadline.
// Here the port's descriptor becomes a file opened for writing only.
TEST_F(Pty, AReadThatFailsAgainWhileTheLinePollsUpIsALineFailure) {
    const int writeOnly = WriteOnlyFile();
    ASSERT_GE(writeOnly, 0);
    ASSERT_NO_FATAL_FAILURE(OpenOnto(writeOnly));
    ::close(writeOnly);
    ASSERT_TRUE(WaitFor([&] { return !error_.empty(); }));
    EXPECT_EQ(error_, std::strerror(EBADF));
    EXPECT_FALSE(port_.isOpen());
}

// The lock file Qt's serial port holds on an open device's name, in the first of its lock
// folders that has one; empty where none has.
std::filesystem::path LockFileOf(const std::string& device) {
    std::string name = device.substr(std::string("/dev/").size());
    std::replace(name.begin(), name.end(), '/', '_');
    for (const char* folder :
         {"/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp", "/tmp", "/run/lock"}) {
        const std::filesystem::path file = std::filesystem::path(folder) / ("LCK.." + name);
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) {
            return file;
        }
    }
    return {};
}

// The kernel's notices, in the order they happened, of the lock file's removal ("lock") and of
// the last close of what a descriptor refers to ("device"): the moment the system may hand the
// device's name to another program.
class ReleaseOrder {
public:
    ReleaseOrder(int descriptor, const std::filesystem::path& lock)
        : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), lockName_(lock.filename()) {
        const std::string held = "/proc/self/fd/" + std::to_string(descriptor);
        deviceWatch_ = ::inotify_add_watch(fd_, held.c_str(), IN_CLOSE_WRITE | IN_CLOSE_NOWRITE);
        folderWatch_ = ::inotify_add_watch(fd_, lock.parent_path().c_str(), IN_DELETE);
    }
    ~ReleaseOrder() { ::close(fd_); }
    ReleaseOrder(const ReleaseOrder&) = delete;
    ReleaseOrder& operator=(const ReleaseOrder&) = delete;

    bool armed() const { return fd_ >= 0 && deviceWatch_ >= 0 && folderWatch_ >= 0; }

    std::vector<std::string> seen() {
        alignas(inotify_event) char buf[4096];
        ssize_t n;
        while ((n = ::read(fd_, buf, sizeof buf)) > 0) {
            for (char* p = buf; p < buf + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                if (e->wd == deviceWatch_ && (e->mask & (IN_CLOSE_WRITE | IN_CLOSE_NOWRITE)) != 0) {
                    seen_.push_back("device");
                } else if (e->wd == folderWatch_ && e->len > 0 && lockName_ == e->name) {
                    seen_.push_back("lock");  // the folder is shared: other locks go too
                }
                p += sizeof(inotify_event) + e->len;
            }
        }
        return seen_;
    }

private:
    int fd_;
    int deviceWatch_ = -1;
    int folderWatch_ = -1;
    std::string lockName_;
    std::vector<std::string> seen_;
};

// However the line ends, the lock on the device's name goes before the device: once the device
// is free, the system may hand its name to another program's new pty, or to the replugged
// adapter, whose open would find the lock and fail as "in use". Each route below opens the
// line, arms the watch once the test's own descriptors on the device are out of its way, and
// ends the line.
class LineEnds;
struct LineEnd {
    const char* name;
    void (LineEnds::*end)();
    // The test still holds the device, so its name is nobody else's: no lock file may remain and
    // it opens again. A hung-up pty is gone, and its name may already be another program's.
    bool stillHeld;
    friend void PrintTo(const LineEnd& e, std::ostream* os) { *os << e.name; }
};

class LineEnds : public Pty, public ::testing::WithParamInterface<LineEnd> {
public:
    void closeIt() {
        ASSERT_FALSE(port_.open(device_).has_value());
        ASSERT_NO_FATAL_FAILURE(watch(PortDescriptor(device_, slave_)));
        port_.close();
    }
    void destroyIt() {
        auto port = std::make_unique<QtSerialPort>();
        ASSERT_FALSE(port->open(device_).has_value());
        ASSERT_NO_FATAL_FAILURE(watch(PortDescriptor(device_, slave_)));
        port.reset();
    }
    void hangUp() {
        ASSERT_FALSE(port_.open(device_).has_value());
        const int fd = PortDescriptor(device_, slave_);
        ::close(slave_);
        slave_ = ::open("/dev/null", O_RDONLY);  // keep TearDown's close harmless
        ASSERT_NO_FATAL_FAILURE(watch(fd));
        ::close(master_);
        master_ = -1;
    }
    void refuseWrite() {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        ASSERT_NO_FATAL_FAILURE(OpenOnto(pipeEnds[0]));
        ::close(pipeEnds[0]);
        ASSERT_NO_FATAL_FAILURE(watch(portFd_));
        writeEnd_ = pipeEnds[1];  // closed only after the check: it shares the watched inode
        EXPECT_FALSE(port_.write(Frame{'R', 0x00, 0x40, 0x10}));
    }
    void failReads() {
        const int writeOnly = WriteOnlyFile();
        ASSERT_GE(writeOnly, 0);
        ASSERT_NO_FATAL_FAILURE(OpenOnto(writeOnly));
        ::close(writeOnly);
        ASSERT_NO_FATAL_FAILURE(watch(portFd_));
    }

protected:
    void TearDown() override {
        if (writeEnd_ >= 0) {
            ::close(writeEnd_);
        }
        Pty::TearDown();
    }
    void watch(int descriptor) {
        ASSERT_GE(descriptor, 0);
        lock_ = LockFileOf(device_);
        ASSERT_FALSE(lock_.empty());
        order_ = std::make_unique<ReleaseOrder>(descriptor, lock_);
        ASSERT_TRUE(order_->armed());
    }

    std::filesystem::path lock_;
    std::unique_ptr<ReleaseOrder> order_;
    int writeEnd_ = -1;
};

TEST_P(LineEnds, LetGoOfTheDeviceOnlyOnceItsLockIsGone) {
    ASSERT_NO_FATAL_FAILURE((this->*GetParam().end)());
    ASSERT_TRUE(WaitFor([&] { return !port_.isOpen(); }));
    EXPECT_EQ(order_->seen(), (std::vector<std::string>{"lock", "device"}));
    if (GetParam().stillHeld) {
        EXPECT_FALSE(std::filesystem::exists(lock_));
        EXPECT_FALSE(port_.open(device_).has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, LineEnds,
                         ::testing::Values(LineEnd{"Closed", &LineEnds::closeIt, true},
                                           LineEnd{"Destroyed", &LineEnds::destroyIt, true},
                                           LineEnd{"HungUp", &LineEnds::hangUp, false},
                                           LineEnd{"WriteRefused", &LineEnds::refuseWrite, true},
                                           LineEnd{"ReadFailing", &LineEnds::failReads, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A tty whose output is full answers a write(2) with EAGAIN, which Qt names ResourceError too:
// no failure, for Qt keeps the bytes and writes them itself once the far end has read.
TEST_F(Pty, AFullTtyHoldsTheFramesBackAndHandsThemOnLater) {
    ASSERT_FALSE(port_.open(device_).has_value());
    std::string error;
    port_.onError = [&](const std::string& e) { error = e; };
    // Well past what a pty holds (some 68 KB): nothing reads the radio's end meanwhile.
    constexpr int kFrames = 10'000;
    std::vector<std::uint8_t> sent;
    for (int i = 0; i < kFrames; ++i) {
        Frame frame(22);
        for (std::size_t k = 0; k < frame.size(); ++k) {
            frame[k] = static_cast<std::uint8_t>(i * 7 + static_cast<int>(k));
        }
        ASSERT_TRUE(port_.write(frame)) << i;
        sent.insert(sent.end(), frame.begin(), frame.end());
    }
    EXPECT_EQ(error, "");
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(WaitFor(
        [&] {
            pollfd p{master_, POLLIN, 0};
            std::uint8_t buf[4096];
            while (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN) != 0) {
                const ssize_t n = ::read(master_, buf, sizeof buf);
                if (n <= 0) {
                    break;
                }
                got.insert(got.end(), buf, buf + n);
            }
            return got.size() >= sent.size();
        },
        10'000));
    EXPECT_EQ(got, sent);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(port_.isOpen());
}

TEST(SerialOpen, NamesTheCause) {
    QtSerialPort port;
    const auto missing = port.open("/dev/torvane-no-such-device");
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->problem, PortProblem::Missing);

    const auto file = std::filesystem::temp_directory_path() / "torvane-serial-denied";
    { std::ofstream(file) << "x"; }
    ::chmod(file.c_str(), 0);
    // root passes every access test: then a refusal can only be a lock.
    const bool root = ::geteuid() == 0;
    EXPECT_EQ(ClassifyOpenError(file, false, true),
              root ? PortProblem::InUse : PortProblem::PermissionDenied);
    ::chmod(file.c_str(), 0600);
    EXPECT_EQ(ClassifyOpenError(file, false, true), PortProblem::InUse);
    EXPECT_EQ(ClassifyOpenError(file, true, false), PortProblem::Missing);
    std::filesystem::remove(file);

    PortMap map{};
    map[1] = "/dev/torvane-no-such-device";
    QString error;
    EXPECT_FALSE(OpenComPort(port, 2, map, 0, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("COM2")));
    EXPECT_TRUE(error.contains(QStringLiteral("/dev/torvane-no-such-device")));
    EXPECT_FALSE(OpenComPort(port, 3, map, 1, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("COM3")));
    EXPECT_FALSE(PortUsable(port, ""));
}

}  // namespace
}  // namespace torvane::platform
