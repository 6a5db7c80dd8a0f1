// libFuzzer target: the decoders of outside files must never crash, read outside their
// input or exhaust memory, whatever bytes they are given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/Compressor.h"
#include "core/DataFile.h"
#include "core/PhoneBook.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);

    torvane::ByteBuffer buffer(input.begin(), input.end());
    const torvane::ByteBuffer original = buffer;
    const torvane::CodecStatus status = torvane::DecodeData(buffer);
    if (status ? buffer.size() > torvane::kMaxDecodedSize : buffer != original) {
        std::abort();  // a result past the limit, or a failure that touched the buffer
    }

    // The image is written only when the whole file is accepted.
    torvane::Image image{};
    image.fill(0x5A);
    const torvane::DataFileError result = torvane::DecodeDataFile(input, image);
    if (result != torvane::DataFileError::None) {
        for (const std::uint8_t b : image) {
            if (b != 0x5A) {
                std::abort();
            }
        }
    }

    // A refused phone-book file leaves the image alone as well.
    image.fill(0x5A);
    if (torvane::DecodeNoteFile(input, image) != torvane::NoteImport::Imported) {
        for (const std::uint8_t b : image) {
            if (b != 0x5A) {
                std::abort();
            }
        }
    }
    return 0;
}
