// The radio twin: frames parsed from the byte stream as the radio takes them.
#include "platform/FakeRadio.h"

#include <algorithm>

namespace torvane::platform {

std::size_t RadioFrameLength(std::uint8_t first) {
    switch (first) {
        case 'P':
            return 7;
        case 0x02:
            return 1;
        case 'R':
            return 4;
        case 'W':
            return 22;
        case 'E':
            return 3;
        default:
            return 0;
    }
}

FakeRadio::FakeRadio(VirtualClock& clock, std::uint8_t code, unsigned seed)
    : modelCode(code), clock_(clock), rng_(seed) {}

std::optional<OpenFailure> FakeRadio::open(const std::string& dev, int) {
    close();
    if (unplugged_ || dev != device) {
        return OpenFailure{PortProblem::Missing, {}};
    }
    if (openFailure) {
        return openFailure;
    }
    ++opens_;
    open_ = true;
    ++generation_;
    input_.clear();
    held_.clear();
    parse_.clear();
    threshold_ = 0;
    raised_ = false;
    toRadioFree_ = toHostFree_ = clock_.now();
    return std::nullopt;
}

void FakeRadio::close() {
    open_ = false;
    ++generation_;
    input_.clear();
    held_.clear();
}

void FakeRadio::unplug() {
    unplugged_ = true;
    if (open_) {
        close();
        if (onError) {
            onError("Input/output error");
        }
    }
}

bool FakeRadio::write(const Frame& frame) {
    if (!open_) {
        return false;
    }
    frames_.push_back({clock_.now(), frame});
    const Nanos start = std::max(clock_.now(), toRadioFree_);
    const std::uint64_t gen = generation_;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const std::uint8_t b = frame[i];
        at(start + ByteNanos(i + 1), [this, b, gen] { take(b, gen); });
    }
    toRadioFree_ = start + ByteNanos(frame.size());
    return true;
}

void FakeRadio::at(Nanos when, std::function<void()> fn) {
    clock_.schedule(when, [token = std::weak_ptr<int>(alive_), fn = std::move(fn)] {
        if (token.lock()) {
            fn();
        }
    });
}

std::vector<std::uint8_t> FakeRadio::readAll() {
    std::vector<std::uint8_t> out;
    out.swap(input_);
    return out;
}

void FakeRadio::setReceiveThreshold(int n) {
    threshold_ = n;
    raised_ = false;
}

const FakeRadio::Fault* FakeRadio::faultFor(int frame, FaultKind kind) const {
    for (const Fault& f : faults) {
        if (f.frame == frame && f.kind == kind) {
            return &f;
        }
    }
    return nullptr;
}

void FakeRadio::take(std::uint8_t byte, std::uint64_t generation) {
    if (generation != generation_ || !open_) {
        return;
    }
    parse_.push_back(byte);
    const std::size_t length = RadioFrameLength(parse_.front());
    if (length == 0) {
        parse_.clear();  // the radio skips what starts no frame
        return;
    }
    if (parse_.size() < length) {
        return;
    }
    const Frame frame = parse_;
    parse_.clear();
    answer(frame, clock_.now());
}

void FakeRadio::answer(const Frame& frame, Nanos frameEnd) {
    const int n = ++taken_;
    if (faultFor(n, FaultKind::HangUp) != nullptr) {
        unplug();
        return;
    }
    if (const Fault* noise = faultFor(n, FaultKind::Noise)) {
        std::vector<std::uint8_t> junk(static_cast<std::size_t>(noise->bytes));
        std::generate(junk.begin(), junk.end(), [this] { return randomByte(); });
        sendAt(frameEnd + noise->delay, std::move(junk));
    }
    if (const Fault* held = faultFor(n, FaultKind::Held)) {
        heldUntil_ = frameEnd + held->delay;
        at(heldUntil_, [this] { takeIn(); });
    }
    if (faultFor(n, FaultKind::Silent) != nullptr) {
        return;
    }
    std::vector<std::uint8_t> reply;
    auto randomFill = [this](std::size_t count) {
        std::vector<std::uint8_t> r(count);
        std::generate(r.begin(), r.end(), [this] { return randomByte(); });
        return r;
    };
    const std::uint8_t kind = frame.front();
    const std::size_t address = frame.size() >= 3 ? frame[1] * 256U + frame[2] : 0;
    if (kind == 'P') {
        reply = randomFill(9);
    } else if (kind == 0x02) {
        reply = randomFill(17);
        reply[9] = modelCode;
    } else if (kind == 'R') {
        reply = randomFill(26);
        std::copy_n(memory.begin() + address, kImageCols, reply.begin() + 8);
    } else if (kind == 'W') {
        std::copy_n(frame.begin() + 4, kImageCols, memory.begin() + address);
        reply = randomFill(23);
        reply[21] = 0x06;
        if (reply[22] == 0x06) {
            reply[22] = 0x07;  // the last byte must not pass for the acknowledgement
        }
        if (faultFor(n, FaultKind::Nak) != nullptr) {
            reply[21] = 0x15;
            reply[22] = 0x06;
        }
    } else {
        return;  // "END" gets no answer
    }
    if (const Fault* s = faultFor(n, FaultKind::Short)) {
        reply.resize(reply.size() - static_cast<std::size_t>(std::max(1, s->bytes)));
    }
    Nanos start = frameEnd + latency;
    if (const Fault* late = faultFor(n, FaultKind::Late)) {
        start = frameEnd + late->delay;
    }
    const std::size_t replyBytes = reply.size();
    sendAt(start, std::move(reply));
    if (const Fault* stray = faultFor(n, FaultKind::Stray)) {
        std::vector<std::uint8_t> extra(static_cast<std::size_t>(std::max(1, stray->bytes)));
        std::generate(extra.begin(), extra.end(), [this] { return randomByte(); });
        sendAt(start + ByteNanos(replyBytes) + stray->delay, std::move(extra));
    }
}

void FakeRadio::sendAt(Nanos start, std::vector<std::uint8_t> bytes) {
    start = std::max(start, toHostFree_);
    const std::uint64_t gen = generation_;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint8_t b = bytes[i];
        at(start + ByteNanos(i + 1), [this, b, gen] { arrive(b, gen); });
    }
    toHostFree_ = start + ByteNanos(bytes.size());
}

void FakeRadio::arrive(std::uint8_t byte, std::uint64_t generation) {
    if (generation != generation_ || !open_) {
        return;
    }
    if (clock_.now() < heldUntil_) {
        held_.push_back(byte);
        return;
    }
    input_.push_back(byte);
    checkThreshold();
}

void FakeRadio::takeIn() {
    if (!open_) {
        return;
    }
    input_.insert(input_.end(), held_.begin(), held_.end());
    held_.clear();
    checkThreshold();
}

void FakeRadio::checkThreshold() {
    if (threshold_ > 0 && !raised_ && static_cast<int>(input_.size()) >= threshold_) {
        raised_ = true;
        if (onReceive) {
            onReceive();
        }
    }
}

}  // namespace torvane::platform
