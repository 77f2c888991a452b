// SPDX-License-Identifier: GPL-3.0-or-later
// Messages handed to the built-in synth ahead of time sound on their own
// millisecond of the synth's clock, whatever the rendering in between.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "midi/midi_out.h"
#include "midi/schedule_book.h"
#include "midi/synth_port.h"
#include "ondemand/synth_engine.h"

namespace sonorix {
namespace {

using ::testing::ElementsAre;

constexpr std::uint32_t On(int note) { return 0x90u + static_cast<std::uint32_t>(note) * 256u + 100u * 65536u; }
constexpr std::uint32_t Off(int note) { return 0x80u + static_cast<std::uint32_t>(note) * 256u; }

std::vector<std::uint32_t> Apply(ScheduleBook& book, std::int64_t ms) {
    std::vector<std::uint32_t> applied;
    book.ApplyDue(ms, [&](std::uint32_t w) { applied.push_back(w); });
    return applied;
}

TEST(ScheduleBook, AppliesWhatIsDueInTheOrderGivenWithinAMillisecond) {
    ScheduleBook book;
    book.Add(20, On(2));
    book.Add(10, Off(1));
    book.Add(20, Off(1));  // the same ms: after the note-on given first
    book.Add(10, On(1));
    EXPECT_TRUE(Apply(book, 9).empty());
    EXPECT_THAT(Apply(book, 10), ElementsAre(Off(1), On(1)));
    EXPECT_THAT(Apply(book, 25), ElementsAre(On(2), Off(1)));
    EXPECT_TRUE(book.Empty());
}

TEST(ScheduleBook, AWithdrawalSaysHowFarEverythingHasSounded) {
    struct Case {
        std::int64_t applied;   // the rendering thread applied up to here
        std::int64_t rendered;  // and was seen here when withdrawn
        std::int64_t expected;
    };
    // Messages at 10 and 30.
    for (const Case c : {Case{-1, 5, 5}, Case{-1, 20, 9}, Case{10, 20, 20}, Case{10, 40, 29}, Case{30, 40, 40}}) {
        ScheduleBook book;
        book.Add(10, On(1));
        book.Add(30, On(2));
        if (c.applied >= 0) Apply(book, c.applied);
        EXPECT_EQ(book.Withdraw(c.rendered), c.expected) << c.applied << " " << c.rendered;
        EXPECT_TRUE(book.Empty());
        EXPECT_TRUE(Apply(book, 100).empty());
    }
}

// What the synth's output stream writes.
constexpr int kRate = 48000;
constexpr int kPerMs = kRate / 1000;

std::string GmSoundFont() { return SynthOptions{}.soundFontPath; }

// The first frame of each sound after at least `gapMs` of silence.
std::vector<std::int64_t> Onsets(const std::vector<float>& stereo, int gapMs) {
    std::vector<std::int64_t> onsets;
    std::int64_t quiet = gapMs * kPerMs;
    for (std::size_t f = 0; f < stereo.size() / 2; ++f) {
        const bool loud = std::fabs(stereo[2 * f]) > 1e-4f || std::fabs(stereo[2 * f + 1]) > 1e-4f;
        if (loud && quiet >= gapMs * kPerMs) onsets.push_back(static_cast<std::int64_t>(f));
        quiet = loud ? 0 : quiet + 1;
    }
    return onsets;
}

class SynthScheduleTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (GmSoundFont().empty()) GTEST_SKIP() << "no General MIDI SoundFont installed";
        port = OpenSynthPort(engine, SynthOptions{GmSoundFont(), {}});
        ASSERT_TRUE(WaitForSynthLoad(*port, std::chrono::seconds(60)));
        schedule = port->Schedule();
        ASSERT_NE(schedule, nullptr);
        port->ShortMessage(0xC0u + 80u * 256u);  // a square lead: it starts at once
    }
    // Renders `ms` of sound in pieces that end anywhere within a block.
    std::vector<float> Render(int ms) {
        std::vector<float> all;
        int frames = ms * kPerMs;
        for (int piece = 37; frames > 0; piece = piece * 7 % 301 + 13) {
            const int n = std::min(piece, frames);
            const std::vector<float> part = RenderSynthFrames(*port, n);
            all.insert(all.end(), part.begin(), part.end());
            frames -= n;
        }
        return all;
    }

    SynthEngine engine;
    std::unique_ptr<MidiOutPort> port;
    MidiSchedule* schedule = nullptr;
};

// Notes of 101, 77 and 130 ms, each followed by a rest, start exactly their
// time apart: each on its own block of one millisecond, which the 64 to
// 48 kHz converter keeps on its frame.
TEST_F(SynthScheduleTest, EveryNoteStartsOnTheFrameOfItsMillisecond) {
    const std::int64_t start = schedule->EarliestMs() + 3;
    // Rests long enough for the reverb to die below -80 dBFS.
    const std::int64_t times[] = {0, 101 + 3000, 101 + 3000 + 77 + 3000};
    const std::int64_t lengths[] = {101, 77, 130};
    for (int i = 0; i < 3; ++i) {
        schedule->ShortMessageAt(start + times[i], On(69));
        schedule->ShortMessageAt(start + times[i] + lengths[i], Off(69));
    }
    const std::vector<std::int64_t> onsets = Onsets(Render(6600), 2000);
    ASSERT_EQ(onsets.size(), 3u);
    for (int i = 1; i < 3; ++i) EXPECT_NEAR(double(onsets[i] - onsets[0]), double(times[i] * kPerMs), 2) << i;
    // The clock is the synth's: the first note sounds in its own block.
    EXPECT_NEAR(static_cast<double>(onsets[0]), static_cast<double>(start * kPerMs), 2 * kPerMs);
}

