// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// libebur128, which measures an export's loudness and true peak; opened on
// the first measure, as FluidSynth is (see audio_libraries.h), so that a run
// that writes no sound does not load it.
#include <ebur128.h>

#include <optional>
#include <string>

#define SONORIX_EBUR128_CALLS(X) \
    X(ebur128_init) X(ebur128_destroy) X(ebur128_add_frames_float) X(ebur128_loudness_global) X(ebur128_true_peak)

#define SONORIX_CALL_MEMBER(name) decltype(&::name) name = nullptr;

namespace sonorix {

struct Ebur128Calls {
    SONORIX_EBUR128_CALLS(SONORIX_CALL_MEMBER)
};

// Every function set, or null when libebur128 cannot be used; `why` then
// says what is missing.
const Ebur128Calls* Ebur128(std::string* why = nullptr);

}  // namespace sonorix

#undef SONORIX_CALL_MEMBER
