// SPDX-License-Identifier: GPL-3.0-or-later
#include "ondemand/loudness_library.h"

#include "ondemand/loaded_calls.h"

namespace sonorix {

namespace {

using Loaded = LoadedCalls<Ebur128Calls>;

Loaded Load() {
    Loaded loaded;
    SONORIX_LOAD_CALLS(loaded, SONORIX_EBUR128_SONAME, SONORIX_EBUR128_CALLS)
    return loaded;
}

}  // namespace

const Ebur128Calls* Ebur128(std::string* why) {
    // The static runs Load once, even when threads make the first call together, and keeps a
    // failure too: later calls get the same null and reason.
    static const Loaded loaded = Load();
    if (why && loaded.missing) *why = *loaded.missing;
    return loaded.Get();
}

}  // namespace sonorix
