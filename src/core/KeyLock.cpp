/*
 * Supplies the key lock dialog's fixed captions in English or Chinese, and moves the eight check
 * boxes to and from the bits of the key lock mask byte. LoadKeyData and SaveKeyData map bit i to
 * locked[i] in both directions.
 */
#include "core/KeyLock.h"

#include <string_view>

#include "core/Regions.h"
#include "core/StringTable.h"

namespace torvane {

namespace {

struct Pair {
    const char* english;
    const char* chinese;
};

constexpr Pair kBoxes[kKeyLockBits] = {
    {"Fun Key", "Fun 键"},          {"Call Key", "Call 键"},    {"SQ Key", "SQ 键"},
    {"V/M Key", "V/M 键"},          {"MHz Key", "MHz 键"},      {"TC/DCS Key", "TC/DCS 键"},
    {"Up and Down Key", "上下 键"}, {"Digital Key", "数字 键"},
};
constexpr Pair kCaption{"Key Lock", "按键锁定"};
constexpr Pair kPanelFrame{"Panel Key", "面板按键"};
constexpr Pair kHandFrame{"Hand Key", "手咪按键"};

}  // namespace

KeyLockTexts InitKeyFace(std::uint8_t language) {
    // Only language 1 picks the Chinese captions; every other value gets English. OK and Cancel
    // still come from the string table with the language value itself.
    const bool chinese = language == 1;
    const auto pick = [chinese](const Pair& p) {
        return std::string(chinese ? p.chinese : p.english);
    };
    KeyLockTexts x;
    x.caption = pick(kCaption);
    x.panelFrame = pick(kPanelFrame);
    x.handFrame = pick(kHandFrame);
    for (int i = 0; i < kKeyLockBits; ++i) {
        x.box[static_cast<std::size_t>(i)] = pick(kBoxes[i]);
    }
    x.ok = std::string(Text(kOkTextId, language));
    x.cancel = std::string(Text(kCancelTextId, language));
    return x;
}

KeyLockData LoadKeyData(const Image& image) {
    KeyLockData d;
    for (unsigned i = 0; i < kKeyLockBits; ++i) {
        // Bit i of the mask byte becomes locked[i], so bit 0 is Check1(4).
        d.locked[i] = GetBit(image[region::KeyLockMask], i);
    }
    return d;
}

void SaveKeyData(Image& image, const KeyLockData& data) {
    for (unsigned i = 0; i < kKeyLockBits; ++i) {
        // Sets or clears each of bits 0 to 7 from its box; together they cover the whole mask
        // byte.
        SetBit(image[region::KeyLockMask], i, data.locked[i]);
    }
}

}  // namespace torvane
