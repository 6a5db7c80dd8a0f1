#include "core/SharedState.h"

#include <algorithm>

namespace torvane {

void SaveImageCopy(SharedState& s) { s.savedImage = s.image; }

void RestoreImageCopy(SharedState& s) { s.image = s.savedImage; }

bool ImageChanged(const SharedState& s) {
    return !std::equal(s.image.begin(), s.image.end(), s.savedImage.begin());
}

}  // namespace torvane
