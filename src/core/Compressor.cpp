// The pass compressor of data and phone-book files. Each pass removes the most frequent byte
// value and codes where it stood; the form must stay byte-exact, since files travel.
#include "core/Compressor.h"

#include <array>
#include <utility>

namespace torvane {
namespace {

// The pass count is one byte; C and N are three-byte fields.
constexpr std::size_t kMaxPasses = 255;
constexpr std::size_t kFieldLimit = std::size_t{1} << 24;
// A pass that removes this many bytes is kept even when it makes the buffer longer.
constexpr std::size_t kAlwaysAcceptCount = 1100;
// C, B and N ahead of the first code byte.
constexpr std::size_t kPassHeaderSize = 7;
constexpr std::size_t kFirstCode = 7;

constexpr std::uint8_t kRunCode = 0x80;
constexpr std::uint8_t kLongRunCode = 0xFF;
constexpr int kMaskSlots = 7;
constexpr int kRunBase = 7;          // literals of run code 0x80
constexpr int kLongRunLength = 134;  // literals of the long run 0xFF

CodecStatus Failure(const char* text) {
    return CodecStatus{false, text};
}

void AppendField(ByteBuffer& out, std::size_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 16));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

std::size_t ReadField(const ByteBuffer& in, std::size_t at) {
    return (std::size_t{in[at]} << 16) | (std::size_t{in[at + 1]} << 8) | in[at + 2];
}

// One compression pass over a buffer below kFieldLimit; the buffer becomes the pass block
// when the pass pays (or removes very many bytes), and is left alone otherwise.
bool EliminatePass(ByteBuffer& buffer) {
    const std::size_t length = buffer.size();
    std::array<std::size_t, 256> counts{};
    for (const std::uint8_t byte : buffer) {
        ++counts[byte];
    }
    // Scanned upwards with >=, so a tie goes to the highest byte value.
    std::size_t count = 0;
    std::uint8_t eliminated = 0;
    for (std::size_t value = 0; value < counts.size(); ++value) {
        if (counts[value] >= count) {
            count = counts[value];
            eliminated = static_cast<std::uint8_t>(value);
        }
    }

    // The code section: B, N, then one code byte per group of the coded stretch.
    ByteBuffer codes;
    codes.reserve(4 + length / kMaskSlots + 2);
    codes.push_back(eliminated);
    AppendField(codes, count);
    ByteBuffer literals;
    literals.reserve(length - count);

    int slot = 0;
    std::uint8_t mask = 0;
    std::size_t seen = 0;
    std::size_t p = 0;
    while (seen < count) {
        const std::uint8_t byte = buffer[p];
        if (byte == eliminated) {
            if (slot >= kMaskSlots) {
                codes.push_back(static_cast<std::uint8_t>(kRunCode + (slot - kRunBase)));
                mask = 0;
                slot = -1;
            } else {
                mask = static_cast<std::uint8_t>(mask | (1U << (6 - slot)));
            }
            ++seen;
        } else {
            literals.push_back(byte);
        }
        ++p;
        ++slot;
        if (slot == kMaskSlots) {
            // Seven literals in a row carry on as a run, with slot counting its literals.
            if (mask != 0) {
                codes.push_back(mask);
                mask = 0;
                slot = 0;
            }
        } else if (slot == kLongRunLength) {
            codes.push_back(kLongRunCode);
            mask = 0;
            slot = 0;
        }
    }
    if (mask != 0) {
        codes.push_back(mask);
    }
    literals.insert(literals.end(), buffer.begin() + static_cast<std::ptrdiff_t>(p), buffer.end());

    const std::size_t codeSize = codes.size();  // C = 4 + the number of code bytes
    if (3 + codeSize + literals.size() > length + 1 && count < kAlwaysAcceptCount) {
        return false;
    }
    ByteBuffer block;
    block.reserve(3 + codeSize + literals.size());
    AppendField(block, codeSize);
    block.insert(block.end(), codes.begin(), codes.end());
    block.insert(block.end(), literals.begin(), literals.end());
    buffer = std::move(block);
    return true;
}

// Undoes one pass. Code bytes are read wherever the codes lead, literals from behind the code
// section, and both only inside the block; a header that lies about C or N is decoded as it
// stands and left to the callers' length and header checks. The result's length is bounded
// from the header before anything is allocated, so a crafted block can neither read outside
// itself nor ask for more than kMaxDecodedSize bytes.
CodecStatus RestorePass(const ByteBuffer& block, ByteBuffer& result) {
    const std::size_t length = block.size();
    if (length < kPassHeaderSize) {
        return Failure("Compressed block too short");
    }
    const std::size_t codeSize = ReadField(block, 0);
    const std::uint8_t eliminated = block[3];
    const std::size_t count = ReadField(block, 4);
    // Both fields are below 2^24, so the sums cannot wrap; a section claiming more than the
    // block leaves no literals at all.
    const std::size_t literalStart = 3 + codeSize;
    const std::size_t literalCount = literalStart < length ? length - literalStart : 0;
    if (count > kMaxDecodedSize || literalCount > kMaxDecodedSize - count) {
        return Failure("Decoded data too large");
    }
    const auto literalsLeft = [length](std::size_t at) { return at < length ? length - at : 0; };

    result.clear();
    result.reserve(count + literalCount);
    std::size_t q = literalStart;  // next literal
    std::size_t r = kFirstCode;
    std::size_t written = 0;
    while (written < count) {
        if (r >= length) {
            return Failure("Code byte past the end of the block");
        }
        const std::uint8_t code = block[r++];
        if (code >= kRunCode) {
            const std::size_t run = std::size_t{code} - kRunCode + kRunBase;
            if (run > literalsLeft(q)) {
                return Failure("Literal past the end of the block");
            }
            result.insert(result.end(), block.begin() + static_cast<std::ptrdiff_t>(q),
                          block.begin() + static_cast<std::ptrdiff_t>(q + run));
            q += run;
            if (code != kLongRunCode) {
                result.push_back(eliminated);
                ++written;
            }
        } else {
            for (int bit = 6; bit >= 0 && written < count; --bit) {
                if ((code >> bit) & 1U) {
                    result.push_back(eliminated);
                    ++written;
                } else {
                    if (literalsLeft(q) == 0) {
                        return Failure("Literal past the end of the block");
                    }
                    result.push_back(block[q++]);
                }
            }
        }
    }
    if (q < length) {
        result.insert(result.end(), block.begin() + static_cast<std::ptrdiff_t>(q), block.end());
    }
    return {};
}

}  // namespace

