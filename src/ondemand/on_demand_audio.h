// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The forwarding functions' libraries, and the one way they forward.
#include "ondemand/shared_library.h"

namespace sonorix {

OnDemandLibrary& FluidSynthLibrary();
OnDemandLibrary& SndfileLibrary();

}  // namespace sonorix

// Defines the C function `name` of `library` in the program: the first call
// opens the library and finds the real function; a call that finds none
// returns `failed` (a value the library itself returns for failure).
#define SONORIX_FORWARD(library, ret, name, params, args, failed)                                      \
    extern "C" ret name params {                                                                       \
        static const auto real = reinterpret_cast<decltype(&name)>(sonorix::library().Function(#name)); \
        if (!real) return failed;                                                                      \
        return real args;                                                                              \
    }

#define SONORIX_FORWARD_VOID(library, name, params, args)                                              \
    extern "C" void name params {                                                                      \
        static const auto real = reinterpret_cast<decltype(&name)>(sonorix::library().Function(#name)); \
        if (real) real args;                                                                           \
    }
