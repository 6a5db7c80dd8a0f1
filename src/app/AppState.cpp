#include "app/AppState.h"

namespace torvane::app {

SharedState& Shared() {
    static SharedState state;
    return state;
}

}  // namespace torvane::app
