// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Root may write and read any file, so a test that a read-only or unreadable
// file is left alone would see nothing fail when CI runs as root. While an
// OwnerFileRights lives, the calling thread is held to the file's mode bits
// as its owner would be. Elsewhere it does nothing.

#if defined(__linux__)
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace sonorix::test {

class OwnerFileRights {
public:
    OwnerFileRights() {
#if defined(__linux__)
        if (::geteuid() != 0) return;
        if (::syscall(SYS_capget, Header(), saved_) != 0) return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~(CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH));
        dropped_ = ::syscall(SYS_capset, Header(), reduced) == 0;
#endif
    }

    ~OwnerFileRights() {
#if defined(__linux__)
        if (dropped_) ::syscall(SYS_capset, Header(), saved_);
#endif
    }

    OwnerFileRights(const OwnerFileRights&) = delete;
    OwnerFileRights& operator=(const OwnerFileRights&) = delete;

private:
#if defined(__linux__)
    // Version 3 needs the two-word data, and the kernel may rewrite the header.
    cap_user_header_t Header() {
        header_ = {_LINUX_CAPABILITY_VERSION_3, 0};
        return &header_;
    }
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
#endif
};

}  // namespace sonorix::test
