// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/render.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/error.h"
#include "data/data_text.h"
#include "job_watch.h"
#include "jobs/render_job.h"
#include "midi/synth_port.h"
#include "ondemand/synth_engine.h"
#include "score/timeline.h"
#include "score/voices.h"
#include "owner_file_rights.h"
#include "temp_folder.h"

namespace sonorix {
namespace {

namespace fs = std::filesystem;
using test::Leftovers;
using test::TempFolder;

struct ReadBack {
    int channels = 0;
    int rate = 0;
    std::int64_t frames = 0;
    std::vector<float> samples;  // interleaved
    float Peak() const {
        float p = 0.0f;
        for (const float v : samples) p = std::max(p, std::fabs(v));
        return p;
    }
};

ReadBack Read(const fs::path& file) {
    SF_INFO info{};
    SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
    if (!f) {
        ADD_FAILURE() << "cannot read " << file << ": " << sf_strerror(nullptr);
        return {};
    }
    ReadBack r;
    r.channels = info.channels;
    r.rate = info.samplerate;
    std::vector<float> block(8192 * std::size_t(info.channels));
    sf_count_t n;
    while ((n = sf_readf_float(f, block.data(), 8192)) > 0) {
        r.samples.insert(r.samples.end(), block.begin(), block.begin() + n * info.channels);
        r.frames += n;
    }
    sf_close(f);
    return r;
}

double ToDb(float v) { return 20.0 * std::log10(std::max(v, 1e-9f)); }

// A short tune on two instruments: a few notes, one not sent, at full and
// half velocity.
Setup ShortTune() {
    sonorix::Setup s = StartupSetup();
    s.voices[0].tables[mkNote] = {"1=C4", "2=E4", "3=G4", "4=C9", "5=C5"};
    s.voices[0].useDurationTable = true;
    s.voices[0].tables[mkDuration] = {"1=120", "2=80", "3=200", "4=100", "5=150"};
    s.voices[0].useInstrumentTable = true;
    s.voices[0].tables[mkInstrument] = {"1=0", "2=0", "3=73", "4=73", "5=0"};
    s.voices[0].useVolumeTable = true;
    s.voices[0].tables[mkVolume] = {"1=255", "2=64", "3=127", "4=127", "5=255"};
    s.voices[0].range = {1, 5, 1, 1, 1};
    return s;
}
const std::string kTuneData = "12345";

class RenderFormatTest : public ::testing::TestWithParam<AudioFormat> {};

TEST_P(RenderFormatTest, WritesWhatPlaySoundsAndReadsBack) {
    SynthEngine engine;
    const AudioFormat format = GetParam();
    if (!CanWriteAudioFormat(format)) GTEST_SKIP() << AudioFormatName(format) << " not writable here";
    TempFolder folder;
    const fs::path file = folder / ("tune" + AudioExtension(format));
    Score score(kTuneData, ShortTune().voices[0]);
    const std::int64_t endMs = Timeline(score).TotalMs();
    const RenderResult result = RenderAudio(engine, score, file, {});
    ASSERT_TRUE(result.completed);
    EXPECT_EQ(result.frames, endMs * 48 + result.tailFrames);
    EXPECT_GT(result.tailFrames, 0);
    EXPECT_LE(result.tailFrames, kMaxTailMs * 48);

    const ReadBack back = Read(file);
    EXPECT_EQ(back.channels, 2);
    EXPECT_EQ(back.rate, 48000);
    // Lossless files hold every frame; a lossy codec may pad its last block.
    const bool lossless = format == AudioFormat::Wav || format == AudioFormat::Flac;
    if (lossless) {
        EXPECT_EQ(back.frames, result.frames);
    } else {
        EXPECT_GE(back.frames, result.frames - 48);
        EXPECT_LE(back.frames, result.frames + 2400);
    }
    EXPECT_GT(ToDb(back.Peak()), -30.0) << "silent";
    EXPECT_LE(ToDb(back.Peak()), -1.0);
    EXPECT_LE(back.Peak(), RenderCeiling(format) * (lossless ? 1.0f : 1.12f));
    EXPECT_EQ(Leftovers(folder.path(), {file.filename().string()}), std::vector<std::string>{});
    // The estimate a render is checked against before it starts holds it.
    EXPECT_LE(fs::file_size(file), EstimatedAudioBytes(format, result.frames / 48));
}

INSTANTIATE_TEST_SUITE_P(Formats, RenderFormatTest, ::testing::ValuesIn(AllAudioFormats()),
                         [](const auto& p) {
                             std::string name = AudioExtension(p.param).substr(1);
                             return name;
                         });

// Notes parted by long rests (a note text that names no note takes its
// time and sounds nothing): each note's first sound is on its frame.
TEST(Render, EveryNoteStartsOnItsFrame) {
    SynthEngine engine;
    sonorix::Setup s = StartupSetup();
    s.voices[0].tables[mkNote] = {"a=C4", "b=G4", "c=E5", "r=rest"};
    s.voices[0].useDurationTable = true;
    s.voices[0].tables[mkDuration] = {"a=101", "b=77", "c=130", "r=2999"};
    s.voices[0].instrumentConstant = 80;  // square lead: its wave starts at once
    const std::string data = "arbrcrarcr";
    s.voices[0].range = {1, std::int32_t(data.size()), 1, 1, 1};
    TempFolder folder;
    Score score(data, s.voices[0]);
    const Timeline timeline(score);
    RenderAudio(engine, score, folder / "onsets.wav", {});
    const ReadBack back = Read(folder / "onsets.wav");
    for (std::int64_t p = 1; p <= std::int64_t(data.size()); ++p) {
        if (data[std::size_t(p - 1)] == 'r') continue;
        const std::int64_t start = timeline.StartMs(p) * 48;
        std::int64_t first = -1;
        for (std::int64_t f = std::max<std::int64_t>(0, start - 4800); f < start + 4800; ++f) {
            // Above -80 dBFS: clear of what is left of the note before.
            if (std::fabs(back.samples[std::size_t(2 * f)]) > 1e-4f ||
                std::fabs(back.samples[std::size_t(2 * f + 1)]) > 1e-4f) {
                first = f;
                break;
            }
        }
        EXPECT_NEAR(double(first), double(start), 4.0) << "position " << p;
    }
}

// The synth runs at the lowest rate whose blocks carry every time of the
// render: 48 kHz itself when every time is a multiple of 4 ms, a rate just
// above it for coarser grains such as 250 ms, 64 kHz (a block a ms) when
// some time is not; at each, every note's first sound is on its frame.
TEST(Render, EveryNoteStartsOnItsFrameAtTheRateItsTimesAllow) {
    struct Case {
        const char* name;
        std::vector<std::string> durations;  // of a, b, c and the rest r
        int synthRate;
    };
    const Case cases[] = {
        {"multiples of 4 ms", {"a=100", "b=48", "c=1004", "r=2000"}, 48000},
        {"multiples of 250 ms", {"a=250", "b=500", "c=750", "r=2000"}, 48640},
        {"multiples of 10 ms", {"a=110", "b=70", "c=130", "r=2990"}, 51200},
        {"one time off the grain", {"a=100", "b=48", "c=1002", "r=2000"}, 64000},
        {"any ms", {"a=101", "b=77", "c=130", "r=2999"}, 64000},
    };
    SynthEngine engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sonorix::Setup s = StartupSetup();
        s.voices[0].tables[mkNote] = {"a=C4", "b=G4", "c=E5", "r=rest"};
        s.voices[0].useDurationTable = true;
        s.voices[0].tables[mkDuration] = c.durations;
        s.voices[0].instrumentConstant = 80;  // square lead: its wave starts at once
        const std::string data = "arbrcrarcrbr";
        s.voices[0].range = {1, std::int32_t(data.size()), 1, 1, 1};
        TempFolder folder;
        Score score(data, s.voices[0]);
        const Timeline timeline(score);
        const RenderResult result = RenderAudio(engine, score, folder / "onsets.wav", {});
        EXPECT_EQ(result.synthRate, c.synthRate);
        EXPECT_EQ(result.frames, timeline.TotalMs() * 48 + result.tailFrames);
        const ReadBack back = Read(folder / "onsets.wav");
        for (std::int64_t p = 1; p <= std::int64_t(data.size()); ++p) {
            if (data[std::size_t(p - 1)] == 'r') continue;
            const std::int64_t start = timeline.StartMs(p) * 48;
            std::int64_t first = -1;
            for (std::int64_t f = std::max<std::int64_t>(0, start - 4800); f < start + 4800; ++f) {
                if (std::fabs(back.samples[std::size_t(2 * f)]) > 1e-4f ||
                    std::fabs(back.samples[std::size_t(2 * f + 1)]) > 1e-4f) {
                    first = f;
                    break;
                }
            }
            EXPECT_NEAR(double(first), double(start), 4.0) << "position " << p;
        }
    }
}

// The start-up setup over pi at full velocity comes out loud but never
// above the ceiling, the limiter taking the loudest programs down.
TEST(Render, StartupSetupOverPiIsLoudWithoutClipping) {
    SynthEngine engine;
    std::string pi;
    ASSERT_TRUE(LoadDataText(SONORIX_BUILD_DIR "/bin/pi.dat", pi));
    sonorix::Setup s = StartupSetup();
    s.voices[0].range = {1, 300, 1, 1, 1};
    Score score(pi, s.voices[0]);
    TempFolder folder;
    const RenderResult result = RenderAudio(engine, score, folder / "pi.flac", {});
    const ReadBack back = Read(folder / "pi.flac");
    EXPECT_LE(ToDb(back.Peak()), -1.0);
    EXPECT_GE(ToDb(back.Peak()), -6.0);
    EXPECT_NEAR(back.Peak(), result.peak, 1.0f / 32768);
}

struct FailureCase {
    const char* name;
    const char* fileName;
    bool badSoundFont;
    bool cancel;
    const char* message;  // part of the error; empty for a cancel
};

class RenderFailureTest : public ::testing::TestWithParam<FailureCase> {};

// A cancel or an error leaves no file behind, and an existing file as it was.
TEST_P(RenderFailureTest, LeavesTheTargetAsItWas) {
    SynthEngine engine;
    const FailureCase c = GetParam();
    TempFolder folder;
    for (const bool existing : {false, true}) {
        const fs::path file = folder / c.fileName;
        if (existing) std::ofstream(file) << "old";
        Score score(kTuneData, ShortTune().voices[0]);
        RenderOptions options;
        if (c.badSoundFont) {
            options.soundFont = folder / "notes.sf2";
            std::ofstream(options.soundFont) << "RIFF, but no SoundFont";
        }
        RenderHooks hooks;
        int asked = 0;
        if (c.cancel) hooks.cancelled = [&asked] { return ++asked > 2; };
        std::string error;
        try {
            const RenderResult result = RenderAudio(engine, score, file, options, hooks);
            EXPECT_FALSE(result.completed);
        } catch (const Error& e) {
            error = std::string(e.what()) + ": " + e.reason();
        }
        if (c.cancel) {
            EXPECT_EQ(error, "");
        } else {
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
        }
        std::vector<std::string> expected;
        if (c.badSoundFont) expected.push_back("notes.sf2");
        if (existing) {
            expected.push_back(c.fileName);
            std::ifstream in(file);
            std::string text;
            std::getline(in, text);
            EXPECT_EQ(text, "old");
        }
        EXPECT_EQ(Leftovers(folder.path(), expected), std::vector<std::string>{}) << existing;
        fs::remove(file);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderFailureTest,
    ::testing::Values(FailureCase{"cancel_wav", "out.wav", false, true, ""},
                      FailureCase{"cancel_ogg", "out.ogg", false, true, ""},
                      FailureCase{"bad_soundfont", "out.flac", true, false, "is not a SoundFont"},
                      FailureCase{"unknown_format", "out.aiff", false, false, "Unknown audio format \".aiff\""}),
    [](const auto& p) { return std::string(p.param.name); });

// Where in a render a cancel comes: at the first ask; while the range is
// resolved; once the SoundFont is loaded, before any audio; while a run of
// silent positions is walked, which renders no audio; while audio is
// rendered; in the release tail after the last note.
enum class Stage { FirstAsk, Resolving, Loaded, Walking, Rendering, Tail };

struct CancelCase {
    const char* name;
    Stage stage;
    const char* fileName;
};

constexpr std::int64_t kLongRange = 100000;
// The asks a resolve of kLongRange positions makes: one before it, one per
// kAskEvery after.
constexpr std::int64_t kResolvingAsks = 1 + (kLongRange - 1) / Timeline::kAskEvery;

// Every digit maps to an empty note text: positions that take no time.
Setup SilentSetup(std::int64_t positions) {
    sonorix::Setup s = StartupSetup();
    s.voices[0].tables[mkNote] = {"0=", "1=", "2=", "3=", "4=", "5=", "6=", "7=", "8=", "9="};
    s.voices[0].range = {1, std::int32_t(positions), 1, 1, 1};
    return s;
}

const std::string& Pi() {
    static const std::string pi = [] {
        std::string text;
        LoadDataText(SONORIX_BUILD_DIR "/bin/pi.dat", text);
        return text;
    }();
    return pi;
}

// The asks of a render that is not cancelled, before its first progress.
int AsksBeforeProgress(SynthEngine& engine, const Setup& setup, const fs::path& file) {
    Score score(Pi(), setup.voices[0]);
    int asks = 0, before = -1;
    RenderHooks hooks;
    hooks.cancelled = [&asks] { return ++asks, false; };
    hooks.progress = [&](std::int64_t, std::int64_t) {
        if (before < 0) before = asks;
    };
    RenderAudio(engine, score, file, {}, hooks);
    return before;
}

// A silent range renders no audio until the tail, yet every kAskEvery
// positions are asked about twice: once resolved, once walked.
TEST(Render, AsksWhileWalkingSilentPositions) {
    SynthEngine engine;
    ASSERT_GE(std::int64_t(Pi().size()), kLongRange);
    TempFolder folder;
    const std::int64_t shorter = kLongRange - 10 * Timeline::kAskEvery;
    const int asksLong = AsksBeforeProgress(engine, SilentSetup(kLongRange), folder / "long.wav");
    const int asksShort = AsksBeforeProgress(engine, SilentSetup(shorter), folder / "short.wav");
    EXPECT_EQ(asksLong - asksShort, 2 * 10);
}

class RenderCancelTest : public ::testing::TestWithParam<CancelCase> {};

TEST_P(RenderCancelTest, StopsAtOnceAndLeavesTheFolderAsItWas) {
    SynthEngine engine;
    const CancelCase c = GetParam();
    ASSERT_GE(std::int64_t(Pi().size()), kLongRange);
    const bool tune = c.stage == Stage::Tail;
    sonorix::Setup setup = tune ? ShortTune() : c.stage == Stage::Walking ? SilentSetup(kLongRange) : StartupSetup();
    if (!tune) setup.voices[0].range = {1, std::int32_t(kLongRange), 1, 1, 1};

    TempFolder folder;
    // The last asks before a silent range's tail are those of its walk.
    const int walkingAsk = c.stage == Stage::Walking ? AsksBeforeProgress(engine, setup, folder / "dry.wav") - 2 : 0;
    std::filesystem::remove(folder / "dry.wav");
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "over an existing file" : "no file before");
        const fs::path file = folder / c.fileName;
        if (existing) std::ofstream(file) << "old";
        Score score(tune ? std::string_view(kTuneData) : std::string_view(Pi()), setup.voices[0]);

        int asks = 0, asksBeforeProgress = -1, progressCalls = 0, callsAfterCancel = 0;
        bool cancelled = false;
        std::int64_t lastDone = -1, total = -1;
        RenderHooks hooks;
        hooks.progress = [&](std::int64_t d, std::int64_t t) {
            if (cancelled) ++callsAfterCancel;
            if (progressCalls++ == 0) asksBeforeProgress = asks;
            lastDone = d;
            total = t;
        };
        hooks.cancelled = [&] {
            if (cancelled) ++callsAfterCancel;
            ++asks;
            switch (c.stage) {
                case Stage::FirstAsk: cancelled = true; break;
                case Stage::Resolving: cancelled = asks == kResolvingAsks / 2; break;
                case Stage::Loaded: cancelled = asks == kResolvingAsks + 1; break;
                case Stage::Walking: cancelled = asks == walkingAsk; break;
                case Stage::Rendering: cancelled = progressCalls >= 3; break;
                case Stage::Tail: cancelled = total > 0 && lastDone == total; break;
            }
            return cancelled;
        };
        RenderResult result;
        ASSERT_NO_THROW(result = RenderAudio(engine, score, file, {}, hooks));
        EXPECT_FALSE(result.completed);
        EXPECT_TRUE(cancelled);
        EXPECT_EQ(callsAfterCancel, 0);
        switch (c.stage) {
            case Stage::FirstAsk:
                EXPECT_EQ(asks, 1);
                [[fallthrough]];
            case Stage::Resolving:
            case Stage::Loaded:
            case Stage::Walking:
                EXPECT_EQ(progressCalls, 0);
                break;
            case Stage::Rendering:
                EXPECT_GE(asksBeforeProgress, kResolvingAsks);
                EXPECT_GT(lastDone, 0);
                EXPECT_LT(lastDone, total);
                break;
            case Stage::Tail:
                EXPECT_EQ(lastDone, total);
                break;
        }
        std::vector<std::string> expected;
        if (existing) {
            expected.push_back(c.fileName);
            EXPECT_EQ(TempFolder::Bytes(file), "old");
        }
        EXPECT_EQ(Leftovers(folder.path(), expected), std::vector<std::string>{});
        fs::remove(file);
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, RenderCancelTest,
                         ::testing::Values(CancelCase{"first_ask", Stage::FirstAsk, "out.wav"},
                                           CancelCase{"resolving", Stage::Resolving, "out.flac"},
                                           CancelCase{"loaded", Stage::Loaded, "out.wav"},
                                           CancelCase{"walking_silence", Stage::Walking, "out.wav"},
                                           CancelCase{"rendering", Stage::Rendering, "out.flac"},
                                           CancelCase{"tail", Stage::Tail, "out.ogg"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Render, ReportsAWriteFailureWithTheSystemsReason) {
    SynthEngine engine;
    TempFolder folder;
    Score score(kTuneData, ShortTune().voices[0]);
    try {
        RenderAudio(engine, score, folder / "missing" / "out.wav", {});
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("Cannot write"), std::string::npos);
        EXPECT_EQ(e.reason(), "No such file or directory");
    }
}

// A settings file may name anything as its SoundFont: each is refused at
// once with its reason; a device or a pipe is never opened (a pipe would
// wait for a writer).
TEST(Render, NamesWhatIsWrongWithASoundFont) {
    TempFolder folder;
    std::ofstream(folder / "text.sf2") << "hello";
    fs::create_directory(folder / "dir.sf2");
    ASSERT_EQ(::mkfifo((folder / "pipe.sf2").c_str(), 0600), 0);
    const struct {
        fs::path file;
        std::string message;
    } cases[] = {{folder / "none.sf2", "No such file or directory"},
                 {folder / "dir.sf2", "Is a directory"},
                 {folder / "text.sf2", "is not a SoundFont"},
                 {folder / "pipe.sf2", "not a regular file"},
                 {"/dev/zero", "not a regular file"}};
    for (const auto& c : cases) {
        try {
            CheckSoundFont(c.file);
            ADD_FAILURE() << c.file << " accepted";
        } catch (const Error& e) {
            const std::string text = std::string(e.what()) + ": " + e.reason();
            EXPECT_NE(text.find(c.message), std::string::npos) << text;
        }
    }
    EXPECT_NO_THROW(CheckSoundFont(DefaultSoundFontFile()));
}

// A render that cannot fit (weeks of notes) is asked about before anything
// is written, with both figures; a no ends it as a cancel. One that fits
// is not asked about.
TEST(Render, AsksBeforeARenderThatMayNotFit) {
    SynthEngine engine;
    TempFolder folder;
    sonorix::Setup s = ShortTune();
    s.voices[0].useDurationTable = false;
    s.voices[0].durationConstant = 2000000000;
    s.voices[0].range = {1, 1000, 1, 1, 1};
    const std::string ones(1000, '1');
    Score huge(ones, s.voices[0]);
    std::vector<SpaceShortage> asked;
    RenderHooks hooks;
    hooks.shortOfSpace = [&asked](const SpaceShortage& shortage) {
        asked.push_back(shortage);
        return false;
    };
    EXPECT_FALSE(RenderAudio(engine, huge, folder / "huge.wav", {}, hooks).completed);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].needed, EstimatedAudioBytes(AudioFormat::Wav, Timeline(huge).TotalMs() + kMaxTailMs));
    EXPECT_LT(asked[0].free, asked[0].needed);
    EXPECT_EQ(Leftovers(folder.path(), {}), std::vector<std::string>{});

