// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Inside the ondemand library: routes the libraries' logs to the sink of
// library_log.h once FluidSynth has loaded.
#include "ondemand/audio_libraries.h"

namespace sonorix {

void RouteFluidSynthLog(const FluidSynthCalls& fluid);

}  // namespace sonorix
