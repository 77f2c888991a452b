// SPDX-License-Identifier: GPL-3.0-or-later
// The headless heard export over the whole of pi (positions 1..1000004,
// the start-up setup), phase by phase, beside a plain loop that writes the
// same number of note events into memory: the floor for the write phase;
// and the whole command beside the same loop reading pi.dat and writing
// the file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/headless.h"
#include "data/data_text.h"
#include "ondemand/synth_engine.h"
#include "score/navigation.h"
#include "score/note_event.h"
#include "score/timeline.h"
#include "smf/export.h"
#include "pi_text.h"

namespace {

using namespace sonorix;

using bench::PiText;

Setup WholePi() {
    Setup setup = StartupSetup();
    setup.voices[0].range.noteFrom = 1;
    setup.voices[0].range.noteTo = 1000004;
    return setup;
}

void BM_Load(benchmark::State& state) {
    for (auto _ : state) {
        std::string text;
        if (!LoadDataText(bench::kPiFile, text)) state.SkipWithError("pi.dat missing");
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_Resolve(benchmark::State& state) {
    Score score(PiText(), WholePi().voices[0]);
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (std::int64_t p = score.First(); p <= score.Last(); ++p) sum += score.Resolve(p).note;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * (score.Last() - score.First() + 1));
}
BENCHMARK(BM_Resolve)->Unit(benchmark::kMillisecond);

void BM_Timeline(benchmark::State& state) {
    Score score(PiText(), WholePi().voices[0]);
    for (auto _ : state) {
        const Timeline timeline(score);
        benchmark::DoNotOptimize(timeline.TotalMs());
    }
}
BENCHMARK(BM_Timeline)->Unit(benchmark::kMillisecond);

// Resolve and write: the heard track of pi into memory.
void BM_ResolveAndWrite(benchmark::State& state) {
    Score score(PiText(), WholePi().voices[0]);
    ExportHooks hooks;
    hooks.dataSize = [&score] { return score.DataSize(); };
    hooks.map = [&score](std::int64_t p, TMapKind k) { return score.Map(p, k); };
    for (auto _ : state) {
        TMIDIWriter writer = MakeHeardWriter();
        ExportTrackHeard(writer, score.Range(), score.DataSize(), hooks);
        benchmark::DoNotOptimize(writer.DataLength());
    }
}
BENCHMARK(BM_ResolveAndWrite)->Unit(benchmark::kMillisecond);

// The floor: a note on and a note off per position, written into memory
// with nothing resolved.
void BM_PlainEventLoop(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::uint8_t> out;
        for (std::int64_t p = 1; p <= 1000004; ++p) {
            const auto key = static_cast<std::uint8_t>(60 + p % 12);
            for (const std::uint8_t b : {std::uint8_t{0x00}, std::uint8_t{0x90}, key, std::uint8_t{0x7F},
                                         std::uint8_t{0x81}, std::uint8_t{0x7A}, std::uint8_t{0x80}, key,
                                         std::uint8_t{0x7F}})
                out.push_back(b);
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_PlainEventLoop)->Unit(benchmark::kMillisecond);

// The floor of the whole command: pi.dat read, a note on and a note off a
// position put in a block sized ahead, the block written to a file beside
// the command's, as a plain C loop does it.
void BM_PlainLoopToFile(benchmark::State& state) {
    const auto file = (std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                            : std::filesystem::temp_directory_path()) /
                      "sonorix_cli_bench_plain.mid";
    for (auto _ : state) {
        std::string text;
        if (!LoadDataText(bench::kPiFile, text)) state.SkipWithError("pi.dat missing");
        std::string out(9 * text.size(), '\0');
        char* at = out.data();
        for (const char symbol : text) {
            const char key = static_cast<char>(60 + static_cast<unsigned char>(symbol) % 12);
            const char event[9] = {0x00, char(0x90), key, 0x7F, char(0x81), 0x7A, char(0x80), key, 0x7F};
            std::memcpy(at, event, sizeof event);
            at += sizeof event;
        }
        std::FILE* f = std::fopen(file.c_str(), "wb");
        if (f == nullptr || std::fwrite(out.data(), 1, out.size(), f) != out.size()) state.SkipWithError("cannot write");
        if (f != nullptr) std::fclose(f);
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_PlainLoopToFile)->Unit(benchmark::kMillisecond);

// The whole command: load, resolve, write and save the file.
void BM_HeadlessHeardExport(benchmark::State& state) {
    const auto dir = std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                          : std::filesystem::temp_directory_path();
    cli::Options o;
    o.mode = cli::Mode::Export;
    o.data = bench::kPiFile;
    o.from = 1;
    o.to = 1000004;
    o.timing = cli::Timing::Heard;
    o.output = dir / "sonorix_cli_bench.mid";
    SynthEngine engine;
    for (auto _ : state) {
        std::ostringstream out, err;
        if (cli::RunHeadless(engine, o, out, err, false) != 0) state.SkipWithError(err.str().c_str());
    }
    std::filesystem::remove(o.output);
}
BENCHMARK(BM_HeadlessHeardExport)->Unit(benchmark::kMillisecond);

// Find in pi: strings of 1 to 20 symbols taken from its end (the longest
// search), and one that is not there, beside a plain memchr over the data.
void BM_FindInPi(benchmark::State& state) {
    const std::string& pi = PiText();
    const auto length = static_cast<std::size_t>(state.range(0));
    const std::string near = pi.substr(pi.size() - 2 - length, length);
    const std::string absent = std::string(length, 'x');
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindSymbols(pi, near, 0));
        benchmark::DoNotOptimize(FindSymbols(pi, absent, 0));
    }
}
BENCHMARK(BM_FindInPi)->Arg(1)->Arg(6)->Arg(8)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_MemchrBaseline(benchmark::State& state) {
    const std::string& pi = PiText();
    for (auto _ : state) benchmark::DoNotOptimize(std::memchr(pi.data(), 'x', pi.size()));
}
BENCHMARK(BM_MemchrBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
