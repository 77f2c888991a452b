// SPDX-License-Identifier: GPL-3.0-or-later
#include "ondemand/audio_libraries.h"

#include <fluidsynth.h>

#include <mutex>

#ifdef SONORIX_AUDIO_ON_DEMAND
#include "ondemand/on_demand_audio.h"
#endif

namespace sonorix {

namespace {

std::optional<std::string> OpenFluidSynth() {
#ifdef SONORIX_AUDIO_ON_DEMAND
    return FluidSynthLibrary().Missing();
#else
    return std::nullopt;
#endif
}

}  // namespace

std::optional<std::string> FluidSynthMissing() {
    auto missing = OpenFluidSynth();
    if (!missing) {
        static std::once_flag quiet;
        std::call_once(quiet, [] {
            for (const int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
                fluid_set_log_function(level, nullptr, nullptr);
        });
    }
    return missing;
}

std::optional<std::string> SndfileMissing() {
#ifdef SONORIX_AUDIO_ON_DEMAND
    return SndfileLibrary().Missing();
#else
    return std::nullopt;
#endif
}

}  // namespace sonorix
