// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The built-in General MIDI synthesizer (FluidSynth) as an output device.
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/synth_defaults.h"
#include "midi/midi_out.h"

namespace sonorix {

inline constexpr std::string_view kSynthProductName = "Sonorix GM Synth";

struct SynthOptions {
    // The system's GM SoundFont; empty, and a line on standard error, when
    // none is installed.
    std::string soundFontPath = DefaultSoundFont();
    // Tried in turn; when none opens, the synth plays silently.
    std::vector<std::string> audioDrivers = DefaultAudioDrivers();

    static std::string DefaultSoundFont();
    static std::vector<std::string> DefaultAudioDrivers();
};

// The audio buffering FluidSynth gets for each of its drivers.
struct AudioBuffering {
    int periodFrames;
    int periods;
};
AudioBuffering AudioBufferingFor(std::string_view driver);

// Opens at once; the SoundFont loads and the audio output starts on a
// thread of their own, and messages sent before they are done do not wait:
// notes are dropped, the last program of each channel is set once the load
// ends. A missing SoundFont or audio output leaves a device that
// accepts every message and sounds nothing. Never fails.
// Given `startLoad`, the load waits for it: true starts it, false gives it
// up and leaves the port silent.
std::unique_ptr<MidiOutPort> OpenSynthPort(const SynthOptions& options, std::shared_future<bool> startLoad = {});

}  // namespace sonorix
