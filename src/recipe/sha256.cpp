// SPDX-License-Identifier: GPL-3.0-or-later
#include "recipe/sha256.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#include <immintrin.h>
// Turns bytes, given in pieces of any length, into a SHA-256 digest, and wraps that for strings,
// whole files and readers that hash as they go. Update gathers input into 64-byte blocks and
// Blocks passes them to the processor's SHA instructions or to the portable rounds; both work on
// the same eight state words. Final pads the message through Update itself, which uses the object
// up, so a new message needs a new one.
#define SONORIX_SHA_NI 1
#endif

#include "common/error.h"
#include "common/path_text.h"

namespace sonorix {

namespace {

// Both kernels index this table by round, BlocksShaNi loading four entries at a time from 4 * g,
// so the order must stay.
constexpr std::array<std::uint32_t, 64> kRound = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must lie in 1 to 31: at 0 the left shift would be by 32, which is undefined.
constexpr std::uint32_t Rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

#ifdef SONORIX_SHA_NI

// The processor's SHA extensions, with the SSSE3 and SSE4.1 they are used with.
bool HasShaExtensions() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
    const bool sse = (c & bit_SSSE3) != 0 && (c & bit_SSE4_1) != 0;
    // __cpuid_count does not check that a leaf exists, so the highest one is asked for before leaf
    // 7 is read.
    if (!sse || __get_cpuid_max(0, nullptr) < 7) return false;
    __cpuid_count(7, 0, a, b, c, d);
    return (b & bit_SHA) != 0;
}

// `blocks` blocks of 64 bytes at `p` with the SHA extensions; state as the
// portable rounds keep it.
__attribute__((target("sha,sse4.1,ssse3"))) void BlocksShaNi(std::uint32_t* state, const std::uint8_t* p,
                                                               std::size_t blocks) {
    // Bytes of each 32-bit word swapped: the message is big-endian.
    const __m128i swap = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    // The round instruction wants the state as ABEF and CDGH, not a to h in order, hence the
    // shuffles here and their reverse after the loop.
    __m128i tmp = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0xB1);  // CDAB
    __m128i state1 = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4)), 0x1B);  // EFGH
    __m128i state0 = _mm_alignr_epi8(tmp, state1, 8);     // ABEF
    state1 = _mm_blend_epi16(state1, tmp, 0xF0);          // CDGH
    for (; blocks > 0; --blocks, p += 64) {
        const __m128i abef = state0, cdgh = state1;
        __m128i m[4];
        // Sixteen groups of four rounds; the schedule of group g + 1 is
        // finished in group g, begun in group g - 2.
#pragma GCC unroll 16
        for (int g = 0; g < 16; ++g) {
            if (g < 4) m[g] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * g)), swap);
            __m128i msg = _mm_add_epi32(m[g % 4], _mm_loadu_si128(reinterpret_cast<const __m128i*>(&kRound[4 * g])));
            // Two rounds use the low two words of msg. The result is the new ABEF and the old ABEF
            // serves as the new CDGH, so state0 and state1 swap roles until the second call swaps
            // them back.
            state1 = _mm_sha256rnds2_epu32(state1, state0, msg);
            if (g >= 3 && g <= 14) {
                __m128i& next = m[(g + 1) % 4];
                // Adds w[i-7]: for g = 3 the two vectors hold w8 to w15, and the shift by 4 bytes
                // picks w9 to w12 for w16 to w19.
                next = _mm_add_epi32(next, _mm_alignr_epi8(m[g % 4], m[(g + 3) % 4], 4));
                next = _mm_sha256msg2_epu32(next, m[g % 4]);
            }
            // Brings the upper two words down for the other two rounds.
            msg = _mm_shuffle_epi32(msg, 0x0E);
            state0 = _mm_sha256rnds2_epu32(state0, state1, msg);
            // Overwrites the words of group g - 1, so it must come after the w[i-7] step above,
            // which still reads them.
            if (g >= 1 && g <= 12) m[(g + 3) % 4] = _mm_sha256msg1_epu32(m[(g + 3) % 4], m[g % 4]);
        }
        state0 = _mm_add_epi32(state0, abef);
        state1 = _mm_add_epi32(state1, cdgh);
    }
    tmp = _mm_shuffle_epi32(state0, 0x1B);        // FEBA
    state1 = _mm_shuffle_epi32(state1, 0xB1);     // DCHG
    state0 = _mm_blend_epi16(tmp, state1, 0xF0);  // DCBA
    state1 = _mm_alignr_epi8(state1, tmp, 8);     // HGFE
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), state0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), state1);
}

#endif

}  // namespace

bool Sha256::Accelerated() {
#ifdef SONORIX_SHA_NI
    // The processor is asked once; later calls reuse the answer.
    static const bool has = HasShaExtensions();
    return has;
#else
    return false;
#endif
}

