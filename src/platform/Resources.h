// The platform layer's compiled-in files: the bar layouts and the help books.
#pragma once

namespace torvane::platform {

// Registers the resources; safe to call any number of times.
void InitResources();

}  // namespace torvane::platform