CodecStatus EncodeData(ByteBuffer& buffer) {
    if (buffer.empty()) {
        return Failure("Nothing to compress");
    }
    if (buffer.size() >= kFieldLimit) {
        return Failure("Overflow");
    }
    ByteBuffer work = buffer;
    std::size_t passes = 0;
    for (;;) {
        // Passes that remove many bytes may still lengthen the buffer; beyond this limit a
        // pass could not write its three-byte fields.
        if (work.size() >= kFieldLimit) {
            return Failure("Overflow");
        }
        if (!EliminatePass(work)) {
            break;
        }
        if (++passes > kMaxPasses) {
            return Failure("Overflow");
        }
    }
    work.push_back(static_cast<std::uint8_t>(passes));
    buffer = std::move(work);
    return {};
}

CodecStatus DecodeData(ByteBuffer& buffer) {
    if (buffer.size() < 2) {
        return Failure("Compressed form too short");
    }
    const std::size_t passes = buffer.back();
    ByteBuffer work(buffer.begin(), buffer.end() - 1);
    ByteBuffer restored;
    for (std::size_t i = 0; i < passes; ++i) {
        CodecStatus status = RestorePass(work, restored);
        if (!status) {
            return status;
        }
        work.swap(restored);
    }
    buffer = std::move(work);
    return {};
}

}  // namespace torvane
