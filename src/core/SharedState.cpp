#include "core/SharedState.h"

#include <algorithm>
#include <cstddef>

#include "core/Regions.h"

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

bool UnsavedChanges(const SharedState& s) {
    constexpr std::size_t kModel = region::ModelCodeByte;
    // A snapshot with 0 there is a default build's, whose model byte the limits then wrote.
    const std::uint8_t savedModel = s.savedImage[kModel] == 0 ? s.modelCode : s.savedImage[kModel];
    for (std::size_t i = 0; i < s.image.size(); ++i) {
        if (s.image[i] != (i == kModel ? savedModel : s.savedImage[i])) {
            return true;
        }
    }
    return false;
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
