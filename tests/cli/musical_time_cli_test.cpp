// SPDX-License-Identifier: GPL-3.0-or-later
// Speed, length, tempo and meter on the command line.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "cli/headless.h"
#include "ondemand/synth_engine.h"
#include "parse_result.h"
#include "score/setup.h"
#include "headless_fixture.h"
#include "temp_folder.h"

namespace sonorix::cli {
namespace {

namespace fs = std::filesystem;

// Parse turns a thrown Error into its text, so one table covers both outcomes. An empty expected
// error means the options must be there, and any other text means they must be absent.
TEST(MusicalTimeArguments, AreReadWithinTheirRangesAndOnlyWithAnOutput) {
    struct Case {
        std::vector<std::string> args;
        std::string error;  // empty: valid
    };
    // The rows sit close to the limits: 400 passes while 500 and 24.9 fail, and 1:75 fails because
    // the seconds after a colon stay below 60. A missing value is worded differently from an
    // unusable one.
    const Case cases[] = {
        {{"--events", "--speed", "137.5"}, ""},
        {{"--events", "--length", "1:30"}, ""},
        {{"--export", "x.mid", "--timing", "heard", "--tempo", "90", "--meter", "3/4"}, ""},
        {{"--events", "--speed", "400"}, ""},
        {{"--events", "--speed", "500"}, "--speed needs a percent from 25 to 400, not \"500\""},
        {{"--events", "--speed", "24.9"}, "--speed needs a percent from 25 to 400, not \"24.9\""},
        {{"--events", "--speed", "fast"}, "--speed needs a percent from 25 to 400, not \"fast\""},
        {{"--events", "--speed"}, "--speed needs a speed in percent"},
        {{"--events", "--speed", "90", "--speed", "80"}, "--speed given twice"},
        {{"--events", "--length", "0"}, "--length needs a length such as 1:30 or 90 (seconds), not \"0\""},
        {{"--events", "--length", "1:75"}, "--length needs a length such as 1:30 or 90 (seconds), not \"1:75\""},
        {{"--events", "--tempo", "10"}, "--tempo needs quarter notes a minute from 20 to 400, not \"10\""},
        {{"--events", "--meter", "5/5"}, "--meter needs a meter such as 4/4, 3/4 or 6/8, not \"5/5\""},
        {{"--events", "--speed", "90", "--length", "60"},
         "--speed and --length cannot be combined: the length sets the speed"},
        {{"--speed", "90"}, "--speed, --length, --tempo and --meter go with --export or --events"},
    };
    for (const Case& c : cases) {
        const ParseResult r = Parse(c.args);
        EXPECT_EQ(r.error, c.error) << c.args.back();
        EXPECT_EQ(r.options.has_value(), c.error.empty()) << c.args.back();
    }
    // The length is kept in milliseconds: 1:30 is 90 s, so 90000.
    const ParseResult r = Parse({"--events", "--length", "1:30", "--tempo", "90", "--meter", "6/8"});
    ASSERT_TRUE(r.options);
    EXPECT_EQ(r.options->lengthMs, 90000);
    EXPECT_EQ(r.options->tempo, 90.0);
    EXPECT_EQ(r.options->meter, "6/8");
}

class MusicalTimeHeadless : public HeadlessFixture {
protected:
    // This calls ParseArguments directly, so a mistake in the arguments throws out of the test
    // instead of ending up in a ParseResult. The data path is filled in afterwards, and the tests
    // write d.txt themselves.
    Options Events(const std::vector<std::string>& args) {
        Options o = ParseArguments(args);
        o.data = folder_ / "d.txt";
        return o;
    }
    // The end of the last note of --events' rows: its start plus its duration.
    static std::int64_t EndOf(const std::string& events) {
        // The header line is read and dropped. A row with an empty duration cell sounds nothing
        // and is passed over. Each later note overwrites the result, so it is the last listed note
        // that counts, not the latest end: a row with duration 125 and start 375 gives 500.
        std::istringstream in(events);
        std::string line;
        std::int64_t end = 0;
        std::getline(in, line);
        while (std::getline(in, line)) {
            std::vector<std::string> cells;
            std::istringstream row(line);
            for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
            if (cells.size() == 7 && !cells[4].empty()) end = std::stoll(cells[6]) + std::stoll(cells[4]);
        }
        return end;
    }
};

TEST_F(MusicalTimeHeadless, EventsAreListedAtTheSpeedAndTheFileSpeedGivesWay) {
    Write("d.txt", "3141");
    const std::string header = "position\tsymbol\tnote\tinstrument\tduration_ms\tvolume\tstart_ms\n";
    // A note lasts 250 ms at 100 %, so at 200 % it lasts 125 ms and the starts move up in steps of
    // 125.
    ASSERT_EQ(Run(Events({"--events", "--to", "4", "--speed", "200"})), kExitOk) << err_.str();
    EXPECT_EQ(out_.str(), header +
                              "1\t3\tF4\t0\t125\t127\t0\n"
                              "2\t1\tD4\t0\t125\t127\t125\n"
                              "3\t4\tG4\t0\t125\t127\t250\n"
                              "4\t1\tD4\t0\t125\t127\t375\n");
    // The speed now comes from the settings file alone: 250 ms at 40 % is 250 * 100 / 40 = 625 ms.
    sonorix::Setup slow = StartupSetup();
    slow.time.speed = 40;
    SaveSetup(folder_ / "slow.314", slow);
    Options fromFile = Events({"--events", "--to", "2"});
    fromFile.settings = folder_ / "slow.314";
    ASSERT_EQ(Run(fromFile), kExitOk) << err_.str();
    EXPECT_EQ(out_.str(), header + "1\t3\tF4\t0\t625\t127\t0\n2\t1\tD4\t0\t625\t127\t625\n");
    // The same file with --speed 100 must give 250 ms again. If the two speeds were multiplied
    // instead, the notes would still last 625 ms.
    Options over = Events({"--events", "--to", "2", "--speed", "100"});
    over.settings = folder_ / "slow.314";
    ASSERT_EQ(Run(over), kExitOk) << err_.str();
    EXPECT_EQ(out_.str(), header + "1\t3\tF4\t0\t250\t127\t0\n2\t1\tD4\t0\t250\t127\t250\n");
}

TEST_F(MusicalTimeHeadless, ALengthSetsTheSpeedTheRangeEndsAt) {
    std::string digits;
    // A fixed formula gives the same 500 digits in each run, beginning 0, 7, 4, 2. At 100 % they
    // last 500 * 250 ms = 125 s, so 60 s needs about 208 % and 2:10 about 96 %, both within the
    // range.
    for (int i = 0; i < 500; ++i) digits += std::to_string((i * 7 + i / 3) % 10);
    Write("d.txt", digits);
    for (const char* length : {"60", "1:00", "45.5", "2:10"}) {
        ASSERT_EQ(Run(Events({"--events", "--to", "500", "--length", length})), kExitOk) << err_.str();
        const std::int64_t want = *ReadLengthMs(length);
        // Starts and durations are listed in whole milliseconds, so the end may miss the wanted
        // length by a few of them, in either direction.
        EXPECT_LE(std::llabs(EndOf(out_.str()) - want), 5) << length;
    }
    // 500 notes of 250 ms: 31.25 s at the fastest.
    EXPECT_EQ(Run(Events({"--events", "--to", "500", "--length", "20"})), kExitFailure);
    // 20 s would need 625 %. The run has to fail with no rows on standard output rather than
    // settle for the nearest speed it can reach.
    EXPECT_EQ(err_.str(), "sonorix: no speed from 25 % to 400 % makes the range last 0:20.000; nothing written\n");
    EXPECT_EQ(out_.str(), "");
}

TEST_F(MusicalTimeHeadless, ASpeedTheFileCannotUseIsNamedAndPlaysAt100) {
    Write("d.txt", "31");
    // The bad speed stands on the second line of this text, which is the line number the warning
    // must give.
    Write("s.314", "[pi]\nspeed=999\n[notes]\n1=D4\n3=F4\n");
    Options o = Events({"--events"});
    o.settings = folder_ / "s.314";
    ASSERT_EQ(Run(o), kExitOk);
    EXPECT_NE(err_.str().find("s.314 line 2: '999' is no speed from 25 to 400 %; it is read as 100"), std::string::npos)
        << err_.str();
    // The second note starting at 250 ms shows that 100 % was really used, not just announced.
    EXPECT_NE(out_.str().find("2\t1\tD4\t0\t250\t127\t250\n"), std::string::npos) << out_.str();
}

}  // namespace
}  // namespace sonorix::cli
