// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// FluidSynth and libsndfile with their forty-odd libraries take longer to
// load than Qt's own window; where the platform allows, the program opens
// them the first time a synth or an audio file needs them, on that thread,
// instead of before the window can show.
#include <optional>
#include <string>

namespace sonorix {

// Why the library cannot be used (it is loaded by this call if need be);
// nullopt when it can. A program linked to them directly never misses them.
// FluidSynth's own log is silenced on the first call: every failure that
// matters (a SoundFont that does not load, no audio output) is reported or
// expected by the program, and FluidSynth must not print about it.
std::optional<std::string> FluidSynthMissing();
std::optional<std::string> SndfileMissing();

}  // namespace sonorix
