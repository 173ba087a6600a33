// CRC-32 of 64 MB: the base library's table code against zlib's crc32.
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <random>
#include <vector>

#include "SystemUtil.h"

namespace {

// The 64 MiB buffer is made once, as a function-local static, from mt19937 seeded with 42. Both
// benchmarks therefore hash the same bytes, and the first call comes before either timed loop.
const std::vector<unsigned char>& data64MB()
{
    static std::vector<unsigned char> data = [] {
        std::vector<unsigned char> d(64u * 1024u * 1024u);
        std::mt19937 rng(42);
        for (auto& b : d)
            b = static_cast<unsigned char>(rng());
        return d;
    }();
    return data;
}

void BM_DodCrc32(benchmark::State& state)
{
    const auto& d = data64MB();
    for (auto _ : state)
        benchmark::DoNotOptimize(Dod::SystemUtil::GeneratorCRC32(d.data(), d.size()));
    // Throughput is iterations × 67,108,864 bytes.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(d.size()));
}

void BM_ZlibCrc32(benchmark::State& state)
{
    const auto& d = data64MB();
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0L, d.data(), static_cast<uInt>(d.size())));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(d.size()));
}

} // namespace

BENCHMARK(BM_DodCrc32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibCrc32)->Unit(benchmark::kMillisecond);
