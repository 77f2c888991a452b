// SPDX-License-Identifier: GPL-3.0-or-later
// Audio render speed per format beside a plain loop that drives FluidSynth
// with the same notes and writes nowhere: the synth's own limit here. The
// loop runs at 48 kHz (what a render writes), at 48640 Hz (what a render of
// these notes, 250 ms each, runs the synth at, so that they start on their
// frames) and at 64 kHz (what a render of times in any ms takes). Figures are
// "x_realtime", seconds of audio per second. BM_RenderOneHour reports the
// peak resident memory of a one-hour render beside that before it.
// RenderThreads and RenderThreadsWav cut 20 minutes into segments on
// several threads, beside one thread and the FLAC encoder alone.
// BM_CancelLatency times a cancel over the whole of pi at each stage of a
// render, beside a plain loop resolving the positions between two asks.
#include <benchmark/benchmark.h>
#include <fluidsynth.h>
#include <sched.h>
#include <sndfile.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "data/data_text.h"
#include "ondemand/synth_engine.h"
#include "render/render.h"
#include "score/note_output.h"
#include "score/timeline.h"
#include "pi_text.h"

namespace {

using namespace sonorix;
namespace fs = std::filesystem;

using bench::PiText;

// The start-up setup (every note 250 ms): 4 positions a second.
Setup PiSeconds(std::int32_t seconds) {
    Setup setup = StartupSetup();
    setup.voices[0].range.noteFrom = 1;
    setup.voices[0].range.noteTo = seconds * 4;
    return setup;
}

constexpr std::int32_t kSeconds = 600;

void PlainLoop(benchmark::State& state) {
    const int rate = static_cast<int>(state.range(0));
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", rate);
    fluid_settings_setint(settings, "synth.threadsafe-api", 0);
    fluid_synth_t* synth = new_fluid_synth(settings);
    fluid_synth_sfload(synth, DefaultSoundFontFile().string().c_str(), 1);
    Score score(PiText(), PiSeconds(kSeconds).voices[0]);
    std::vector<float> left(4096), right(4096);
    struct SynthOutput final : NoteOutput {
        explicit SynthOutput(fluid_synth_t* s) : synth(s) {}
        void ProgramChange(std::uint8_t program) override { fluid_synth_program_change(synth, 0, program); }
        void NoteOn(std::uint8_t note, std::uint8_t velocity) override { fluid_synth_noteon(synth, 0, note, velocity); }
        void NoteOff(std::uint8_t note, std::uint8_t) override { fluid_synth_noteoff(synth, 0, note); }
        fluid_synth_t* synth;
    } output(synth);
    for (auto _ : state) {
        NoteRule rule;
        for (std::int64_t p = score.First(); p <= score.Last(); ++p) {
            const NoteEvent e = score.Resolve(p);
            rule.Begin(e, output);
            if (!e.HasNote()) continue;
            NoteRule::On(e, output);
            for (std::int64_t left_frames = e.TimeMs() * rate / 1000; left_frames > 0;) {
                const int n = static_cast<int>(std::min<std::int64_t>(4096, left_frames));
                fluid_synth_write_float(synth, n, left.data(), 0, 1, right.data(), 0, 1);
                left_frames -= n;
            }
            NoteRule::Off(e, output);
        }
        benchmark::DoNotOptimize(left.data());
    }
    state.counters["x_realtime"] = benchmark::Counter(double(kSeconds) * double(state.iterations()),
                                                      benchmark::Counter::kIsRate);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
}
BENCHMARK(PlainLoop)->ArgName("rate")->Arg(48000)->Arg(48640)->Arg(64000)->Unit(benchmark::kMillisecond)->UseRealTime();

void Render(benchmark::State& state) {
    SynthEngine engine;
    const auto format = static_cast<AudioFormat>(state.range(0));
    if (!CanWriteAudioFormat(format)) {
        state.SkipWithError("format not writable here");
        return;
    }
    state.SetLabel(AudioFormatName(format));
    const fs::path file = fs::temp_directory_path() / ("sonorix_render_bench" + AudioExtension(format));
    Score score(PiText(), PiSeconds(kSeconds).voices[0]);
    std::int64_t seconds = 0;
    int synthRate = 0;
    for (auto _ : state) {
        RenderOptions options;
        options.threads = 1;
        const RenderResult r = RenderAudio(engine, score, file, options);
        seconds += r.frames / kRenderRate;
        synthRate = r.synthRate;
    }
    state.counters["x_realtime"] = benchmark::Counter(double(seconds), benchmark::Counter::kIsRate);
    state.counters["synth_rate"] = synthRate;
    state.counters["MB"] = double(fs::file_size(file)) / 1e6;
    fs::remove(file);
}
BENCHMARK(Render)
    ->ArgName("format")
    ->DenseRange(0, int(AudioFormat::Mp3))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// 20 minutes of pi to FLAC cut into segments on `threads` threads (0: one
// a core), beside the same render on one thread, run first: speed_up is its
// time over this one's; per_thread divides that by the threads (the cores,
// at most what the process may run on). RenderThreadsWav does the same to
// WAV, whose encoder costs next to nothing: FLAC's, on one thread of its
// own, caps the FLAC render at FlacEncoderAlone's speed.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double RunThreads(benchmark::State& state, const char* extension, double& oneThreadSeconds) {
    SynthEngine engine;
    const fs::path file = fs::temp_directory_path() / (std::string("sonorix_render_threads") + extension);
    Score score(PiText(), PiSeconds(1200).voices[0]);
    RenderOptions options;
    options.threads = int(state.range(0));
    const int threads = options.threads > 0 ? options.threads : int(std::thread::hardware_concurrency());
    cpu_set_t allowed;
    const int cores = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : threads;
    double seconds = 0.0, cpu = 0.0;
    int segments = 1;
    for (auto _ : state) {
        const double cpuBefore = ProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        segments = RenderAudio(engine, score, file, options).segments;
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu = ProcessCpuSeconds() - cpuBefore;
    }
    if (options.threads == 1) oneThreadSeconds = seconds;
    state.counters["segments"] = segments;
    // The cores the render had on average: below the threads where the
    // machine's other work took them, or the render waited on one stage.
    state.counters["cores_busy"] = cpu / seconds;
    state.counters["cpu_s"] = cpu;
    state.counters["x_realtime"] = 1200.0 / seconds;
    if (oneThreadSeconds > 0.0 && options.threads != 1) {
        state.counters["speed_up"] = oneThreadSeconds / seconds;
        state.counters["per_core"] = oneThreadSeconds / seconds / std::min(threads, cores);
    }
    fs::remove(file);
    return seconds;
}

