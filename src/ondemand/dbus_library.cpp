// SPDX-License-Identifier: GPL-3.0-or-later
#include "ondemand/dbus_library.h"

#include "ondemand/loaded_calls.h"

namespace sonorix {

namespace {

using Loaded = LoadedCalls<DbusCalls>;

// Fills the table of libdbus functions at the first call of Dbus() and keeps the outcome, a
// failure included, for later calls.
Loaded Load() {
    Loaded loaded;
    SONORIX_LOAD_CALLS(loaded, SONORIX_DBUS_SONAME, SONORIX_DBUS_CALLS)
    return loaded;
}

}  // namespace

const DbusCalls* Dbus() {
    static const Loaded loaded = Load();
    return loaded.Get();
}

}  // namespace sonorix
