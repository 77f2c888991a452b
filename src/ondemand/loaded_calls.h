// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A library's table of functions: filled from the library opened by its
// soname on first use (SONORIX_AUDIO_ON_DEMAND), or from the functions
// linked as usual.
#include <optional>
#include <string>

#ifdef SONORIX_AUDIO_ON_DEMAND
#include "ondemand/shared_library.h"
#endif

namespace sonorix {

template <class Calls>
struct LoadedCalls {
    Calls calls;
    std::optional<std::string> missing;  // why the calls cannot be had

    // Null while anything is missing, so no caller meets an empty entry.
    const Calls* Get() const { return missing ? nullptr : &calls; }
};

}  // namespace sonorix

// SONORIX_LOAD_CALLS(loaded, soname, CALLS) fills `loaded.calls` with every
// function the X-macro CALLS names, from the library `soname`. A library
// that does not open, or lacks one function, makes `loaded` missing as a
// whole; once missing, later loads into it leave it so.
#ifdef SONORIX_AUDIO_ON_DEMAND
#define SONORIX_RESOLVE_CALL(name)                                                                      \
    if (!sonorix_loaded.missing) {                                                                      \
        sonorix_loaded.calls.name =                                                                     \
            reinterpret_cast<decltype(sonorix_loaded.calls.name)>(sonorix_library.Function(#name));     \
        if (!sonorix_loaded.calls.name)                                                                 \
            sonorix_loaded.missing = sonorix_library.Soname() + " has no function " #name;              \
    }
#define SONORIX_LOAD_CALLS(loaded, soname, CALLS)                                           \
    {                                                                                       \
        auto& sonorix_loaded = (loaded);                                                    \
        const ::sonorix::SharedLibrary sonorix_library(soname);                             \
        if (!sonorix_loaded.missing) sonorix_loaded.missing = sonorix_library.Missing();    \
        CALLS(SONORIX_RESOLVE_CALL)                                                         \
    }
#else
#define SONORIX_RESOLVE_CALL(name) sonorix_loaded.calls.name = &::name;
#define SONORIX_LOAD_CALLS(loaded, soname, CALLS) \
    {                                             \
        auto& sonorix_loaded = (loaded);          \
        CALLS(SONORIX_RESOLVE_CALL)               \
    }
#endif