void Sha256::Blocks(const std::uint8_t* p, std::size_t blocks) {
#ifdef SONORIX_SHA_NI
    if (kernel_ == Kernel::Fastest && Accelerated()) return BlocksShaNi(state_.data(), p, blocks);
#endif
    for (; blocks > 0; --blocks, p += 64) Block(p);
}

Sha256::Sha256(Kernel kernel)
    : kernel_(kernel), state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19} {}

void Sha256::Block(const std::uint8_t* p) {
    std::array<std::uint32_t, 64> w;
    for (int i = 0; i < 16; ++i)
        w[i] = std::uint32_t(p[4 * i]) << 24 | std::uint32_t(p[4 * i + 1]) << 16 | std::uint32_t(p[4 * i + 2]) << 8 |
               std::uint32_t(p[4 * i + 3]);
    // Sums wrap modulo 2^32, as the hash requires; unsigned arithmetic gives that.
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    std::uint32_t e = state_[4], f = state_[5], g = state_[6], h = state_[7];
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
        const std::uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        // Assigned from h back to a, so that each variable takes its neighbour's value from before
        // this round.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
    state_[4] += e;
    state_[5] += f;
    state_[6] += g;
    state_[7] += h;
}

void Sha256::Update(std::string_view bytes) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::size_t n = bytes.size();
    length_ += n;
    if (pendingSize_ > 0) {
        // With 60 bytes pending and 10 given, 4 complete the block and the other 6 become the new
        // pending bytes.
        const std::size_t take = std::min(n, pending_.size() - pendingSize_);
        std::memcpy(pending_.data() + pendingSize_, p, take);
        pendingSize_ += take;
        p += take;
        n -= take;
        if (pendingSize_ < pending_.size()) return;
        Blocks(pending_.data(), 1);
        pendingSize_ = 0;
    }
    // Whole blocks are hashed straight from the caller's memory, without a copy.
    Blocks(p, n / 64);
    p += n / 64 * 64;
    n %= 64;
    if (n > 0) std::memcpy(pending_.data(), p, n);
    // Between calls pendingSize_ stays within 0 to 63; a full block never waits.
    pendingSize_ = n;
}

std::array<std::uint8_t, 32> Sha256::Final() {
    // Taken before the padding, because Update adds the padding to length_ too.
    const std::uint64_t bits = length_ * 8;
    const char one = static_cast<char>(0x80);
    Update(std::string_view(&one, 1));
    const char zeros[64] = {};
    // Zeros run up to 8 bytes short of a block's end. A 3-byte message has 4 pending after the
    // 0x80 and gets 52; a 60-byte one has 61, no room for the length, and gets 59, spilling into a
    // second block.
    Update(std::string_view(zeros, (pendingSize_ <= 56 ? 56 : 120) - pendingSize_));
    char tail[8];
    for (int i = 0; i < 8; ++i) tail[i] = static_cast<char>(bits >> (56 - 8 * i));
    // These 8 bytes, the bit count with its high byte first, complete the last block, so state_ is
    // final once Update returns.
    Update(std::string_view(tail, 8));
    std::array<std::uint8_t, 32> digest;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j) digest[4 * i + j] = static_cast<std::uint8_t>(state_[i] >> (24 - 8 * j));
    return digest;
}

namespace {

std::string Hex(const std::array<std::uint8_t, 32>& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t b : digest) {
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}

}  // namespace

FileDigest FileDigester::Final() { return {size_, Hex(hash_.Final())}; }

std::string Sha256Hex(std::string_view bytes) {
    Sha256 hash;
    hash.Update(bytes);
    return Hex(hash.Final());
}

FileDigest DigestOfFile(const std::filesystem::path& file) {
    // Cleared so that an error left by an earlier call is not reported as the reason here.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Error("cannot read " + QuotedPathText(file), errno != 0 ? std::strerror(errno) : "cannot be opened");
    Sha256 hash;
    FileDigest digest;
    std::vector<char> block(1 << 16);
    // The last, short read fails yet still delivers bytes, which gcount shows: 100000 bytes come
    // as 65536 and then 34464. An empty file skips the loop and gets the digest of no bytes.
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
        const auto n = static_cast<std::size_t>(in.gcount());
        hash.Update(std::string_view(block.data(), n));
        digest.size += n;
    }
    // Reaching the end sets only the eof and fail bits; bad means a real read error, reported as
    // EIO if errno holds nothing.
    if (in.bad()) throw Error("cannot read " + QuotedPathText(file), std::strerror(errno != 0 ? errno : EIO));
    digest.sha256 = Hex(hash.Final());
    return digest;
}

}  // namespace sonorix
