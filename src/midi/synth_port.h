#pragma once
// The built-in General MIDI synthesizer (FluidSynth) as an output device.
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

// Opens at once; the SoundFont loads and the audio output starts on a
// thread of their own, and the first message waits for them only when they
// are not done yet. A missing SoundFont or audio output leaves a device that
// accepts every message and sounds nothing. Never fails.
std::unique_ptr<MidiOutPort> OpenSynthPort(const SynthOptions& options);

}  // namespace sonorix
