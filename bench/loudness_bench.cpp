// SPDX-License-Identifier: GPL-3.0-or-later
// What loudness costs a clip. RenderClip renders a minute of pi to FLAC
// with the render's own level (measured as it streams) and normalised to
// -16 LUFS (spooled, then gain and limiter in a second pass), beside the
// plain render of the same minute. Meter measures a minute of rendered
// samples with libebur128, loudness alone and with the true peak, beside
// a plain pass that sums the same samples: the memory's own floor.
// Figures are "x_realtime", seconds of audio per second.
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <filesystem>
#include <vector>

#include "ondemand/synth_engine.h"
#include "pi_text.h"
#include "render/loudness.h"
#include "render/render.h"
#include "score/clip.h"

namespace {

using namespace sonorix;
namespace fs = std::filesystem;

constexpr std::int64_t kClipMs = 60000;

Setup MinuteFrom764() {
    Setup setup = StartupSetup();
    setup.voices[0].range.noteFrom = 764;
    setup.voices[0].range.noteTo = 764 + 4 * 60 - 1;  // 250 ms a note
    return setup;
}

enum Level { kOwn, kNormalised, kWholeRange };

void RenderClip(benchmark::State& state) {
    SynthEngine engine;
    const auto level = static_cast<Level>(state.range(0));
    state.SetLabel(level == kOwn ? "own level" : level == kNormalised ? "normalised to -16 LUFS" : "whole range, no clip");
    const fs::path file = fs::temp_directory_path() / "sonorix_loudness_bench.flac";
    Score score(bench::PiText(), MinuteFrom764().voices[0]);
    RenderOptions options;
    if (level != kWholeRange) options.clipMs = kClipMs;
    if (level == kNormalised) options.loudnessTarget = kDefaultLoudnessTarget;
    double seconds = 0;
    for (auto _ : state) seconds += double(RenderAudio(engine, score, file, options).frames) / kRenderRate;
    state.counters["x_realtime"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
    fs::remove(file);
}
BENCHMARK(RenderClip)->ArgName("level")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A minute of the render, as the meter sees it.
const std::vector<float>& Minute() {
    static const std::vector<float> samples = [] {
        SynthEngine engine;
        const fs::path file = fs::temp_directory_path() / "sonorix_loudness_minute.wav";
        Score score(bench::PiText(), MinuteFrom764().voices[0]);
        RenderOptions options;
        options.clipMs = kClipMs;
        RenderAudio(engine, score, file, options);
        SF_INFO info{};
        SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
        std::vector<float> out(std::size_t(info.frames * info.channels));
        sf_readf_float(f, out.data(), info.frames);
        sf_close(f);
        fs::remove(file);
        return out;
    }();
    return samples;
}

constexpr std::size_t kBlock = 4096;

void MeterBaselineSum(benchmark::State& state) {
    const std::vector<float>& samples = Minute();
    for (auto _ : state) {
        float sum = 0;
        for (const float v : samples) sum += v;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["x_realtime"] = benchmark::Counter(60.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(MeterBaselineSum)->Unit(benchmark::kMillisecond)->UseRealTime();

void Meter(benchmark::State& state) {
    const bool truePeak = state.range(0) != 0;
    state.SetLabel(truePeak ? "loudness and true peak" : "loudness");
    const std::vector<float>& samples = Minute();
    for (auto _ : state) {
        LoudnessMeter meter(kRenderRate, kRenderChannels, truePeak);
        for (std::size_t at = 0; at < samples.size(); at += kBlock * 2)
            meter.Add(samples.data() + at, std::min(kBlock, (samples.size() - at) / 2));
        benchmark::DoNotOptimize(meter.Result());
    }
    state.counters["x_realtime"] = benchmark::Counter(60.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(Meter)->ArgName("true_peak")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
