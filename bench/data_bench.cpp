// SPDX-License-Identifier: GPL-3.0-or-later
// Loading pi.dat (read + line rule + data text) against a plain read of the
// same file into memory.
#include <benchmark/benchmark.h>

#include "common/atomic_file.h"
#include "data/data_text.h"
#include "pi_text.h"

namespace {

using sonorix::bench::kPiFile;

void BM_PlainRead(benchmark::State& state) {
    std::string bytes;
    for (auto _ : state) {
        if (!sonorix::ReadWholeFile(kPiFile, bytes)) state.SkipWithError("pi.dat missing");
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

void BM_LoadDataText(benchmark::State& state) {
    std::string text;
    for (auto _ : state) {
        if (!sonorix::LoadDataText(kPiFile, text)) state.SkipWithError("pi.dat missing");
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_LoadDataText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
