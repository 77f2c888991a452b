// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/memory_headroom.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace sonorix {
namespace {

// The address space this process has mapped, from /proc.
std::uint64_t MappedBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    std::uint64_t kib = 0;
    while (status >> key)
        if (key == "VmSize:" && status >> kib) break;
    return kib * 1024;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Under a limit of address space, as `ulimit -v` sets, what is left can be
// had and what lies beyond cannot; the probe itself keeps nothing.
TEST(MemoryAvailable, TellsWhatALimitOfAddressSpaceLeaves) {
    if (kSanitized) GTEST_SKIP() << "a sanitizer's shadow memory does not fit under a limit of address space";
    EXPECT_TRUE(MemoryAvailable(std::uint64_t(64) << 20));
    const pid_t pid = ::fork();
    if (pid == 0) {
        constexpr std::uint64_t kRoom = std::uint64_t(256) << 20;
        const std::uint64_t limit = MappedBytes() + kRoom;
        const rlimit r{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
        if (::setrlimit(RLIMIT_AS, &r) != 0) _exit(3);
        const bool small = MemoryAvailable(kRoom / 4), again = MemoryAvailable(kRoom / 4);
        const bool beyond = MemoryAvailable(kRoom * 2);
        _exit(small && again && !beyond ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace sonorix
