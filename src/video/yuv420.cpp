// SPDX-License-Identifier: GPL-3.0-or-later
#include "video/yuv420.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace sonorix {

namespace {

// 16-bit fixed point: Y = 16 + 219/255 (Kr R + Kg G + Kb B) with BT.709's
// Kr 0.2126 and Kb 0.0722; the chroma factors take the sum of four pixels.
constexpr std::int32_t kYr = 11966, kYg = 40254, kYb = 4064;
constexpr std::int32_t kUr = -1649, kUg = -5547, kUb = 7196;
constexpr std::int32_t kVr = 7196, kVg = -6536, kVb = -660;
constexpr std::int32_t kYBias = (16 << 16) + (1 << 15);
constexpr std::int32_t kCBias = (128 << 16) + (1 << 15);

inline std::uint8_t Luma(std::uint32_t p) {
    const auto r = std::int32_t((p >> 16) & 0xFF), g = std::int32_t((p >> 8) & 0xFF), b = std::int32_t(p & 0xFF);
    return static_cast<std::uint8_t>((kYr * r + kYg * g + kYb * b + kYBias) >> 16);
}

// Red and blue of a pixel in 16-bit fields, room for a sum of four.
inline std::uint32_t RedBlue(std::uint32_t p) { return p & 0x00FF00FFu; }
inline std::uint32_t Green(std::uint32_t p) { return (p >> 8) & 0xFFu; }

inline void Chroma(std::uint32_t redBlue, std::uint32_t green, std::uint8_t& u, std::uint8_t& v) {
    const auto r = std::int32_t(redBlue >> 16), g = std::int32_t(green), b = std::int32_t(redBlue & 0xFFFF);
    u = static_cast<std::uint8_t>((kUr * r + kUg * g + kUb * b + kCBias) >> 16);
    v = static_cast<std::uint8_t>((kVr * r + kVg * g + kVb * b + kCBias) >> 16);
}

inline std::uint32_t Pixel(const std::uint8_t* row, int x) {
    std::uint32_t p;
    std::memcpy(&p, row + std::ptrdiff_t(x) * 4, sizeof p);
    return p;
}

// Eight lanes, one register with AVX2 and two without; the helpers taking
// and giving them are inlined, so no call passes one and its ABI is moot.
#pragma GCC diagnostic ignored "-Wpsabi"
using V8 = std::uint32_t __attribute__((vector_size(32)));
using V8s = std::int32_t __attribute__((vector_size(32)));
using V8b = std::uint8_t __attribute__((vector_size(8)));

__attribute__((always_inline)) inline V8 Load8(const std::uint8_t* row, int x) {
    V8 p;
    std::memcpy(&p, row + std::ptrdiff_t(x) * 4, sizeof p);
    return p;
}

__attribute__((always_inline)) inline void Store8(std::uint8_t* to, V8s values) {
    // Each lane's low byte (the values are 0..255): picked, not converted,
    // which the compiler would do a lane at a time.
    using V32b = std::uint8_t __attribute__((vector_size(32)));
    const V32b all = reinterpret_cast<V32b&>(values);
    const V8b bytes = __builtin_shufflevector(all, all, 0, 4, 8, 12, 16, 20, 24, 28);
    std::memcpy(to, &bytes, sizeof bytes);
}

__attribute__((always_inline)) inline V8s LumaOf(V8 p) {
    const V8s r = V8s((p >> 16) & 0xFF), g = V8s((p >> 8) & 0xFF), b = V8s(p & 0xFF);
    return (kYr * r + kYg * g + kYb * b + kYBias) >> 16;
}

// Two rows (the same row twice for an odd last one) into their luma rows
// and one chroma row; 16 pixels at a time, the rest one block at a time.
__attribute__((always_inline)) inline void RowPair(const std::uint8_t* row0, const std::uint8_t* row1, int width,
                                                   std::uint8_t* y0, std::uint8_t* y1, std::uint8_t* u,
                                                   std::uint8_t* v) {
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const V8 a0 = Load8(row0, x), a1 = Load8(row0, x + 8), b0 = Load8(row1, x), b1 = Load8(row1, x + 8);
        Store8(y0 + x, LumaOf(a0));
        Store8(y0 + x + 8, LumaOf(a1));
        Store8(y1 + x, LumaOf(b0));
        Store8(y1 + x + 8, LumaOf(b1));
        const V8 rb0 = (a0 & 0x00FF00FFu) + (b0 & 0x00FF00FFu), rb1 = (a1 & 0x00FF00FFu) + (b1 & 0x00FF00FFu);
        const V8 g0 = ((a0 >> 8) & 0xFF) + ((b0 >> 8) & 0xFF), g1 = ((a1 >> 8) & 0xFF) + ((b1 >> 8) & 0xFF);
        const V8 rb = __builtin_shufflevector(rb0, rb1, 0, 2, 4, 6, 8, 10, 12, 14) +
                      __builtin_shufflevector(rb0, rb1, 1, 3, 5, 7, 9, 11, 13, 15);
        const V8 g = __builtin_shufflevector(g0, g1, 0, 2, 4, 6, 8, 10, 12, 14) +
                     __builtin_shufflevector(g0, g1, 1, 3, 5, 7, 9, 11, 13, 15);
        const V8s r = V8s(rb >> 16), gs = V8s(g), b = V8s(rb & 0xFFFF);
        Store8(u + x / 2, (kUr * r + kUg * gs + kUb * b + kCBias) >> 16);
        Store8(v + x / 2, (kVr * r + kVg * gs + kVb * b + kCBias) >> 16);
    }
    for (; x < width; x += 2) {
        const int right = x + 1 < width ? x + 1 : x;
        const std::uint32_t p[4] = {Pixel(row0, x), Pixel(row0, right), Pixel(row1, x), Pixel(row1, right)};
        y0[x] = Luma(p[0]);
        y1[x] = Luma(p[2]);
        if (right != x) {
            y0[right] = Luma(p[1]);
            y1[right] = Luma(p[3]);
        }
        Chroma(RedBlue(p[0]) + RedBlue(p[1]) + RedBlue(p[2]) + RedBlue(p[3]),
               Green(p[0]) + Green(p[1]) + Green(p[2]) + Green(p[3]), u[x / 2], v[x / 2]);
    }
}

