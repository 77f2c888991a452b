// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/level_limiter.h"
#include "render/rate_converter.h"

namespace sonorix {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Tone {
    const char* name;
    double amplitude;   // peak of the input
    double frequency;   // Hz
    int burstFrames;    // 0: steady; else bursts of this length between silence
};

std::vector<float> MakeTone(const Tone& t, int frames, int rate) {
    std::vector<float> v(std::size_t(frames), 0.0f);
    for (int i = 0; i < frames; ++i) {
        const bool on = t.burstFrames == 0 || (i / t.burstFrames) % 2 == 0;
        if (on) v[std::size_t(i)] = float(t.amplitude * std::sin(2 * kPi * t.frequency * i / rate));
    }
    return v;
}

class LimiterTest : public ::testing::TestWithParam<Tone> {};

// Whatever goes in, nothing leaves above the ceiling; what stays below it
// leaves untouched, only delayed by the look-ahead.
TEST_P(LimiterTest, KeepsTheCeilingAndLeavesQuietSoundAlone) {
    const Tone tone = GetParam();
    const int rate = 48000;
    const float ceiling = 0.891f;
    const std::vector<float> in = MakeTone(tone, rate / 2, rate);
    LevelLimiter limiter(ceiling, rate);
    std::vector<float> out;
    limiter.Push(in.data(), in.data(), in.size(), out);
    limiter.Finish(out);
    ASSERT_EQ(out.size(), 2 * in.size());
    float peak = 0.0f;
    for (const float v : out) peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, ceiling);
    if (tone.amplitude < ceiling) {
        for (std::size_t i = 0; i < in.size(); ++i) ASSERT_EQ(out[2 * i], in[i]) << i;
        EXPECT_EQ(limiter.LowestGain(), 1.0f);
    } else {
        EXPECT_LT(limiter.LowestGain(), 1.0f);
        // A limiter, not a compressor: it cuts no deeper than the peak asks.
        EXPECT_GE(peak, ceiling * 0.95f);
    }
}

