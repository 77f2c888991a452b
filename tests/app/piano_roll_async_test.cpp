// SPDX-License-Identifier: GPL-3.0-or-later
// The roll's view built on a worker thread: the same as one built at once,
// only the latest request ever shown, and a dropped or orphaned build
// leaving nothing behind.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "app/piano_roll.h"
#include "data/data_text.h"
#include "score/setup.h"

namespace sonorix {
namespace {

// Waiting for completion only: generous, so a loaded machine never fails.
constexpr int kWaitMs = 120000;

const std::string& Pi() {
    static const std::string text = [] {
        std::string t;
        if (!LoadDataText(SONORIX_BUILD_DIR "/bin/pi.dat", t)) {
            ADD_FAILURE() << "cannot read pi.dat";
        }
        return t;
    }();
    return text;
}

// The whole of pi under the startup tables, every table in use.
Setup WholePi() {
    Setup s = StartupSetup();
    s.voices[0].useDurationTable = s.voices[0].useInstrumentTable = s.voices[0].useVolumeTable = true;
    s.voices[0].range.noteTo = 2000000;
    return s;
}

std::shared_ptr<const std::string> Shared(const std::string& text) {
    return std::make_shared<const std::string>(text);
}

// Blocks without running events, so results stay posted and undelivered.
void WaitForWorkers(const TPianoRoll& roll) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (roll.buildsRunning() > 0) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "a build never finished";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Every result any worker posted, delivered.
void Settle(const TPianoRoll& roll) {
    WaitForWorkers(roll);
    QCoreApplication::sendPostedEvents();
}

void ExpectSameEvent(const NoteEvent& a, const NoteEvent& b) { EXPECT_TRUE(a == b) << "position " << a.position; }

void ExpectSameView(const TPianoRoll& actual, const TPianoRoll& expected) {
    ASSERT_EQ(actual.timeline() == nullptr, expected.timeline() == nullptr);
    if (!expected.timeline()) return;
    const Timeline& a = *actual.timeline();
    const Timeline& e = *expected.timeline();
    EXPECT_EQ(a.First(), e.First());
    EXPECT_EQ(a.Last(), e.Last());
    EXPECT_EQ(a.TotalMs(), e.TotalMs());
    EXPECT_EQ(a.LowNote(), e.LowNote());
    EXPECT_EQ(a.HighNote(), e.HighNote());
    ASSERT_EQ(a.BlockCount(), e.BlockCount());
    std::size_t differing = 0;
    for (std::size_t k = 0; k < e.BlockCount(); ++k) {
        const Timeline::Block x = a.BlockAt(k), y = e.BlockAt(k);
        if (x.startMs != y.startMs || x.lowNote != y.lowNote || x.highNote != y.highNote ||
            x.instrument != y.instrument)
            ++differing;
    }
    EXPECT_EQ(differing, 0u) << "blocks differ";
    // Inside blocks, starts are summed through whatever the timeline resolves with.
    for (const std::int64_t p : {e.First(), e.First() + 1, e.First() + 65, (e.First() + e.Last()) / 2, e.Last()}) {
        EXPECT_EQ(a.StartMs(p), e.StartMs(p)) << "position " << p;
        EXPECT_EQ(a.PositionAt(e.StartMs(p)), e.PositionAt(e.StartMs(p))) << "position " << p;
        ExpectSameEvent(actual.eventAt(p), expected.eventAt(p));
    }
    EXPECT_EQ(actual.geometry().lowNote, expected.geometry().lowNote);
    EXPECT_EQ(actual.geometry().highNote, expected.geometry().highNote);
}

struct SourceCase {
    const char* name;
    std::string (*text)();
    Setup (*setup)();
};

void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.name; }

const SourceCase kSources[] = {
    {"WholePi", [] { return Pi(); }, WholePi},
    {"StartupRange", [] { return Pi(); }, StartupSetup},
    {"OffsetTables",
     [] { return Pi(); },
     [] {
         Setup s = WholePi();
         s.voices[0].range = {1000, 250000, 7, 300, 999999};
         return s;
     }},
    {"RangeBeyondData",
     [] { return std::string("3.14159"); },
     [] {
         Setup s = StartupSetup();
         s.voices[0].range.noteFrom = 100;
         return s;
     }},
    {"EmptyText", [] { return std::string(); }, StartupSetup},
    {"NoNoteTable",
     [] { return std::string("3.14159265358979"); },
     [] {
         Setup s = StartupSetup();
         s.voices[0].tables[mkNote].clear();
         return s;
     }},
};

class AsyncSource : public ::testing::TestWithParam<SourceCase> {};

TEST_P(AsyncSource, EqualsTheViewBuiltAtOnce) {
    const SourceCase& c = GetParam();
    const std::string text = c.text();
    TPianoRoll expected, actual;
    expected.resize(800, 300);
    actual.resize(800, 300);
    expected.setSource(text, c.setup());

    QSignalSpy ready(&actual, &TPianoRoll::sourceReady);
    actual.setSourceAsync(Shared(text), c.setup());
    EXPECT_TRUE(actual.sourcePending());
    ASSERT_TRUE(ready.wait(kWaitMs));
    EXPECT_FALSE(actual.sourcePending());
    ExpectSameView(actual, expected);
}

INSTANTIATE_TEST_SUITE_P(Sources, AsyncSource, ::testing::ValuesIn(kSources),
                         [](const ::testing::TestParamInfo<SourceCase>& p) { return std::string(p.param.name); });

// What follows a first async request before its result is swapped in.
enum class Then { newerAsync, setSourceAtOnce, clearSource };
// When it follows: while the first is still building (a long range), or
// once its result is posted and waiting for the event loop.
enum class Moment { building, posted };

struct SupersedeCase {
    const char* name;
    Then then;
    Moment moment;
};

void PrintTo(const SupersedeCase& c, std::ostream* os) { *os << c.name; }

const SupersedeCase kSupersede[] = {
    {"NewerAsyncWhileBuilding", Then::newerAsync, Moment::building},
    {"NewerAsyncOncePosted", Then::newerAsync, Moment::posted},
    {"SetSourceWhileBuilding", Then::setSourceAtOnce, Moment::building},
    {"SetSourceOncePosted", Then::setSourceAtOnce, Moment::posted},
    {"ClearWhileBuilding", Then::clearSource, Moment::building},
    {"ClearOncePosted", Then::clearSource, Moment::posted},
};

class Supersede : public ::testing::TestWithParam<SupersedeCase> {};

TEST_P(Supersede, OnlyTheLatestRequestIsShown) {
    const SupersedeCase& c = GetParam();
    const std::string newer = "2.718281828459045";
    sonorix::Setup newerSetup = StartupSetup();  // unqualified, Setup names the fixture's misspelt SetUp
    newerSetup.voices[0].durationConstant = 90;
    TPianoRoll expected, roll;
    expected.resize(800, 300);
    roll.resize(800, 300);
    if (c.then != Then::clearSource) expected.setSource(newer, newerSetup);

    QSignalSpy ready(&roll, &TPianoRoll::sourceReady);
    if (c.moment == Moment::building) {
        roll.setSourceAsync(Shared(Pi()), WholePi());
    } else {
        roll.setSourceAsync(Shared("31415"), StartupSetup());
        WaitForWorkers(roll);
    }
    switch (c.then) {
        case Then::newerAsync: roll.setSourceAsync(Shared(newer), newerSetup); break;
        case Then::setSourceAtOnce: roll.setSource(newer, newerSetup); break;
        case Then::clearSource: roll.clearSource(); break;
    }
    Settle(roll);

    EXPECT_EQ(ready.count(), c.then == Then::newerAsync ? 1 : 0);
    EXPECT_FALSE(roll.sourcePending());
    ExpectSameView(roll, expected);
}

INSTANTIATE_TEST_SUITE_P(Requests, Supersede, ::testing::ValuesIn(kSupersede),
                         [](const ::testing::TestParamInfo<SupersedeCase>& p) { return std::string(p.param.name); });

// The async view keeps its text alive, and lets go of it when replaced.
TEST(AsyncSourceText, IsKeptByTheViewAndReleasedAfter) {
    const std::string digits = "3.14159265358979";
    auto text = std::make_shared<const std::string>(digits);
    const std::weak_ptr<const std::string> watch = text;
    TPianoRoll expected, roll;
    expected.setSource(digits, StartupSetup());
    QSignalSpy ready(&roll, &TPianoRoll::sourceReady);
    roll.setSourceAsync(std::move(text), StartupSetup());
    ASSERT_TRUE(ready.wait(kWaitMs));
    Settle(roll);  // the worker's own references gone too
    ASSERT_FALSE(watch.expired());
    ExpectSameView(roll, expected);

    roll.setSource(digits, StartupSetup());
    EXPECT_TRUE(watch.expired());
}

class DestroyDuringBuild : public ::testing::TestWithParam<Moment> {};

TEST_P(DestroyDuringBuild, JoinsTheWorkerAndDropsItsResult) {
    auto text = GetParam() == Moment::building ? Shared(Pi()) : Shared("31415");
    const std::weak_ptr<const std::string> watch = text;
    auto roll = std::make_unique<TPianoRoll>();
    roll->setSourceAsync(std::move(text), GetParam() == Moment::building ? WholePi() : StartupSetup());
    if (GetParam() == Moment::posted) WaitForWorkers(*roll);
    roll.reset();
    // No worker or posted result outlives the roll: the text is gone, and
    // delivering what is left in the queue touches nothing of it.
    EXPECT_TRUE(watch.expired());
    QCoreApplication::sendPostedEvents();
}

INSTANTIATE_TEST_SUITE_P(Moments, DestroyDuringBuild, ::testing::Values(Moment::building, Moment::posted),
                         [](const ::testing::TestParamInfo<Moment>& p) {
                             return std::string(p.param == Moment::building ? "WhileBuilding" : "OncePosted");
                         });

}  // namespace
}  // namespace sonorix
