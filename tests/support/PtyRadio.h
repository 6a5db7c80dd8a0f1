// A radio on the far end of a pseudo-terminal, in a thread of its own, for the tests and the
// benchmark that run the real port and timers. A pty hands the program's bytes over at once,
// so the radio first lets each frame's own time on a 9600-baud line pass, then sends its
// reply byte by byte at that speed, as the line would. Its thread runs at real-time priority
// where the system allows it, so that a loaded machine still wakes it in time.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/Image.h"

namespace torvane::test {

// CLOCK_MONOTONIC in nanoseconds: the clock the radio stamps its replies by.
std::int64_t MonotonicNanos();

class PtyRadio {
public:
    explicit PtyRadio(std::uint8_t modelCode);
    ~PtyRadio();
    PtyRadio(const PtyRadio&) = delete;
    PtyRadio& operator=(const PtyRadio&) = delete;

    const std::string& device() const { return device_; }
    // Empty when the radio's thread runs at real-time priority (SCHED_FIFO); else why not.
    const std::string& normalPriorityReason() const { return normalPriority_; }
    // Read and written only while no transfer runs.
    Image memory{};
    // Set, as the memory, while no transfer runs. Frames (1-based, counted over every frame
    // taken) whose reply the radio holds back by that many ms, as a busy computer hands a
    // reply on late.
    std::map<int, int> holdMs;
    // The frame (1-based) that the radio takes and never answers; 0 none.
    int silentAt = 0;
    // Closes the radio's end of the line, as an unplugged cable would: the program's end is
    // hung up at once. The radio answers no more.
    void hangUp();
    int framesTaken() const { return frames_; }
    int programsTaken() const { return programs_; }  // ProgramCommand frames
    // From the last byte of a reply going out to the first byte of the next frame coming in:
    // the program's own time per step, in ms, one entry a step, in the order of the steps.
    std::vector<double> turnaroundsMs() const {
        const std::lock_guard<std::mutex> lock(turnsMutex_);
        return turnsMs_;
    }
    // When each of those steps began, on the monotonic clock in nanoseconds.
    std::vector<std::int64_t> turnStartsNanos() const {
        const std::lock_guard<std::mutex> lock(turnsMutex_);
        return turnStarts_;
    }
    // For every frame taken, in order: when the last byte of its reply went out, on the
    // monotonic clock in nanoseconds; 0 for a frame that gets none.
    std::vector<std::int64_t> replyEndsNanos() const {
        const std::lock_guard<std::mutex> lock(turnsMutex_);
        return replyEnds_;
    }
    // How late the last byte of a reply went out, on average, in ms.
    double meanPacingLagMs() const {
        return replies_ == 0 ? 0 : static_cast<double>(lagNanos_) / replies_ / 1e6;
    }
    // The same, summed over every reply, in seconds: the part of a transfer's time that is
    // the radio's own.
    double totalPacingLagSeconds() const { return static_cast<double>(lagNanos_) / 1e9; }

private:
    void Run();
    // Answers `frame`, whose first byte came at `firstByteNanos`, `holdNanos` later than the
    // line's pace would.
    void Answer(const std::vector<std::uint8_t>& frame, std::int64_t firstByteNanos,
                std::int64_t holdNanos);
    // Sends `reply` at the line's pace from `startNanos`; when its last byte went out, or 0
    // when the line failed.
    std::int64_t SendPaced(const std::vector<std::uint8_t>& reply, std::int64_t startNanos);

    std::uint8_t model_;
    int master_ = -1;
    int slave_ = -1;  // held open so the line stays up between the program's opens
    std::string device_;
    std::string normalPriority_;
    std::atomic<bool> stop_{false};
    std::atomic<int> frames_{0};
    std::atomic<int> programs_{0};
    std::int64_t replyEnd_ = 0;
    mutable std::mutex turnsMutex_;
    std::vector<double> turnsMs_;
    std::vector<std::int64_t> turnStarts_;
    std::vector<std::int64_t> replyEnds_;
    std::atomic<std::int64_t> lagNanos_{0};
    std::atomic<std::int64_t> replies_{0};
    std::thread thread_;
};

}  // namespace torvane::test
