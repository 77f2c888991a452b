// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the process can still have memory: asked before work whose
// libraries do not survive running out of it (FluidSynth's SoundFont loader
// crashes where an allocation fails), so that a limit such as `ulimit -v`
// is told as lack of memory, up front, instead.
#include <cstdint>

namespace sonorix {

// True when `bytes` more of address space could be mapped now: under the
// process's limits (RLIMIT_AS) and the system's commit limit. Nothing is
// touched or kept. True where the platform cannot tell.
bool MemoryAvailable(std::uint64_t bytes);

}  // namespace sonorix
