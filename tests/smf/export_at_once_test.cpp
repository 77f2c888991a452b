// SPDX-License-Identifier: GPL-3.0-or-later
// Voices written at once, each track on a thread of its own, give the bytes
// of the one walk over them, fail as it fails and report progress on the
// calling thread only.
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/atomic_file.h"
#include "common/error.h"
#include "score/setup.h"
#include "score/voices.h"
#include "smf/export.h"
#include "temp_folder.h"

namespace sonorix {
namespace {

// Exports voices over the first 30000 characters of pi and compares an export on several threads
// with one on a single thread. PiText gives the data, Voices builds a setup from it, and Cases
// gathers the setups that the two comparing tests walk through in both timings. Those tests take
// the one-thread export as the reference and change only the thread count or the way the tracks
// reach the file. The remaining tests watch the progress callback and what an exception does to a
// run.
std::string PiText() {
    std::string text;
    EXPECT_TRUE(ReadWholeFile(std::filesystem::path(SONORIX_BUILD_DIR) / "bin" / "pi.dat", text));
    return text.substr(0, 30000) + "\r\n";
}

// `count` voices over 1..`to`, each one's range, delay, channel, pan and
// tables its own; `emptyAt` (when < count) has no position of the data.
Setup Voices(std::size_t count, std::int32_t to, std::size_t emptyAt = SIZE_MAX) {
    Setup setup = StartupSetup();
    setup.voices[0].range.noteTo = to;
    setup.voices[0].useDurationTable = true;
    for (std::size_t k = 1; k < count; ++k) {
        VoiceSetup v = AddedVoice(k);
        // Keep 138 * k below `to`, or the range turns round. With `to` 3000 the sixteenth voice (k
        // = 15) runs over 556..1485; with 9000 the second (k = 1) runs over 38..8899 with a delay
        // of 333 ms and pan 8.
        v.range.noteFrom = static_cast<std::int32_t>(1 + 37 * k);
        v.range.noteTo = to - static_cast<std::int32_t>(101 * k);
        v.delayMs = static_cast<std::int32_t>(333 * k);
        v.pan = static_cast<std::int32_t>(8 * k);
        v.useDurationTable = k % 2 == 1;
        v.useInstrumentTable = k % 3 == 1;
        if (k % 2 == 1) v.tables[mkNote] = {"0=C3", "1=D3", "2=E3", "3=F3", "4=G3", "5=A3", "6=B3", "7=C4", "8=D4", "9=E4"};
        setup.voices.push_back(v);
    }
    // The text has at most 30002 characters, so position 40000 lies past its end.
    if (emptyAt < count) setup.voices[emptyAt].range.noteFrom = setup.voices[emptyAt].range.noteTo = 40000;
    return setup;
}

struct Case {
    const char* name;
    sonorix::Setup setup;
};

std::vector<Case> Cases() {
    // 9000 positions stay inside the 102400 bytes a track may take in fixed timing, even with a
    // program change at each note: 9000 * 11 = 99000.
    std::vector<Case> cases = {
        {"one voice", Voices(1, 9000)},
        {"two voices", Voices(2, 9000)},
        {"four voices", Voices(4, 9000)},
        {"sixteen voices", Voices(16, 3000)},
        {"an empty voice among four", Voices(4, 9000, 2)},
        {"the first voice empty", Voices(3, 9000, 0)},
    };
    sonorix::Setup musical = Voices(4, 9000);
    musical.time.tempo = 96.0;
    musical.time.meter = Meter{3, 4};
    musical.time.speed = 150;
    cases.push_back({"four voices at a tempo and speed", musical});
    return cases;
}

TEST(ExportAtOnce, GivesTheBytesOfTheOneWalk) {
    const std::string pi = PiText();
    for (const Case& c : Cases()) {
        // One VoiceScores serves all the runs of a case, so anything a run left behind in it would
        // show in the next comparison.
        VoiceScores voices(pi, c.setup);
        for (const ExportTiming timing : {ExportTiming::Heard, ExportTiming::Fixed}) {
            if (timing == ExportTiming::Fixed && c.setup.time.tempo) continue;
            ExportRun run = VoicesRun(voices, {}, 1);
            run.recipe = "the recipe";
            const VoiceExport one = ExportMidi(run, timing);
            // The counts lie below, at and above the number of voices; 40 is more than the largest
            // case has.
            for (const std::size_t threads : {2u, 3u, 16u, 40u}) {
                SCOPED_TRACE(std::string(c.name) + (timing == ExportTiming::Heard ? ", heard" : ", fixed") + ", " +
                             std::to_string(threads) + " threads");
                run.threads = threads;
                const VoiceExport many = ExportMidi(run, timing);
                EXPECT_EQ(many.notes, one.notes);
                EXPECT_EQ(many.formatOne, one.formatOne);
                ASSERT_EQ(many.tracks.size(), one.tracks.size());
                for (std::size_t t = 0; t < one.tracks.size(); ++t) {
                    // Views avoid a copy, and EXPECT_TRUE on their equality keeps a failure to two
                    // sizes instead of printing whole tracks.
                    const std::string_view a(reinterpret_cast<const char*>(one.tracks[t].Data()), one.tracks[t].DataLength());
                    const std::string_view b(reinterpret_cast<const char*>(many.tracks[t].Data()), many.tracks[t].DataLength());
                    EXPECT_TRUE(a == b) << "track " << t << ": " << a.size() << " bytes against " << b.size();
                }
            }
        }
    }
}

// Tracks written into the file as they are complete, in order whichever
// finishes first, give the file a whole export saves.
TEST(ExportAtOnce, TracksWrittenAsTheyAreCompleteGiveTheSavedFile) {
    const std::string pi = PiText();
    const test::TempFolder folder;
    for (const Case& c : Cases()) {
        VoiceScores voices(pi, c.setup);
        for (const ExportTiming timing : {ExportTiming::Heard, ExportTiming::Fixed}) {
            if (timing == ExportTiming::Fixed && c.setup.time.tempo) continue;
            ExportRun run = VoicesRun(voices, {}, 1);
            // The streamed export below gets the recipe in both timings, this one only when heard.
            // Equal files in fixed timing therefore show that the streamed export leaves it out
            // there.
            if (timing == ExportTiming::Heard) run.recipe = "the recipe";
            const VoiceExport whole = ExportMidi(run, timing);
            whole.SaveToFile(folder / "whole.mid");
            for (const std::size_t threads : {1u, 4u, 16u}) {
                SCOPED_TRACE(std::string(c.name) + (timing == ExportTiming::Heard ? ", heard" : ", fixed") + ", " +
                             std::to_string(threads) + " threads");
                MidiFileOut file(folder / "streamed.mid");
                EXPECT_EQ(ExportVoicesInto(file, voices, timing, {}, "the recipe", threads), whole.notes);
                // The comparison reads the path while `file` is still alive, so Commit by itself
                // has to finish the file.
                file.Commit();
                EXPECT_TRUE(test::TempFolder::Bytes(folder / "streamed.mid") == test::TempFolder::Bytes(folder / "whole.mid"));
            }
        }
    }
}

TEST(ExportAtOnce, ProgressIsToldOnTheCallingThreadAndNeverGoesBack) {
    const std::string pi = PiText();
    VoiceScores voices(pi, Voices(4, 9000));
    const std::thread::id caller = std::this_thread::get_id();
    std::int64_t last = 0, calls = 0, total = -1;
    bool elsewhere = false;
    // `last` starts at 0, so the first report must be at least 1 and each later one strictly
    // higher. Positions may be skipped between reports.
    ExportRun run = VoicesRun(voices, [&](std::int64_t k, std::int64_t n) {
        elsewhere = elsewhere || std::this_thread::get_id() != caller;
        EXPECT_GT(k, last);
        EXPECT_LE(k, n);
        last = k;
        total = n;
        ++calls;
    }, 4);
    ExportMidi(run, ExportTiming::Heard);
    EXPECT_FALSE(elsewhere);
    std::int64_t positions = 0;
    // With `to` 9000 the four ranges hold 9000, 8862, 8724 and 8586 positions, 35172 in all.
    for (std::size_t k = 0; k < voices.Count(); ++k) positions += voices.ScoreOf(k).Last() - voices.ScoreOf(k).First() + 1;
    EXPECT_EQ(total, positions);
    EXPECT_GT(calls, 0);
}

// A stop asked through progress (the command line's interruption) ends
// every thread and is what the caller gets; a track that overflows fails
// as the one walk fails, whichever thread meets it.
TEST(ExportAtOnce, FailuresReachTheCaller) {
    const std::string pi = PiText();
    VoiceScores voices(pi, Voices(4, 9000));
    ExportRun run = VoicesRun(voices, [&](std::int64_t k, std::int64_t) {
        // At least rather than equal, since progress need not report position 3000 itself.
        if (k >= 3000) throw std::runtime_error("stopped");
    }, 4);
    EXPECT_THROW(ExportMidi(run, ExportTiming::Heard), std::runtime_error);

    // Qualified because googletest's Test class has a member named Setup that hides the type in a
    // test body. Only the middle voice overflows here: 38..19899 is 19862 notes of eight bytes,
    // while its neighbours end at position 100.
    sonorix::Setup setup = Voices(3, 20000);
    setup.voices[0].range.noteTo = 100;
    setup.voices[2].range.noteTo = 100;
    VoiceScores overflowing(pi, setup);
    for (const std::size_t threads : {1u, 3u}) {
        try {
            ExportMidi(VoicesRun(overflowing, {}, threads), ExportTiming::Fixed);
            // ADD_FAILURE lets the loop go on to the next thread count, where FAIL would leave the
            // test.
            ADD_FAILURE() << threads << " threads: no failure";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Out of buffer (102400)!") << threads << " threads";
        }
    }
}

}  // namespace
}  // namespace sonorix
