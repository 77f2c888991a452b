// SPDX-License-Identifier: GPL-3.0-or-later
// What the command line says when an export is empty, silent or read from
// a settings file with lines that play nothing, and the clip, standard
// input and standard output.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "cli/headless.h"
#include "common/atomic_file.h"
#include "ondemand/synth_engine.h"
#include "parse_result.h"
#include "temp_folder.h"

namespace sonorix::cli {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode = -1;
    std::string out, err;
};

class CommandTest : public ::testing::Test {
protected:
    CommandTest() {
        folder_.Put("d.txt", "3141592653");
        folder_.Put("dots.txt", ".....");
        // Line 5 names no note, line 8 holds no duration, line 9 is no symbol.
        folder_.Put("s.314",
                    "[pi]\r\nnote_from=1\r\nnote_to=10\r\n[notes]\r\n1=H4\r\n3=C4\r\n[durations]\r\n1=fast\r\nab=100\r\n");
        // A second voice whose channel (line 4) and one note (line 7) cannot be read.
        folder_.Put("v.314", "[notes]\r\n3=C4\r\n[voice2]\r\nchannel=17\r\npan=0\r\n[voice2.notes]\r\n1=H4\r\n3=C3\r\n");
    }
    // `args` with "@" in front of a name standing for that file in the folder.
    Outcome Run(std::vector<std::string> args, const std::string& input = {}) {
        for (std::string& a : args)
            if (a.starts_with("@")) a = (folder_ / a.substr(1)).string();
        const ParseResult parsed = Parse(args);
        EXPECT_TRUE(parsed.options) << parsed.error;
        if (!parsed.options) return {};
        std::ostringstream out, err;
        std::istringstream in(input);
        Outcome o;
        o.exitCode = RunHeadless(engine_, *parsed.options, out, err, false, &in);
        o.out = out.str();
        o.err = err.str();
        return o;
    }
    bool Written(const std::string& name) const { return fs::exists(folder_ / name); }

    SynthEngine engine_;
    test::TempFolder folder_;
};

TEST_F(CommandTest, WarningsAndErrorsOfExports) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string err;  // a line ending "..." is matched up to there
        const char* file;
        bool written;
    };
    const Case cases[] = {
        {{"@d.txt", "--from", "600", "--to", "500", "--export", "@a.mid"}, 1,
         "sonorix: the range 600\u2013500 holds no position of the data (12 symbols); nothing written\n", "a.mid", false},
        {{"@d.txt", "--from", "13", "--export", "@b.wav"}, 1,
         "sonorix: the range 13\u2013500 holds no position of the data (12 symbols); nothing written\n", "b.wav", false},
        {{"@dots.txt", "--export", "@c.mid"}, 0, "warning: no position of 1\u20137 has a note; the file is silent\n",
         "c.mid", true},
        {{"@dots.txt", "--export", "@d.wav"}, 0, "warning: no position of 1\u20137 has a note; the file is silent\n",
         "d.wav", true},
        {{"@dots.txt", "--quiet", "--export", "@e.wav"}, 0, "", "e.wav", true},
        // A clip runs past "Note to" (3 here), only not past the data.
        {{"@d.txt", "--from", "8", "--to", "3", "--seconds", "0.5", "--export", "@j.mid"}, 0, "", "j.mid", true},
        {{"@d.txt", "--from", "13", "--seconds", "1", "--export", "@k.mid"}, 1,
         "sonorix: the clip from position 13 starts past the end of the data (12 symbols); nothing written\n", "k.mid",
         false},
        {{"@dots.txt", "--seconds", "5", "--export", "@f.wav"}, 1,
         "sonorix: the clip of 0:05.000 from position 1 is empty: no position from there to the end of the data has a "
         "note; nothing written\n",
         "f.wav", false},
        {{"@d.txt", "--settings", "@s.314", "--export", "@g.mid"}, 0,
         "s.314 line 5: 'H4' is no note name; that symbol plays nothing\n"
         "s.314 line 8: 'fast' is not a duration in ms; it is read as 0\n"
         "s.314 line 9: 'ab' is not one symbol; that line maps nothing\n",
         "g.mid", true},
        {{"@d.txt", "--settings", "@s.314", "-q", "--export", "@h.mid"}, 0, "", "h.mid", true},
        {{"@d.txt", "--settings", "@v.314", "--export", "@l.mid"}, 0,
         "v.314 line 4: 17 is outside 1 to 16; voice 2's channel is 2\n"
         "v.314 line 7: 'H4' is no note name; that symbol plays nothing\n",
         "l.mid", true},
        {{"@d.txt", "--settings", "@v.314", "-q", "--voice", "3", "--export", "@m.mid"}, 2,
         "sonorix: --voice 3: the setup has 2 voices\n", "m.mid", false},
        {{"@d.txt", "--seconds", "1", "--export", "@i.wav"}, 0, "sonorix: Exported 0:01 to i.wav \u00b7 ...", "i.wav",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Outcome o = Run(c.args);
        EXPECT_EQ(o.exitCode, c.exitCode);
        if (c.err.ends_with("...")) {
            EXPECT_THAT(o.err, ::testing::StartsWith(c.err.substr(0, c.err.size() - 3)));
        } else {
            EXPECT_EQ(o.err, c.err);
        }
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(Written(c.file), c.written);
    }
}

TEST_F(CommandTest, AClipOfEventsRunsPastNoteTo) {
    // Four notes of 250 ms from position 8 of a range that ends at 9.
    const Outcome o = Run({"@d.txt", "--from", "8", "--to", "9", "--seconds", "0.8", "--events"});
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(o.out,
              "position\tsymbol\tnote\tinstrument\tduration_ms\tvolume\tstart_ms\n"
              "8\t6\tB4\t0\t250\t127\t0\n"
              "9\t5\tA4\t0\t250\t127\t250\n"
              "10\t3\tF4\t0\t250\t127\t500\n"
              "11\t{13}\t\t\t\t\t750\n"
              "12\t{10}\t\t\t\t\t750\n");
}

TEST_F(CommandTest, DataFromStandardInput) {
    const Outcome o = Run({"--data", "-", "--to", "2", "--events"}, "31\n");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(o.out,
              "position\tsymbol\tnote\tinstrument\tduration_ms\tvolume\tstart_ms\n"
              "1\t3\tF4\t0\t250\t127\t0\n"
              "2\t1\tD4\t0\t250\t127\t250\n");
}

TEST_F(CommandTest, StandardOutputGetsTheFileAndNothingElse) {
    for (const char* format : {"mid", "wav"}) {
        SCOPED_TRACE(format);
        const std::string file = std::string("ref.") + format;
        // Both read the data from standard input: the recipe a file carries names its data file.
        ASSERT_EQ(Run({"--data", "-", "--quiet", "--seconds", "1", "--export", "@" + file}, "3141592653").exitCode, 0);
        std::string expected;
        ASSERT_TRUE(ReadWholeFile(folder_ / file, expected));
        const Outcome o = Run({"--data", "-", "--seconds", "1", "--export", "-", "--format", format}, "3141592653");
        ASSERT_EQ(o.exitCode, 0) << o.err;
        EXPECT_EQ(o.out, expected);
    }
    // Nothing is left in the temporary folder's place.
    const Outcome bad = Run({"@d.txt", "--from", "99", "--export", "-", "--format", "flac"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.out, "");
}

}  // namespace
}  // namespace sonorix::cli
