// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a column of a CSV of 1,000,000 rows and 5 columns (read, layout,
// column, bands) beside a plain read of the same file into memory, each
// with the peak of the heap it used: peak_MB, and peak_per_file, that peak
// over the file's size.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "counted_allocations.h"
#include "common/atomic_file.h"
#include "common/error.h"
#include "numbers/numbers_file.h"

using sonorix::bench::g_live;
using sonorix::bench::g_peak;

namespace {

constexpr int kRows = 1000000;

// date,temp_c,humidity,pressure,station: a day, three measures and a name,
// as a weather log writes them. Made once per process.
const std::filesystem::path& CsvFile() {
    static const std::filesystem::path file = [] {
        const auto path = std::filesystem::temp_directory_path() / "sonorix-numbers-bench.csv";
        std::mt19937 random(314);
        std::normal_distribution<double> temp(11.0, 8.0), humidity(70.0, 15.0), pressure(1013.0, 9.0);
        std::string text = "date,temp_c,humidity,pressure,station\n";
        char line[128];
        for (int i = 0; i < kRows; ++i) {
            std::snprintf(line, sizeof line, "%04d-%02d-%02d,%.1f,%.0f,%.1f,\"Station %d, north\"\n", 1900 + i / 372,
                          1 + i / 31 % 12, 1 + i % 31, temp(random), humidity(random), pressure(random), i % 7);
            text += line;
        }
        std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
        return path;
    }();
    return file;
}

void Report(benchmark::State& state, std::int64_t peak) {
    const double fileBytes = static_cast<double>(std::filesystem::file_size(CsvFile()));
    state.counters["file_MB"] = fileBytes / 1e6;
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["peak_per_file"] = static_cast<double>(peak) / fileBytes;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(fileBytes));
}

void BM_PlainRead(benchmark::State& state) {
    const auto& file = CsvFile();
    std::int64_t peak = 0;
    for (auto _ : state) {
        const std::int64_t before = g_live.load();
        g_peak = before;
        std::string bytes;
        if (!sonorix::ReadWholeFile(file, bytes)) state.SkipWithError("cannot read the CSV");
        benchmark::DoNotOptimize(bytes.data());
        peak = std::max(peak, g_peak.load() - before);
    }
    Report(state, peak);
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

void BM_LoadNumbers(benchmark::State& state) {
    const auto& file = CsvFile();
    sonorix::NumberRules rules;
    rules.column = "temp_c";
    std::int64_t peak = 0;
    for (auto _ : state) {
        const std::int64_t before = g_live.load();
        g_peak = before;
        sonorix::LoadedNumbers loaded;
        try {
            loaded = sonorix::LoadNumbers(file, rules);
        } catch (const sonorix::Error& e) {
            state.SkipWithError(e.what());
            break;
        }
        if (loaded.text.size() != kRows) {
            state.SkipWithError("not one symbol a row");
            break;
        }
        benchmark::DoNotOptimize(loaded.text.data());
        peak = std::max(peak, g_peak.load() - before);
    }
    Report(state, peak);
}
BENCHMARK(BM_LoadNumbers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
