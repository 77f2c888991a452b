// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/memory_headroom.h"

#include <cstddef>
#include <limits>

#ifndef _WIN32
#include <sys/mman.h>
#endif

namespace sonorix {

bool MemoryAvailable(std::uint64_t bytes) {
#ifndef _WIN32
    if (bytes == 0) return true;
    if (bytes > std::numeric_limits<std::size_t>::max()) return false;
    // Writable and private, as the heap's own mappings are, so that a strict
    // commit limit counts it too; never touched, so it costs no page.
    void* p = ::mmap(nullptr, static_cast<std::size_t>(bytes), PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) return false;
    ::munmap(p, static_cast<std::size_t>(bytes));
    return true;
#else
    (void)bytes;
    return true;
#endif
}

}  // namespace sonorix
