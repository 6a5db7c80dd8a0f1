// The real serial port on QSerialPort, and the COM numbers over the present devices.
#include "platform/SerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QSerialPort>
#include <QSerialPortInfo>
#include <QSocketNotifier>
#include <QtSerialPortVersion>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/SettingsStore.h"

namespace torvane::platform {
namespace {

// Why the line is down, or nothing while it is up; `pending` takes what the tty holds. A
// hung-up tty answers every request with EIO; where a request still answers, the poll shows
// the hang-up or an error, and a write there would meet EIO.
std::optional<std::string> LineDown(int fd, int* pending) {
    if (::ioctl(fd, FIONREAD, pending) != 0) {
        return std::string(std::strerror(errno));
    }
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 0) < 0) {
        return std::string(std::strerror(errno));
    }
    if ((p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        return std::string(std::strerror(EIO));
    }
    return std::nullopt;
}

// A read notification that finds the tty empty reads 0 bytes, which Qt's serial port up to
// 6.4.2 at least names an error, from whatever errno was left: ResourceError after turning its
// read notifier off, else ReadError. From 6.8.2 at the latest (the next release checked: the
// read's result in Debian's build of each) such a read is no error, and any read error is the
// device's own.
#if QTSERIALPORT_VERSION < QT_VERSION_CHECK(6, 8, 2)
constexpr bool kEmptyReadIsAnError = true;
#else
constexpr bool kEmptyReadIsAnError = false;
#endif

// Qt's read notifier of `port` is on. Qt turns it off just before it names a failed read a
// ResourceError; every other ResourceError (a write(2), a tcflush) leaves it on.
bool ReadNotifierOn(const QSerialPort& port) {
    for (const QSocketNotifier* n : port.findChildren<QSocketNotifier*>()) {
        if (n->type() == QSocketNotifier::Read) {
            return n->isEnabled();
        }
    }
    return false;
}

}  // namespace

QtSerialPort::QtSerialPort() : port_(std::make_unique<QSerialPort>()) {
    QObject::connect(port_.get(), &QSerialPort::readyRead, [this] {
        readFailed_ = false;
        checkThreshold();
    });
    QObject::connect(
        port_.get(), &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError e) {
            // Only a failure of an open line is reported here; open() reports its own.
            if (port_->isOpen() && (e == QSerialPort::ResourceError ||
                                    e == QSerialPort::ReadError || e == QSerialPort::WriteError)) {
                // Qt names EIO, EAGAIN and EBADF ResourceError whether a read or a write met
                // them. Inside write() and flush() it can only be the frame's write(2).
                // Elsewhere the event loop served either a read notification, which names a
                // failed read ReadError, or ResourceError with its read notifier turned off, or
                // Qt's write notifier, which writes what an EAGAIN held back.
                const bool servingRead =
                    !writing_ && (e == QSerialPort::ReadError ||
                                  (e == QSerialPort::ResourceError && !ReadNotifierOn(*port_)));
                errorRaised(servingRead);
            }
        });
}

QtSerialPort::~QtSerialPort() {
    close();  // QSerialPort's own would let go of the device before its lock
}

void QtSerialPort::errorRaised(bool servingRead) {
    if (!servingRead) {
        // The request itself failed (a write(2), else a tcflush), so Qt's text names its own
        // errno. EAGAIN is a full tty, met only by a write: Qt keeps the bytes and writes them
        // from its write notifier as room comes.
        if (port_->errorString() == qt_error_string(EAGAIN)) {
            port_->clearError();
            return;
        }
        lineFailed(port_->errorString().toStdString());
        return;
    }
    int pending = 0;
    if (const auto down = LineDown(static_cast<int>(port_->handle()), &pending)) {
        // A hung-up tty reads 0 bytes too, so Qt's text may name a stale errno; the device's
        // own answer names the real cause.
        lineFailed(*down);
        return;
    }
    // The line is up. A read notification that found the tty empty (its bytes were taken in at
    // a deadline due at the same moment) is no failure where Qt names it one: reading goes on,
    // and the next reply comes by its own event, whose read brings bytes. A read that fails
    // again before any byte came is the device's, however the line polls: named, not left to
    // end in the question at the deadline. A new read-buffer size turns the notifier back on.
    if (!kEmptyReadIsAnError || readFailed_) {
        lineFailed(port_->errorString().toStdString());
        return;
    }
    readFailed_ = true;
    port_->clearError();
    port_->setReadBufferSize(port_->readBufferSize());
}

void QtSerialPort::lineFailed(const std::string& reason) {
    closeDevice();
    if (onError) {
        onError(reason);
    }
}

PortProblem ClassifyOpenError(const std::string& device, bool notFound, bool permissionError) {
    if (notFound) {
        return PortProblem::Missing;
    }
    if (permissionError) {
        if (::access(device.c_str(), R_OK | W_OK) != 0) {
            return errno == ENOENT ? PortProblem::Missing : PortProblem::PermissionDenied;
        }
        return PortProblem::InUse;
    }
    return PortProblem::Other;
}

