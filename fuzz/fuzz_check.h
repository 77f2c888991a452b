// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A broken property in a fuzz target: say which and abort, so libFuzzer
// reports it as a crash and keeps the input that caused it.
#include <cstdio>
#include <cstdlib>

namespace sonorix::fuzz {

inline void Check(bool ok, const char* property) {
    if (ok) return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

}  // namespace sonorix::fuzz
