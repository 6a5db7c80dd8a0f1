// The serial line the transfers and the port dialog use: one small interface, the real port
// on QSerialPort, and the COM-number look-up over the settings and the present devices.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CloneProtocol.h"
#include "core/PortMap.h"

class QSerialPort;

namespace torvane::platform {

class SettingsStore;

struct OpenFailure {
    PortProblem problem = PortProblem::Other;
    std::string systemText;  // the system's own description, for PortProblem::Other
};

class SerialPort {
public:
    virtual ~SerialPort() = default;

    // Opens the device raw at 9600 baud, 8 data bits, no parity, `stopBits` stop bits, no
    // flow control, both buffers emptied, no receive threshold. Closes it first when open.
    virtual std::optional<OpenFailure> open(const std::string& device, int stopBits = 1) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual void clearInput() = 0;
    virtual void clearOutput() = 0;
    // Hands the frame to the line in one piece; false when the port refused it.
    virtual bool write(const Frame& frame) = 0;
    // Every byte received so far; the input is empty afterwards.
    virtual std::vector<std::uint8_t> readAll() = 0;
    // Raises onReceive once when the input first holds n bytes; 0 raises none.
    virtual void setReceiveThreshold(int n) = 0;
    // Takes in, now, what the device holds and has not yet handed over by an event, and
    // raises onReceive if that reaches the threshold: after a stall the event may still wait
    // behind a deadline that is due at the same moment. That event, served afterwards, finds
    // nothing, and the line stays open and reading. A line found down raises onError, as
    // the event of its failure would. A port whose bytes all come in by their events has
    // nothing to take in.
    virtual void takeIn() {}

    std::function<void()> onReceive;
    // The line failed while open (unplugged adapter, hang-up), with the system's reason; the
    // port is closed.
    std::function<void(const std::string& reason)> onError;
};

class QtSerialPort final : public SerialPort {
public:
    QtSerialPort();
    ~QtSerialPort() override;

    std::optional<OpenFailure> open(const std::string& device, int stopBits = 1) override;
    void close() override;
    bool isOpen() const override;
    void clearInput() override;
    void clearOutput() override;
    bool write(const Frame& frame) override;
    std::vector<std::uint8_t> readAll() override;
    void setReceiveThreshold(int n) override;
    void takeIn() override;
    int bytesWaiting() const;
    // Qt's read notifier is found among the port's children and is on, as it is while the
    // open port reads: telling a failed read from an empty one relies on finding it.
    bool readNotifierOn() const;

private:
    void checkThreshold();
    // Qt reported a read, write or resource error on the open port: while it served a read
    // notification (an empty read may be no failure), or else from a request that failed.
    void errorRaised(bool servingRead);
    // The open line failed: closed, then onError with the reason.
    void lineFailed(const std::string& reason);
    // Closes the open QSerialPort, its lock on the device's name gone before the device is.
    void closeDevice();

    std::unique_ptr<QSerialPort> port_;
    int threshold_ = 0;
    bool raised_ = false;
    bool writing_ = false;     // inside QSerialPort's write() and flush()
    bool readFailed_ = false;  // a read error was excused and no byte has come since
};

// Why an open failed, from the Qt error: a denied permission is told from a lock another
// program holds by asking access(2) about the device.
PortProblem ClassifyOpenError(const std::string& device, bool notFound, bool permissionError);

// The serial devices present now (paths such as /dev/ttyUSB0).
std::vector<std::string> ListSerialDevices();

// COM1 to COM20 as the settings section and the present devices map them now.
PortMap CurrentPortMap(const SettingsStore& settings);

// COM `com`'s device in `map`; empty where none is mapped.
std::string ComDevice(const PortMap& map, int com);

// Opens COM `com` on `port` with the transfers' settings. On failure `error` holds the
// message to show: the number, the device and the cause, in the language.
bool OpenComPort(SerialPort& port, int com, const PortMap& map, std::uint8_t language,
                 QString* error);

// The port dialog's probe: opens the device with two stop bits and closes it again.
bool PortUsable(SerialPort& port, const std::string& device);

}  // namespace torvane::platform
