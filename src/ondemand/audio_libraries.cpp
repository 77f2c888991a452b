// SPDX-License-Identifier: GPL-3.0-or-later
#include "ondemand/audio_libraries.h"

#ifdef SONORIX_AUDIO_ON_DEMAND
#include "ondemand/shared_library.h"
#endif

namespace sonorix {

namespace {

template <class Calls>
struct Loaded {
    Calls calls;
    std::optional<std::string> missing;
};

#ifdef SONORIX_AUDIO_ON_DEMAND
// Every function from the one handle, or none: a library that lacks one is
// missing as a whole, so that no caller meets an empty entry.
#define SONORIX_RESOLVE(name)                                                                       \
    if (!loaded.missing) {                                                                          \
        loaded.calls.name = reinterpret_cast<decltype(loaded.calls.name)>(library.Function(#name)); \
        if (!loaded.calls.name) loaded.missing = library.Soname() + " has no function " #name;     \
    }
#define SONORIX_OPEN(soname)             \
    const SharedLibrary library(soname); \
    loaded.missing = library.Missing();
#else
#define SONORIX_RESOLVE(name) loaded.calls.name = &::name;
#define SONORIX_OPEN(soname)
#endif

Loaded<FluidSynthCalls> LoadFluidSynth() {
    Loaded<FluidSynthCalls> loaded;
    SONORIX_OPEN(SONORIX_FLUIDSYNTH_SONAME)
    SONORIX_FLUIDSYNTH_CALLS(SONORIX_RESOLVE)
    return loaded;
}

Loaded<SndfileCalls> LoadSndfile() {
    Loaded<SndfileCalls> loaded;
    SONORIX_OPEN(SONORIX_SNDFILE_SONAME)
    SONORIX_SNDFILE_CALLS(SONORIX_RESOLVE)
    return loaded;
}

#undef SONORIX_OPEN
#undef SONORIX_RESOLVE

const Loaded<FluidSynthCalls>& FluidSynthLoaded() {
    static const Loaded<FluidSynthCalls> loaded = [] {
        Loaded<FluidSynthCalls> l = LoadFluidSynth();
        if (!l.missing) {
            for (const int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
                l.calls.fluid_set_log_function(level, nullptr, nullptr);
        }
        return l;
    }();
    return loaded;
}

const Loaded<SndfileCalls>& SndfileLoaded() {
    static const Loaded<SndfileCalls> loaded = LoadSndfile();
    return loaded;
}

}  // namespace

const FluidSynthCalls* FluidSynth() {
    const auto& loaded = FluidSynthLoaded();
    return loaded.missing ? nullptr : &loaded.calls;
}

const SndfileCalls* Sndfile() {
    const auto& loaded = SndfileLoaded();
    return loaded.missing ? nullptr : &loaded.calls;
}

std::optional<std::string> FluidSynthMissing() { return FluidSynthLoaded().missing; }

std::optional<std::string> SndfileMissing() { return SndfileLoaded().missing; }

}  // namespace sonorix
