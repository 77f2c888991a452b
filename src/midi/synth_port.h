// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The built-in General MIDI synthesizer (FluidSynth) as an output device.
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/synth_defaults.h"
#include "midi/midi_out.h"

namespace sonorix {

class SynthEngine;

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

// Asks a PulseAudio or PipeWire server for the buffer the live synth plays
// without gaps through FluidSynth's driver; a user's own PULSE_LATENCY_MSEC
// is kept. It sets the environment: call it first in main, before any
// thread starts.
void AskServerBuffer();

// Opens at once; the SoundFont loads and the audio output starts on a
// thread of their own, and messages sent before they are done do not wait:
// notes are dropped, the last program of each channel is set once the load
// ends. A missing SoundFont or audio output leaves a device that
// accepts every message and sounds nothing. Never fails.
// Given `startLoad`, the load waits for it: true starts it, false gives it
// up and leaves the port silent. The load runs on a thread of `engine`,
// which must outlive the port.
std::unique_ptr<MidiOutPort> OpenSynthPort(SynthEngine& engine, const SynthOptions& options,
                                          std::shared_future<bool> startLoad = {});

// For tests, which have no sound card: a port OpenSynthPort opened without
// audio drivers, whose synth no thread renders, rendered on demand.
// Waits until the port's load has ended or was given up; false when
// `timeout` passes first or `port` is no synth port.
bool WaitForSynthLoad(MidiOutPort& port, std::chrono::milliseconds timeout);
// `frames` of the synth's sound after what was sent to the port, stereo
// interleaved at 48 kHz, rendered as the synth's own output stream renders
// it, a millisecond block at a time; empty while the load runs, and when the
// port has no synth (the load was given up, or FluidSynth is missing) or
// an audio output renders it.
std::vector<float> RenderSynthFrames(MidiOutPort& port, int frames);

}  // namespace sonorix
