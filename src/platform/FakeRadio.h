// Test twin of the serial port: a radio on the virtual clock that takes the program's bytes
// and sends its replies byte by byte at 9600 baud (10 bits a byte) both ways, with its own
// memory and model code, random bytes in the unused reply positions, a script of faults and
// a record of every frame the program handed over and when.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/Image.h"
#include "platform/SerialPort.h"
#include "platform/VirtualClock.h"

namespace torvane::platform {

// The count of bytes of a frame to the radio that starts with `first`; 0 for a byte no frame
// starts with.
std::size_t RadioFrameLength(std::uint8_t first);

class FakeRadio final : public SerialPort {
public:
    using Nanos = VirtualClock::Nanos;

    enum class FaultKind {
        Silent,  // no reply at all
        Late,    // the reply starts `delay` after the frame's last byte
        Short,   // `bytes` fewer than the full reply
        Nak,     // a write reply whose byte 22 is not 06
        HangUp,  // the line dies after the frame: error raised, the device is gone
        Stray,   // `bytes` extra bytes `delay` after the reply's last byte
        Noise,   // `bytes` bytes `delay` after the frame's last byte, before the reply
        // The program is stalled until `delay` after the frame's last byte: the bytes that
        // come meanwhile wait in the device, with no receive event, until the stall ends or
        // the program takes them in.
        Held,
    };
    struct Fault {
        int frame;  // 1-based count of the frames the radio has taken, over every open
        FaultKind kind;
        Nanos delay = 0;
        int bytes = 0;
    };
    struct Record {
        Nanos at;  // hand-over time
        Frame bytes;
    };

    static constexpr Nanos ByteNanos(std::size_t n) {
        return static_cast<Nanos>(n) * 10'000'000'000LL / 9600;
    }

    FakeRadio(VirtualClock& clock, std::uint8_t modelCode, unsigned seed = 1);
    FakeRadio(const FakeRadio&) = delete;
    FakeRadio& operator=(const FakeRadio&) = delete;

    Image memory{};
    std::uint8_t modelCode;
    Nanos latency = 1'000'000;  // from a frame's last byte to the reply's first
    std::vector<Fault> faults;
    std::optional<OpenFailure> openFailure;  // every open fails so while set
    std::string device = "/dev/ttyUSB0";

    const std::vector<Record>& frames() const { return frames_; }
    int opens() const { return opens_; }
    int framesTaken() const { return taken_; }
    void unplug();  // what a hang-up fault does, at once

    std::optional<OpenFailure> open(const std::string& device, int stopBits = 1) override;
    void close() override;
    bool isOpen() const override { return open_; }
    void clearInput() override {
        input_.clear();
        held_.clear();
    }
    void clearOutput() override {}  // the program writes only into an idle line
    bool write(const Frame& frame) override;
    std::vector<std::uint8_t> readAll() override;
    void setReceiveThreshold(int n) override;
    void takeIn() override;

private:
    void take(std::uint8_t byte, std::uint64_t generation);
    void answer(const Frame& frame, Nanos frameEnd);
    void sendAt(Nanos start, std::vector<std::uint8_t> bytes);
    void arrive(std::uint8_t byte, std::uint64_t generation);
    void checkThreshold();
    const Fault* faultFor(int frame, FaultKind kind) const;
    std::uint8_t randomByte() { return static_cast<std::uint8_t>(rng_() & 0xFF); }

    void at(Nanos when, std::function<void()> fn);

    VirtualClock& clock_;
    // Events still due when the radio is gone find the token expired and do nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::mt19937 rng_;
    bool open_ = false;
    bool unplugged_ = false;
    std::uint64_t generation_ = 0;  // bytes of a former open are lost
    std::vector<std::uint8_t> input_;
    std::vector<std::uint8_t> held_;  // in the device, not yet taken in
    Nanos heldUntil_ = 0;
    std::vector<std::uint8_t> parse_;
    std::vector<Record> frames_;
    Nanos toRadioFree_ = 0;
    Nanos toHostFree_ = 0;
    int threshold_ = 0;
    bool raised_ = false;
    int opens_ = 0;
    int taken_ = 0;
};

}  // namespace torvane::platform
