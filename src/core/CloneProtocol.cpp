// The clone protocol's frames, reply positions, model rule and transfer texts.
#include "core/CloneProtocol.h"

#include <algorithm>
#include <array>

#include "core/Regions.h"
#include "core/StringTable.h"

namespace torvane {
namespace {

// Builds the clone protocol's byte frames, reads fields out of replies at fixed positions counted
// from 1, decides which radio model codes accept an image, and makes the progress and
// embedded-window texts. Block commands address a row by its byte address, row times 16, split
// into a high and a low byte. A write frame's checksum covers those two address bytes, the length
// byte and the data. The reply helpers check the length before reading and report a short reply as
// false or as no value.
constexpr std::uint8_t kBlockLength = 0x10;

// For example, row 300 has byte address 4800, which gives a high byte of 18 and a low byte of 192.
std::uint8_t AddressHigh(int row) {
    return static_cast<std::uint8_t>((row * 16) / 256);
}
std::uint8_t AddressLow(int row) {
    return static_cast<std::uint8_t>((row * 16) % 256);
}

}  // namespace

Frame ProgramCommand() {
    return {'P', 'R', 'O', 'G', 'R', 'A', 'M'};
}
Frame IdentRequest() {
    return {0x02};
}
Frame EndCommand() {
    return {'E', 'N', 'D'};
}

Frame ReadBlockCommand(int row) {
    assert(row >= 0 && row < static_cast<int>(kImageRows));
    return {'R', AddressHigh(row), AddressLow(row), kBlockLength};
}

// The sum is kept in an unsigned int and only reduced at the end. For example, row 1 contributes 0
// + 16 + 16 = 32 before its data bytes are added.
std::uint8_t WriteChecksum(int row, std::span<const std::uint8_t, kImageCols> data) {
    unsigned sum = AddressHigh(row) + AddressLow(row) + kBlockLength;
    for (std::uint8_t b : data) {
        sum += b;
    }
    return static_cast<std::uint8_t>(sum % 256);
}

Frame WriteBlockCommand(int row, std::span<const std::uint8_t, kImageCols> data) {
    assert(row >= 0 && row < static_cast<int>(kImageRows));
    Frame f(4 + kImageCols + 2);
    f[0] = 'W';
    f[1] = AddressHigh(row);
    f[2] = AddressLow(row);
    f[3] = kBlockLength;
    std::copy(data.begin(), data.end(), f.begin() + 4);
    // Cutting the frame back to header and data lets the two push_backs leave it at 22 bytes, with
    // the checksum and then 0x06 last.
    f.resize(4 + kImageCols);
    f.push_back(WriteChecksum(row, data));
    f.push_back(kAck);
    return f;
}

std::optional<std::uint8_t> IdentModel(std::span<const std::uint8_t> reply) {
    // Position 10 is index 9, so a reply of exactly 10 bytes is enough and 9 bytes gives no value.
    if (reply.size() < kIdentModelPos) {
        return std::nullopt;
    }
    return reply[kIdentModelPos - 1];
}

bool TakeRowData(std::span<const std::uint8_t> reply, std::span<std::uint8_t, kImageCols> row) {
    // The data occupy indices 8 to 23, so at least 24 bytes must have arrived; any bytes after
    // them are ignored.
    if (reply.size() < kReadDataFirstPos - 1 + kImageCols) {
        return false;
    }
    for (std::size_t c = 0; c < kImageCols; ++c) {
        row[c] = reply[kReadDataFirstPos - 1 + c];
    }
    return true;
}

bool WriteAcknowledged(std::span<const std::uint8_t> reply) {
    // The size test comes first, so a reply of fewer than 22 bytes is refused without indexing.
    return reply.size() >= kWriteAckPos && reply[kWriteAckPos - 1] == kAck;
}

// Equal codes always accept. Otherwise both codes must be in the same nonzero group, either {3, 7}
// or {32, 35..39}. For example, radio 36 takes an image of 32, but radio 33 does not, because 33
// is in group 0.
bool ModelAccepts(std::uint8_t radio, std::uint8_t image) {
    auto group = [](std::uint8_t c) -> int {
        if (c == 3 || c == 7) {
            return 1;
        }
        if (c == 32 || (c >= 35 && c <= 39)) {
            return 2;
        }
        return 0;
    };
    if (radio == image) {
        return true;
    }
    return group(radio) != 0 && group(radio) == group(image);
}

int ProgressPercent(int value, int max) {
    if (max <= 0) {
        return 0;
    }
    // This is integer rounding with halves going up: value 5 of max 8 gives (1000 + 8) / 16 = 63
    // for 62.5%.
    return (value * 200 + max) / (2 * max);
}

std::string ProgressText(int value, int max, std::uint8_t language) {
    std::string t(Text(1330, language));
    // The text is string 1330 in the given language, two spaces after the colon, then the whole
    // percent.
    t += ":  ";
    t += std::to_string(ProgressPercent(value, max));
    t += '%';
    return t;
}

std::string_view EmbeddedBandText(std::uint8_t code) {
    struct Band {
        std::uint8_t code;
        std::string_view text;
    };
    static constexpr std::array<Band, 32> kBands{{
        {0, "RX(26-45.9950MHz) TX(26-45.9950MHz)"},
        {1, "RX(33-42.9950MHz) TX(33-42.9950MHz)"},
        {2, "RX(136-173.99750MHz) TX(144-145.99750MHz)"},
        {3, "RX(136-173.99750MHz) TX(136-173.99750MHz)"},
        {4, "RX(144-145.99750MHz) TX(144-145.99750MHz)"},
        {5, "RX(136-173.99750MHz) TX(144-147.99750MHz)"},
        {6, "RX(144-147.99750MHz) TX(144-147.99750MHz)"},
        {7, "RX(136-173.99750MHz) TX(136-173.99750MHz)"},
        {16, "RX(245-245.98750MHz) TX(245-245.98750MHz)"},
        {17, "RX(220-259.9950MHz) TX(220-259.9950MHz)"},
        {18, "RX(220-229.9950MHz) TX(220-229.9950MHz)"},
        {19, "RX(230-249.9950MHz) TX(230-249.9950MHz)"},
        {20, "RX(200-299.9950MHz) TX(200-299.9950MHz)"},
        {21, "RX(220-279.9950MHz) TX(220-279.9950MHz)"},
        {22, "RX(216-279.9950MHz) TX(222-224.9950MHz)"},
        {23, "RX(216-279.9950MHz) TX(220-259.9950MHz)"},
        {32, "RX(300-399.9950MHz) TX(300-399.9950MHz)"},
        {33, "RX(350-369.9950MHz) TX(350-369.9950MHz)"},
        {34, "RX(350-389.9950MHz) TX(350-389.9950MHz)"},
        {35, "RX(300-399.9950MHz) TX(300-399.9950MHz)"},
        {36, "RX(300-399.9950MHz) TX(300-399.9950MHz)"},
        {37, "RX(300-399.9950MHz) TX(300-399.9950MHz)"},
        {38, "RX(300-399.9950MHz) TX(300-399.9950MHz)"},
        {39, "RX(300-399.9950MHz) TX(300-399.9950MHz)"},
        {48, "RX(400-469.9950MHz) TX(400-469.9950MHz)"},
        {49, "RX(400-489.9950MHz) TX(400-489.9950MHz) "},
        {50, "RX(430-439.9950MHz) TX(430-439.9950MHz)"},
        {51, "RX(420-449.9950MHz) TX(420-449.9950MHz)"},
        {52, "RX(350-511.9950MHz) TX(400-489.9950MHz)"},
        {53, "RX(440-511.9950MHz) TX(440-511.9950MHz)"},
        {54, "RX(410-429.9950MHz) TX(410-429.9950MHz)"},
        {55, "RX(400-429.9950MHz) TX(400-429.9950MHz)"},
    }};
    // The lookup is a linear search over the 32 listed codes; an unlisted code such as 8 gives an
    // empty view.
    for (const Band& b : kBands) {
        if (b.code == code) {
            return b.text;
        }
    }
    return {};
}

std::string_view EmbLabel(int i, std::uint8_t language) {
    struct Pair {
        std::string_view english;
        std::string_view chinese;
    };
    static constexpr std::array<Pair, kEmbBoxCount> kLabels{{
        {"Area Code", "销售区号"},
        {"Manufacture Code", "生产批号"},
        {"User Code", "客户代码"},
        {"Radio Type", "机型"},
        {"Frequency", "频段"},
        {"Serial Number", "序列号"},
        {"Producted Date", "出厂日期"},
        {"Maintained Date", "维修日期"},
        {"Version", "固件版本"},
        {"Maintained Description", "维修原因"},
        {"Dealer Code", "经销商代码"},
        {"Stock Date", "入库时间"},
        {"Sell Date", "销售时间"},
        {"Seller", "经手人"},
    }};
    assert(i >= 0 && i < kEmbBoxCount);
    // Language 1 selects the Chinese label, and every other value selects the English one.
    return language == 1 ? kLabels[i].chinese : kLabels[i].english;
}

std::string_view EmbFrameCaption(std::uint8_t language) {
    return language == 1 ? "经销商信息" : "Dealer Information";
}

std::string EmbProductionDate(const Image& rows) {
    std::string s;
    // Each byte of the ProductionDate region becomes one char unchanged, so the string's length is
    // always the region's size.
    for (std::size_t i = 0; i < region::ProductionDate.size; ++i) {
        s += static_cast<char>(rows[region::ProductionDate.offset + i]);
    }
    return s;
}

}  // namespace torvane
