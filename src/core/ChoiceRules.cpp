/*
 * Maps a choice field's bits to a list index with GetBits and ChoiceIndex, and writes them back
 * with SetBits. The plural forms walk a table of fields in order, so LoadChoices' vector lines up
 * index for index with what StoreChoices takes back.
 */
#include "core/ChoiceRules.h"

#include <cassert>

namespace torvane {

int LoadChoice(const Image& image, const ChoiceField& field) {
    const unsigned stored = GetBits(image[field.offset], field.low, field.width);
    // Example: count 4, base 0, off 15. Stored 15 reads as 0 and stored 2 as 2. Stored 0 would
    // collide with the Off entry, so it reads as the fallback, like 9.
    if (field.off >= 0) {
        if (stored == static_cast<unsigned>(field.off)) {
            return 0;
        }
        const int index = ChoiceIndex(stored, field.count, field.fallback, field.base);
        return index == 0 ? field.fallback : index;
    }
    return ChoiceIndex(stored, field.count, field.fallback, field.base);
}

void StoreChoice(Image& image, const ChoiceField& field, int index) {
    assert(index >= 0 && static_cast<unsigned>(index) < field.count);
    // This mirrors LoadChoice: with off 15, index 0 stores 15 and index 3 stores base + 3.
    const unsigned stored = (field.off >= 0 && index == 0)
                                ? static_cast<unsigned>(field.off)
                                : field.base + static_cast<unsigned>(index);
    // Only bits [low, low + width) change; the rest of the byte keeps its other fields.
    SetBits(image[field.offset], field.low, field.width, stored);
}

std::vector<int> LoadChoices(const Image& image, std::span<const ChoiceField> fields) {
    std::vector<int> indexes;
    indexes.reserve(fields.size());
    for (const ChoiceField& f : fields) {
        indexes.push_back(LoadChoice(image, f));
    }
    return indexes;
}

void StoreChoices(Image& image, std::span<const ChoiceField> fields, std::span<const int> indexes) {
    // The two tables pair by position; a size mismatch is a programming error.
    assert(fields.size() == indexes.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        StoreChoice(image, fields[i], indexes[i]);
    }
}

}  // namespace torvane
