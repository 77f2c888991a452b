// SPDX-License-Identifier: GPL-3.0-or-later
#include "recipe/sha256.h"

#include <gtest/gtest.h>

#include "common/error.h"
#include "temp_folder.h"

namespace sonorix {
namespace {

// Holds the one-call Sha256Hex to a table of known digests, then uses it to judge the incremental
// hash, which must give the same digest however a message is cut. Further tests run two kernels on
// the same input and compare a file's digest with that of the same bytes in memory. One test picks
// a table entry by its index, so the order of the table matters.
struct Vector {
    std::string message;
    const char* digest;
};

// FIPS 180-4's examples, and lengths at the edges of the padding block.
const std::vector<Vector> kVectors = {
    {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
    {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
    {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
};

// Padding adds one byte and an eight-byte length: 55 bytes just fill a 64-byte block (55 + 1 + 8),
// while 56 spill into a second one.
TEST(Sha256, KnownDigests) {
    for (const Vector& v : kVectors) EXPECT_EQ(Sha256Hex(v.message), v.digest) << v.message.size() << " bytes";
}

// The message is 56 + 200 = 256 bytes, or four blocks. Cut by 65 it arrives as 65, 65, 65 and 61,
// so bytes must carry over from one Update to the next.
TEST(Sha256, PiecesGiveTheDigestOfTheWhole) {
    const std::string message = kVectors[2].message + std::string(200, 'x');
    for (const std::size_t piece : {1u, 7u, 63u, 64u, 65u}) {
        Sha256 hash;
        for (std::size_t i = 0; i < message.size(); i += piece) hash.Update(std::string_view(message).substr(i, piece));
        const auto digest = hash.Final();
        std::string hex;
        for (const auto b : digest) {
            char two[3];
            std::snprintf(two, sizeof two, "%02x", b);
            hex += two;
        }
        EXPECT_EQ(hex, Sha256Hex(message)) << "pieces of " << piece;
    }
}

std::string Hex(const std::array<std::uint8_t, 32>& digest) {
    std::string hex;
    for (const auto b : digest) {
        // Room for two digits and the terminating null. The padding in %02x keeps a byte of 10 as
        // "0a", so 32 bytes always give 64 characters.
        char two[3];
        std::snprintf(two, sizeof two, "%02x", b);
        hex += two;
    }
    return hex;
}

// The piece must be above zero, or the loop would not advance. An empty message makes no Update
// call at all.
std::string DigestBy(Sha256::Kernel kernel, std::string_view message, std::size_t piece) {
    Sha256 hash(kernel);
    for (std::size_t i = 0; i < message.size(); i += piece) hash.Update(message.substr(i, piece));
    return Hex(hash.Final());
}

// The processor's rounds and the portable ones: FIPS's digests, and the
// same digest of every length around a block and of many blocks at once.
TEST(Sha256, BothKernelsGiveTheSameDigests) {
    if (!Sha256::Accelerated()) GTEST_LOG_(INFO) << "no SHA extensions: both kernels are the portable one";
    for (const Vector& v : kVectors)
        for (const auto kernel : {Sha256::Kernel::Fastest, Sha256::Kernel::Portable})
            EXPECT_EQ(DigestBy(kernel, v.message, v.message.size() + 1), v.digest) << v.message.size() << " bytes";
    std::string message;
    // Mixed bytes that are the same on each run: i = 1 gives 2654435761 >> 13 = 324027, whose low
    // byte is 0xBB.
    for (std::size_t i = 0; i < 70000; ++i) message += static_cast<char>((i * 2654435761u) >> 13);
    for (const std::size_t length : {1u, 63u, 64u, 65u, 127u, 128u, 129u, 1000u, 4096u, 65536u, 70000u})
        for (const std::size_t piece : {length, std::size_t{1}, std::size_t{100}, std::size_t{4096}}) {
            const std::string_view part = std::string_view(message).substr(0, length);
            EXPECT_EQ(DigestBy(Sha256::Kernel::Fastest, part, piece), DigestBy(Sha256::Kernel::Portable, part, piece))
                << length << " bytes in pieces of " << piece;
        }
}

TEST(Sha256, FileDigestAndSize) {
    const test::TempFolder folder;
    const std::string bytes(100000, '\xFF');
    // The size, 1562 blocks and 32 bytes, also makes the file end inside a block.
    const auto digest = DigestOfFile(folder.Put("d.dat", bytes));
    EXPECT_EQ(digest.size, bytes.size());
    EXPECT_EQ(digest.sha256, Sha256Hex(bytes));
    EXPECT_THROW(DigestOfFile(folder / "missing.dat"), Error);
}

}  // namespace
}  // namespace sonorix
