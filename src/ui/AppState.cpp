#include "ui/AppState.h"

namespace torvane::ui {

SharedState& Shared() {
    static SharedState state;
    return state;
}

}  // namespace torvane::ui
