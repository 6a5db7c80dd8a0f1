#include "platform/Resources.h"

#include <QtCore/qglobal.h>

// The resource registration must be named outside any namespace.
static void InitPlatformQrc() {
    Q_INIT_RESOURCE(platform);
}

namespace torvane::platform {

void InitResources() {
    static const bool done = (InitPlatformQrc(), true);
    (void)done;
}

}  // namespace torvane::platform