INSTANTIATE_TEST_SUITE_P(Tones, LimiterTest,
                         ::testing::Values(Tone{"quiet", 0.5, 440, 0}, Tone{"just_below", 0.89, 1000, 0},
                                           Tone{"loud", 1.4, 440, 0}, Tone{"very_loud_high", 4.0, 9000, 0},
                                           Tone{"bursts", 2.0, 220, 333}, Tone{"clicks", 3.0, 12000, 7},
                                           Tone{"low", 1.2, 30, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

// Quiet stretches between loud bursts come out whole once the gain has
// crept back to exactly 1 (a few seconds), and the output is the same
// however the frames are handed over, one at a time or in blocks that cut
// bursts anywhere.
TEST(Limiter, RecoversToAnExactDelayWhateverTheBlocks) {
    const int rate = 48000;
    const float ceiling = 0.891f;
    std::vector<float> left, right;
    const auto add = [&](double amplitude, int frames) {
        for (int i = 0; i < frames; ++i) {
            left.push_back(float(amplitude * std::sin(2 * kPi * 440 * i / rate)));
            right.push_back(float(0.5 * amplitude * std::sin(2 * kPi * 97 * i / rate)));
        }
    };
    for (int burst = 0; burst < 4; ++burst) add(burst % 2 == 0 ? 1.8 : 0.6, 3000 + 4100 * burst);
    const std::size_t lastQuiet = left.size();
    add(0.6, 6 * rate);
    const auto limited = [&](std::size_t block) {
        LevelLimiter limiter(ceiling, rate);
        std::vector<float> out;
        for (std::size_t i = 0; i < left.size(); i += block)
            limiter.Push(left.data() + i, right.data() + i, std::min(block, left.size() - i), out);
        limiter.Finish(out);
        return out;
    };
    const std::vector<float> whole = limited(left.size());
    for (const std::size_t block : {std::size_t{1}, std::size_t{95}, std::size_t{4096}})
        EXPECT_EQ(limited(block), whole) << "blocks of " << block;
    ASSERT_EQ(whole.size(), 2 * left.size());
    for (const float v : whole) ASSERT_LE(std::fabs(v), ceiling);
    for (std::size_t i = lastQuiet + std::size_t(5 * rate); i < left.size(); ++i) {
        ASSERT_EQ(whole[2 * i], left[i]) << i;
        ASSERT_EQ(whole[2 * i + 1], right[i]) << i;
    }
}

// A click on input frame 64 k lands on output frame 48 k, with the
// converter's filter centred on it, for every phase of the 4:3 ratio.
TEST(RateConverter, PutsInputTimeOnTheMatchingOutputFrame) {
    for (const int ms : {0, 1, 2, 3, 7, 250}) {
        std::vector<float> in(std::size_t(64 * (ms + 20)), 0.0f);
        in[std::size_t(64 * ms)] = 1.0f;
        RateConverter converter;
        std::vector<float> l, r;
        converter.Push(in.data(), in.data(), in.size(), l, r);
        converter.Finish(48 * (ms + 20), l, r);
        ASSERT_EQ(l.size(), std::size_t(48 * (ms + 20)));
        const auto peak = std::max_element(l.begin(), l.end()) - l.begin();
        EXPECT_EQ(peak, 48 * ms) << ms;
        EXPECT_EQ(l, r);
    }
}

// Audible tones pass at their level; those the output rate cannot carry
// are removed instead of folding back as other tones.
TEST(RateConverter, PassesTheAudibleBandAndStopsWhatWouldAlias) {
    struct Case {
        double frequency;
        double minGain, maxGain;
    };
    for (const Case c : {Case{100, 0.99, 1.01}, Case{1000, 0.99, 1.01}, Case{10000, 0.99, 1.01},
                         Case{19000, 0.98, 1.02}, Case{27000, 0, 0.001}, Case{31000, 0, 0.001}}) {
        const std::vector<float> in = MakeTone({"", 0.5, c.frequency, 0}, 64000, 64000);
        RateConverter converter;
        std::vector<float> l, r;
        // Pushed in uneven pieces, as a render does.
        for (std::size_t at = 0; at < in.size(); at += 1000) {
            const std::size_t n = std::min<std::size_t>(1000, in.size() - at);
            converter.Push(in.data() + at, in.data() + at, n, l, r);
        }
        float peak = 0.0f;
        for (std::size_t i = 4800; i + 4800 < l.size(); ++i) peak = std::max(peak, std::fabs(l[i]));
        EXPECT_GE(peak / 0.5, c.minGain) << c.frequency;
        EXPECT_LE(peak / 0.5, c.maxGain) << c.frequency;
    }
}

// The rates a render's synth may run at besides 64 kHz: a click on the
// input frame of ms t lands on output frame 48 t, for times on the rate's
// grain (where its frames are whole), and audible tones pass at their
// level; at 48 kHz itself the frames pass untouched.
TEST(RateConverter, PutsTimeOnItsFrameFromEveryRate) {
    struct Case {
        int rate;
        int grainMs;  // the times whose input frame is whole
    };
    for (const Case c : {Case{48000, 1}, Case{48128, 125}, Case{48640, 25}, Case{51200, 5}, Case{64000, 1}}) {
        for (const int k : {0, 1, 2, 3, 7}) {
            const std::int64_t ms = std::int64_t(k) * c.grainMs;
            const std::int64_t at = ms * c.rate / 1000;
            std::vector<float> in(std::size_t(at + c.rate / 50), 0.0f);
            in[std::size_t(at)] = 1.0f;
            RateConverter converter(c.rate);
            std::vector<float> l, r;
            converter.Push(in.data(), in.data(), in.size(), l, r);
            converter.Finish(48 * (ms + 20), l, r);
            ASSERT_EQ(l.size(), std::size_t(48 * (ms + 20))) << c.rate;
            const auto peak = std::max_element(l.begin(), l.end()) - l.begin();
            EXPECT_EQ(peak, 48 * ms) << c.rate << " Hz, " << ms << " ms";
            EXPECT_EQ(l, r);
            if (c.rate == 48000) {
                in.resize(l.size(), 0.0f);
                EXPECT_EQ(l, in);
            }
        }
        for (const double frequency : {100.0, 1000.0, 10000.0, 19000.0}) {
            const std::vector<float> in = MakeTone({"", 0.5, frequency, 0}, c.rate, c.rate);
            RateConverter converter(c.rate);
            std::vector<float> l, r;
            for (std::size_t at = 0; at < in.size(); at += 1000) {
                const std::size_t n = std::min<std::size_t>(1000, in.size() - at);
                converter.Push(in.data() + at, in.data() + at, n, l, r);
            }
            float peak = 0.0f;
            for (std::size_t i = 4800; i + 4800 < l.size(); ++i) peak = std::max(peak, std::fabs(l[i]));
            EXPECT_NEAR(peak / 0.5, 1.0, 0.02) << c.rate << " Hz, a tone of " << frequency;
        }
    }
}

// A converter started part way, fed the input from the frame it names,
// gives the frames of one that ran from the start, to the bit: a long
// render's segments convert their own frames and are joined end to end.
TEST(RateConverter, StartedPartWayGivesTheSameFramesAsFromTheStart) {
    for (const int rate : {48000, 48640, 64000}) {
        std::vector<float> left(std::size_t(rate / 5)), right(left.size());
        for (std::size_t i = 0; i < left.size(); ++i) {
            left[i] = float(0.5 * std::sin(0.0137 * double(i)) + 0.3 * std::sin(1.9 * double(i)));
            right[i] = float(0.4 * std::cos(0.0291 * double(i)) - 0.2 * std::sin(2.7 * double(i)));
        }
        RateConverter whole(rate);
        std::vector<float> wl, wr;
        whole.Push(left.data(), right.data(), left.size(), wl, wr);
        for (const std::int64_t from : {std::int64_t(0), std::int64_t(1), std::int64_t(47), std::int64_t(4800),
                                        std::int64_t(4801), std::int64_t(7499)}) {
            RateConverter part(rate);
            const std::int64_t input = part.StartAt(from);
            ASSERT_GE(input, 0);
            ASSERT_LE(input, from * rate / 48000) << "it must see the input before its first frame";
            std::vector<float> pl, pr;
            // In uneven pieces, as a segment's synth gives them.
            for (auto at = std::size_t(input); at < left.size(); at += 777) {
                const std::size_t n = std::min<std::size_t>(777, left.size() - at);
                part.Push(left.data() + at, right.data() + at, n, pl, pr);
            }
            EXPECT_EQ(part.Produced(), whole.Produced()) << rate << " Hz from " << from;
            ASSERT_EQ(pl.size() + std::size_t(from), wl.size()) << rate << " Hz from " << from;
            EXPECT_TRUE(std::equal(pl.begin(), pl.end(), wl.begin() + from)) << rate << " Hz from " << from;
            EXPECT_TRUE(std::equal(pr.begin(), pr.end(), wr.begin() + from)) << rate << " Hz from " << from;
        }
    }
}

}  // namespace
}  // namespace sonorix