__attribute__((always_inline)) inline void Convert(const std::uint8_t* pixels, std::ptrdiff_t stride, int width,
                                                   int height, const Yuv420Planes& out) {
    for (int y = 0; y < height; y += 2) {
        const std::uint8_t* row0 = pixels + stride * y;
        const bool pair = y + 1 < height;
        const std::uint8_t* row1 = pair ? row0 + stride : row0;
        std::uint8_t* y0 = out.y + out.yStride * y;
        // An odd last row's luma is written twice to the same place.
        std::uint8_t* y1 = pair ? y0 + out.yStride : y0;
        RowPair(row0, row1, width, y0, y1, out.u + out.uStride * (y / 2), out.v + out.vStride * (y / 2));
    }
}

void ConvertPlain(const std::uint8_t* pixels, std::ptrdiff_t stride, int width, int height, const Yuv420Planes& out) {
    Convert(pixels, stride, width, height, out);
}

#if defined(__x86_64__)
// The same sums by vpmaddwd, two 16-bit products a lane in one step, where
// the generic lanes above take three 32-bit multiplies: the luma factors
// are even, so halved they fit 16 bits and give the same values, and the
// chroma factors fit as they are.
__attribute__((target("avx2"))) inline __m256i LumaAvx2(__m256i p) {
    const __m256i redBlue = _mm256_and_si256(p, _mm256_set1_epi32(0x00FF00FF));
    const __m256i green = _mm256_and_si256(_mm256_srli_epi32(p, 8), _mm256_set1_epi32(0xFF));
    const __m256i sum = _mm256_add_epi32(_mm256_madd_epi16(redBlue, _mm256_set1_epi32(((kYr / 2) << 16) | (kYb / 2))),
                                         _mm256_madd_epi16(green, _mm256_set1_epi32(kYg / 2)));
    return _mm256_srai_epi32(_mm256_add_epi32(sum, _mm256_set1_epi32(kYBias / 2)), 15);
}

// One chroma factor pair: red and blue sums in 16-bit fields, green in the low one.
__attribute__((target("avx2"))) inline __m256i ChromaAvx2(__m256i redBlue, __m256i green, std::int32_t kr,
                                                          std::int32_t kg, std::int32_t kb) {
    const __m256i sum =
        _mm256_add_epi32(_mm256_madd_epi16(redBlue, _mm256_set1_epi32(static_cast<std::int32_t>(
                                                        (static_cast<std::uint32_t>(kr) << 16) | (static_cast<std::uint32_t>(kb) & 0xFFFF)))),
                         _mm256_madd_epi16(green, _mm256_set1_epi32(kg & 0xFFFF)));
    return _mm256_srai_epi32(_mm256_add_epi32(sum, _mm256_set1_epi32(kCBias)), 16);
}