double oneThreadFlacSeconds = 0.0;
void RenderThreads(benchmark::State& state) { RunThreads(state, ".flac", oneThreadFlacSeconds); }
BENCHMARK(RenderThreads)->ArgName("threads")->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(0)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

double oneThreadWavSeconds = 0.0;
void RenderThreadsWav(benchmark::State& state) { RunThreads(state, ".wav", oneThreadWavSeconds); }
BENCHMARK(RenderThreadsWav)->ArgName("threads")->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// libsndfile's FLAC encoder alone, at the render's level (3 of 8), over the
// same 20 minutes rendered beforehand, written in the render's blocks.
void FlacEncoderAlone(benchmark::State& state) {
    SynthEngine engine;
    const fs::path wav = fs::temp_directory_path() / "sonorix_flac_alone.wav";
    const fs::path flac = fs::temp_directory_path() / "sonorix_flac_alone.flac";
    Score score(PiText(), PiSeconds(1200).voices[0]);
    RenderAudio(engine, score, wav, {});
    SF_INFO info{};
    SNDFILE* in = sf_open(wav.c_str(), SFM_READ, &info);
    std::vector<float> frames(std::size_t(info.frames) * 2);
    sf_readf_float(in, frames.data(), info.frames);
    sf_close(in);
    fs::remove(wav);
    for (auto _ : state) {
        SF_INFO out{};
        out.samplerate = kRenderRate;
        out.channels = kRenderChannels;
        out.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
        SNDFILE* f = sf_open(flac.c_str(), SFM_WRITE, &out);
        double level = 3.0 / 8.0;
        sf_command(f, SFC_SET_COMPRESSION_LEVEL, &level, sizeof level);
        sf_command(f, SFC_SET_CLIPPING, nullptr, SF_TRUE);
        for (sf_count_t at = 0; at < info.frames; at += 4096)
            sf_writef_float(f, frames.data() + 2 * at, std::min<sf_count_t>(4096, info.frames - at));
        sf_close(f);
    }
    state.counters["x_realtime"] =
        benchmark::Counter(double(info.frames) / kRenderRate * double(state.iterations()), benchmark::Counter::kIsRate);
    fs::remove(flac);
}
BENCHMARK(FlacEncoderAlone)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

long PeakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Run alone (--benchmark_filter=OneHour) for a clean peak: earlier
// benchmarks raise it too.
void RenderOneHour(benchmark::State& state) {
    SynthEngine engine;
    const fs::path file = fs::temp_directory_path() / "sonorix_render_hour.wav";
    Score score(PiText(), PiSeconds(3600).voices[0]);
    const long before = PeakResidentKb();
    for (auto _ : state) RenderAudio(engine, score, file, {});
    state.counters["peak_MB_before"] = double(before) / 1024;
    state.counters["peak_MB"] = double(PeakResidentKb()) / 1024;
    state.counters["file_MB"] = double(fs::file_size(file)) / 1e6;
    fs::remove(file);
}
BENCHMARK(RenderOneHour)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

Setup WholePi() {
    Setup setup = StartupSetup();
    setup.voices[0].range.noteFrom = 1;
    setup.voices[0].range.noteTo = std::int32_t(PiText().size());
    return setup;
}

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The floor of a cancel while resolving: the positions between two asks.
void CancelBaselineResolveInterval(benchmark::State& state) {
    Score score(PiText(), WholePi().voices[0]);
    std::int64_t p = score.First();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        std::int64_t sum = 0;
        for (std::int64_t i = 0; i < Timeline::kAskEvery; ++i, ++p) {
            if (p > score.Last()) p = score.First();
            sum += score.Resolve(p).TimeMs();
        }
        benchmark::DoNotOptimize(sum);
        state.SetIterationTime(SecondsSince(start));
    }
}
BENCHMARK(CancelBaselineResolveInterval)->Unit(benchmark::kMillisecond)->UseManualTime();

enum CancelStage { kResolving, kLoading, kRendering };

// From a cancel request to RenderAudio's return. The request comes just
// after an ask answered false, the worst moment: it waits for the next ask.
// Loading: the request comes at the resolve's last ask, so it waits out the
// rest of the resolve and the SoundFont's load. "max_ms" is the longest wait.
void CancelLatency(benchmark::State& state) {
    SynthEngine engine;
    const auto stage = static_cast<CancelStage>(state.range(0));
    state.SetLabel(stage == kResolving ? "resolving" : stage == kLoading ? "loading SoundFont" : "rendering");
    const fs::path file = fs::temp_directory_path() / "sonorix_cancel_bench.flac";
    Score score(PiText(), WholePi().voices[0]);
    const std::int64_t positions = score.Last() - score.First() + 1;
    const std::int64_t resolvingAsks = 1 + (positions - 1) / Timeline::kAskEvery;
    double longest = 0.0;
    for (auto _ : state) {
        std::int64_t asks = 0, progressCalls = 0;
        std::optional<Clock::time_point> requested;
        RenderHooks hooks;
        hooks.progress = [&](std::int64_t, std::int64_t) {
            if (++progressCalls == 20 && stage == kRendering) requested = Clock::now();
        };
        hooks.cancelled = [&] {
            if (requested) return true;
            ++asks;
            if ((stage == kResolving && asks == resolvingAsks / 2) || (stage == kLoading && asks == resolvingAsks))
                requested = Clock::now();
            return false;
        };
        const RenderResult r = RenderAudio(engine, score, file, {}, hooks);
        if (r.completed || !requested) {
            state.SkipWithError("the render was not cancelled");
            break;
        }
        const double seconds = SecondsSince(*requested);
        longest = std::max(longest, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["max_ms"] = longest * 1000.0;
    if (fs::exists(file)) state.SkipWithError("a cancelled render left a file");
}
BENCHMARK(CancelLatency)
    ->ArgName("stage")
    ->DenseRange(kResolving, kRendering)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
