// Images the rule tests start from: a patterned one, in which a stray write shows in a
// whole-image comparison, and a model's default image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/DefaultImage.h"
#include "core/Image.h"
#include "core/SharedState.h"

namespace torvane::test {

// Byte i is i * step + start (mod 256): for an odd step every byte differs from its neighbours.
inline Image PatternedImage(std::size_t step, std::size_t start) {
    Image image{};
    for (std::size_t i = 0; i < image.size(); ++i) {
        image[i] = static_cast<std::uint8_t>(i * step + start);
    }
    return image;
}

// The image a new file of model `code` starts with.
inline Image DefaultImageOf(std::uint8_t code) {
    SharedState s;
    s.modelCode = code;
    InitImage(s);
    return s.image;
}

// The bytes in which `after` differs from `before`, as "0x100: FF->00" (the first eight); empty
// when they are equal, so a failed comparison says where.
inline std::string Differences(const Image& before, const Image& after) {
    std::string text;
    int shown = 0;
    for (std::size_t i = 0; i < before.size() && shown < 8; ++i) {
        if (before[i] != after[i]) {
            char entry[32];
            std::snprintf(entry, sizeof entry, "%s0x%zX: %02X->%02X", shown > 0 ? ", " : "", i,
                          before[i], after[i]);
            text += entry;
            ++shown;
        }
    }
    return text;
}

}  // namespace torvane::test
