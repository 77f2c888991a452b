// SPDX-License-Identifier: GPL-3.0-or-later
// Four voices beside one, in the same run: the whole of pi listed with
// --events and exported as heard (the headless commands, load included),
// and ten minutes of audio rendered. The one-voice figure is the baseline
// of each; ResolveOnly, every position of every voice resolved one voice
// after the other with nothing merged, is the floor of the merge.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "cli/headless.h"
#include "ondemand/synth_engine.h"
#include "render/render.h"
#include "score/setup.h"
#include "score/voices.h"
#include "pi_text.h"

namespace {

using namespace sonorix;
namespace fs = std::filesystem;

using bench::PiText;

fs::path Scratch() {
    return fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
}

// The start-up setup (250 ms a note) over positions 1..last, and up to
// three more voices as a user adds them: each on its own channel, an octave
// apart in turn, entering 250 ms after the one before.
Setup Voices(int count, std::int32_t last) {
    Setup setup = StartupSetup();
    setup.voices[0].range.noteTo = last;
    for (int k = 1; k < count; ++k) {
        VoiceSetup v = AddedVoice(static_cast<std::size_t>(k));
        v.range.noteTo = last;
        v.delayMs = 250 * k;
        v.pan = 32 * k;
        if (k % 2 == 1) v.tables[mkNote] = {"0=C3", "1=D3", "2=E3", "3=F3", "4=G3", "5=A3", "6=B3", "7=C4", "8=D4", "9=E4"};
        setup.voices.push_back(v);
    }
    return setup;
}

constexpr std::int32_t kWholePi = 1000004;

// A stream that takes everything and keeps nothing.
class NullBuffer final : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

cli::Options Command(int voices, cli::Mode mode) {
    const fs::path settings = Scratch() / ("sonorix_voices_bench_" + std::to_string(voices) + ".314");
    SaveSetup(settings, Voices(voices, kWholePi));
    cli::Options o;
    o.mode = mode;
    o.data = bench::kPiFile;
    o.settings = settings;
    o.quiet = true;
    return o;
}

void Events(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    const cli::Options o = Command(voices, cli::Mode::Events);
    SynthEngine engine;
    NullBuffer nothing;
    std::ostream out(&nothing);
    for (auto _ : state) {
        std::ostringstream err;
        if (cli::RunHeadless(engine, o, out, err, false) != 0) state.SkipWithError(err.str().c_str());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(voices) * kWholePi);
    fs::remove(*o.settings);
}
BENCHMARK(Events)->ArgName("voices")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

void HeardExport(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    cli::Options o = Command(voices, cli::Mode::Export);
    o.timing = cli::Timing::Heard;
    o.output = Scratch() / "sonorix_voices_bench.mid";
    SynthEngine engine;
    for (auto _ : state) {
        std::ostringstream out, err;
        if (cli::RunHeadless(engine, o, out, err, false) != 0) state.SkipWithError(err.str().c_str());
    }
    state.counters["MB"] = double(fs::file_size(o.output)) / 1e6;
    state.SetItemsProcessed(state.iterations() * std::int64_t(voices) * kWholePi);
    fs::remove(o.output);
    fs::remove(*o.settings);
}
BENCHMARK(HeardExport)->ArgName("voices")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The merge's floor: every position of every voice, without merging.
void ResolveOnly(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    VoiceScores voices(PiText(), Voices(count, kWholePi));
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (std::size_t k = 0; k < voices.Count(); ++k) {
            Score& score = voices.ScoreOf(k);
            for (std::int64_t p = score.First(); p <= score.Last(); ++p) sum += score.Resolve(p).note;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(count) * kWholePi);
}
BENCHMARK(ResolveOnly)->ArgName("voices")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The merge itself, over the same positions.
void Merge(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    VoiceScores voices(PiText(), Voices(count, kWholePi));
    for (auto _ : state) {
        std::int64_t sum = 0;
        VoiceMerge merge(voices);
        VoiceEvent e;
        while (merge.Next(e)) sum += e.event.note + e.startMs;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(count) * kWholePi);
}
BENCHMARK(Merge)->ArgName("voices")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// Ten minutes of audio (2,400 notes a voice) to WAV, in seconds of audio a second.
void Render(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    SynthEngine engine;
    const fs::path file = fs::temp_directory_path() / "sonorix_voices_bench.wav";
    VoiceScores voices(PiText(), Voices(count, 600 * 4));
    std::int64_t seconds = 0;
    for (auto _ : state) {
        const RenderResult r = RenderAudio(engine, voices, file, {});
        seconds += r.frames / kRenderRate;
        state.counters["peak_dBFS"] = 20.0 * std::log10(std::max(r.peak, 1e-9f));
    }
    state.counters["x_realtime"] = benchmark::Counter(double(seconds), benchmark::Counter::kIsRate);
    fs::remove(file);
}
BENCHMARK(Render)->ArgName("voices")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
