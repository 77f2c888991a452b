// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bytes of one track as they are collected: appended in whole events,
// grown by doubling in place where the allocator can (a large block is
// remapped, not copied), never zero-filled. A large block asks for the
// system's huge pages, so that a track of millions of events is not
// faulted in 4 KiB at a time.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace sonorix {

class TrackBuffer {
public:
    TrackBuffer() = default;
    TrackBuffer(const TrackBuffer& other);
    TrackBuffer(TrackBuffer&& other) noexcept;
    TrackBuffer& operator=(TrackBuffer other) noexcept;
    ~TrackBuffer();

    // Empty, with room for at least `room` bytes before the next growth; a
    // block already that large is kept. When the allocation fails,
    // std::bad_alloc propagates and the buffer holds no block.
    void Reset(std::size_t room);

    // Room for `room` bytes in all before the next growth; std::bad_alloc
    // leaves the content unchanged.
    void Reserve(std::size_t room) {
        if (capacity_ < room) Grow(room);
    }

    // Appends `n` bytes, growing as needed; std::bad_alloc leaves the
    // content unchanged.
    void Append(const std::uint8_t* bytes, std::size_t n) {
        if (capacity_ - size_ < n) Grow(size_ + n);
        std::memcpy(data_ + size_, bytes, n);
        size_ += n;
    }

    // Appends the first `n` bytes of `word` as it lies in memory, in one
    // store; the block must have room for all of it.
    void AppendWord(std::uint64_t word, std::size_t n) {
        std::memcpy(data_ + size_, &word, sizeof word);
        size_ += n;
    }

    const std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Bytes held, used or not; 0 while no block is held.
    std::size_t capacity() const { return capacity_; }

private:
    void Grow(std::size_t needed);

    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace sonorix
