#include "core/SharedState.h"

#include <algorithm>
#include <cstddef>

namespace torvane {

void SaveImageCopy(SharedState& s) {
    s.savedImage = s.image;
}

void RestoreImageCopy(SharedState& s) {
    s.image = s.savedImage;
}

bool ImageChanged(const SharedState& s) {
    return !std::equal(s.image.begin(), s.image.end(), s.savedImage.begin());
}

void CommitLoadWrites(SharedState& s, const std::function<void()>& load) {
    const Image beforeLoad = s.image;
    load();
    for (std::size_t i = 0; i < s.image.size(); ++i) {
        if (s.image[i] != beforeLoad[i]) {
            s.savedImage[i] = s.image[i];
        }
    }
}

}  // namespace torvane
