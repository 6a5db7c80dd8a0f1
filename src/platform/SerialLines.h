// Where the link windows get their serial ports and the COM map from: the real service
// makes QSerialPort lines and reads the settings file and /dev; tests install their own,
// with a radio twin behind the ports and a map of their choosing.
#pragma once

#include <functional>
#include <memory>

#include "core/PortMap.h"
#include "platform/SerialPort.h"

namespace torvane::platform {

class SerialLineService {
public:
    virtual ~SerialLineService() = default;
    // A fresh, closed port for one window's use.
    virtual std::unique_ptr<SerialPort> makePort() = 0;
    // COM1 to COM20 as the settings and the present devices map them now.
    virtual PortMap portMap() = 0;
};

// The service in force; the real one unless a test installed its own.
SerialLineService& SerialLines();
// Installs `service` (not owned) or, with nullptr, the real one again.
void SetSerialLineService(SerialLineService* service);

class QtSerialLineService final : public SerialLineService {
public:
    std::unique_ptr<SerialPort> makePort() override;
    PortMap portMap() override;
};

// A port that hands every call to another one it does not own (a radio twin, a probe stub)
// and passes its events back. Like a handle of its own, it takes the other port's events
// when it opens it, is closed until then, and lets go of the events when it goes.
class BorrowedPort final : public SerialPort {
public:
    explicit BorrowedPort(SerialPort& target);
    ~BorrowedPort() override;
    BorrowedPort(const BorrowedPort&) = delete;
    BorrowedPort& operator=(const BorrowedPort&) = delete;

    std::optional<OpenFailure> open(const std::string& device, int stopBits = 1) override;
    void close() override;
    bool isOpen() const override;
    void clearInput() override { target_.clearInput(); }
    void clearOutput() override { target_.clearOutput(); }
    bool write(const Frame& frame) override { return target_.write(frame); }
    std::vector<std::uint8_t> readAll() override { return target_.readAll(); }
    void setReceiveThreshold(int n) override { target_.setReceiveThreshold(n); }
    void takeIn() override { target_.takeIn(); }

private:
    bool holds() const;  // the newest borrower to open the target

    SerialPort& target_;
    bool opened_ = false;
};

// The tests' service: the map they set, and ports borrowed from `target` or made by `make`;
// with neither, ports that never open.
class ScriptedSerialLines final : public SerialLineService {
public:
    std::unique_ptr<SerialPort> makePort() override;
    PortMap portMap() override {
        ++mapReads;
        return map;
    }

    PortMap map{};
    SerialPort* target = nullptr;
    std::function<std::unique_ptr<SerialPort>()> make;
    int mapReads = 0;
};

// Installs a scripted service for a test's lifetime.
class ScopedSerialLines {
public:
    ScopedSerialLines() { SetSerialLineService(&lines); }
    ~ScopedSerialLines() { SetSerialLineService(nullptr); }
    ScriptedSerialLines lines;
};

}  // namespace torvane::platform
