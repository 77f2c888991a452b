// SPDX-License-Identifier: GPL-3.0-or-later
#include "video/yuv420.h"

#include <cstring>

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
__attribute__((target("avx2"))) void ConvertAvx2(const std::uint8_t* pixels, std::ptrdiff_t stride, int width,
                                                 int height, const Yuv420Planes& out) {
    Convert(pixels, stride, width, height, out);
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