    asked.clear();
    Score tune(kTuneData, ShortTune().voices[0]);
    EXPECT_TRUE(RenderAudio(engine, tune, folder / "tune.wav", {}, hooks).completed);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(SpaceShortageText({48'000'000'000, 1'234'567'890}), "about 48.0 GB needed, 1.2 GB free");
    // The longest timeline there can be, two billion positions of weeks each.
    EXPECT_EQ(EstimatedAudioBytes(AudioFormat::Wav, std::int64_t(INT32_MAX) * INT32_MAX),
              std::numeric_limits<std::uint64_t>::max());
}

// As the window runs it: the render as a job on a thread of its own,
// cancelled from another once it is under way.
TEST(Render, CancelsFromAnotherThread) {
    SynthEngine engine;
    TempFolder folder;
    std::string pi;
    ASSERT_TRUE(LoadDataText(SONORIX_BUILD_DIR "/bin/pi.dat", pi));
    sonorix::Setup s = StartupSetup();
    s.voices[0].range = {1, 100000, 1, 1, 1};
    test::JobWatch watch;
    RenderJob job(engine, pi, s, folder / "long.opus", AudioWork({}), watch.Callbacks());
    job.Start();
    watch.WaitForProgress();
    job.Cancel();
    watch.WaitForEnd();
    ASSERT_TRUE(watch.result());
    EXPECT_FALSE(watch.result()->completed);
    EXPECT_EQ(Leftovers(folder.path(), {}), std::vector<std::string>{});
}

