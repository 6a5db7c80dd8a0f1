// libFuzzer target: the decoders of outside files must never crash, read outside their
// input or exhaust memory, whatever bytes they are given.
#include <cstddef>
#include <cstdint>

#include "core/Compressor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    torvane::ByteBuffer buffer(data, data + size);
    (void)torvane::DecodeData(buffer);
    return 0;
}
