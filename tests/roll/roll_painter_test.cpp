// SPDX-License-Identifier: GPL-3.0-or-later
#include "roll/roll_painter.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "score/setup.h"

namespace sonorix {
namespace {

// CIELAB of an sRGB colour (D65), where a distance of about 2 is the least
// an eye tells apart and 10 is plain to see.
std::array<double, 3> Lab(const QColor& c) {
    // Undoes the sRGB transfer curve, because the matrix below holds only for linear light: near
    // black the curve is a straight line, above that a power of 2.4.
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    const double r = linear(c.red()), g = linear(c.green()), b = linear(c.blue());
    // X and Z are divided by the white point so that white comes out near 1, 1, 1 and so as L 100
    // with a and b close to 0. Y needs no divisor, as its three weights add up to 1.
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    // A cube root is infinitely steep at 0, so very dark values take a straight line instead; the
    // two pieces meet at 0.008856, where both give about 0.207.
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Distance(const QColor& a, const QColor& b) {
    const auto p = Lab(a), q = Lab(b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

TEST(VoiceColor, EveryVoiceIsClearlyApartFromEveryOtherAndFromTheRows) {
    for (std::size_t i = 0; i < std::size_t(kMaxVoices); ++i) {
        EXPECT_GT(Distance(VoiceColor(i), Qt::white), 40.0) << "voice " << i + 1 << " on the white rows";
        // Distance is symmetric, so starting at i + 1 checks each pair once and never a voice
        // against itself.
        for (std::size_t j = i + 1; j < std::size_t(kMaxVoices); ++j)
            EXPECT_GT(Distance(VoiceColor(i), VoiceColor(j)), 25.0) << "voices " << i + 1 << " and " << j + 1;
    }
}

// A roll of every voice shows each in its own colour, in the notes and in
// the legend.
TEST(RollPainter, SixteenVoicesAreDrawnEachInItsColour) {
    const std::string data = "0123456789";
    std::vector<std::unique_ptr<Score>> scores;
    std::vector<std::unique_ptr<Timeline>> timelines;
    std::vector<RollVoice> voices;
    // RollVoice takes raw pointers, so each Score and Timeline is held by unique_ptr: the vectors
    // may move as they grow while the objects stay put. Both vectors are declared before the
    // painter and so outlive it.
    for (std::size_t k = 0; k < std::size_t(kMaxVoices); ++k) {
        VoiceSetup v = AddedVoice(k);
        v.range = {1, 10, 1, 1, 1};
        scores.push_back(std::make_unique<Score>(data, v));
        timelines.push_back(std::make_unique<Timeline>(*scores.back()));
        voices.push_back(RollVoice{scores.back().get(), timelines.back().get(), std::int64_t(k) * 100, true, k});
    }
    const RollPainter painter(std::move(voices));
    RollGeometry g;
    g.width = 800;
    g.height = 600;
    painter.FitRows(g);
    // Spreads the whole length over the width left for notes, so that the last voice's notes fall
    // inside the image too. It needs g.width, which is set above.
    g.msPerPixel = static_cast<double>(painter.TotalMs()) / g.NotesWidth();
    QImage image(g.width, g.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner scope destroys the QPainter, which ends the painting before the pixels are
        // read.
        QPainter p(&image);
        painter.PaintNotes(p, g, -1, Qt::black, std::nullopt);
    }
    for (std::size_t k = 0; k < std::size_t(kMaxVoices); ++k) {
        int pixels = 0;
        // Only exact matches count, so a pixel blended with its neighbours adds nothing; one pure
        // pixel is enough for a voice to pass.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) pixels += image.pixel(x, y) == VoiceColor(k).rgb();
        EXPECT_GT(pixels, 0) << "voice " << k + 1;
    }
}

}  // namespace
}  // namespace sonorix

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The legend is written in a font: an application, on no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin while the application is constructed, so the variable has to be
    // set before this line.
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