// A live synth loading beside a render: both are made under the one
// engine's lock (the sanitizer's build would see FluidSynth's shared tables
// filled twice at once otherwise), and both sound.
TEST(Render, ALiveSynthLoadsBesideARender) {
    const fs::path soundFont = DefaultSoundFontFile();
    if (!fs::exists(soundFont)) GTEST_SKIP() << "no General MIDI SoundFont installed";
    SynthEngine engine;
    const std::unique_ptr<MidiOutPort> port = OpenSynthPort(engine, {soundFont.string(), {}});
    TempFolder folder;
    sonorix::Setup s = StartupSetup();
    const std::string data = "31415";
    s.voices[0].range = {1, std::int32_t(data.size()), 1, 1, 1};
    Score score(data, s.voices[0]);
    const RenderResult result = RenderAudio(engine, score, folder / "beside.wav", {});
    EXPECT_GT(result.peak, 0.01f);
    ASSERT_TRUE(WaitForSynthLoad(*port, std::chrono::seconds(60)));
    port->ShortMessage(0x90 | 60u << 8 | 127u << 16);
    float peak = 0.0f;
    for (const float v : RenderSynthFrames(*port, 4410)) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.01f);
}

// The progress reaches the end of the timeline, in order.
TEST(Render, ReportsProgressUpToTheEnd) {
    SynthEngine engine;
    TempFolder folder;
    Score score(kTuneData, ShortTune().voices[0]);
    std::vector<std::int64_t> done;
    std::int64_t total = -1;
    RenderHooks hooks;
    hooks.progress = [&](std::int64_t d, std::int64_t t) {
        done.push_back(d);
        total = t;
    };
    RenderAudio(engine, score, folder / "p.wav", {}, hooks);
    ASSERT_FALSE(done.empty());
    EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
    EXPECT_EQ(total, Timeline(score).TotalMs());
    EXPECT_EQ(done.back(), total);
}

}  // namespace
}  // namespace sonorix

