// SPDX-License-Identifier: GPL-3.0-or-later
// A long render cut into segments on several threads sounds as the
// one-thread render does, seam for seam.
#include <gtest/gtest.h>
#include <sched.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/error.h"
#include "data/data_text.h"
#include "full_disk.h"
#include "ondemand/synth_engine.h"
#include "render/render.h"
#include "score/setup.h"
#include "score/timeline.h"
#include "score/voices.h"
#include "temp_folder.h"

namespace sonorix {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

class Collected final : public AudioSink {
public:
    void Write(const std::vector<float>& interleaved) override {
        frames.insert(frames.end(), interleaved.begin(), interleaved.end());
    }
    std::vector<float> frames;
};

const std::string& Pi() {
    static const std::string pi = [] {
        std::string text;
        LoadDataText(SONORIX_BUILD_DIR "/bin/pi.dat", text);
        return text;
    }();
    return pi;
}

struct Rendered {
    RenderResult result;
    std::vector<float> frames;
};

Rendered RenderWith(SynthEngine& engine, const Setup& setup, RenderOptions options, const fs::path& beside) {
    VoiceScores voices(Pi(), setup);
    const auto timelines = VoiceTimelines(voices);
    Collected sink;
    Rendered r;
    r.result = RenderToSink(engine, voices, *timelines, options, AudioFormat::Flac, beside, {}, sink);
    r.frames = std::move(sink.frames);
    return r;
}

// The worst second: how far below that second's RMS its difference lies.
double WorstSecondDb(const std::vector<float>& a, const std::vector<float>& b) {
    constexpr std::size_t kSecond = 48000 * 2;
    double worst = -300.0;
    for (std::size_t from = 0; from < a.size(); from += kSecond) {
        const std::size_t to = std::min(a.size(), from + kSecond);
        double signal = 0.0, difference = 0.0;
        for (std::size_t i = from; i < to; ++i) {
            signal += double(a[i]) * a[i];
            difference += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
        }
        if (signal <= 0.0) {
            EXPECT_EQ(difference, 0.0) << "second " << from / kSecond << " should be silent";
            continue;
        }
        worst = std::max(worst, 10.0 * std::log10(std::max(difference, 1e-30) / signal));
    }
    return worst;
}

struct SegmentCase {
    const char* name;
    std::int32_t to;  // the last position of pi
    std::optional<std::int64_t> clipMs;
    std::optional<double> loudness;
    int threads;
    // Segments of 4 s make a 20 s render one of several segments; from 20 s
    // on they start where their synth starts just before their earliest
    // sounding note, and grow with the render.
    std::int64_t segmentMs = 4000;
};

class SegmentedRenderTest : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentedRenderTest, JoinsWithoutASeam) {
    const SegmentCase& c = GetParam();
    SynthEngine engine;
    TempFolder folder;
    sonorix::Setup setup = StartupSetup();
    setup.voices[0].range = {1, c.to, 1, 1, 1};
    RenderOptions one;
    one.threads = 1;
    one.clipMs = c.clipMs;
    one.loudnessTarget = c.loudness;
    RenderOptions several = one;
    several.threads = c.threads;
    several.segmentMs = c.segmentMs;
    const Rendered a = RenderWith(engine, setup, one, folder.path());
    const Rendered b = RenderWith(engine, setup, several, folder.path());
    ASSERT_TRUE(a.result.completed);
    ASSERT_TRUE(b.result.completed);
    ASSERT_GT(a.result.frames, 5 * c.segmentMs * 48) << "too short to be cut";
    EXPECT_EQ(a.result.segments, 1);
    EXPECT_GE(b.result.segments, 5);
    EXPECT_EQ(b.result.frames, a.result.frames);
    EXPECT_EQ(b.result.tailFrames, a.result.tailFrames);
    EXPECT_EQ(b.result.notes, a.result.notes);
    ASSERT_EQ(b.frames.size(), a.frames.size());
    const double worst = WorstSecondDb(a.frames, b.frames);
    EXPECT_LT(worst, -60.0);
    RecordProperty("worstSecondDb", std::to_string(worst));
}

