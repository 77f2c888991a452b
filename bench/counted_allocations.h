// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every allocation of the process counted by its usable size, so that a
// benchmark can take the peak of its own iteration: set g_peak to g_live
// before it, read g_peak after. It replaces operator new and delete, so a
// benchmark program includes it from one file only.
#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace sonorix::bench {

inline std::atomic<std::int64_t> g_live{0};
inline std::atomic<std::int64_t> g_peak{0};

inline void* Counted(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p) throw std::bad_alloc();
    const std::int64_t live = g_live += static_cast<std::int64_t>(malloc_usable_size(p));
    std::int64_t peak = g_peak.load(std::memory_order_relaxed);
    while (live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
    return p;
}

inline void Uncounted(void* p) {
    if (!p) return;
    g_live -= static_cast<std::int64_t>(malloc_usable_size(p));
    std::free(p);
}

}  // namespace sonorix::bench

void* operator new(std::size_t size) { return sonorix::bench::Counted(size); }
void* operator new[](std::size_t size) { return sonorix::bench::Counted(size); }
void operator delete(void* p) noexcept { sonorix::bench::Uncounted(p); }
void operator delete[](void* p) noexcept { sonorix::bench::Uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { sonorix::bench::Uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { sonorix::bench::Uncounted(p); }
