// The real serial port on QSerialPort, and the COM numbers over the present devices.
#include "platform/SerialPort.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QSerialPort>
#include <QSerialPortInfo>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/SettingsStore.h"

namespace torvane::platform {
namespace {

// The device is still there: no hang-up and no error on it.
bool LineUp(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) >= 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0;
}

}  // namespace

QtSerialPort::QtSerialPort() : port_(std::make_unique<QSerialPort>()) {
    QObject::connect(port_.get(), &QSerialPort::readyRead, [this] { checkThreshold(); });
    QObject::connect(
        port_.get(), &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError e) {
            // Only a failure of an open line is reported here; open() reports its own.
            if (port_->isOpen() && (e == QSerialPort::ResourceError ||
                                    e == QSerialPort::ReadError || e == QSerialPort::WriteError)) {
                lineFailed(e == QSerialPort::WriteError);
            }
        });
}

QtSerialPort::~QtSerialPort() = default;

void QtSerialPort::lineFailed(bool writeError) {
    const int fd = static_cast<int>(port_->handle());
    if (!writeError && LineUp(fd)) {
        // A read notification that finds the tty empty (its bytes were taken in at a deadline
        // due at the same moment) reads 0 bytes, which Qt before 6.7.2 takes for an error
        // named from a stale errno: ReadError, or ResourceError with its read notifier turned
        // off. The line is up, so nothing failed: reading goes on, and the next reply comes
        // by its own event. A new read-buffer size turns the notifier back on.
        port_->clearError();
        port_->setReadBufferSize(port_->readBufferSize());
        return;
    }
    // A hung-up tty reads 0 bytes too, so Qt's text may name a stale errno; the device's own
    // answer to a request names the real cause where it gives one.
    int pending = 0;
    const std::string reason = ::ioctl(fd, FIONREAD, &pending) != 0
                                   ? std::string(std::strerror(errno))
                                   : port_->errorString().toStdString();
    port_->close();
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
        port_->close();
        return f;
    }
    port_->clear(QSerialPort::AllDirections);
    threshold_ = 0;
    raised_ = false;
    return std::nullopt;
}

void QtSerialPort::close() {
    if (port_->isOpen()) {
        port_->close();
    }
    threshold_ = 0;
    raised_ = false;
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
    if (port_->write(bytes) != bytes.size()) {
        return false;
    }
    port_->flush();
    return true;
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
    // Bytes still in the tty's own buffer reach QSerialPort's only through its read, which
    // emits readyRead (and so checks the threshold) at once. Asked first, so that an empty
    // line does not end the wait in a time-out error.
    int pending = 0;
    if (::ioctl(static_cast<int>(port_->handle()), FIONREAD, &pending) == 0 && pending > 0) {
        port_->waitForReadyRead(0);
    }
    checkThreshold();
}

int QtSerialPort::bytesWaiting() const {
    return port_->isOpen() ? static_cast<int>(port_->bytesAvailable()) : 0;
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
