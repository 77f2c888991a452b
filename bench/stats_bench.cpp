// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics of the whole of pi against a plain count of its bytes,
// the least any statistics of it must do.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "pi_text.h"
#include "stats/range_stats.h"

namespace {

using sonorix::bench::PiText;

void BM_PlainByteCount(benchmark::State& state) {
    const std::string& text = PiText();
    for (auto _ : state) {
        std::array<std::int64_t, 256> counts{};
        for (const char c : text) ++counts[static_cast<unsigned char>(c)];
        benchmark::DoNotOptimize(counts.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_PlainByteCount)->Unit(benchmark::kMillisecond);

void BM_StatsOfPi(benchmark::State& state) {
    const std::string& text = PiText();
    for (auto _ : state) {
        const sonorix::RangeStats stats = sonorix::ComputeStats(text, 1);
        benchmark::DoNotOptimize(stats.chi.chi2);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_StatsOfPi)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
