// SPDX-License-Identifier: GPL-3.0-or-later
#include "ondemand/pulse_library.h"

#include "ondemand/loaded_calls.h"

namespace sonorix {

namespace {

using Loaded = LoadedCalls<PulseCalls>;

Loaded Load() {
    Loaded loaded;
    SONORIX_LOAD_CALLS(loaded, SONORIX_PULSE_SONAME, SONORIX_PULSE_CALLS)
    return loaded;
}

const Loaded& PulseLoaded() {
    // Loaded once, by whichever of the two functions below is called first; both read this one
    // result, so a null Pulse() always has its reason in PulseMissing().
    static const Loaded loaded = Load();
    return loaded;
}

}  // namespace

const PulseCalls* Pulse() { return PulseLoaded().Get(); }

std::optional<std::string> PulseMissing() { return PulseLoaded().missing; }

}  // namespace sonorix