INSTANTIATE_TEST_SUITE_P(Cases, SegmentedRenderTest,
                         ::testing::Values(SegmentCase{"Whole", 80, std::nullopt, std::nullopt, 3},
                                           SegmentCase{"MoreThreadsThanSegments", 80, std::nullopt, std::nullopt, 16},
                                           SegmentCase{"Clip", 400, 21500, std::nullopt, 2},
                                           SegmentCase{"Normalised", 80, std::nullopt, -16.0, 3},
                                           SegmentCase{"LongSegments", 560, std::nullopt, std::nullopt, 3, 20000}),
                         [](const auto& p) { return std::string(p.param.name); });

// Cancel, progress and the file as a one-thread render has them: progress
// rises to the end, and a cancel at any ask ends it with the folder as it was.
TEST(SegmentedRender, ReportsProgressAndCancelsAsOneThreadDoes) {
    SynthEngine engine;
    sonorix::Setup setup = StartupSetup();
    setup.voices[0].range = {1, 80, 1, 1, 1};
    RenderOptions options;
    options.threads = 3;
    options.segmentMs = 4000;
    for (const int cancelAt : {1, 20, 200, -1}) {
        TempFolder folder;
        const fs::path file = folder / "pi.flac";
        VoiceScores voices(Pi(), setup);
        int asks = 0;
        std::int64_t last = 0, total = 0;
        bool rising = true;
        RenderHooks hooks;
        hooks.cancelled = [&] { return ++asks == cancelAt; };
        hooks.progress = [&](std::int64_t done, std::int64_t length) {
            rising = rising && done >= last;
            last = done;
            total = length;
        };
        const RenderResult r = RenderAudio(engine, voices, file, options, hooks);
        EXPECT_TRUE(rising) << cancelAt;
        if (cancelAt < 0) {
            EXPECT_TRUE(r.completed);
            EXPECT_GE(r.segments, 5);
            EXPECT_EQ(last, total);
            EXPECT_TRUE(fs::exists(file));
        } else {
            EXPECT_FALSE(r.completed) << cancelAt;
            EXPECT_EQ(asks, cancelAt) << "asked after the cancel";
            EXPECT_TRUE(fs::is_empty(folder.path())) << cancelAt;
        }
    }
}

// By default a render takes one thread a core it may run on: held to one
// core it renders on one thread, which segments' pre-rolls would only slow.
TEST(SegmentedRender, TakesTheCoresItMayRunOn) {
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    int cpu = 0;
    while (!CPU_ISSET(cpu, &allowed)) ++cpu;
    SynthEngine engine;
    TempFolder folder;
    sonorix::Setup setup = StartupSetup();
    setup.voices[0].range = {1, 80, 1, 1, 1};
    RenderOptions options;  // threads: the default
    options.segmentMs = 4000;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const Rendered held = RenderWith(engine, setup, options, folder.path());
    ASSERT_EQ(sched_setaffinity(0, sizeof allowed, &allowed), 0);
    ASSERT_TRUE(held.result.completed);
    EXPECT_EQ(held.result.segments, 1);
    if (CPU_COUNT(&allowed) > 1) {
        const Rendered free = RenderWith(engine, setup, options, folder.path());
        EXPECT_GE(free.result.segments, 5);
    }
}

// The encoder writes beside the render: a disk that fills up still fails the
// render with the system's reason and leaves nothing behind.
TEST(SegmentedRender, AFullDiskFailsItWithTheReason) {
    SynthEngine engine;
    sonorix::Setup setup = StartupSetup();
    setup.voices[0].range = {1, 80, 1, 1, 1};
    RenderOptions options;
    options.threads = 3;
    options.segmentMs = 4000;
    TempFolder folder;
    VoiceScores voices(Pi(), setup);
    const test::FullDisk disk(100000);
    try {
        RenderAudio(engine, voices, folder / "pi.wav", options);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("Cannot write"), std::string::npos) << e.what();
        EXPECT_EQ(e.reason(), "No space left on device");
    }
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

}  // namespace
}  // namespace sonorix