std::optional<OpenFailure> QtSerialPort::open(const std::string& device, int stopBits) {
    close();
    std::error_code ec;
    if (!std::filesystem::exists(device, ec)) {
        return OpenFailure{PortProblem::Missing, {}};
    }
    port_->setPortName(QString::fromStdString(device));
    if (!port_->open(QIODevice::ReadWrite)) {
        const auto e = port_->error();
        const PortProblem p = ClassifyOpenError(device, e == QSerialPort::DeviceNotFoundError,
                                                e == QSerialPort::PermissionError);
        return OpenFailure{p, port_->errorString().toStdString()};
    }
    const bool set =
        port_->setBaudRate(QSerialPort::Baud9600) && port_->setDataBits(QSerialPort::Data8) &&
        port_->setParity(QSerialPort::NoParity) &&
        port_->setStopBits(stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
        port_->setFlowControl(QSerialPort::NoFlowControl);
    if (!set) {
        OpenFailure f{PortProblem::Other, port_->errorString().toStdString()};
        closeDevice();
        return f;
    }
    port_->clear(QSerialPort::AllDirections);
    threshold_ = 0;
    raised_ = false;
    readFailed_ = false;
    return std::nullopt;
}

void QtSerialPort::close() {
    if (port_->isOpen()) {
        closeDevice();
    }
    threshold_ = 0;
    raised_ = false;
}

void QtSerialPort::closeDevice() {
    // Qt closes the descriptor first and removes the lock file on the device's name after it.
    // Where ours is the last descriptor on the device (the far end has hung up, the adapter is
    // unplugged), the system frees the name in between and may hand it at once to another
    // program's new pty or to the replugged adapter, whose open then finds our lock and fails
    // as "in use". A second descriptor on the same open file keeps the device ours until the
    // lock is gone. Where the descriptor table has no room for it, the port closes all the
    // same, in Qt's order.
    const int held = ::fcntl(static_cast<int>(port_->handle()), F_DUPFD_CLOEXEC, 0);
    port_->close();
    if (held >= 0) {
        ::close(held);
    }
}

bool QtSerialPort::isOpen() const {
    return port_->isOpen();
}

void QtSerialPort::clearInput() {
    if (port_->isOpen()) {
        port_->clear(QSerialPort::Input);
    }
}

void QtSerialPort::clearOutput() {
    if (port_->isOpen()) {
        port_->clear(QSerialPort::Output);
    }
}

bool QtSerialPort::write(const Frame& frame) {
    if (!port_->isOpen()) {
        return false;
    }
    const QByteArray bytes(reinterpret_cast<const char*>(frame.data()),
                           static_cast<qsizetype>(frame.size()));
    writing_ = true;
    const bool taken = port_->write(bytes) == bytes.size();
    if (taken) {
        port_->flush();
    }
    writing_ = false;
    // A write that failed has closed the port.
    return taken && port_->isOpen();
}

std::vector<std::uint8_t> QtSerialPort::readAll() {
    if (!port_->isOpen()) {
        return {};  // the line failed and was closed; QIODevice would warn of it
    }
    const QByteArray bytes = port_->readAll();
    return {bytes.begin(), bytes.end()};
}

void QtSerialPort::setReceiveThreshold(int n) {
    threshold_ = n;
    raised_ = false;
}

void QtSerialPort::takeIn() {
    if (!port_->isOpen()) {
        return;
    }
    // A line that went down while the program was held up has raised no event yet, or one
    // that waits behind this deadline: told now, it comes before the question the deadline
    // brings, as when the port's own event sees it.
    int pending = 0;
    if (const auto down = LineDown(static_cast<int>(port_->handle()), &pending)) {
        lineFailed(*down);
        return;
    }
    // Bytes still in the tty's own buffer reach QSerialPort's only through its read, which
    // emits readyRead (and so checks the threshold) at once. Asked first, so that an empty
    // line does not end the wait in a time-out error.
    if (pending > 0) {
        port_->waitForReadyRead(0);
    }
    checkThreshold();
}

int QtSerialPort::bytesWaiting() const {
    return port_->isOpen() ? static_cast<int>(port_->bytesAvailable()) : 0;
}

bool QtSerialPort::readNotifierOn() const {
    return ReadNotifierOn(*port_);
}

void QtSerialPort::checkThreshold() {
    if (threshold_ > 0 && !raised_ && port_->bytesAvailable() >= threshold_) {
        raised_ = true;
        if (onReceive) {
            onReceive();
        }
    }
}

std::vector<std::string> ListSerialDevices() {
    std::vector<std::string> devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        devices.push_back(info.systemLocation().toStdString());
    }
    return devices;
}

PortMap CurrentPortMap(const SettingsStore& settings) {
    return BuildPortMap(ReadConfiguredPorts(settings.Read()), ListSerialDevices());
}

std::string ComDevice(const PortMap& map, int com) {
    return com >= 1 && com <= kComPortCount ? map[static_cast<std::size_t>(com - 1)]
                                            : std::string();
}

bool OpenComPort(SerialPort& port, int com, const PortMap& map, std::uint8_t language,
                 QString* error) {
    port.close();
    const std::string device = ComDevice(map, com);
    if (device.empty()) {
        *error =
            QString::fromStdString(PortProblemText(PortProblem::Unmapped, com, "", "", language));
        return false;
    }
    if (const auto failure = port.open(device)) {
        *error = QString::fromStdString(
            PortProblemText(failure->problem, com, device, failure->systemText, language));
        return false;
    }
    return true;
}

bool PortUsable(SerialPort& port, const std::string& device) {
    if (device.empty() || port.open(device, 2)) {
        return false;
    }
    port.close();
    return true;
}

}  // namespace torvane::platform
