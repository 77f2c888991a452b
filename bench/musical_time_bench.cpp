// SPDX-License-Identifier: GPL-3.0-or-later
// Musical time's cost: the whole of pi listed with --events and exported as
// heard at 137 % with a tempo of 90, against the same at 100 % without
// one (the baseline, measured in the same run). Both are the headless
// commands, load included.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "cli/headless.h"
#include "ondemand/synth_engine.h"
#include "score/setup.h"
#include "pi_text.h"

namespace {

using namespace sonorix;
namespace fs = std::filesystem;

// /dev/shm is held in memory on Linux, so the settings and the exported file stay off the disk
// there and its speed stays out of the figures.
fs::path Scratch() { return fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path(); }

class NullBuffer final : public std::streambuf {
protected:
    // No put area is ever set, so single characters come here and runs go to xsputn. Returning c,
    // and n there, reports success; a failure would set the stream's badbit and stop later output.
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Both the end of the range and the items counted per iteration, so items per second stays true
// only while the two agree.
constexpr std::int32_t kWholePi = 1000004;

// Arg 0: 100 % and no tempo; 1: 137 % at 90 BPM.
cli::Options Command(bool musical, cli::Mode mode) {
    Setup setup = StartupSetup();
    setup.voices[0].useDurationTable = true;
    setup.voices[0].range.noteTo = kWholePi;
    // The name depends on musical alone, so Events and HeardExport share a path for the same
    // argument. Each saves it before its loop and removes it after, which works because they run
    // one after the other.
    const fs::path settings = Scratch() / (std::string("sonorix_time_bench_") + (musical ? "137" : "100") + ".314");
    SaveSetup(settings, setup);
    cli::Options o;
    o.mode = mode;
    o.data = bench::kPiFile;
    o.settings = settings;
    o.quiet = true;
    if (musical) {
        o.speed = 137.0;
        o.tempo = 90.0;
    }
    return o;
}

void Events(benchmark::State& state) {
    const cli::Options o = Command(state.range(0) != 0, cli::Mode::Events);
    SynthEngine engine;
    NullBuffer nothing;
    std::ostream out(&nothing);
    for (auto _ : state) {
        std::ostringstream err;
        if (cli::RunHeadless(engine, o, out, err, false) != 0) state.SkipWithError(err.str().c_str());
    }
    state.SetItemsProcessed(state.iterations() * kWholePi);
    fs::remove(*o.settings);
}
BENCHMARK(Events)->ArgName("musical")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void HeardExport(benchmark::State& state) {
    cli::Options o = Command(state.range(0) != 0, cli::Mode::Export);
    o.timing = cli::Timing::Heard;
    o.output = Scratch() / "sonorix_time_bench.mid";
    SynthEngine engine;
    for (auto _ : state) {
        std::ostringstream out, err;
        if (cli::RunHeadless(engine, o, out, err, false) != 0) state.SkipWithError(err.str().c_str());
    }
    state.SetItemsProcessed(state.iterations() * kWholePi);
    // Removed only after the loop, so every iteration past the first exports to a path already
    // written.
    fs::remove(o.output);
    fs::remove(*o.settings);
}
BENCHMARK(HeardExport)->ArgName("musical")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
