// Choice bytes: a list entry's index as the image stores it, and the binder that loads and
// stores a dialog's table of such fields. A stored value the list does not offer reads as a
// fallback entry (entry 0 as a rule), without a message; the next save writes the entry shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/Image.h"

namespace torvane {

// Index of a stored value in a list of `count` entries whose first entry stores `base`.
constexpr int ChoiceIndex(unsigned stored, unsigned count, int fallback = 0, unsigned base = 0) {
    return (stored >= base && stored - base < count) ? static_cast<int>(stored - base) : fallback;
}

// One choice field: bits [low, low + width) of the byte at `offset`; entry i stores base + i.
// A list that opens with an "Off" entry of its own stored value sets `off` to that value:
// entry 0 then stores `off`, entry i >= 1 stores base + i, and base + 0 reads as the fallback.
struct ChoiceField {
    std::size_t offset;
    unsigned count;
    unsigned low = 0;
    unsigned width = 8;
    unsigned base = 0;
    int fallback = 0;
    int off = -1;  // -1: no such entry
};

int LoadChoice(const Image& image, const ChoiceField& field);
// Writes only the field's bits; an index outside the list is a programming error.
void StoreChoice(Image& image, const ChoiceField& field, int index);

std::vector<int> LoadChoices(const Image& image, std::span<const ChoiceField> fields);
void StoreChoices(Image& image, std::span<const ChoiceField> fields, std::span<const int> indexes);

}  // namespace torvane
