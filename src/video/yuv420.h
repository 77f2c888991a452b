// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frames' conversion for the encoders: 32-bit 0xffRRGGBB pixels
// (QImage::Format_RGB32) to yuv420p, BT.709 in the limited range the
// stream declares, each chroma sample the mean of its 2x2 block. One pass
// over the pixels, several times quicker than a general scaler.
#include <cstddef>
#include <cstdint>

namespace sonorix {

struct Yuv420Planes {
    std::uint8_t* y;
    std::uint8_t* u;
    std::uint8_t* v;
    std::ptrdiff_t yStride, uStride, vStride;
};

// An odd last column or row makes chroma of itself alone.
void ConvertRgb32ToYuv420(const std::uint8_t* pixels, std::ptrdiff_t stride, int width, int height,
                          const Yuv420Planes& out);

}  // namespace sonorix
