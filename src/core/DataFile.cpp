// The plain block of data and phone-book files and the files' bytes, all in memory: the
// block is built and checked here, so no temporary file is needed in either direction.
#include "core/DataFile.h"

#include <algorithm>
#include <array>
#include <utility>

namespace torvane {
namespace {

constexpr std::array<std::uint8_t, 6> kBlockTag = {'V', 'A', 'R', 'U', 'R', 'O'};
constexpr std::uint8_t kHeaderFill = 0xFF;

}  // namespace

ByteBuffer BuildPlainBlock(std::span<const std::uint8_t> body) {
    ByteBuffer block(kBlockHeaderSize + body.size(), kHeaderFill);
    std::copy(kBlockTag.begin(), kBlockTag.end(), block.begin());
    std::copy(body.begin(), body.end(), block.begin() + kBlockHeaderSize);
    return block;
}

bool IsPlainBlock(std::span<const std::uint8_t> block, std::size_t expectedSize) {
    return block.size() == expectedSize && block.size() >= kBlockHeaderSize &&
           std::equal(kBlockTag.begin(), kBlockTag.end(), block.begin());
}

DataFileError DecodeBlockFile(std::span<const std::uint8_t> file, std::size_t expectedSize,
                              ByteBuffer& body) {
    if (file.empty()) {
        return DataFileError::Empty;
    }
    // No real file comes near this; a larger one is not worth decoding.
    if (file.size() > kMaxDataFileSize) {
        return DataFileError::Undecodable;
    }
    ByteBuffer block(file.begin(), file.end());
    if (!DecodeData(block)) {
        return DataFileError::Undecodable;
    }
    if (!IsPlainBlock(block, expectedSize)) {
        return DataFileError::WrongBlock;
    }
    body.assign(block.begin() + kBlockHeaderSize, block.end());
    return DataFileError::None;
}

CodecStatus EncodeBlockFile(std::span<const std::uint8_t> body, ByteBuffer& file) {
    ByteBuffer block = BuildPlainBlock(body);
    CodecStatus status = EncodeData(block);
    if (status) {
        file = std::move(block);
    }
    return status;
}

DataFileError DecodeDataFile(std::span<const std::uint8_t> file, Image& image) {
    ByteBuffer body;
    const DataFileError result = DecodeBlockFile(file, kDataBlockSize, body);
    if (result == DataFileError::None) {
        std::copy(body.begin(), body.end(), image.begin());
    }
    return result;
}

CodecStatus EncodeDataFile(const Image& image, ByteBuffer& file) {
    return EncodeBlockFile(image, file);
}

}  // namespace torvane
