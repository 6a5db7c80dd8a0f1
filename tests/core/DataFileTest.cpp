// The data file's plain block and bytes: layout, round trip, every rejection, and a check of
// the saved bytes against a decoder written here from the format alone.
#include "core/DataFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/DefaultImage.h"
#include "core/Regions.h"
#include "core/SharedState.h"
#include "support/ImageFixtures.h"

namespace torvane {
namespace {

// An image like a programmed radio's: large 0x00 and 0xFF regions, channel records, the model
// code, and some noise so that every byte position is tested.
Image SampleImage() {
    // Starts all zero, so every region not filled below stays 0x00; together with the 0xFF regions
    // this gives the compressor long runs to remove.
    Image image{};
    // A fixed seed makes the image, and so the saved file and its pass count, the same on every
    // run.
    std::mt19937 rng(7);
    for (auto& b : Bytes(image, region::EmbeddedInfoRows)) {
        b = static_cast<std::uint8_t>(rng());
    }
    // SavedImageOpensAgainByteForByte checks this byte again after the round trip.
    image[region::ModelCodeByte] = 49;
    std::ranges::fill(Bytes(image, region::kRows16To31), 0xFF);
    std::ranges::fill(Bytes(image, region::FiveToneCodeTable), 0xFF);
    for (auto& b : Bytes(image, region::PhoneBook)) {
        b = static_cast<std::uint8_t>(rng() % 10);
    }
    auto channels = Bytes(image, region::MemoryChannels);
    for (std::size_t slot = 0; slot < 30; ++slot) {
        auto record =
            channels.subspan(slot * region::kChannelRecordSize, region::kChannelRecordSize);
        const std::uint8_t rx[] = {0x14, 0x65, static_cast<std::uint8_t>(slot), 0x50};
        std::ranges::copy(rx, record.begin() + rec::RxFreq);
        record[rec::Step] = 0x05;
        record[rec::Flags0A] = 0x21;
    }
    // A distinct last byte, so a block cut short or shifted by one fails the comparison at its
    // final position.
    image[kImageSize - 1] = 0xA5;
    return image;
}

// The rejection tests compare the target against a fresh call, so this must give the same image on
// every call.
Image Sentinel() {
    return test::PatternedImage(31, 7);
}

// A failed encode is reported, but the block is still returned so the case tables can be built.
ByteBuffer Compressed(ByteBuffer block) {
    EXPECT_TRUE(EncodeData(block).ok);
    return block;
}

// A decoder written from the format description alone, shaped differently from the
// production one: each pass first spells out which positions of the coded stretch are B,
// then fills them in.
std::optional<ByteBuffer> ReferenceDecode(ByteBuffer form) {
    // At least the pass count byte plus one byte of data; the compressor tests show the production
    // decoder refusing a lone count byte too.
    if (form.size() < 2) {
        return std::nullopt;
    }
    // The last byte counts the passes; each decoded pass becomes the form of the next.
    const unsigned passes = form.back();
    form.pop_back();
    for (unsigned pass = 0; pass < passes; ++pass) {
        // Each pass needs its 7-byte header: a 3-byte code length C, the eliminated byte B and a
        // 3-byte count N of Bs.
        if (form.size() < 7) {
            return std::nullopt;
        }
        // Reads a big-endian 24-bit value, so 00 00 0A is 10.
        const auto field = [&form](std::size_t at) {
            return std::size_t{form[at]} * 65536 + std::size_t{form[at + 1]} * 256 + form[at + 2];
        };
        const std::size_t codeLength = field(0);
        const std::uint8_t eliminated = form[3];
        const std::size_t count = field(4);
        // C covers B, N and the code bytes, so the codes lie at [7, 3 + C) and the literals begin
        // at 3 + C. This decoder refuses C below 4, which the compressor tests show DecodeData
        // accepting.
        if (codeLength < 4 || 3 + codeLength > form.size()) {
            return std::nullopt;
        }
        // One entry per position of the coded stretch, true where B is placed and false where a
        // literal is taken.
        std::vector<bool> isB;
        std::size_t bs = 0;
        // Reads codes until N Bs are placed; running past the code section first is a failure.
        for (std::size_t i = 7; bs < count; ++i) {
            if (i >= 3 + codeLength) {
                return std::nullopt;
            }
            const std::uint8_t code = form[i];
            // 0xFF stands for 134 literals and no B.
            if (code == 0xFF) {
                isB.insert(isB.end(), 134, false);
            } else if (code >= 0x80) {
                isB.insert(isB.end(), code - 0x80 + 7, false);
                isB.push_back(true);
                ++bs;
            } else {
                // A mask gives seven positions from bit 6 down, 1 for B, and stops at the Nth B:
                // with N = 1 and mask 0x7F only bit 6 is used.
                for (int bit = 6; bit >= 0 && bs < count; --bit) {
                    const bool one = (code >> bit) & 1;
                    isB.push_back(one);
                    bs += one ? 1 : 0;
                }
            }
        }
        // The count byte was popped already, so the literals run from 3 + C to the end of the pass
        // block.
        const ByteBuffer literals(form.begin() + static_cast<std::ptrdiff_t>(3 + codeLength),
                                  form.end());
        ByteBuffer out;
        std::size_t next = 0;
        for (const bool b : isB) {
            if (b) {
                out.push_back(eliminated);
            } else if (next < literals.size()) {
                out.push_back(literals[next++]);
            } else {
                return std::nullopt;
            }
        }
        // Literals left after the coded stretch follow unchanged, which is how a form with N = 0
        // passes its whole tail through.
        out.insert(out.end(), literals.begin() + static_cast<std::ptrdiff_t>(next), literals.end());
        form = std::move(out);
    }
    return form;
}

TEST(DataFile, PlainBlockIsHeaderFillAndBodyInOrder) {
    const Image image = SampleImage();
    const ByteBuffer block = BuildPlainBlock(image);
    // 16 header bytes plus kImageSize, so the image is 16384 bytes.
    ASSERT_EQ(block.size(), 16400u);
    EXPECT_EQ(std::string(block.begin(), block.begin() + 6), "VARURO");
    EXPECT_TRUE(std::all_of(block.begin() + 6, block.begin() + 16,
                            [](std::uint8_t b) { return b == 0xFF; }));
    for (std::size_t n = 0; n < kImageSize; ++n) {
        ASSERT_EQ(block[16 + n], image[n]) << n;
    }
    // The same builder takes any span: the phone book plus the 16-byte header makes 1680 bytes.
    EXPECT_EQ(BuildPlainBlock(Bytes(image, region::PhoneBook)).size(), 1680u);
}

TEST(DataFile, PlainBlockCheckWantsExactSizeAndHeaderOnly) {
    const ByteBuffer good = BuildPlainBlock(SampleImage());
    ByteBuffer otherFill = good;
    std::fill(otherFill.begin() + 6, otherFill.begin() + 16, 0x00);
    ByteBuffer lowerCase = good;
    lowerCase[0] = 'v';
    ByteBuffer longer = good;
    longer.push_back(0);

    // Only the exact size and the six header letters are checked; otherFill shows the ten fill
    // bytes are ignored.
    EXPECT_TRUE(IsPlainBlock(good, kDataBlockSize));
    EXPECT_TRUE(IsPlainBlock(otherFill, kDataBlockSize));
    EXPECT_FALSE(IsPlainBlock(lowerCase, kDataBlockSize));
    EXPECT_FALSE(IsPlainBlock(longer, kDataBlockSize));
    EXPECT_FALSE(IsPlainBlock(std::span(good).first(kDataBlockSize - 1), kDataBlockSize));
    EXPECT_FALSE(IsPlainBlock({}, kDataBlockSize));
    // A good block with the wrong expected size is refused, since 16400 is not 1680.
    EXPECT_FALSE(IsPlainBlock(good, 1680));
}

TEST(DataFile, SavedImageOpensAgainByteForByte) {
    const Image saved = SampleImage();
    ByteBuffer file;
    ASSERT_TRUE(EncodeDataFile(saved, file).ok);
    // The sample image must compress to under a quarter of its plain block.
    EXPECT_LT(file.size(), kDataBlockSize / 4);

    // Starting from the sentinel shows any byte the decoder fails to write.
    Image opened = Sentinel();
    ASSERT_EQ(DecodeDataFile(file, opened), DataFileError::None);
    for (std::size_t n = 0; n < kImageSize; ++n) {
        ASSERT_EQ(opened[n], saved[n]) << n;
    }
    EXPECT_EQ(opened[region::ModelCodeByte], 49);
}

TEST(DataFile, SavedBytesAreThePlainBlockInTheSpecifiedForm) {
    const Image image = SampleImage();
    ByteBuffer file;
    ASSERT_TRUE(EncodeDataFile(image, file).ok);
    // The last byte is the pass count; two or more passes make ReferenceDecode chain one pass's
    // output into the next.
    ASSERT_GE(file.back(), 2) << "several passes make the check worth having";

    // An independent decoder shows the saved bytes follow the format, not only that the production
    // encoder and decoder agree with each other.
    const std::optional<ByteBuffer> block = ReferenceDecode(file);
    ASSERT_TRUE(block.has_value());
    ASSERT_EQ(block->size(), 16400u);
    EXPECT_EQ(std::string(block->begin(), block->begin() + 6), "VARURO");
    for (std::size_t i = 6; i < 16; ++i) {
        EXPECT_EQ((*block)[i], 0xFF) << i;
    }
    EXPECT_TRUE(std::equal(image.begin(), image.end(), block->begin() + 16));
}

TEST(DataFile, HeaderFillOtherThanFFStillOpens) {
    const Image image = SampleImage();
    ByteBuffer block = BuildPlainBlock(image);
    std::fill(block.begin() + 6, block.begin() + 16, 0x3C);
    Image opened = Sentinel();
    EXPECT_EQ(DecodeDataFile(Compressed(block), opened), DataFileError::None);
    EXPECT_EQ(opened, image);
}

TEST(DataFile, RejectedFilesLeaveTheImageAlone) {
    const Image image = SampleImage();
    // One byte short of the image, so its plain block decodes to 16399 bytes.
    ByteBuffer shortBody(image.begin(), image.end() - 1);
    ByteBuffer longBody(image.begin(), image.end());
    longBody.push_back(0x00);
    ByteBuffer otherHeader = BuildPlainBlock(image);
    // Changes only the sixth header letter, leaving the size right.
    otherHeader[5] = 'A';

    // A form that decodes to a good block, padded with unused code bytes to just over the
    // size limit: well formed, but too large to be read.
    const auto padded = [&image](std::size_t fileSize) {
        const ByteBuffer block = BuildPlainBlock(image);
        // Chosen so the form totals fileSize: 3 + C bytes of header and padding, the block, and
        // one count byte.
        const std::size_t codeLength = fileSize - 1 - 3 - block.size();
        // B of 0x00 with N = 0 places no B, so no code byte is read and the whole block comes
        // through as literals.
        ByteBuffer form{static_cast<std::uint8_t>(codeLength >> 16),
                        static_cast<std::uint8_t>(codeLength >> 8),
                        static_cast<std::uint8_t>(codeLength),
                        0x00,
                        0x00,
                        0x00,
                        0x00};
        // Padding after the header; with N = 0 these bytes are never read.
        form.resize(3 + codeLength, 0x7F);
        form.insert(form.end(), block.begin(), block.end());
        form.push_back(0x01);
        return form;
    };

    const struct {
        const char* name;
        ByteBuffer file;
        DataFileError expected;
    } cases[] = {
        {"empty file", {}, DataFileError::Empty},
        {"one byte", {0x56}, DataFileError::Undecodable},
        {"decodes to 16399 bytes", Compressed(BuildPlainBlock(shortBody)),
         DataFileError::WrongBlock},
        {"decodes to 16401 bytes", Compressed(BuildPlainBlock(longBody)),
         DataFileError::WrongBlock},
        {"another header", Compressed(otherHeader), DataFileError::WrongBlock},
        {"plain block without compression", BuildPlainBlock(image), DataFileError::Undecodable},
        {"over 1 MiB", padded(kMaxDataFileSize + 1), DataFileError::Undecodable},
    };
    for (const auto& c : cases) {
        Image opened = Sentinel();
        EXPECT_EQ(DecodeDataFile(c.file, opened), c.expected) << c.name;
        // Every rejection must leave the target byte for byte as it was.
        EXPECT_EQ(opened, Sentinel()) << c.name;
    }

    // The padding alone is harmless: at the limit the same kind of file opens.
    Image opened = Sentinel();
    // Same padding one byte smaller opens, so the size limit alone caused the rejection above.
    EXPECT_EQ(DecodeDataFile(padded(kMaxDataFileSize), opened), DataFileError::None);
    EXPECT_EQ(opened, image);
}

// Raising the count N of the pass over the plain block (the decoder's last) by one makes its
// last mask's spare bits stand for literals and the codes run on into the literals: the file
// still decodes, one byte too long, and is refused as the wrong block, not as undecodable.
TEST(DataFile, ALyingCountDecodesAndFailsTheLengthCheck) {
    SharedState s;
    s.modelCode = 49;
    // The default image for code 49, whose compressed file needs two or more passes.
    InitImage(s);
    ByteBuffer file;
    ASSERT_TRUE(EncodeDataFile(s.image, file).ok);
    ASSERT_GE(file.back(), 2);
    // All passes but the last one restored: the block of the pass over the plain block.
    ByteBuffer firstPass = file;
    --firstPass.back();
    ASSERT_TRUE(DecodeData(firstPass).ok);
    ASSERT_GE(firstPass.size(), 7U);
    // N sits big-endian in bytes 4 to 6 of the pass header.
    std::size_t count =
        (std::size_t{firstPass[4]} << 16) | (std::size_t{firstPass[5]} << 8) | firstPass[6];
    ++count;
    firstPass[4] = static_cast<std::uint8_t>(count >> 16);
    firstPass[5] = static_cast<std::uint8_t>(count >> 8);
    firstPass[6] = static_cast<std::uint8_t>(count);
    ByteBuffer lying = firstPass;
    // Re-encoding may take any number of passes; the count byte is then raised so the decoder also
    // undoes the lying pass.
    ASSERT_TRUE(EncodeData(lying).ok);
    ++lying.back();  // and one pass more to restore: the lying one

    ByteBuffer decoded = lying;
    const CodecStatus status = DecodeData(decoded);
    ASSERT_TRUE(status.ok) << status.error;
    // The one extra B is 16401 bytes against the expected 16400.
    EXPECT_EQ(decoded.size(), kDataBlockSize + 1);
    Image opened{};
    // A non-zero fill shows that WrongBlock writes nothing into the image.
    opened.fill(0x5A);
    const Image before = opened;
    EXPECT_EQ(DecodeDataFile(lying, opened), DataFileError::WrongBlock);
    EXPECT_EQ(opened, before);
}

TEST(DataFile, RandomAndTruncatedFilesAreNeverLoaded) {
    ByteBuffer real;
    ASSERT_TRUE(EncodeDataFile(SampleImage(), real).ok);
    std::vector<ByteBuffer> files;
    // Every 37th prefix length from one byte on, plus the file missing only its last byte.
    for (std::size_t cut = 1; cut < real.size(); cut += 37) {
        files.emplace_back(real.begin(), real.begin() + static_cast<std::ptrdiff_t>(cut));
    }
    files.emplace_back(real.begin(), real.end() - 1);
    std::mt19937 rng(99);
    for (int i = 0; i < 200; ++i) {
        ByteBuffer noise(1 + rng() % 5000);
        for (auto& b : noise) {
            b = static_cast<std::uint8_t>(rng());
        }
        files.push_back(std::move(noise));
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        Image opened = Sentinel();
        const DataFileError result = DecodeDataFile(files[i], opened);
        // Every file here has at least one byte, so Empty cannot occur; None would mean garbage
        // was loaded.
        EXPECT_TRUE(result == DataFileError::Undecodable || result == DataFileError::WrongBlock)
            << "file " << i << " of " << files[i].size() << " bytes";
        ASSERT_EQ(opened, Sentinel()) << i;
    }
}

TEST(DataFile, PhoneBookSizedBlocksUseTheSameHelpers) {
    const Image image = SampleImage();
    const auto phoneBook = Bytes(image, region::PhoneBook);
    ByteBuffer file;
    ASSERT_TRUE(EncodeBlockFile(phoneBook, file).ok);

    // A non-empty start value shows the body is replaced on success and kept on rejection.
    ByteBuffer body{0x01};
    ASSERT_EQ(DecodeBlockFile(file, 1680, body), DataFileError::None);
    EXPECT_TRUE(std::ranges::equal(body, phoneBook));

    ByteBuffer dataFile;
    ASSERT_TRUE(EncodeDataFile(image, dataFile).ok);
    body = {0x01};
    // A whole data file decodes to 16400 bytes, not the 1680 asked for, so it is the wrong block.
    EXPECT_EQ(DecodeBlockFile(dataFile, 1680, body), DataFileError::WrongBlock);
    EXPECT_EQ(body, ByteBuffer{0x01});
}

}  // namespace
}  // namespace torvane
