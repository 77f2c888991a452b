// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the program's synths read a SoundFont.
#include <fluidsynth.h>

namespace sonorix {

// Makes `synth` read SoundFonts through a loader of the program's own,
// which asks the kernel to back the sample data with huge pages. A General
// MIDI SoundFont brings over a hundred megabytes of samples, and faulting
// them in page by page took most of its load (580-620 ms against 100-360 ms
// on a virtual machine). Elsewhere than on Linux it leaves FluidSynth's loader.
void UseSampleLoader(fluid_synth_t* synth, fluid_settings_t* settings);

}  // namespace sonorix