// Only the samples of the programs played are read, when a program is
// first handed over: a program, or drum kit, heard for the first time
// sounds on its own millisecond like any other, whether it was handed over
// ahead of time or sent at once.
TEST_F(SynthScheduleTest, AProgramPlayedForTheFirstTimeSoundsOnItsMillisecond) {
    struct Case {
        int channel;
        int program;
        int note;
        bool ahead;  // handed over ahead of time, else sent at once
    };
    const Case cases[] = {{0, 40, 69, true}, {1, 73, 81, true}, {9, 16, 38, true}, {2, 19, 60, false}};
    std::int64_t renderedMs = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "program " << c.program << " on channel " << c.channel);
        const auto channel = static_cast<std::uint32_t>(c.channel);
        const std::uint32_t program = 0xC0u + channel + static_cast<std::uint32_t>(c.program) * 256u;
        const std::uint32_t on = On(c.note) + channel, off = Off(c.note) + channel;
        const std::int64_t start = schedule->EarliestMs() + 3;
        if (c.ahead) {
            schedule->ShortMessageAt(start, program);
        } else {
            port->ShortMessage(program);
        }
        schedule->ShortMessageAt(start, on);
        schedule->ShortMessageAt(start + 100, off);
        // Up to where the note's reverb has died away: the next case starts
        // in silence. The stream's frame 0 is the synth's millisecond 0.
        const std::int64_t first = renderedMs;
        renderedMs = start + 4000;
        const std::vector<std::int64_t> onsets = Onsets(Render(static_cast<int>(renderedMs - first)), 2000);
        ASSERT_EQ(onsets.size(), 1u) << "silent, or more than one sound";
        EXPECT_NEAR(static_cast<double>(first * kPerMs + onsets[0]), static_cast<double>(start * kPerMs), 2 * kPerMs);
    }
}

// Taken back mid-note: the note heard now gets its end again and nothing
// after it sounds.
TEST_F(SynthScheduleTest, AWithdrawalLeavesNothingToSoundAfterIt) {
    const std::int64_t start = schedule->EarliestMs() + 1;
    for (int i = 0; i < 3; ++i) {
        schedule->ShortMessageAt(start + 200 * i, On(69));
        schedule->ShortMessageAt(start + 200 * i + 100, Off(69));
    }
    std::vector<float> sound = Render(static_cast<int>(start) + 50);
    const std::int64_t sounded = schedule->Withdraw();
    EXPECT_GE(sounded, start);
    EXPECT_LT(sounded, start + 100);
    schedule->ShortMessageAt(start + 100, Off(69));
    const std::vector<float> rest = Render(3500);
    sound.insert(sound.end(), rest.begin(), rest.end());
    // Where the next notes would have started, the first one's release only
    // goes on dying away.
    const auto peak = [&](std::int64_t fromMs, std::int64_t toMs) {
        float p = 0.0f;
        for (std::int64_t i = 2 * fromMs * kPerMs; i < 2 * toMs * kPerMs; ++i) p = std::max(p, std::fabs(sound[std::size_t(i)]));
        return p;
    };
    EXPECT_GT(peak(start + 10, start + 90), 0.05f);
    EXPECT_LT(peak(start + 200, start + 600), peak(start + 150, start + 200));
    // Its release has died away long before the end.
    float tail = 0.0f;
    for (std::size_t i = sound.size() - 2 * 500 * kPerMs; i < sound.size(); ++i) tail = std::max(tail, std::fabs(sound[i]));
    EXPECT_LT(tail, 1e-4f);
}

// The window's thread hands over and takes back while the output's thread
// renders, as in a run; the ThreadSanitizer stage runs this too.
TEST_F(SynthScheduleTest, HandingOverAndTakingBackBesideTheRenderingThread) {
    std::atomic<bool> done{false};
    std::thread output([&] {
        while (!done) RenderSynthFrames(*port, 48 * 4);
    });
    std::int64_t handed = 0;
    for (int i = 0; i < 300; ++i) {
        const std::int64_t at = schedule->EarliestMs();
        schedule->ShortMessageAt(at, On(60 + i % 12));
        schedule->ShortMessageAt(at + 3, Off(60 + i % 12));
        ++handed;
        if (i % 7 == 0) {
            const std::int64_t sounded = schedule->Withdraw();
            EXPECT_LE(sounded, schedule->EarliestMs());
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    done = true;
    output.join();
    EXPECT_EQ(handed, 300);
    // Nothing is left to sound once taken back.
    schedule->Withdraw();
    port->ShortMessage(0xB0u + 123u * 256u);  // all notes off
    RenderSynthFrames(*port, 48 * 3000);
    const std::vector<float> after = RenderSynthFrames(*port, 48 * 100);
    float peak = 0.0f;
    for (const float v : after) peak = std::max(peak, std::fabs(v));
    EXPECT_LT(peak, 1e-4f);
}

}  // namespace
}  // namespace sonorix
