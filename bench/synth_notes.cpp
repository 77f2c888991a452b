// Plays NOTES notes of MS ms each through the built-in synth on the given
// audio driver, as Play sends them, with BUSY threads of its own spinning
// meanwhile. Prints when the first note was sent, in ms since the epoch, so
// a recording can be lined up with it.
//   sonorix_synth_notes DRIVER NOTES MS BUSY
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "midi/midi_out.h"
#include "midi/platform_midi.h"
#include "midi/precise_wait.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s DRIVER NOTES MS BUSY\n", argv[0]);
        return 2;
    }
    using namespace sonorix;
    SynthOptions options;
    options.audioDrivers = {argv[1]};
    const int notes = std::atoi(argv[2]);
    const int ms = std::atoi(argv[3]);
    const int busy = std::atoi(argv[4]);
    PlatformMidiOutSystem system(options);
    MidiOut midi(system);
    midi.MidiOpenDevice(0);
    // Long enough for the SoundFont and the audio stream on a busy machine.
    std::this_thread::sleep_for(std::chrono::seconds(3));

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
    const auto first = std::chrono::system_clock::now();
    for (int i = 0; i < notes; ++i) {
        const int key = 60 + i % 12;
        midi.MidiNoteOn(key, 110);
        waiter.Wait(ms);
        midi.MidiNoteOff(key, 110);
    }
    stop = true;
    for (auto& t : spinners) t.join();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::printf("%lld\n", static_cast<long long>(
                              std::chrono::duration_cast<std::chrono::milliseconds>(first.time_since_epoch()).count()));
    return 0;
}
