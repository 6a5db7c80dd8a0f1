#include "ui/Host.h"

namespace torvane::ui {

Host::~Host() = default;

}  // namespace torvane::ui