__attribute__((target("avx2"))) inline __m256i LoadAvx2(const std::uint8_t* row, int x) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + std::ptrdiff_t(x) * 4));
}

// The red and blue, and the green, of two pixels above one another, summed.
__attribute__((target("avx2"))) inline __m256i RedBlueSumAvx2(__m256i p, __m256i q) {
    const __m256i mask = _mm256_set1_epi32(0x00FF00FF);
    return _mm256_add_epi32(_mm256_and_si256(p, mask), _mm256_and_si256(q, mask));
}
__attribute__((target("avx2"))) inline __m256i GreenSumAvx2(__m256i p, __m256i q) {
    const __m256i mask = _mm256_set1_epi32(0xFF);
    return _mm256_add_epi32(_mm256_and_si256(_mm256_srli_epi32(p, 8), mask),
                            _mm256_and_si256(_mm256_srli_epi32(q, 8), mask));
}

__attribute__((target("avx2"))) void RowPairAvx2(const std::uint8_t* row0, const std::uint8_t* row1, int width,
                                                 std::uint8_t* y0, std::uint8_t* y1, std::uint8_t* u,
                                                 std::uint8_t* v) {
    // Packing works within 128-bit halves; these put the dwords back in order.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const __m256i a0 = LoadAvx2(row0, x), a1 = LoadAvx2(row0, x + 8), b0 = LoadAvx2(row1, x),
                      b1 = LoadAvx2(row1, x + 8);
        const __m256i words = _mm256_packus_epi16(_mm256_packs_epi32(LumaAvx2(a0), LumaAvx2(a1)),
                                                  _mm256_packs_epi32(LumaAvx2(b0), LumaAvx2(b1)));
        const __m256i luma = _mm256_permutevar8x32_epi32(words, order);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(y0 + x), _mm256_castsi256_si128(luma));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(y1 + x), _mm256_extracti128_si256(luma, 1));

        // Neighbours summed: blocks 0 1 4 5 | 2 3 6 7, then put in order.
        const __m256i rb = _mm256_permute4x64_epi64(_mm256_hadd_epi32(RedBlueSumAvx2(a0, b0), RedBlueSumAvx2(a1, b1)), 0xD8);
        const __m256i g = _mm256_permute4x64_epi64(_mm256_hadd_epi32(GreenSumAvx2(a0, b0), GreenSumAvx2(a1, b1)), 0xD8);
        const __m256i uv = _mm256_packs_epi32(ChromaAvx2(rb, g, kUr, kUg, kUb), ChromaAvx2(rb, g, kVr, kVg, kVb));
        const __m256i chroma = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(uv, uv), order);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(u + x / 2), _mm256_castsi256_si128(chroma));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(v + x / 2), _mm_srli_si128(_mm256_castsi256_si128(chroma), 8));
    }
    if (x < width) RowPair(row0 + std::ptrdiff_t(x) * 4, row1 + std::ptrdiff_t(x) * 4, width - x, y0 + x, y1 + x, u + x / 2, v + x / 2);
}

__attribute__((target("avx2"))) void ConvertAvx2(const std::uint8_t* pixels, std::ptrdiff_t stride, int width,
                                                 int height, const Yuv420Planes& out) {
    for (int y = 0; y < height; y += 2) {
        const std::uint8_t* row0 = pixels + stride * y;
        const bool pair = y + 1 < height;
        const std::uint8_t* row1 = pair ? row0 + stride : row0;
        std::uint8_t* y0 = out.y + out.yStride * y;
        std::uint8_t* y1 = pair ? y0 + out.yStride : y0;
        RowPairAvx2(row0, row1, width, y0, y1, out.u + out.uStride * (y / 2), out.v + out.vStride * (y / 2));
    }
}
#endif

}  // namespace

void ConvertRgb32ToYuv420(const std::uint8_t* pixels, std::ptrdiff_t stride, int width, int height,
                          const Yuv420Planes& out) {
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) return ConvertAvx2(pixels, stride, width, height, out);
#endif
    ConvertPlain(pixels, stride, width, height, out);
}

}  // namespace sonorix
