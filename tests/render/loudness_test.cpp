// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/loudness.h"

#include <ebur128.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ondemand/synth_engine.h"
#include "render/render.h"
#include "score/clip.h"
#include "score/timeline.h"
#include "temp_folder.h"

namespace sonorix {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Judges loudness metering, the fade-out and normalised rendering by measuring the same samples a
// second way, mostly with libebur128 called directly. Signal tests feed synthetic interleaved
// stereo to the meters in blocks of several sizes; render tests write a file, read it back as
// floats and compare what it holds with what the render reported. Frames and samples are counted
// separately throughout: a stereo frame is two samples, and 48 frames make a millisecond. The
// render tests share a fixture that owns the synth engine and the output folder.
std::vector<float> ReadFrames(const fs::path& file) {
    SF_INFO info{};
    SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
    if (!f) {
        // Records the failure and carries on, because the fatal ASSERT macros return without a
        // value and so cannot be used in a function that returns one. The caller then gets an
        // empty vector.
        ADD_FAILURE() << "cannot read " << file;
        return {};
    }
    std::vector<float> samples(static_cast<std::size_t>(info.frames * info.channels));
    // The read returns frames, so the count is multiplied by the channels; a short read trims the
    // buffer instead of leaving zeros that would count as silence.
    samples.resize(static_cast<std::size_t>(sf_readf_float(f, samples.data(), info.frames) * info.channels));
    sf_close(f);
    return samples;
}

// Measured here with libebur128 itself, not through the program's meter.
struct Measured {
    double lufs = 0.0;
    double truePeakDb = 0.0;
};

Measured Measure(const std::vector<float>& samples) {
    ebur128_state* st = ebur128_init(2, 48000, EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
    ebur128_add_frames_float(st, samples.data(), samples.size() / 2);
    Measured m;
    ebur128_loudness_global(st, &m.lufs);
    double l = 0.0, r = 0.0;
    ebur128_true_peak(st, 0, &l);
    ebur128_true_peak(st, 1, &r);
    m.truePeakDb = 20.0 * std::log10(std::max(l, r));
    ebur128_destroy(&st);
    return m;
}

// Averages the squares of both channels together, hence 10 and not 20 before the logarithm. The
// floor of 1e-20 turns pure silence into -200 dB instead of minus infinity. The stretch must lie
// within the samples and hold at least one frame.
double RmsDb(const std::vector<float>& samples, std::size_t fromFrame, std::size_t frames) {
    double sum = 0.0;
    for (std::size_t i = fromFrame * 2; i < (fromFrame + frames) * 2; ++i) sum += double(samples[i]) * samples[i];
    return 10.0 * std::log10(std::max(sum / double(frames * 2), 1e-20));
}

// On a buffer of ones the output is the gain itself. With 1000 frames and a fade of 400, frames 0
// to 599 must stay exactly 1 and the fall begins at frame 600.
TEST(FadeOut, FallsSmoothlyToSilenceWhateverTheBlocks) {
    constexpr std::int64_t kFrames = 1000, kFade = 400;
    std::vector<float> whole(kFrames * 2, 1.0f);
    ApplyFadeOut(whole.data(), kFrames, 2, 0, kFrames, kFade);
    for (std::int64_t i = 0; i < kFrames - kFade; ++i) ASSERT_EQ(whole[size_t(i * 2)], 1.0f) << i;
    for (std::int64_t i = kFrames - kFade; i < kFrames; ++i) {
        // Compares the left sample with that of the frame before, so level steps are allowed but
        // no rise. The next line holds both channels to the same gain.
        ASSERT_LE(whole[size_t(i * 2)], whole[size_t(i * 2 - 2)]) << i;
        ASSERT_EQ(whole[size_t(i * 2)], whole[size_t(i * 2 + 1)]) << i;
    }
    EXPECT_EQ(whole.back(), 0.0f);
    // The fade has to start gently: a first step of 1/400 would already give 0.9975 and fail here.
    EXPECT_GT(whole[size_t((kFrames - kFade) * 2)], 0.999f);

    std::vector<float> blocks(kFrames * 2, 1.0f);
    // Blocks start at 0, 333, 666 and 999, so the fade begins inside the second and the last holds
    // a single frame. Exact equality needs the gain to follow from the position in the whole,
    // which is why the start is passed along.
    for (std::int64_t start = 0; start < kFrames; start += 333) {
        const std::int64_t n = std::min<std::int64_t>(333, kFrames - start);
        ApplyFadeOut(blocks.data() + start * 2, size_t(n), 2, start, kFrames, kFade);
    }
    EXPECT_EQ(blocks, whole);
}

// The render's meter of loudness alone against libebur128's exact gating,
// on sound the gates treat differently, in blocks of any length.
struct SignalCase {
    // Becomes part of the test's name, so it must hold only letters, digits or underscores.
    const char* name;
    std::function<float(std::size_t frame, int channel)> sample;
    std::size_t frames;
};

class LoudnessOnlyTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(LoudnessOnlyTest, MeasuresAsLibebur128) {
    const SignalCase& c = GetParam();
    std::vector<float> samples(c.frames * 2);
    for (std::size_t i = 0; i < c.frames; ++i)
        for (int ch = 0; ch < 2; ++ch) samples[2 * i + std::size_t(ch)] = c.sample(i, ch);
    // Without the histogram mode libebur128 keeps the energy of each gating block, which makes its
    // result exact enough to serve as the reference.
    ebur128_state* st = ebur128_init(2, 48000, EBUR128_MODE_I);
    ebur128_add_frames_float(st, samples.data(), c.frames);
    double exact = 0.0;
    ebur128_loudness_global(st, &exact);
    ebur128_destroy(&st);

    // Holds the result of the previous block size. The first pass has nothing to compare with;
    // later ones must match to the bit, a stricter demand than the 0.02 allowed against
    // libebur128.
    std::optional<double> whole;
    // 4800 frames are 100 ms, the step between overlapping gating blocks; 4799 drifts against that
    // step by one frame a time.
    for (const std::size_t block : {std::size_t(1), std::size_t(4799), std::size_t(4800), c.frames}) {
        LoudnessMeter meter(48000, 2, false);
        for (std::size_t f = 0; f < c.frames; f += block) meter.Add(samples.data() + 2 * f, std::min(block, c.frames - f));
        const Loudness measured = meter.Result();
        EXPECT_FALSE(measured.peakDb);
        // libebur128 reports minus infinity when no block passes the gates, whereas the meter has
        // to report no value at all.
        if (!std::isfinite(exact)) {
            EXPECT_FALSE(measured.lufs) << "blocks of " << block;
            continue;
        }
        ASSERT_TRUE(measured.lufs) << "blocks of " << block;
        EXPECT_NEAR(*measured.lufs, exact, 0.02) << "blocks of " << block;
        if (whole) {
            EXPECT_EQ(measured.lufs, whole) << "blocks of " << block;
        }
        whole = measured.lufs;
    }
}

// The phase comes from the absolute frame, so a tone runs on unbroken through neighbouring calls;
// 1000 Hz repeats every 48 frames.
double Sine(std::size_t frame, double hz) { return std::sin(2.0 * std::acos(-1.0) * hz * double(frame) / 48000.0); }

// Some cases should give no loudness: 1e-5 is -100 dB, far below the absolute gate at -70 LUFS,
// and 19199 frames are one short of the 19200 in a 400 ms gating block.
INSTANTIATE_TEST_SUITE_P(
    Signals, LoudnessOnlyTest,
    ::testing::Values(
        SignalCase{"Tone", [](std::size_t i, int) { return float(0.5 * Sine(i, 1000)); }, 48000 * 3},
        SignalCase{"LowAndHighInEachChannel",
                   [](std::size_t i, int ch) { return float(ch == 0 ? 0.7 * Sine(i, 60) : 0.2 * Sine(i, 9000)); },
                   48000 * 2},
        // Loud notes and long near-silence: the relative gate leaves the quiet out.
        SignalCase{"BurstsAndHush",
                   [](std::size_t i, int) {
                       // Half seconds 0, 4, 8 and 12 are loud. The rest is 400 times weaker, about
                       // 52 dB down, yet still above the absolute gate, so only the relative gate
                       // can drop it.
                       return float((i / 24000) % 4 == 0 ? 0.8 * Sine(i, 440) : 0.002 * Sine(i, 440));
                   },
                   48000 * 8},
        SignalCase{"BelowTheAbsoluteGate", [](std::size_t i, int) { return float(1e-5 * Sine(i, 1000)); }, 48000 * 2},
        SignalCase{"ShorterThanABlock", [](std::size_t i, int) { return float(0.5 * Sine(i, 1000)); }, 19199},
        SignalCase{"Silence", [](std::size_t, int) { return 0.0f; }, 48000}),
    [](const ::testing::TestParamInfo<SignalCase>& param) { return std::string(param.param.name); });

// A meter on its own thread must measure what the plain one measures,
// however many blocks outrun it, and a render that stops early must not
// wait for what is still queued.
TEST(MeterThread, MeasuresAsThePlainMeterWhateverTheQueue) {
    // Two seconds of a 1 kHz tone, growing louder, in blocks far more than
    // the queue holds.
    std::vector<float> samples(96000 * 2);
    // The amplitude climbs from 0 to 0.9 over 96000 frames, which puts the peak near the end:
    // losing the last blocks would show in the result.
    for (std::size_t i = 0; i < samples.size() / 2; ++i)
        samples[2 * i] = samples[2 * i + 1] =
            static_cast<float>(0.9 * double(i) / 96000.0 * std::sin(2.0 * std::acos(-1.0) * 1000.0 * double(i) / 48000.0));
    LoudnessMeter plain(48000, 2, true);
    plain.Add(samples.data(), samples.size() / 2);
    const Loudness expected = plain.Result();
    ASSERT_TRUE(expected.lufs && expected.peakDb);

    for (const std::size_t block : {std::size_t(1), std::size_t(37), std::size_t(4096), samples.size() / 2}) {
        MeterThread threaded(48000, 2, true);
        for (std::size_t f = 0; f < samples.size() / 2; f += block)
            threaded.Add(samples.data() + 2 * f, std::min(block, samples.size() / 2 - f));
        // Has to take in everything still queued before it answers, or the exact comparisons below
        // would fail.
        const Loudness measured = threaded.Result();
        EXPECT_EQ(measured.lufs, expected.lufs) << "blocks of " << block;
        EXPECT_EQ(measured.peakDb, expected.peakDb) << "blocks of " << block;
        EXPECT_EQ(threaded.Result().lufs, expected.lufs) << "asked again";
    }

    MeterThread nothing(48000, 2, true);
    EXPECT_EQ(nothing.Result().lufs, std::nullopt);

    // Dropped with a full queue: ends without measuring the rest.
    MeterThread dropped(48000, 2, true);
    // Result is not called on this one, so its destructor is what meets the remaining blocks.
    for (std::size_t k = 0; k < 4 * MeterThread::kMaxQueued; ++k) dropped.Add(samples.data(), 4800);
}

// Values are rounded to one decimal, and the sign is the real minus character U+2212, not a
// hyphen.
TEST(LoudnessText, ReadsAsTheStatusBarShowsIt) {
    EXPECT_EQ(LoudnessText({-16.04, -1.23}), "\u221216.0 LUFS \u00b7 peak \u22121.2 dBTP");
    // -0.01 rounds to zero and must lose its sign, where plain number formatting would print
    // "-0.0".
    EXPECT_EQ(LoudnessText({-0.01, 0.5}), "0.0 LUFS \u00b7 peak 0.5 dBTP");
    // A peak of the samples alone is not called a true peak.
    EXPECT_EQ(LoudnessText({-16.04, -1.23, false}), "\u221216.0 LUFS \u00b7 peak \u22121.2 dBFS");
    EXPECT_EQ(LoudnessText({}), "silent");
}

// Notes of 250 ms, every digit a note, on the instruments and volumes given.
Setup Tune(std::vector<std::string> instruments, std::int32_t volume) {
    sonorix::Setup s = StartupSetup();
    s.voices[0].tables[mkNote] = {"0=C4", "1=E4", "2=G4", "3=C5", "4=A3", "5=F4", "6=D5", "7=B3", "8=E5", "9=G3"};
    // Must come before the next line, which moves the list away and leaves nothing reliable to
    // test.
    s.voices[0].useInstrumentTable = !instruments.empty();
    s.voices[0].tables[mkInstrument] = std::move(instruments);
    s.voices[0].volumeConstant = volume;
    s.voices[0].range = {1, 1000, 1, 1, 1};
    return s;
}

// The score only views its text, so the digits live for the whole program. Fifty notes of 250 ms
// make 12.5 s, well beyond the 3 s clips.
const std::string kDigits = "31415926535897932384626433832795028841971693993751";

// A second SynthEngine throws while one is alive, so tests here must use this one. GoogleTest
// builds a new fixture for each test, and the engine ends with it.
struct ClipRenderTest : ::testing::Test {
    SynthEngine engine;
    TempFolder folder;
};

// The whole range is 16 notes, or 4 s, and the clip keeps 3 s of it. Its fade therefore covers
// seconds 1 to 3, frames 48000 to 144000.
TEST_F(ClipRenderTest, AClipIsCutAtItsLengthAndFadesOverItsLastTwoSeconds) {
    sonorix::Setup setup = Tune({}, 127);
    setup.voices[0].range.noteTo = 16;  // 4 s
    Score score(kDigits, setup.voices[0]);
    const fs::path whole = folder / "whole.wav", clip = folder / "clip.wav";
    const RenderResult wholeResult = RenderAudio(engine, score, whole, {});
    RenderOptions options;
    options.clipMs = 3000;
    const RenderResult clipResult = RenderAudio(engine, score, clip, options);
    ASSERT_TRUE(wholeResult.completed && clipResult.completed);
    EXPECT_EQ(clipResult.frames, 3000 * 48);
    EXPECT_EQ(clipResult.tailFrames, 0);
    EXPECT_EQ(clipResult.notes, 12);  // 3 s of 250 ms notes

    const std::vector<float> a = ReadFrames(whole), b = ReadFrames(clip);
    ASSERT_EQ(b.size(), std::size_t(3000 * 48 * 2));
    // Before the fade, the clip is the whole range's render, sample for sample.
    const std::size_t fadeStart = std::size_t(1000 * 48 * 2);
    EXPECT_TRUE(std::equal(b.begin(), b.begin() + long(fadeStart), a.begin()));
    // Through the fade it falls: each half second quieter than the same
    // stretch of the whole render, and the last milliseconds silent.
    double lastDrop = 0.0;
    for (std::size_t half = 0; half < 4; ++half) {
        const std::size_t from = 48000 + half * 24000;
        // How many decibels the clip lies below the unfaded render. Comparing the same stretch of
        // both cancels the music's own changes of level, and starting from 0 makes even the first
        // half second prove a drop.
        const double drop = RmsDb(a, from, 24000) - RmsDb(b, from, 24000);
        EXPECT_GT(drop, lastDrop) << "half second " << half;
        lastDrop = drop;
    }
    EXPECT_LT(RmsDb(b, 3000 * 48 - 480, 480), -80.0);
    // The whole range ends in its release tail, not faded.
    EXPECT_GT(wholeResult.tailFrames, 0);
    EXPECT_GT(RmsDb(a, 48000 * 4, 2400), -50.0);
}

struct LoudnessCase {
    const char* name;
    std::vector<std::string> instruments;
    std::int32_t volume;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second Test base
// beside the fixture's.
class NormaliseTest : public ClipRenderTest, public ::testing::WithParamInterface<LoudnessCase> {};

TEST_P(NormaliseTest, ReachesTheTargetUnderTheTruePeakCeiling) {
    const LoudnessCase& c = GetParam();
    Score score(kDigits, Tune(c.instruments, c.volume).voices[0]);
    const fs::path file = folder / "clip.flac";
    RenderOptions options;
    options.clipMs = 3000;
    options.loudnessTarget = kDefaultLoudnessTarget;
    const RenderResult result = RenderAudio(engine, score, file, options);
    ASSERT_TRUE(result.completed);
    const Measured m = Measure(ReadFrames(file));
    // The target is written out as -16 instead of through the constant, so changing the default
    // fails this test.
    EXPECT_NEAR(m.lufs, -16.0, 0.5);
    EXPECT_LE(m.truePeakDb, -1.0);
    // What the render reports is what the file holds.
    ASSERT_TRUE(result.loudness.lufs && result.loudness.peakDb);
    EXPECT_NEAR(*result.loudness.lufs, m.lufs, 0.1);
    EXPECT_NEAR(*result.loudness.peakDb, m.truePeakDb, 0.1);
    // Nothing is left beside the file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

// The same digits must meet the same target from volumes of 20 up to 255, with the instrument
// table off, naming one instrument for all ten digits, or naming a different one for each.
INSTANTIATE_TEST_SUITE_P(
    Setups, NormaliseTest,
    ::testing::Values(LoudnessCase{"Quiet", {}, 20}, LoudnessCase{"Loud", {}, 255},
                      LoudnessCase{"OneInstrument", {"0=73", "1=73", "2=73", "3=73", "4=73", "5=73", "6=73", "7=73", "8=73", "9=73"}, 127},
                      LoudnessCase{"Many", {"0=0", "1=19", "2=40", "3=56", "4=73", "5=24", "6=48", "7=11", "8=33", "9=61"}, 200}),
    [](const ::testing::TestParamInfo<LoudnessCase>& param) { return std::string(param.param.name); });

TEST_F(ClipRenderTest, WithoutATargetTheLevelIsTheRendersOwnAndMeasured) {
    Score score(kDigits, Tune({}, 127).voices[0]);
    const fs::path plain = folder / "plain.wav";
    RenderOptions options;
    options.clipMs = 3000;
    const RenderResult result = RenderAudio(engine, score, plain, options);
    const Measured m = Measure(ReadFrames(plain));
    ASSERT_TRUE(result.loudness.lufs);
    EXPECT_NEAR(*result.loudness.lufs, m.lufs, 0.1);
    EXPECT_EQ(result.gainDb, 0.0);
    // Its peak is that of the file's samples, which no true peak undercuts.
    const std::vector<float> samples = ReadFrames(plain);
    // The largest absolute sample of either channel. True peak also estimates the level between
    // samples, so it can only be equal or higher, apart from the small tolerance below.
    float samplePeak = 0.0f;
    for (const float v : samples) samplePeak = std::max(samplePeak, std::fabs(v));
    ASSERT_TRUE(result.loudness.peakDb);
    EXPECT_NEAR(*result.loudness.peakDb, 20.0 * std::log10(samplePeak), 0.01);
    EXPECT_LE(*result.loudness.peakDb, m.truePeakDb + 0.01);
}

// Dots give no notes, so there is no loudness from which to work out a gain. Even with a target
// set the render must complete and leave the gain at 0 dB.
TEST_F(ClipRenderTest, SilenceIsReportedAndNotRaised) {
    const std::string dots(20, '.');  // the score views it: it must outlive the score
    Score score(dots, Tune({}, 127).voices[0]);
    const fs::path file = folder / "silent.wav";
    RenderOptions options;
    options.loudnessTarget = kDefaultLoudnessTarget;
    const RenderResult result = RenderAudio(engine, score, file, options);
    ASSERT_TRUE(result.completed);
    EXPECT_EQ(result.notes, 0);
    EXPECT_FALSE(result.loudness.lufs);
    EXPECT_EQ(result.gainDb, 0.0);
}

}  // namespace
}  // namespace sonorix
