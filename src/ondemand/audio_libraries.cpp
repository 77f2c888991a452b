#include "ondemand/audio_libraries.h"

#ifdef SONORIX_AUDIO_ON_DEMAND
#include "ondemand/on_demand_audio.h"
#endif

namespace sonorix {

#ifdef SONORIX_AUDIO_ON_DEMAND
std::optional<std::string> FluidSynthMissing() { return FluidSynthLibrary().Missing(); }
std::optional<std::string> SndfileMissing() { return SndfileLibrary().Missing(); }
#else
std::optional<std::string> FluidSynthMissing() { return std::nullopt; }
std::optional<std::string> SndfileMissing() { return std::nullopt; }
#endif

}  // namespace sonorix
