// SPDX-License-Identifier: GPL-3.0-or-later
// Plays NOTES notes of MS ms each through the built-in synth on the given
// audio driver, as Play sends them, with BUSY threads of its own spinning
// meanwhile, and records the PulseAudio source SOURCE (the monitor of the
// sink it plays to) itself, so that the recording and the notes share one
// clock.
//
// First come single notes after silence: for each, the time from the
// note-on call to its first sample reaching the sink (Play to sound). Then
// the NOTES notes back to back; only their stretch goes to RAW (s16le,
// stereo, 44.1 kHz), where any run of zeros between the first and the last
// sound is a dropout: the square lead has no silence of its own and each
// note starts as the one before it stops.
//   sonorix_synth_notes DRIVER NOTES MS BUSY SOURCE RAW
#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "midi/midi_out.h"
#include "midi/platform_midi.h"
#include "midi/precise_wait.h"
#include "ondemand/synth_engine.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRate = 44100;

// Nanoseconds on the steady clock.
std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Reads SOURCE in small pieces and stamps, for each piece, when its first
// frame reached the sink: read time less the stream's latency and the
// piece's own length.
class Recorder {
public:
    Recorder(const char* source, const char* rawPath) {
        pa_sample_spec audioFormat{PA_SAMPLE_S16LE, kRate, 2};
        // Small fragments: the stamps are as fine as the pieces are short.
        pa_buffer_attr attr{static_cast<std::uint32_t>(-1), 0, 0, 0, kPiece * 4};
        int err = 0;
        pa_ = pa_simple_new(nullptr, "sonorix_synth_notes", PA_STREAM_RECORD, source, "monitor", &audioFormat, nullptr,
                            &attr, &err);
        if (!pa_) {
            std::fprintf(stderr, "cannot record %s: %s\n", source, pa_strerror(err));
            std::exit(1);
        }
        raw_ = std::fopen(rawPath, "wb");
        if (!raw_) {
            std::fprintf(stderr, "cannot write %s\n", rawPath);
            std::exit(1);
        }
        thread_ = std::thread([this] { Run(); });
    }
    ~Recorder() {
        stop_ = true;
        thread_.join();
        pa_simple_free(pa_);
        std::fclose(raw_);
    }

    // Keeps the recording from the first sound after now on: the reverb of
    // the notes before may still be dying away, and the quiet between its
    // end and the next note would count as a gap.
    void Keep() { keep_ = true; }

    // The time in ms from `sent` to the first sound after it, or a negative
    // value when nothing sounds within a second.
    double FirstSoundAfter(std::int64_t sent) {
        heard_ = 0;
        listenFrom_ = sent;
        const auto deadline = Clock::now() + std::chrono::seconds(1);
        while (heard_ == 0 && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        listenFrom_ = 0;
        return heard_ == 0 ? -1.0 : static_cast<double>(heard_ - sent) / 1e6;
    }

private:
    static constexpr std::uint32_t kPiece = 64;  // frames
    // A note's onset; the reverb of the one before stays far below (-30 dBFS).
    static constexpr int kHeard = 1024;

    void Run() {
        std::array<std::int16_t, kPiece * 2> piece{};
        bool keeping = false;
        while (!stop_) {
            int err = 0;
            if (pa_simple_read(pa_, piece.data(), sizeof piece, &err) < 0) break;
            const std::int64_t read = Now();
            const pa_usec_t latency = pa_simple_get_latency(pa_, &err);
            const std::int64_t start = read - static_cast<std::int64_t>(latency) * 1000 -
                                       std::int64_t{kPiece} * 1'000'000'000 / kRate;
            const auto loud =
                std::find_if(piece.begin(), piece.end(), [](std::int16_t v) { return std::abs(v) >= kHeard; });
            const std::int64_t from = listenFrom_;
            if (from != 0 && heard_ == 0 && loud != piece.end()) {
                const std::int64_t at = start + (loud - piece.begin()) / 2 * 1'000'000'000 / kRate;
                if (at >= from) heard_ = at;
            }
            auto keepFrom = piece.begin();
            if (keep_ && !keeping && loud != piece.end()) {
                keeping = true;
                keepFrom += (loud - piece.begin()) / 2 * 2;
            }
            if (keeping)
                std::fwrite(&*keepFrom, sizeof(std::int16_t), static_cast<std::size_t>(piece.end() - keepFrom), raw_);
        }
    }

    pa_simple* pa_ = nullptr;
    std::FILE* raw_ = nullptr;
    std::atomic<bool> stop_{false};
    std::atomic<bool> keep_{false};
    std::atomic<std::int64_t> listenFrom_{0};
    std::atomic<std::int64_t> heard_{0};
    std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: %s DRIVER NOTES MS BUSY SOURCE RAW\n", argv[0]);
        return 2;
    }
    using namespace sonorix;
    SynthOptions options;
    options.audioDrivers = {argv[1]};
    const int notes = std::atoi(argv[2]);
    const int ms = std::atoi(argv[3]);
    const int busy = std::atoi(argv[4]);
    SynthEngine engine;
    PlatformMidiOutSystem system(engine, options);
    MidiOut midi(system);
    midi.MidiOpenDevice(0);
    // Long enough for the SoundFont and the audio stream on a busy machine.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    Recorder recorder(argv[5], argv[6]);

    std::atomic<bool> stop{false};
    std::vector<std::thread> spinners;
    for (int i = 0; i < busy; ++i)
        spinners.emplace_back([&stop] {
            volatile unsigned long x = 0;
            while (!stop.load(std::memory_order_relaxed)) x = x + 1;
        });

    SteadyWaiter waiter;
    midi.MidiProgramChange(80);  // square lead: a wave with no silence of its own
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    // Each after the last one's release has died away.
    std::vector<double> latencies;
    for (int i = 0; i < 10; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        const std::int64_t sent = Now();
        midi.MidiNoteOn(72, 110);
        const double latency = recorder.FirstSoundAfter(sent);
        if (latency >= 0) latencies.push_back(latency);
        waiter.Wait(ms);
        midi.MidiNoteOff(72, 110);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(600));

    recorder.Keep();
    for (int i = 0; i < notes; ++i) {
        const int key = 60 + i % 12;
        midi.MidiNoteOn(key, 110);
        waiter.Wait(ms);
        midi.MidiNoteOff(key, 110);
    }
    stop = true;
    for (auto& t : spinners) t.join();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    std::sort(latencies.begin(), latencies.end());
    if (latencies.empty()) {
        std::printf("Play to sound: no note heard\n");
    } else {
        std::printf("Play to sound: %zu of 10 notes heard, min %.1f ms, median %.1f ms, max %.1f ms\n",
                    latencies.size(), latencies.front(), latencies[latencies.size() / 2], latencies.back());
    }
    return 0;
}
