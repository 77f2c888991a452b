// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The decimals of pi that the benchmarks run over, from the build's bin
// folder; read once per process.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/data_text.h"

namespace sonorix::bench {

inline constexpr const char* kPiFile = SONORIX_BUILD_DIR "/bin/pi.dat";

// A benchmark over missing data would time nothing, so it stops instead.
inline const std::string& PiText() {
    static const std::string text = [] {
        std::string t;
        if (!LoadDataText(kPiFile, t)) {
            std::fprintf(stderr, "cannot read %s\n", kPiFile);
            std::exit(1);
        }
        return t;
    }();
    return text;
}

}  // namespace sonorix::bench
