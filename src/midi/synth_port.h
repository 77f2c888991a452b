#pragma once
// The built-in General MIDI synthesizer (FluidSynth) as an output device.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "midi/midi_out.h"

namespace sonorix {

inline constexpr std::string_view kSynthProductName = "Sonorix GM Synth";

// Synth gain at full volume: a note at velocity 127 peaks near -11 dBFS on
// the piano and near -8 dBFS on the median General MIDI program; a piano
// triad stays below -4 dBFS. FluidSynth's own 0.2 is 12 dB quieter.
inline constexpr float kSynthFullVolumeGain = 0.8f;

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
