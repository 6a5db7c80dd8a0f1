// A message-box service for tests of the re-entry guards: it acts while a box is open.
#pragma once

#include <functional>

#include "platform/MessageBox.h"

namespace torvane::test {

// A message service that lets a test act while a box is open, as a user's focus change would.
class ReentrantMessages final : public platform::MessageBoxService {
public:
    platform::MsgAnswer show(QWidget* parent, const platform::MessageRequest& request) override {
        ++shown;
        if (whileOpen) {
            whileOpen();
        }
        return inner.show(parent, request);
    }
    int shown = 0;
    std::function<void()> whileOpen;
    platform::ScriptedMessageBoxService inner;
};

}  // namespace torvane::test
