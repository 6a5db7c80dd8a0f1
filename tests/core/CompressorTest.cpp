// The pass compressor: its exact bytes, its edge cases, its refusals and the round trip.
#include "core/Compressor.h"

#include <gtest/gtest.h>

#include <random>

namespace torvane {
namespace {

constexpr std::uint8_t kB = 0xEE;  // the value the single-pass cases eliminate

ByteBuffer Encoded(ByteBuffer buffer) {
    const CodecStatus status = EncodeData(buffer);
    EXPECT_TRUE(status.ok) << status.error;
    return buffer;
}

ByteBuffer Decoded(ByteBuffer buffer) {
    const CodecStatus status = DecodeData(buffer);
    EXPECT_TRUE(status.ok) << status.error;
    return buffer;
}

// `count` literals that never reach the count of kB: 0x01 to 0x7E over and over.
ByteBuffer Literals(std::size_t count) {
    ByteBuffer out;
    for (std::size_t i = 0; i < count; ++i) {
        out.push_back(static_cast<std::uint8_t>(1 + i % 0x7E));
    }
    return out;
}

ByteBuffer operator+(ByteBuffer a, const ByteBuffer& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

ByteBuffer Bs(std::size_t count) {
    return ByteBuffer(count, kB);
}

TEST(Compressor, WorkedExamplesEncodeAndDecodeByteForByte) {
    ByteBuffer eightLettersTenZeros{0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48};
    eightLettersTenZeros.resize(18, 0x00);
    const struct {
        const char* name;
        ByteBuffer plain;
        ByteBuffer form;
    } cases[] = {
        {"abc", {0x61, 0x62, 0x63}, {0x61, 0x62, 0x63, 0x00}},
        {"ABCDEFGH and ten zeros",
         eightLettersTenZeros,
         {0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x0A, 0x81, 0x7F, 0x60, 0x41, 0x42, 0x43, 0x44, 0x45,
          0x46, 0x47, 0x48, 0x01}},
        {"twenty zeros",
         ByteBuffer(20, 0x00),
         {0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x14, 0x7F, 0x7F, 0x7E, 0x01}},
        {"one byte", {0x5A}, {0x5A, 0x00}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Encoded(c.plain), c.form) << c.name;
        EXPECT_EQ(Decoded(c.form), c.plain) << c.name;
    }
}

TEST(Compressor, TieGoesToTheHighestValueAndALengthOfPlusOneIsAccepted) {
    // Seven 0xAA then seven 0x55. Eliminating 0xAA (the higher) makes 15 bytes, one more than
    // the input: accepted. The next pass would make 17 from 15: rejected. Had the lower 0x55
    // won, the first pass would already have made 16 and been rejected.
    const ByteBuffer plain = ByteBuffer(7, 0xAA) + ByteBuffer(7, 0x55);
    const ByteBuffer form{0x00, 0x00, 0x05, 0xAA, 0x00, 0x00, 0x07, 0x7F,
                          0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x01};
    EXPECT_EQ(Encoded(plain), form);
    EXPECT_EQ(Decoded(form), plain);
}

TEST(Compressor, RunAndMaskCodesFollowTheLiteralCount) {
    // Each input makes exactly one accepted pass that eliminates kB; its code bytes follow the
    // pass header (C, B, N) at offset 7.
    const struct {
        const char* name;
        ByteBuffer plain;
        ByteBuffer codes;
    } cases[] = {
        {"seven literals then B: run 0x80", Literals(7) + Bs(15), {0x80, 0x7F, 0x7F}},
        {"six literals then B: mask 0x01", Literals(6) + Bs(15), {0x01, 0x7F, 0x7F}},
        {"133 literals then B: run 0xFE", Literals(133) + Bs(15), {0xFE, 0x7F, 0x7F}},
        {"134 literals: long run 0xFF, then a mask from bit 6",
         Literals(134) + Bs(1) + Literals(6) + Bs(14),
         {0xFF, 0x40, 0x7F, 0x7F}},
        {"eighth literal extends the run: 0x81", Literals(8) + Bs(15), {0x81, 0x7F, 0x7F}},
        {"the last mask covers fewer than seven", Bs(10) + Literals(3), {0x7F, 0x70}},
    };
    for (const auto& c : cases) {
        const ByteBuffer form = Encoded(c.plain);
        ASSERT_GE(form.size(), 7 + c.codes.size()) << c.name;
        EXPECT_EQ(form.back(), 1) << c.name;
        EXPECT_EQ(form[3], kB) << c.name;
        const std::size_t codeSize = (std::size_t{form[1]} << 8) | form[2];
        EXPECT_EQ(codeSize, 4 + c.codes.size()) << c.name;
        EXPECT_EQ(ByteBuffer(form.begin() + 7, form.begin() + 7 + c.codes.size()), c.codes)
            << c.name;
        EXPECT_EQ(Decoded(form), c.plain) << c.name;
    }
}

TEST(Compressor, PassThatLengthensByMoreThanOneIsKeptOnlyFrom1100Bytes) {
    // Every B after seven literals costs a run code 0x80: the pass makes the buffer 7 bytes
    // longer, rejected below 1100 Bs and accepted from 1100 on.
    const auto groups = [](std::size_t count) {
        const ByteBuffer literals = Literals(7 * count);
        ByteBuffer out;
        for (std::size_t i = 0; i < literals.size(); ++i) {
            out.push_back(literals[i]);
            if (i % 7 == 6) {
                out.push_back(kB);
            }
        }
        return out;
    };
    const ByteBuffer below = groups(1099);
    EXPECT_EQ(Encoded(below), below + ByteBuffer{0x00});

    const ByteBuffer at = groups(1100);
    const ByteBuffer form = Encoded(at);
    EXPECT_GE(form.back(), 1);
    EXPECT_EQ(Decoded(form), at);
}

TEST(Compressor, DecodingStopsReadingMaskBitsAtTheLastB) {
    // N = 1 with the mask 0x7F: only bit 6 counts, the rest of the block is literals.
    const ByteBuffer form{0x00, 0x00, 0x05, 0xBB, 0x00, 0x00, 0x01, 0x7F, 0x11, 0x22, 0x01};
    EXPECT_EQ(Decoded(form), (ByteBuffer{0xBB, 0x11, 0x22}));
}

TEST(Compressor, FormEndingInZeroDecodesToItselfWithoutThatByte) {
    EXPECT_EQ(Decoded({0x05, 0x07, 0x09, 0x00}), (ByteBuffer{0x05, 0x07, 0x09}));
    EXPECT_EQ(Decoded({0x00, 0x00}), (ByteBuffer{0x00}));
}

TEST(Compressor, SixteenThousandFourHundredZerosTakeFivePasses) {
    const ByteBuffer plain(16400, 0x00);
    const ByteBuffer form = Encoded(plain);
    EXPECT_EQ(form.back(), 5);
    EXPECT_EQ(Decoded(form), plain);
}

TEST(Compressor, MalformedFormsFailAndLeaveTheBufferAlone) {
    const struct {
        const char* name;
        ByteBuffer form;
    } cases[] = {
        {"empty", {}},
        {"only the count byte", {0x01}},
        {"pass block of six bytes", {0x00, 0x00, 0x04, 0xAA, 0x00, 0x00, 0x01}},
        {"code byte past the end of the block",
         {0x00, 0x00, 0x05, 0xAA, 0x00, 0x00, 0x08, 0x7F, 0x01}},
        {"C near 2^24 and a code past the end", {0xFF, 0xFF, 0xFF, 0xAA, 0x00, 0x00, 0x01, 0x01}},
        {"run literal past the end",
         {0x00, 0x00, 0x05, 0xAA, 0x00, 0x00, 0x01, 0x80, 0x11, 0x22, 0x33, 0x01}},
        {"long run literal past the end",
         {0x00, 0x00, 0x05, 0xAA, 0x00, 0x00, 0x01, 0xFF, 0x11, 0x01}},
        {"mask literal past the end",
         {0x00, 0x00, 0x05, 0xAA, 0x00, 0x00, 0x01, 0x01, 0x11, 0x22, 0x01}},
        {"result beyond the size limit", {0x00, 0x00, 0x05, 0xAA, 0xFF, 0xFF, 0xFF, 0x7F, 0x01}},
        {"run literal past the end, the literals behind the header",
         {0xFF, 0xFF, 0xFF, 0xAA, 0x00, 0x00, 0x01, 0x80, 0x01}},
        {"example 2 without its count byte",
         {0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x0A, 0x81, 0x7F, 0x60, 0x41, 0x42, 0x43, 0x44, 0x45,
          0x46, 0x47, 0x48}},
        // Each extra pass reads three bytes less, until the block is shorter than its header.
        {"255 passes over twenty zeros",
         {0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x14, 0x7F, 0x7F, 0x7E, 0xFF}},
    };
    for (const auto& c : cases) {
        ByteBuffer buffer = c.form;
        const CodecStatus status = DecodeData(buffer);
        EXPECT_FALSE(status.ok) << c.name;
        EXPECT_FALSE(status.error.empty()) << c.name;
        EXPECT_EQ(buffer, c.form) << c.name;
    }
}

// The decoder takes code bytes wherever the codes lead and literals from 3 + C on, as long
// as both lie inside the block; what a lying header makes of the data is the callers' concern.
TEST(Compressor, FormsThatReadBehindTheirCodeSectionDecodeInsideTheBlock) {
    const struct {
        const char* name;
        ByteBuffer form;
        ByteBuffer plain;
    } cases[] = {
        {"last code byte is also the first literal",
         {0x00, 0x00, 0x04, 0xAA, 0x00, 0x00, 0x01, 0x55, 0x01},
         {0xAA, 0x55}},
        {"C one short: the second code byte is also the first literal",
         {0x00, 0x00, 0x05, 0xAA, 0x00, 0x00, 0x08, 0x7F, 0x40, 0x01},
         {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0x40}},
        {"C below 4: the literals start inside the header",
         {0x00, 0x00, 0x03, 0xAA, 0x00, 0x00, 0x00, 0x11, 0x01},
         {0x00, 0x11}},
        {"C of 0 and no Bs",
         {0x00, 0x00, 0x00, 0xAA, 0x00, 0x00, 0x00, 0x01},
         {0xAA, 0x00, 0x00, 0x00}},
        {"code section longer than the block and no Bs",
         {0x00, 0x00, 0x09, 0xAA, 0x00, 0x00, 0x00, 0x01},
         {}},
        {"C near 2^24 and no Bs", {0xFF, 0xFF, 0xFF, 0xAA, 0x00, 0x00, 0x00, 0x01}, {}},
        {"C near 2^24 and a code byte of Bs only",
         {0xFF, 0xFF, 0xFF, 0xAA, 0x00, 0x00, 0x02, 0x60, 0x01},
         {0xAA, 0xAA}},
        {"a count of 2 over one pass of twenty zeros",
         {0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x14, 0x7F, 0x7F, 0x7E, 0x02},
         ByteBuffer(17, 0x00)},
    };
    for (const auto& c : cases) {
        ByteBuffer buffer = c.form;
        const CodecStatus status = DecodeData(buffer);
        EXPECT_TRUE(status.ok) << c.name << ": " << status.error;
        EXPECT_EQ(buffer, c.plain) << c.name;
    }
}

TEST(Compressor, DecodesUpToTheSizeLimitAndNoFurther) {
    // One pass of nothing but Bs: 0x7F masks of seven and a last partial mask.
    const auto allBs = [](std::size_t count) {
        ByteBuffer codes(count / 7, 0x7F);
        if (count % 7 != 0) {
            codes.push_back(static_cast<std::uint8_t>((0x7F << (7 - count % 7)) & 0x7F));
        }
        const std::size_t codeSize = 4 + codes.size();
        ByteBuffer form{
            static_cast<std::uint8_t>(codeSize >> 16), static_cast<std::uint8_t>(codeSize >> 8),
            static_cast<std::uint8_t>(codeSize),       kB,
            static_cast<std::uint8_t>(count >> 16),    static_cast<std::uint8_t>(count >> 8),
            static_cast<std::uint8_t>(count)};
        return form + codes + ByteBuffer{0x01};
    };
    EXPECT_EQ(Decoded(allBs(kMaxDecodedSize)), Bs(kMaxDecodedSize));

    const ByteBuffer tooLarge = allBs(kMaxDecodedSize + 1);
    ByteBuffer buffer = tooLarge;
    EXPECT_FALSE(DecodeData(buffer).ok);
    EXPECT_EQ(buffer, tooLarge);
}

TEST(Compressor, EveryBufferComesBackExactly) {
    std::mt19937 rng(20240611);
    const auto below = [&rng](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };
    const auto byte = [&] { return static_cast<std::uint8_t>(below(256)); };
    std::vector<std::size_t> lengths{1, 2, 7, 8, 134, 135, 16399, 16400};
    for (int i = 0; i < 300; ++i) {
        lengths.push_back(1 + below(16400));
    }
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        ByteBuffer plain(lengths[i]);
        switch (i % 4) {
            case 0:  // uniform noise
                for (auto& b : plain) {
                    b = byte();
                }
                break;
            case 1: {  // mostly one value, a few others
                const std::uint8_t fill = (i % 8 == 1) ? 0x00 : 0xFF;
                for (auto& b : plain) {
                    b = below(20) == 0 ? byte() : fill;
                }
                break;
            }
            case 2:  // runs of random lengths
                for (std::size_t p = 0; p < plain.size();) {
                    const std::uint8_t value = byte();
                    const std::size_t run = 1 + below(300);
                    for (std::size_t k = 0; k < run && p < plain.size(); ++k) {
                        plain[p++] = value;
                    }
                }
                break;
            default:  // a handful of values
                for (auto& b : plain) {
                    b = static_cast<std::uint8_t>(0x7E + below(4));
                }
                break;
        }
        ByteBuffer buffer = plain;
        ASSERT_TRUE(EncodeData(buffer).ok) << i;
        ASSERT_TRUE(DecodeData(buffer).ok) << i;
        ASSERT_EQ(buffer, plain) << "buffer " << i << " of " << plain.size() << " bytes";
    }
}

TEST(Compressor, TheCountByteHolds255PassesAndTheEncoderRefusesA256th) {
    // Blocks of 1100 equal bytes per value: every pass removes at least 1100 bytes and is kept.
    // With 165 values the encoder stops after exactly 255 passes, with 167 after 256.
    const auto blocks = [](int values) {
        ByteBuffer out;
        for (int value = 0; value < values; ++value) {
            out.insert(out.end(), 1100, static_cast<std::uint8_t>(value));
        }
        return out;
    };
    const ByteBuffer fits = blocks(165);
    const ByteBuffer form = Encoded(fits);
    EXPECT_EQ(form.back(), 255);
    EXPECT_EQ(Decoded(form), fits);

    const ByteBuffer tooMany = blocks(167);
    ByteBuffer buffer = tooMany;
    const CodecStatus status = EncodeData(buffer);
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(status.error, "Overflow");
    EXPECT_EQ(buffer, tooMany);
}

TEST(Compressor, EncoderRefusesEmptyAndOversizedInput) {
    ByteBuffer empty;
    EXPECT_FALSE(EncodeData(empty).ok);
    EXPECT_TRUE(empty.empty());

    ByteBuffer huge(std::size_t{1} << 24, 0x00);
    const CodecStatus status = EncodeData(huge);
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(status.error, "Overflow");
    EXPECT_EQ(huge.size(), std::size_t{1} << 24);

    ByteBuffer justBelow((std::size_t{1} << 24) - 1, 0x00);
    EXPECT_TRUE(EncodeData(justBelow).ok);
}

}  // namespace
}  // namespace torvane
