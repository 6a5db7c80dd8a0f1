// Images the benchmarks share, without Qt.
#pragma once

#include <cstddef>

#include "core/Image.h"
#include "core/Regions.h"

namespace torvane::bench {

// Every memory channel, PA and PB in use (a first receive byte not 0): the longest lists.
inline void UseEveryChannel(Image& image) {
    for (std::size_t n = 0; n < 200; ++n) {
        image[region::MemoryChannels.offset + n * region::kChannelRecordSize] = 0x01;
    }
    image[region::PaChannel.offset] = 0x01;
    image[region::PbChannel.offset] = 0x01;
}

}  // namespace torvane::bench
