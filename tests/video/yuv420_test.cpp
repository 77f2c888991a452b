// SPDX-License-Identifier: GPL-3.0-or-later
#include "video/yuv420.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace sonorix {
namespace {

// BT.709 in the limited range, from the standard's own factors in doubles.
struct Reference {
    double y, u, v;
};

// The green factor is what remains of 1, so white gets a luma of exactly 255. Luma is scaled to
// 16..235 and the colour differences to 16..240 around 128. Pure blue, for example, has a luma of
// 0.0722 * 255 = 18.4, which gives y = 31.8, and its u reaches the upper end, 240.
Reference Ycc(double r, double g, double b) {
    const double kr = 0.2126, kb = 0.0722, kg = 1.0 - kr - kb;
    const double luma = kr * r + kg * g + kb * b;
    return {16.0 + 219.0 / 255.0 * luma, 128.0 + 224.0 / 255.0 * (b - luma) / (2.0 * (1.0 - kb)),
            128.0 + 224.0 / 255.0 * (r - luma) / (2.0 * (1.0 - kr))};
}

struct Rgb {
    double r, g, b;
};

struct Size {
    const char* name;
    int width, height;
};

class Yuv420Test : public ::testing::TestWithParam<Size> {};

// Every sample within one step of the exact value, the wide path and the
// tail of a row alike, and nothing written outside the planes.
TEST_P(Yuv420Test, MatchesTheStandardWithinOneStep) {
    // Fills a padded picture with noise, converts it once, then recomputes each sample with Ycc
    // and looks at the padding of each plane.
    const auto [name, width, height] = GetParam();
    // The seed comes from the size alone, so a failure repeats with the same pixels on the next
    // run.
    std::mt19937 random(static_cast<unsigned>(width * 131 + height));
    const std::ptrdiff_t stride = std::ptrdiff_t(width) * 4 + 12;  // lines padded, as a QImage may be
    std::vector<std::uint8_t> pixels(std::size_t(stride * height));
    // The alpha bytes are random too, so a conversion that let alpha into the result would fail.
    for (auto& byte : pixels) byte = static_cast<std::uint8_t>(random());
    // Pure colours and greys among the noise: the ends of every range.
    const std::uint32_t corners[] = {0xFF000000u, 0xFFFFFFFFu, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF808080u};
    // Placed at the start of the first row, as many as fit. A picture one pixel wide gets just the
    // first, black.
    for (std::size_t k = 0; k < std::size(corners) && k < std::size_t(width); ++k)
        std::memcpy(pixels.data() + k * 4, &corners[k], 4);
    // Rounded up, so an odd last column or row still has its chroma sample: 37x5 gives 19x3.
    const int cw = (width + 1) / 2, ch = (height + 1) / 2;
    // The padding differs between luma and chroma, so mixing up the strides would put samples in
    // the wrong place.
    const std::ptrdiff_t yStride = width + 5, cStride = cw + 3;
    constexpr std::uint8_t kUntouched = 0xA5;
    std::vector<std::uint8_t> y(std::size_t(yStride * height), kUntouched), u(std::size_t(cStride * ch), kUntouched),
        v(std::size_t(cStride * ch), kUntouched);
    ConvertRgb32ToYuv420(pixels.data(), stride, width, height, {y.data(), u.data(), v.data(), yStride, cStride, cStride});

    // Reads a pixel as a 32-bit word with red in bits 16 to 23, green in 8 to 15 and blue in 0 to
    // 7. memcpy avoids any demand on the buffer's alignment.
    const auto channels = [&](int px, int py) {
        std::uint32_t p;
        std::memcpy(&p, pixels.data() + stride * py + px * 4, 4);
        return Rgb{double((p >> 16) & 0xFF), double((p >> 8) & 0xFF), double(p & 0xFF)};
    };
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            const Rgb c = channels(px, py);
            ASSERT_NEAR(y[std::size_t(yStride * py + px)], Ycc(c.r, c.g, c.b).y, 1.0) << px << "," << py;
        }
        // The bytes between the end of a row and the next must keep their fill value, which
        // catches a wide write that runs past the row.
        for (std::ptrdiff_t px = width; px < yStride; ++px) ASSERT_EQ(y[std::size_t(yStride * py + px)], kUntouched);
    }
    for (int cy = 0; cy < ch; ++cy) {
        for (int cx = 0; cx < cw; ++cx) {
            double r = 0, g = 0, b = 0;
            for (const int dy : {0, 1})
                for (const int dx : {0, 1}) {
                    // Chroma is expected from the mean of a 2x2 block, with the edge pixel
                    // repeated where the block sticks out. At width 37 the last block wants
                    // columns 36 and 37 and takes 36 twice.
                    const Rgb c = channels(std::min(2 * cx + dx, width - 1), std::min(2 * cy + dy, height - 1));
                    r += c.r / 4;
                    g += c.g / 4;
                    b += c.b / 4;
                }
            const Reference want = Ycc(r, g, b);
            ASSERT_NEAR(u[std::size_t(cStride * cy + cx)], want.u, 1.0) << cx << "," << cy;
            ASSERT_NEAR(v[std::size_t(cStride * cy + cx)], want.v, 1.0) << cx << "," << cy;
        }
        for (std::ptrdiff_t cx = cw; cx < cStride; ++cx) {
            ASSERT_EQ(u[std::size_t(cStride * cy + cx)], kUntouched);
            ASSERT_EQ(v[std::size_t(cStride * cy + cx)], kUntouched);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, Yuv420Test,
                         ::testing::Values(Size{"Wide", 64, 4}, Size{"WithTail", 38, 6}, Size{"TailOnly", 6, 2},
                                           Size{"OddSides", 37, 5}, Size{"OnePixel", 1, 1},
                                           Size{"Video", 1280, 720}),
                         [](const auto& p) { return std::string(p.param.name); });

// Full-scale colours land on the limited range's ends.
TEST(Yuv420, BlackAndWhiteAreTheRangesEnds) {
    for (const auto& [pixel, luma] : {std::pair{0xFF000000u, 16}, std::pair{0xFFFFFFFFu, 235}}) {
        // Sixteen by two pixels: 64 bytes a line, 32 luma samples and one row of 8 samples in each
        // chroma plane.
        std::vector<std::uint32_t> frame(16 * 2, pixel);
        std::uint8_t y[32], u[8], v[8];
        ConvertRgb32ToYuv420(reinterpret_cast<const std::uint8_t*>(frame.data()), 64, 16, 2, {y, u, v, 16, 8, 8});
        for (const std::uint8_t s : y) EXPECT_EQ(s, luma);
        // Black and white have no colour difference, so chroma must be exactly the midpoint. No
        // tolerance is given here, unlike in the noise test.
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(u[k], 128);
            EXPECT_EQ(v[k], 128);
        }
    }
}

}  // namespace
}  // namespace sonorix
