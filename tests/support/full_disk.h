// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A disk that fills up under the program's file writer. While a FullDisk
// lives, the files written through common/atomic_file take `room` bytes in
// all: the write that reaches the end writes what still fits, as a real
// disk does, and every write after it fails with ENOSPC.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>

#include "common/atomic_file.h"

namespace sonorix::test {

class FullDisk {
public:
    explicit FullDisk(std::size_t room) {
        room_ = room;
        SetFileWriteCallForTesting(&Write);
    }
    ~FullDisk() { SetFileWriteCallForTesting(nullptr); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    static std::ptrdiff_t Write(int fd, const void* bytes, std::size_t size) {
        const std::size_t room = room_.load();
        if (room == 0 && size > 0) {
            errno = ENOSPC;
            return -1;
        }
        const ssize_t n = ::write(fd, bytes, std::min(room, size));
        if (n > 0) room_ -= static_cast<std::size_t>(n);
        return n;
    }

    static inline std::atomic<std::size_t> room_{0};
};

}  // namespace sonorix::test
