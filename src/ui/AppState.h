// The one instance of the shared state that every window reads and writes.
#pragma once

#include "core/SharedState.h"

namespace torvane::ui {

SharedState& Shared();

}  // namespace torvane::ui
