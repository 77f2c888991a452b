// SPDX-License-Identifier: GPL-3.0-or-later
// --events over a CSV of 1,000,000 rows and 5 columns: one column as the
// one voice, and three columns as three voices on one time axis, beside a
// plain read of the same file. Each reports the peak of the heap it used
// (peak_MB) and that peak over the file's size (peak_per_file); the events
// go to a stream that counts them and keeps nothing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>

#include "counted_allocations.h"
#include "cli/command_line.h"
#include "cli/headless.h"
#include "common/atomic_file.h"
#include "ondemand/synth_engine.h"

using sonorix::bench::g_live;
using sonorix::bench::g_peak;

namespace {

constexpr int kRows = 1000000;

// date,temp_c,humidity,pressure,station, as a weather log writes them,
// with a day in 20 missing its humidity. Made once per process.
const std::filesystem::path& CsvFile() {
    static const std::filesystem::path file = [] {
        const auto path = std::filesystem::temp_directory_path() / "sonorix-series-bench.csv";
        std::mt19937 random(314);
        std::normal_distribution<double> temp(11.0, 8.0), humidity(70.0, 15.0), pressure(1013.0, 9.0);
        std::string text = "date,temp_c,humidity,pressure,station\n";
        char line[128];
        for (int i = 0; i < kRows; ++i) {
            char wet[16] = "NA";
            if (i % 20 != 0) std::snprintf(wet, sizeof wet, "%.0f", humidity(random));
            std::snprintf(line, sizeof line, "%04d-%02d-%02d,%.1f,%s,%.1f,\"Station %d, north\"\n", 1900 + i / 372,
                          1 + i / 31 % 12, 1 + i % 31, temp(random), wet, pressure(random), i % 7);
            text += line;
        }
        std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
        return path;
    }();
    return file;
}

class CountingBuffer : public std::streambuf {
public:
    std::int64_t lines = 0;

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        for (std::streamsize i = 0; i < n; ++i) lines += s[i] == '\n';
        return n;
    }
    int_type overflow(int_type c) override {
        if (c == '\n') ++lines;
        return c;
    }
};

void Report(benchmark::State& state, std::int64_t peak) {
    const double fileBytes = static_cast<double>(std::filesystem::file_size(CsvFile()));
    state.counters["file_MB"] = fileBytes / 1e6;
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["peak_per_file"] = static_cast<double>(peak) / fileBytes;
}

void BM_PlainRead(benchmark::State& state) {
    CsvFile();
    std::int64_t peak = 0;
    for (auto _ : state) {
        const std::int64_t before = g_live.load();
        g_peak = before;
        std::string bytes;
        if (!sonorix::ReadWholeFile(CsvFile(), bytes)) state.SkipWithError("cannot read the CSV");
        benchmark::DoNotOptimize(bytes.data());
        peak = std::max(peak, g_peak.load() - before);
    }
    Report(state, peak);
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

// state.range(0) columns as voices.
void BM_Events(benchmark::State& state) {
    sonorix::cli::Options o;
    o.mode = sonorix::cli::Mode::Events;
    o.numbers = CsvFile();
    o.column = "temp_c";
    if (state.range(0) >= 2) o.moreColumns.push_back("humidity");
    if (state.range(0) >= 3) o.moreColumns.push_back("pressure");
    sonorix::SynthEngine engine;
    CsvFile();
    std::int64_t peak = 0;
    for (auto _ : state) {
        CountingBuffer buffer;
        std::ostream out(&buffer);
        std::ostringstream err;
        const std::int64_t before = g_live.load();
        g_peak = before;
        if (sonorix::cli::RunHeadless(engine, o, out, err, false) != 0) {
            state.SkipWithError(err.str().c_str());
            break;
        }
        peak = std::max(peak, g_peak.load() - before);
        if (buffer.lines != 1 + kRows * state.range(0)) {
            state.SkipWithError("not one line a row of each voice");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows * state.range(0));
    Report(state, peak);
}
BENCHMARK(BM_Events)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