namespace sonorix {
namespace {

// The first frame at `start` ± 100 ms above -80 dBFS in either channel, -1 for none.
std::int64_t OnsetNear(const ReadBack& back, std::int64_t start) {
    for (std::int64_t f = std::max<std::int64_t>(0, start - 4800); f < start + 4800 && 2 * f + 1 < std::int64_t(back.samples.size()); ++f)
        if (std::fabs(back.samples[std::size_t(2 * f)]) > 1e-4f || std::fabs(back.samples[std::size_t(2 * f + 1)]) > 1e-4f)
            return f;
    return -1;
}

// Sum of squares of one channel (0 left, 1 right) over frames from..to.
double Energy(const ReadBack& back, int channel, std::int64_t from, std::int64_t to) {
    double sum = 0.0;
    for (std::int64_t f = from; f < to && 2 * f + 1 < std::int64_t(back.samples.size()); ++f) {
        const double v = back.samples[std::size_t(2 * f + channel)];
        sum += v * v;
    }
    return sum;
}

// Two voices of one line, the second 1,501 ms later on channel 5, each of
// the two voices on its side: the first `rightPan`, the second its mirror.
sonorix::Setup Canon(const std::string& data, std::int32_t instrument, std::int32_t rightPan) {
    sonorix::Setup s = StartupSetup();
    s.voices[0].tables[mkNote] = {"a=C4", "b=G4", "c=E5", "r=rest"};
    s.voices[0].useDurationTable = true;
    s.voices[0].tables[mkDuration] = {"a=101", "b=77", "c=130", "r=2999"};
    s.voices[0].instrumentConstant = instrument;
    s.voices[0].pan = rightPan;
    s.voices[0].range = {1, std::int32_t(data.size()), 1, 1, 1};
    VoiceSetup second = s.voices[0];
    second.channel = 5;
    second.pan = 127 - rightPan;
    second.delayMs = 1501;
    s.voices.push_back(second);
    return s;
}

TEST(RenderVoices, EveryVoiceStartsEachNoteOnItsFrame) {
    SynthEngine engine;
    const std::string data = "arbrcrar";
    // Square lead: its wave starts at once.
    const sonorix::Setup s = Canon(data, 80, 64);
    TempFolder folder;
    VoiceScores voices(data, s);
    const RenderResult result = RenderAudio(engine, voices, folder / "voices.wav", {});
    EXPECT_EQ(result.notes, 16);  // the rests too, which have note texts
    const ReadBack back = Read(folder / "voices.wav");
    Score one(data, s.voices[0]);
    const Timeline timeline(one);
    EXPECT_GE(back.frames, (1501 + timeline.TotalMs()) * 48);
    for (std::int64_t p = 1; p <= std::int64_t(data.size()); ++p) {
        if (data[std::size_t(p - 1)] == 'r') continue;
        for (const std::int64_t delay : {0, 1501}) {
            const std::int64_t start = (delay + timeline.StartMs(p)) * 48;
            EXPECT_NEAR(double(OnsetNear(back, start)), double(start), 4.0) << "position " << p << " delay " << delay;
        }
    }
}

// At a speed every note of every voice, its delay too, starts on the frame
// the speed puts it at.
TEST(RenderVoices, EveryOnsetMovesWithTheSpeed) {
    SynthEngine engine;
    const std::string data = "arbrcrar";
    for (const double speed : {50.0, 137.0, 250.0}) {
        sonorix::Setup s = Canon(data, 80, 64);
        // Rests long enough at 250 % for each note's release to die away before another starts.
        for (VoiceSetup& v : s.voices) v.tables[mkDuration] = {"a=101", "b=77", "c=130", "r=9001"};
        s.voices[1].delayMs = 4501;  // halfway between the first voice's notes
        const sonorix::Setup normal = s;
        s.time.speed = speed;
        TempFolder folder;
        VoiceScores voices(data, s);
        RenderAudio(engine, voices, folder / "speed.wav", {});
        const ReadBack back = Read(folder / "speed.wav");
        VoiceScores atNormal(data, normal);
        const std::vector<Timeline> timelines = *VoiceTimelines(atNormal);
        for (std::size_t k = 0; k < atNormal.Count(); ++k) {
            for (std::int64_t p = 1; p <= std::int64_t(data.size()); ++p) {
                if (data[std::size_t(p - 1)] == 'r') continue;
                const double heardMs =
                    static_cast<double>(atNormal.DelayOf(k) + timelines[k].StartMs(p)) * 100.0 / speed;
                const double start = heardMs * 48.0;
                EXPECT_NEAR(double(OnsetNear(back, std::llround(start))), start, 4.0 + 48.0)
                    << "speed " << speed << " voice " << k + 1 << " position " << p;
            }
        }
    }
}

TEST(RenderVoices, EachVoiceSoundsWhereItsPanPutsIt) {
    SynthEngine engine;
    const std::string data = "arar";
    // A flute's one sample, which the pan places.
    const sonorix::Setup s = Canon(data, 73, 127);
    TempFolder folder;
    VoiceScores voices(data, s);
    RenderAudio(engine, voices, folder / "pans.wav", {});
    const ReadBack back = Read(folder / "pans.wav");
    Score one(data, s.voices[0]);
    const Timeline timeline(one);
    for (const std::int64_t p : {1, 3}) {
        for (const std::int64_t delay : {0, 1501}) {
            const std::int64_t start = (delay + timeline.StartMs(p)) * 48;
            const double left = Energy(back, 0, start, start + 4800), right = Energy(back, 1, start, start + 4800);
            if (delay == 0) {
                EXPECT_GT(right, 3 * left) << p;
            } else {
                EXPECT_GT(left, 3 * right) << p;
            }
        }
    }
}

TEST(RenderVoices, ChannelTenPlaysTheDrumKit) {
    SynthEngine engine;
    // D1 is MIDI note 38, the kit's snare; C7 (108) lies above every drum of
    // the kit but is the piano's highest note.
    struct Case {
        int channel;
        const char* note;
        bool heard;
    };
    const Case cases[] = {{10, "D1", true}, {10, "C7", false}, {1, "C7", true}, {1, "D1", true}};
    TempFolder folder;
    for (const Case& c : cases) {
        sonorix::Setup s = StartupSetup();
        s.voices[0].tables[mkNote] = {std::string("1=") + c.note};
        s.voices[0].durationConstant = 300;
        s.voices[0].range = {1, 2, 1, 1, 1};
        s.voices[0].channel = c.channel;
        VoiceScores voices("11", s);
        const fs::path file = folder / "drum.wav";
        const RenderResult result = RenderAudio(engine, voices, file, {});
        EXPECT_EQ(result.notes, 2);
        const double peakDb = ToDb(Read(file).Peak());
        if (c.heard) {
            EXPECT_GT(peakDb, -30.0) << c.channel << " " << c.note;
        } else {
            EXPECT_LT(peakDb, -90.0) << c.channel << " " << c.note;
        }
    }
}

}  // namespace
}  // namespace sonorix

