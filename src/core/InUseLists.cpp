/*
 * Builds the lists the dialogs offer from the image: the numbers of the channel slots in use, and
 * the codes whose free-map bit is clear. CodeListTexts turns DefinedCodes into decimal text. The
 * five-tone helpers run both functions over CodeTableFreeMap with 100 codes.
 */
#include "core/InUseLists.h"

#include "core/ChannelRecord.h"
#include "core/Regions.h"

namespace torvane {

std::vector<std::uint8_t> ChannelsInUse(const Image& image, bool withPaPb) {
    std::vector<std::uint8_t> numbers;
    // When PA and PB are wanted, the scan runs on to kSlotPB instead of stopping at the last
    // memory slot.
    const ChannelSlot last = withPaPb ? kSlotPB : kLastMemorySlot;
    for (ChannelSlot slot = kFirstSlot; slot <= last; ++slot) {
        if (ChannelInUse(image, slot)) {
            numbers.push_back(static_cast<std::uint8_t>(ChannelNumber(slot)));
        }
    }
    return numbers;
}

std::vector<std::size_t> DefinedCodes(std::span<const std::uint8_t> freeMap, std::size_t codes) {
    std::vector<std::size_t> defined;
    for (std::size_t code = 0; code < codes; ++code) {
        // A clear bit marks a defined code. Code n is bit n mod 8 of byte n / 8, so code 9 is bit
        // 1 of the second byte.
        if (!GetMapBit(freeMap, code)) {
            defined.push_back(code);
        }
    }
    return defined;
}

std::vector<std::string> CodeListTexts(std::span<const std::uint8_t> freeMap, std::size_t codes) {
    std::vector<std::string> list;
    for (const std::size_t code : DefinedCodes(freeMap, codes)) {
        list.push_back(std::to_string(code));
    }
    // The list is never empty: with nothing defined it still offers code 0.
    if (list.empty()) {
        list.emplace_back("0");
    }
    return list;
}

std::vector<std::string> FiveToneCodeTexts(const Image& image) {
    return CodeListTexts(Bytes(image, region::CodeTableFreeMap), kFiveToneCodeCount);
}

bool AnyFiveToneCodeDefined(const Image& image) {
    return !DefinedCodes(Bytes(image, region::CodeTableFreeMap), kFiveToneCodeCount).empty();
}

}  // namespace torvane
