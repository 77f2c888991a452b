// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SHA-256 (FIPS 180-4), enough to name a data file by its content. Written
// here rather than taken from a crypto library so the core, which the
// Windows cross build compiles alone, needs none.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace sonorix {

class Sha256 {
public:
    // Fastest: the processor's SHA extensions where it has them (the same
    // digest, several times sooner); Portable: plain C++ rounds everywhere.
    enum class Kernel { Fastest, Portable };
    explicit Sha256(Kernel kernel = Kernel::Fastest);
    // Whether Fastest takes the processor's SHA extensions on this machine.
    static bool Accelerated();
    void Update(std::string_view bytes);
    // The digest of everything given; the object is spent afterwards.
    std::array<std::uint8_t, 32> Final();

private:
    void Block(const std::uint8_t* block);
    void Blocks(const std::uint8_t* p, std::size_t blocks);

    Kernel kernel_;
    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> pending_{};
    std::size_t pendingSize_ = 0;
    std::uint64_t length_ = 0;  // bytes given so far
};

// Lower-case hex of the digest of `bytes`.
std::string Sha256Hex(std::string_view bytes);

// The digest of a file's bytes in lower-case hex, and its size. Throws
// Error("cannot read <file>", why) when it cannot be read.
struct FileDigest {
    std::uint64_t size = 0;
    std::string sha256;
};
FileDigest DigestOfFile(const std::filesystem::path& file);

// A FileDigest taken from the bytes of a file as a reader hands them over.
class FileDigester {
public:
    void Update(std::string_view bytes) {
        hash_.Update(bytes);
        size_ += bytes.size();
    }
    FileDigest Final();

private:
    Sha256 hash_;
    std::uint64_t size_ = 0;
};

}  // namespace sonorix
