// The real serial-line service and the tests' forwarding port.
#include "platform/SerialLines.h"

#include <map>

#include "platform/SettingsStore.h"

namespace torvane::platform {
namespace {

// Null means the real service; SetSerialLineService stores the pointer as given.
SerialLineService* g_service = nullptr;

// The borrower whose events each target port raises now: a borrower that goes after a
// newer one took the port leaves the newer one's events alone.
std::map<SerialPort*, BorrowedPort*>& Borrowers() {
    // Keyed by target port, each target has at most one entry: the newest borrower to open it.
    static std::map<SerialPort*, BorrowedPort*> borrowers;
    return borrowers;
}

QtSerialLineService& RealService() {
    static QtSerialLineService service;
    return service;
}

// The port of a test that gave none: no device is ever there.
class AbsentPort final : public SerialPort {
public:
    // Every open fails as Missing, so a window under test sees a port that is not there.
    std::optional<OpenFailure> open(const std::string&, int) override {
        return OpenFailure{PortProblem::Missing, {}};
    }
    void close() override {}
    bool isOpen() const override { return false; }
    void clearInput() override {}
    void clearOutput() override {}
    bool write(const Frame&) override { return false; }
    std::vector<std::uint8_t> readAll() override { return {}; }
    void setReceiveThreshold(int) override {}
};

}  // namespace

SerialLineService& SerialLines() {
    return g_service != nullptr ? *g_service : RealService();
}

void SetSerialLineService(SerialLineService* service) {
    g_service = service;
}

std::unique_ptr<SerialPort> QtSerialLineService::makePort() {
    return std::make_unique<QtSerialPort>();
}

// Reads the settings file at its default path on each call, so the map follows the current
// settings.
PortMap QtSerialLineService::portMap() {
    return CurrentPortMap(SettingsStore(SettingsStore::DefaultPath()));
}

BorrowedPort::BorrowedPort(SerialPort& target) : target_(target) {}

std::optional<OpenFailure> BorrowedPort::open(const std::string& device, int stopBits) {
    std::optional<OpenFailure> failure = target_.open(device, stopBits);
    // A failed open leaves this borrower closed and leaves the target's events with their current
    // holder.
    opened_ = !failure.has_value();
    if (opened_) {
        Borrowers()[&target_] = this;
        // These handlers capture this; a newer borrower's open replaces them, and the destructor
        // clears them only while this one still holds the target.
        target_.onReceive = [this] {
            if (onReceive) {
                onReceive();
            }
        };
        target_.onError = [this](const std::string& e) {
            if (onError) {
                onError(e);
            }
        };
    }
    return failure;
}

bool BorrowedPort::holds() const {
    const auto it = Borrowers().find(&target_);
    return it != Borrowers().end() && it->second == this;
}

void BorrowedPort::close() {
    // Only the holder closes the target, so an older borrower closing late cannot shut a port that
    // a newer one is using.
    if (opened_ && holds()) {
        target_.close();
    }
    opened_ = false;
}

bool BorrowedPort::isOpen() const {
    return opened_ && holds() && target_.isOpen();
}

BorrowedPort::~BorrowedPort() {
    if (holds()) {
        Borrowers().erase(&target_);
        target_.onReceive = nullptr;
        target_.onError = nullptr;
    }
}

std::unique_ptr<SerialPort> ScriptedSerialLines::makePort() {
    // make wins over target, and target wins over the absent port.
    if (make) {
        return make();
    }
    if (target != nullptr) {
        return std::make_unique<BorrowedPort>(*target);
    }
    return std::make_unique<AbsentPort>();
}

}  // namespace torvane::platform
