// SPDX-License-Identifier: GPL-3.0-or-later
#include "smf/track_buffer.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace sonorix {

namespace {

// Below this a growth costs more in calls than in copying.
constexpr std::size_t kSmallestBlock = 4096;

// From here a block may hold a huge page of 2 MiB.
constexpr std::size_t kHugeFrom = std::size_t{4} << 20;

// Asks for huge pages over the 2 MiB-aligned part of the block; the
// system may refuse, which costs only the faults it would have taken.
void AdviseHugePages([[maybe_unused]] std::uint8_t* block, [[maybe_unused]] std::size_t size) {
#ifdef __linux__
    if (size < kHugeFrom) return;
    constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
    const auto begin = (reinterpret_cast<std::uintptr_t>(block) + kHuge - 1) & ~(kHuge - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(block) + size) & ~(kHuge - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

}  // namespace

TrackBuffer::TrackBuffer(const TrackBuffer& other) {
    if (other.capacity_ == 0) return;
    data_ = static_cast<std::uint8_t*>(std::malloc(other.capacity_));
    if (data_ == nullptr) throw std::bad_alloc();
    if (other.size_ > 0) std::memcpy(data_, other.data_, other.size_);
    size_ = other.size_;
    capacity_ = other.capacity_;
}

TrackBuffer::TrackBuffer(TrackBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

TrackBuffer& TrackBuffer::operator=(TrackBuffer other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
    return *this;
}

TrackBuffer::~TrackBuffer() { std::free(data_); }

void TrackBuffer::Reset(std::size_t room) {
    size_ = 0;
    if (capacity_ >= room && data_ != nullptr) return;
    std::free(std::exchange(data_, nullptr));
    capacity_ = 0;
    if (room == 0) return;
    data_ = static_cast<std::uint8_t*>(std::malloc(room));
    if (data_ == nullptr) throw std::bad_alloc();
    capacity_ = room;
    AdviseHugePages(data_, capacity_);
}

void TrackBuffer::Grow(std::size_t needed) {
    const std::size_t next = std::max({needed, capacity_ * 2, kSmallestBlock});
    void* grown = std::realloc(data_, next);
    if (grown == nullptr) throw std::bad_alloc();
    data_ = static_cast<std::uint8_t*>(grown);
    capacity_ = next;
    AdviseHugePages(data_, capacity_);
}

}  // namespace sonorix
