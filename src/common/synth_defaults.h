// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the built-in synthesizer and the audio renders share, so that a
// render sounds as Play does.
namespace sonorix {

// Synth gain at full volume: a note at velocity 127 peaks near -11 dBFS on
// the piano and near -8 dBFS on the median General MIDI program; a piano
// triad stays below -4 dBFS. FluidSynth's own 0.2 is 12 dB quieter.
inline constexpr float kSynthFullVolumeGain = 0.8f;

}  // namespace sonorix
