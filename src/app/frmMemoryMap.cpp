// Placeholder until the memory map is built.
#include "app/frmMemoryMap.h"

namespace torvane::app {

frmMemoryMap::frmMemoryMap() = default;
frmMemoryMap::~frmMemoryMap() = default;
void frmMemoryMap::OpenModal() {}
void frmMemoryMap::OpenModeless() {}

}  // namespace torvane::app
