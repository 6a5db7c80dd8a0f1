// The plain block behind data files ("VARURO", ten 0xFF bytes, the image) and its check.
// Files are read and written whole in memory: no temporary file is involved.
#pragma once

#include <cstddef>
#include <span>

#include "core/Compressor.h"
#include "core/Image.h"

namespace torvane {

inline constexpr std::size_t kBlockHeaderSize = 16;  // "VARURO" and ten bytes 0xFF
inline constexpr std::size_t kDataBlockSize = kBlockHeaderSize + kImageSize;  // 16400
// Files larger than this are not read: no real data file comes near it.
inline constexpr std::size_t kMaxDataFileSize = std::size_t{1} << 20;

// The header and `body` behind it.
ByteBuffer BuildPlainBlock(std::span<const std::uint8_t> body);

// A decoded block is accepted when it has exactly `expectedSize` bytes and begins with
// "VARURO"; the ten bytes 0xFF are not checked.
bool IsPlainBlock(std::span<const std::uint8_t> block, std::size_t expectedSize);

enum class DataFileError {
    None,
    Empty,        // nothing to read
    Undecodable,  // not a compressed form
    WrongBlock,   // decoded, but wrong size or no "VARURO"
};

// The body of the plain block of `expectedSize` bytes that a compressed file holds (a data
// file or a phone-book file); `body` is written only when the result is None.
DataFileError DecodeBlockFile(std::span<const std::uint8_t> file, std::size_t expectedSize,
                              ByteBuffer& body);

// The bytes of a file holding the plain block of `body`; `file` is written only on success.
CodecStatus EncodeBlockFile(std::span<const std::uint8_t> body, ByteBuffer& file);

// The image held by a data file's bytes; `image` is written only when the result is None.
DataFileError DecodeDataFile(std::span<const std::uint8_t> file, Image& image);

// The bytes of a data file holding `image`; `file` is written only on success.
CodecStatus EncodeDataFile(const Image& image, ByteBuffer& file);

}  // namespace torvane
