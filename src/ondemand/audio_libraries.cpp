// SPDX-License-Identifier: GPL-3.0-or-later
#include "ondemand/audio_libraries.h"

#include "ondemand/library_log_routes.h"
#include "ondemand/loaded_calls.h"

namespace sonorix {

namespace {

template <class Calls>
using Loaded = LoadedCalls<Calls>;

Loaded<FluidSynthCalls> LoadFluidSynth() {
    Loaded<FluidSynthCalls> loaded;
    SONORIX_LOAD_CALLS(loaded, SONORIX_FLUIDSYNTH_SONAME, SONORIX_FLUIDSYNTH_CALLS)
    return loaded;
}

Loaded<SndfileCalls> LoadSndfile() {
    Loaded<SndfileCalls> loaded;
    SONORIX_LOAD_CALLS(loaded, SONORIX_SNDFILE_SONAME, SONORIX_SNDFILE_CALLS)
    return loaded;
}

const Loaded<FluidSynthCalls>& FluidSynthLoaded() {
    static const Loaded<FluidSynthCalls> loaded = [] {
        Loaded<FluidSynthCalls> l = LoadFluidSynth();
        if (!l.missing) RouteFluidSynthLog(l.calls);
        return l;
    }();
    return loaded;
}

const Loaded<SndfileCalls>& SndfileLoaded() {
    static const Loaded<SndfileCalls> loaded = LoadSndfile();
    return loaded;
}

}  // namespace

const FluidSynthCalls* FluidSynth() { return FluidSynthLoaded().Get(); }

const SndfileCalls* Sndfile() { return SndfileLoaded().Get(); }

std::optional<std::string> FluidSynthMissing() { return FluidSynthLoaded().missing; }

std::optional<std::string> SndfileMissing() { return SndfileLoaded().missing; }

}  // namespace sonorix