namespace sonorix {
namespace {

// The render is as long as the run, and the space asked for is that
// length: a voice's delay counts where the voice takes time, silent or not,
// and a voice that takes none ends the run no later, a week's delay or not.
TEST(RenderVoices, TheRenderIsAsLongAsTheRunItsDelaysIncluded) {
    constexpr std::int32_t kWeekMs = 7 * 24 * 3600 * 1000;
    struct Case {
        const char* name;
        std::vector<std::string> secondNotes;  // the second voice's note table
        bool asked;                            // too long to fit: refused up front
    };
    const Case cases[] = {
        // Note texts that name no note: silence that takes time, here more
        // than any disk holds.
        {"SilenceAfterAWeek", {"1=H4"}, true},
        // No note text at all: no time, whatever the delay.
        {"NoNoteAfterAWeek", {"x=C4"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SynthEngine engine;
        TempFolder folder;
        sonorix::Setup s = ShortTune();
        s.voices[0].range = {1, 4, 1, 1, 1};
        VoiceSetup second = s.voices[0];
        second.tables[mkNote] = c.secondNotes;
        second.delayMs = kWeekMs;
        second.useDurationTable = false;
        second.durationConstant = 2000000000;
        s.voices.push_back(second);
        const std::string data = "1111";
        VoiceScores voices(data, s);
        std::vector<SpaceShortage> asked;
        RenderHooks hooks;
        hooks.shortOfSpace = [&asked](const SpaceShortage& shortage) {
            asked.push_back(shortage);
            return false;
        };
        // A render that ran on into the delay would write for hours: stopped
        // after some minutes of audio (asked about every 85 ms of it), it
        // fails the case instead.
        int asks = 0;
        hooks.cancelled = [&asks] { return ++asks > 2000; };
        const RenderResult result = RenderAudio(engine, voices, folder / "voices.wav", {}, hooks);
        if (c.asked) {
            EXPECT_FALSE(result.completed);
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0].needed, EstimatedAudioBytes(AudioFormat::Wav, kWeekMs + 4 * 2000000000LL + kMaxTailMs));
            EXPECT_EQ(Leftovers(folder.path(), {}), std::vector<std::string>{});
        } else {
            EXPECT_TRUE(result.completed);
            EXPECT_TRUE(asked.empty());
            Score first(data, s.voices[0]);
            EXPECT_LE(result.frames, (Timeline(first).TotalMs() + kMaxTailMs) * 48);
        }
    }
}

}  // namespace
}  // namespace sonorix

namespace sonorix {
namespace {

// A folder that cannot be written is no shortage of space: the write then
// says why it fails ("Read-only file system", "Permission denied").
TEST(Render, AFolderThatCannotBeWrittenIsNoShortageOfSpace) {
    TempFolder folder;
    const fs::path locked = folder / "locked";
    fs::create_directory(locked);
    // More than any disk holds.
    constexpr std::int64_t kMs = std::int64_t(1) << 40;
    EXPECT_TRUE(SpaceShortageFor(folder / "a.wav", AudioFormat::Wav, kMs));
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    {
        test::OwnerFileRights rights;
        EXPECT_FALSE(SpaceShortageFor(locked / "a.wav", AudioFormat::Wav, kMs));
    }
    fs::permissions(locked, fs::perms::owner_all);
}

}  // namespace
}  // namespace sonorix
