// The compressed form of data files and phone-book files: passes that each remove the most
// frequent byte value, then one byte with the number of passes. Byte-exact across versions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace torvane {

using ByteBuffer = std::vector<std::uint8_t>;

struct CodecStatus {
    bool ok = true;
    std::string error;  // the failure's description, shown to the user
    explicit operator bool() const { return ok; }
};

// A real data file decodes to 16400 bytes; no pass may produce more than this.
inline constexpr std::size_t kMaxDecodedSize = std::size_t{1} << 20;

// Replaces a buffer of at least one byte by its compressed form; on failure the buffer is
// left as it was.
CodecStatus EncodeData(ByteBuffer& buffer);

// Replaces a compressed form by the bytes it stands for; a malformed form fails without
// reading outside it, and the buffer is then left as it was.
CodecStatus DecodeData(ByteBuffer& buffer);

}  // namespace torvane
