// SPDX-License-Identifier: GPL-3.0-or-later
#include "ondemand/pulse_library.h"

#ifdef SONORIX_AUDIO_ON_DEMAND
#include "ondemand/shared_library.h"
#endif

namespace sonorix {

namespace {

struct Loaded {
    PulseCalls calls;
    std::optional<std::string> missing;
};

Loaded Load() {
    Loaded loaded;
#ifdef SONORIX_AUDIO_ON_DEMAND
    const SharedLibrary library(SONORIX_PULSE_SONAME);
    loaded.missing = library.Missing();
#define SONORIX_RESOLVE(name)                                                                       \
    if (!loaded.missing) {                                                                          \
        loaded.calls.name = reinterpret_cast<decltype(loaded.calls.name)>(library.Function(#name)); \
        if (!loaded.calls.name) loaded.missing = library.Soname() + " has no function " #name;     \
    }
#else
#define SONORIX_RESOLVE(name) loaded.calls.name = &::name;
#endif
    SONORIX_PULSE_CALLS(SONORIX_RESOLVE)
#undef SONORIX_RESOLVE
    return loaded;
}

const Loaded& PulseLoaded() {
    static const Loaded loaded = Load();
    return loaded;
}

}  // namespace

const PulseCalls* Pulse() { return PulseLoaded().missing ? nullptr : &PulseLoaded().calls; }

std::optional<std::string> PulseMissing() { return PulseLoaded().missing; }

}  // namespace sonorix
