// Writes the fuzz seeds (fuzz/seeds/) with our own encoder: the worked examples of the
// compressed form, a data file of a default-like image and a phone-book file.
// Usage: fuzz_make_seeds <folder>
#include <cstdio>
#include <fstream>
#include <string>

#include "core/Compressor.h"
#include "core/DataFile.h"
#include "core/Regions.h"

namespace {

using torvane::ByteBuffer;

bool Write(const std::string& folder, const char* name, const ByteBuffer& bytes) {
    std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

ByteBuffer Encoded(ByteBuffer plain) {
    (void)torvane::EncodeData(plain);
    return plain;
}

// Large 0x00 and 0xFF regions and a few channel records, like a freshly programmed radio.
torvane::Image DefaultLikeImage() {
    using namespace torvane;
    Image image{};
    image[region::ModelCodeByte] = 49;
    for (auto& b : Bytes(image, region::kRows16To31)) {
        b = 0xFF;
    }
    for (auto& b : Bytes(image, region::FiveToneCodeTable)) {
        b = 0xFF;
    }
    auto channels = Bytes(image, region::MemoryChannels);
    for (std::size_t slot = 0; slot < 8; ++slot) {
        auto record =
            channels.subspan(slot * region::kChannelRecordSize, region::kChannelRecordSize);
        record[rec::RxFreq] = 0x14;
        record[rec::RxFreq + 1] = 0x65;
        record[rec::RxFreq + 2] = static_cast<std::uint8_t>(0x10 * slot);
        record[rec::Step] = 0x05;
    }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    ByteBuffer letters{0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48};
    letters.resize(18, 0x00);

    const torvane::Image image = DefaultLikeImage();
    ByteBuffer dataFile;
    ByteBuffer noteFile;
    bool ok = torvane::EncodeDataFile(image, dataFile).ok &&
              torvane::EncodeBlockFile(Bytes(image, torvane::region::PhoneBook), noteFile).ok;
    ok = ok && Write(folder, "abc.bin", Encoded({0x61, 0x62, 0x63})) &&
         Write(folder, "letters_and_zeros.bin", Encoded(letters)) &&
         Write(folder, "twenty_zeros.bin", Encoded(ByteBuffer(20, 0x00))) &&
         Write(folder, "one_byte.bin", Encoded({0x5A})) && Write(folder, "default.rk", dataFile) &&
         Write(folder, "phonebook.note", noteFile);
    return ok ? 0 : 1;
}
