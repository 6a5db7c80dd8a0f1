// Benchmarks of the data-file codec on a realistic block. Each must stay well under 1 ms.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "core/Compressor.h"
#include "core/DataFile.h"
#include "core/Regions.h"

namespace {

using namespace torvane;

// A programmed radio: zero and 0xFF regions, forty channels, the signalling tables' marks and
// a part-filled phone book.
Image ProgrammedImage() {
    Image image{};
    image[region::ModelCodeByte] = 49;
    std::ranges::fill(Bytes(image, region::kRows16To31), 0xFF);
    std::ranges::fill(Bytes(image, region::kRow56), 0xFF);
    std::ranges::fill(Bytes(image, region::kRow57), 0xFF);
    std::ranges::fill(Bytes(image, region::kRow63), 0xFF);
    auto fiveTone = Bytes(image, region::FiveToneCodeTable);
    for (std::size_t entry = 0; entry < fiveTone.size() / region::kFiveToneEntrySize; ++entry) {
        fiveTone[entry * region::kFiveToneEntrySize + 3] = 0x07;
    }
    auto channels = Bytes(image, region::MemoryChannels);
    for (std::size_t slot = 0; slot < 40; ++slot) {
        auto record =
            channels.subspan(slot * region::kChannelRecordSize, region::kChannelRecordSize);
        const std::uint8_t rx[] = {0x04, 0x35, static_cast<std::uint8_t>(0x12 * (slot % 8)),
                                   static_cast<std::uint8_t>(0x25 * (slot % 4))};
        std::ranges::copy(rx, record.begin() + rec::RxFreq);
        record[rec::TxOffset] = 0x05;
        record[rec::Step] = 0x06;
        record[rec::Flags09] = static_cast<std::uint8_t>(slot & 0x03);
        record[rec::Flags0A] = 0x21;
        record[rec::ToneTypes] = 0x05;
        for (std::size_t i = 0x10; i < 0x16; ++i) {  // a channel name
            record[i] = static_cast<std::uint8_t>('A' + (slot + i) % 26);
        }
    }
    auto phoneBook = Bytes(image, region::PhoneBook);
    for (std::size_t i = 0; i < phoneBook.size() / 2; ++i) {
        phoneBook[i] = static_cast<std::uint8_t>((i * 7 + 3) % 10);
    }
    return image;
}

const Image& SampleImage() {
    static const Image image = ProgrammedImage();
    return image;
}

const ByteBuffer& SampleFile() {
    static const ByteBuffer file = [] {
        ByteBuffer out;
        (void)EncodeDataFile(SampleImage(), out);
        return out;
    }();
    return file;
}

// The timings include copying the 16400-byte input, since both operations work in place.
void BM_EncodeData(benchmark::State& state) {
    const ByteBuffer block = BuildPlainBlock(SampleImage());
    for (auto _ : state) {
        ByteBuffer buffer = block;
        benchmark::DoNotOptimize(EncodeData(buffer));
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["form_bytes"] = static_cast<double>(SampleFile().size());
}
BENCHMARK(BM_EncodeData)->Unit(benchmark::kMicrosecond);

void BM_DecodeData(benchmark::State& state) {
    for (auto _ : state) {
        ByteBuffer buffer = SampleFile();
        benchmark::DoNotOptimize(DecodeData(buffer));
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_DecodeData)->Unit(benchmark::kMicrosecond);

void BM_EncodeDataFile(benchmark::State& state) {
    for (auto _ : state) {
        ByteBuffer file;
        benchmark::DoNotOptimize(EncodeDataFile(SampleImage(), file));
        benchmark::DoNotOptimize(file.data());
    }
}
BENCHMARK(BM_EncodeDataFile)->Unit(benchmark::kMicrosecond);

void BM_DecodeDataFile(benchmark::State& state) {
    Image image{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(DecodeDataFile(SampleFile(), image));
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(BM_DecodeDataFile)->Unit(benchmark::kMicrosecond);

}  // namespace
