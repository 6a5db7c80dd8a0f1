// The answer queue every scripted service of the platform layer draws from: a test queues
// answers in order, each request takes the next one, and a request that finds the queue empty
// is counted as unanswered.
#pragma once

#include <deque>
#include <optional>
#include <utility>

namespace torvane::platform {

template <class Answer>
class ScriptedAnswers {
public:
    void push(Answer answer) { answers_.push_back(std::move(answer)); }

    // The next answer, or nothing (counted) when none is queued.
    std::optional<Answer> take() {
        if (answers_.empty()) {
            ++unanswered_;
            return std::nullopt;
        }
        Answer next = std::move(answers_.front());
        answers_.pop_front();
        return next;
    }

    // The next answer without taking it, or nullptr.
    const Answer* peek() const { return answers_.empty() ? nullptr : &answers_.front(); }

    int unanswered() const { return unanswered_; }
    int pending() const { return static_cast<int>(answers_.size()); }
    void clear() {
        answers_.clear();
        unanswered_ = 0;
    }

private:
    std::deque<Answer> answers_;
    int unanswered_ = 0;
};

}  // namespace torvane::platform
