// SPDX-License-Identifier: GPL-3.0-or-later
// Note waits against a plain sleep, the synth's SoundFont load against a
// plain read of the file, and the synth's peak level at full volume.
#include <benchmark/benchmark.h>
#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <span>
#include <thread>
#include <vector>

#include "midi/precise_wait.h"
#include "midi/synth_port.h"
#include "ondemand/synth_engine.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kRequested = std::chrono::milliseconds(5);

// Error of each wait against its deadline, in microseconds: median and p99.
template <class WaitFor>
void MeasureWaits(benchmark::State& state, WaitFor waitFor) {
    std::vector<double> errors;
    for (auto _ : state) {
        const auto deadline = Clock::now() + kRequested;
        waitFor(deadline);
        errors.push_back(std::chrono::duration<double, std::micro>(Clock::now() - deadline).count());
    }
    std::sort(errors.begin(), errors.end());
    state.counters["median_us"] = errors[errors.size() / 2];
    state.counters["p99_us"] = errors[errors.size() * 99 / 100];
    state.counters["max_us"] = errors.back();
}

void BM_SleepFor(benchmark::State& state) {
    MeasureWaits(state, [](Clock::time_point) { std::this_thread::sleep_for(kRequested); });
}
BENCHMARK(BM_SleepFor)->Iterations(400)->Unit(benchmark::kMillisecond);

void BM_WaitUntil(benchmark::State& state) {
    MeasureWaits(state, [](Clock::time_point deadline) { sonorix::WaitUntil(deadline); });
}
BENCHMARK(BM_WaitUntil)->Iterations(400)->Unit(benchmark::kMillisecond);

const std::string kSoundFont = sonorix::SynthOptions{}.soundFontPath;

void BM_ReadSoundFontFile(benchmark::State& state) {
    if (!std::filesystem::exists(kSoundFont)) return state.SkipWithError("no SoundFont");
    std::vector<char> buffer(std::filesystem::file_size(kSoundFont));
    for (auto _ : state) {
        std::ifstream file(kSoundFont, std::ios::binary);
        file.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_ReadSoundFontFile)->Iterations(5)->Unit(benchmark::kMillisecond);

// Open to the first message accepted: the load that message waits for.
void BM_SynthReady(benchmark::State& state) {
    if (!std::filesystem::exists(kSoundFont)) return state.SkipWithError("no SoundFont");
    sonorix::SynthEngine engine;
    for (auto _ : state) {
        auto port = sonorix::OpenSynthPort(engine, {kSoundFont, {}});
        port->ShortMessage(0xC0);
        state.PauseTiming();
        port.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SynthReady)->Iterations(5)->Unit(benchmark::kMillisecond);

constexpr std::array<int, 4> kChord{60, 64, 67, 48};

// Renders one second of a program's note (args: program, notes in the
// chord) at full volume, at velocity 127 (what volume 255 is sent as), and
// reports its peak in dBFS.
void BM_SynthPeak(benchmark::State& state) {
    if (!std::filesystem::exists(kSoundFont)) return state.SkipWithError("no SoundFont");
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.gain", static_cast<double>(sonorix::kSynthFullVolumeGain));
    fluid_synth_t* synth = new_fluid_synth(settings);
    fluid_synth_sfload(synth, kSoundFont.c_str(), 1);
    const int program = static_cast<int>(state.range(0));
    const std::span<const int> chord(kChord.data(), static_cast<std::size_t>(state.range(1)));
    std::vector<float> left(44100), right(44100);
    float peak = 0;
    for (auto _ : state) {
        fluid_synth_system_reset(synth);
        fluid_synth_program_change(synth, 0, program);
        for (const int key : chord) fluid_synth_noteon(synth, 0, key, 127);
        for (int second = 0; second < 2; ++second) {  // held, then released
            fluid_synth_write_float(synth, 44100, left.data(), 0, 1, right.data(), 0, 1);
            for (std::size_t i = 0; i < left.size(); ++i) {
                peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
            }
            for (const int key : chord) fluid_synth_noteoff(synth, 0, key);
        }
    }
    state.counters["peak_dBFS"] = 20.0 * std::log10(static_cast<double>(peak));
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
}
BENCHMARK(BM_SynthPeak)
    ->ArgNames({"program", "notes"})
    ->Args({0, 1})
    ->Args({0, 3})
    ->Args({0, 4})
    ->Args({48, 1})
    ->Args({80, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
