// SPDX-License-Identifier: GPL-3.0-or-later
// What a recipe adds to every export: pi.dat's SHA-256 against a plain read
// of the same file, and the whole recipe (the settings made in memory,
// the digest) of the start-up setup over pi.dat.
#include <benchmark/benchmark.h>

#include "common/atomic_file.h"
#include "pi_text.h"
#include "recipe/recipe.h"
#include "recipe/sha256.h"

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

void BM_DigestOfPi(benchmark::State& state) {
    std::uint64_t size = 0;
    for (auto _ : state) {
        const sonorix::FileDigest digest = sonorix::DigestOfFile(kPiFile);
        size = digest.size;
        benchmark::DoNotOptimize(digest.sha256.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(size));
}
BENCHMARK(BM_DigestOfPi)->Unit(benchmark::kMillisecond);

void BM_RecipeOfPi(benchmark::State& state) {
    const sonorix::Setup setup = sonorix::StartupSetup();
    for (auto _ : state) {
        const sonorix::Recipe recipe = sonorix::MakeRecipe(setup, kPiFile, false, std::nullopt);
        benchmark::DoNotOptimize(recipe.settings.data());
    }
}
BENCHMARK(BM_RecipeOfPi)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
