// SPDX-License-Identifier: GPL-3.0-or-later
// --stats and --describe.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/headless.h"
#include "common/atomic_file.h"
#include "cli/lab_text.h"
#include "ondemand/synth_engine.h"
#include "parse_result.h"
#include "score/setup.h"
#include "score/sources.h"
#include "headless_fixture.h"
#include "temp_folder.h"

namespace sonorix::cli {
namespace {

namespace fs = std::filesystem;

// Runs the command line's statistics, description and listening-test modes and compares what they
// produce with known results. The parse tests hand argument lists to Parse and look at the
// resulting options or the refusal. The LabTest cases fill an Options directly, call Run, and then
// read what it left in out_, err_ or the output folder, so Run has to come before those reads.
// Apart from the million digits of pi taken from the build folder, the inputs are short enough to
// check the expected values by hand.
struct LabParseCase {
    std::vector<std::string> args;
    std::optional<Mode> mode;  // nullopt: refused
};

TEST(LabParse, StatsAndDescribeStandAloneAndTakeWhatEventsTakes) {
    // The first five rows parse. The last five are refused because the two modes exclude each
    // other and do not combine with events, export, playback or a soundfont.
    const LabParseCase cases[] = {
        {{"--pi", "--stats"}, Mode::Stats},
        {{"--pi", "--describe"}, Mode::Describe},
        {{"--pi", "--stats", "--voice", "2", "--from", "3"}, Mode::Stats},
        {{"--data", "-", "--describe"}, Mode::Describe},
        {{"--pi", "--describe", "--speed", "200"}, Mode::Describe},
        {{"--pi", "--stats", "--describe"}, std::nullopt},
        {{"--pi", "--stats", "--events"}, std::nullopt},
        {{"--pi", "--describe", "--export", "x.mid"}, std::nullopt},
        {{"--pi", "--stats", "--play"}, std::nullopt},
        {{"--pi", "--stats", "--soundfont", "x.sf2"}, std::nullopt},
    };
    for (const LabParseCase& c : cases) {
        const ParseResult r = Parse(c.args);
        // Has to be an ASSERT: the mode check below dereferences r.options, which is empty for a
        // refused command line.
        ASSERT_EQ(r.options.has_value(), c.mode.has_value()) << c.args.back() << ": " << r.error;
        if (c.mode) {
            EXPECT_EQ(r.options->mode, *c.mode) << c.args.back();
        }
    }
}

class LabTest : public HeadlessFixture {
protected:
    // Splits everything printed so far, so call it after Run. The newline that ends the output
    // adds no empty last element.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(out_.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(LabTest, StatsOfAMillionDigitsOfPi) {
    Options o;
    o.mode = Mode::Stats;
    o.data = SONORIX_BUILD_DIR "/bin/pi.dat";
    o.from = 3;
    // Positions count from 1 and both ends are included: 3 to 1000002 is exactly 1,000,000
    // symbols, the sum of the ten counts below.
    o.to = 1000002;
    ASSERT_EQ(Run(o), kExitOk) << err_.str();
    const std::vector<std::string> lines = Lines();
    // Ten counts, one chi2 line, one longest_run line, five pairs and five triples. Pairs
    // therefore start at index 12 and triples at index 17.
    ASSERT_EQ(lines.size(), 10u + 1 + 1 + 5 + 5);
    const std::vector<std::string> head(lines.begin(), lines.begin() + 13);
    EXPECT_THAT(head, ::testing::ElementsAre(
                          "count\t0\t99959", "count\t1\t99758", "count\t2\t100026", "count\t3\t100229",
                          "count\t4\t100230", "count\t5\t100359", "count\t6\t99548", "count\t7\t99800",
                          "count\t8\t99985", "count\t9\t100106", "chi2\t5.509\tdf\t9\tp\t0.788\tover\tdigits",
                          "longest_run\t3\t7\t710102", "pair\t94\t10239\t60"));
    EXPECT_EQ(lines[17], "triple\t654\t1092\t674");
    EXPECT_EQ(err_.str(), "");
}

TEST_F(LabTest, StatsOfSymbolsBeyondDigitsWriteThemAsEventsDoes) {
    Options o;
    o.mode = Mode::Stats;
    o.data = Write("d.txt", "a\tb\t\ta");
    o.to = 6;  // not the line end the data text closes with
    ASSERT_EQ(Run(o), kExitOk) << err_.str();
    const std::vector<std::string> lines = Lines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "count\t{9}\t3");
    EXPECT_EQ(lines[1], "count\ta\t2");
    EXPECT_EQ(lines[2], "count\tb\t1");
    // Three symbols over six positions give an expected count of 2, so chi2 = (1 + 0 + 1) / 2 =
    // 1.000 with 2 degrees of freedom.
    EXPECT_THAT(lines[3], ::testing::StartsWith("chi2\t1.000\tdf\t2\tp\t0.607\tover\tsymbols"));
    // The fields are symbol, length and start: the two adjacent tabs stand at positions 4 and 5. A
    // tab is written {9}, so it cannot be mistaken for a field separator.
    EXPECT_EQ(lines[4], "longest_run\t{9}\t2\t4");
}

TEST_F(LabTest, SeveralVoicesSayTheirVoiceAndAShuffleKeepsTheCounts) {
    sonorix::Setup s = StartupSetup();
    s.voices[0].range = {1, 40, 1, 1, 1};
    // Copied after the range is set, so both voices cover the same 40 digits and differ only in
    // channel and source.
    s.voices.push_back(s.voices[0]);
    s.voices[1].channel = 2;
    s.voices[1].source = "shuffle:7";
    SaveSetup(folder_ / "s.314", s);
    Options o;
    o.mode = Mode::Stats;
    o.settings = folder_ / "s.314";
    o.data = Write("d.txt", "3141592653589793238462643383279502884197");
    o.to = 40;
    ASSERT_EQ(Run(o), kExitOk) << err_.str();
    std::map<std::string, std::string> counts[2];
    std::string runs[2];
    for (const std::string& line : Lines()) {
        // With several voices a line starts with the voice number and a tab, so the usual fields
        // begin at offset 2. The assertion below keeps a wrong first character from indexing
        // outside the two-element arrays.
        const int voice = line[0] - '1';
        ASSERT_TRUE(voice == 0 || voice == 1) << line;
        if (line.compare(2, 6, "count\t") == 0) {
            // In "1\tcount\t3\t7" the symbol starts at 8 and the next tab is at 9, which gives key
            // "3" and value "7".
            const auto tab = line.find('\t', 8);
            counts[voice][line.substr(8, tab - 8)] = line.substr(tab + 1);
        }
        if (line.compare(2, 12, "longest_run\t") == 0) runs[voice] = line;
    }
    EXPECT_EQ(counts[0].at("3"), "7");
    EXPECT_EQ(counts[0], counts[1]);
    // The 33 at position 25 and the 88 at position 35 are equally long; the earlier run is
    // reported.
    EXPECT_EQ(runs[0], "1\tlongest_run\t3\t2\t25");
}

TEST_F(LabTest, DescribeTellsTheRangeInAParagraph) {
    Options o;
    o.mode = Mode::Describe;
    o.data = Write("pi.txt", "3.14159999993");
    o.from = 3;
    o.to = 13;
    ASSERT_EQ(Run(o), kExitOk) << err_.str();
    // Eleven symbols in 2.750 seconds is 0.25 seconds a symbol. 3, 4 and 5 occur once each, and
    // the tie goes to 3 although it comes last in the range, so order of appearance does not
    // decide it.
    EXPECT_EQ(out_.str(),
              "pi.txt, positions 3 to 13 (11 symbols), lasts 0:02.750. 5 distinct symbols: 1 3 4 5 9. "
              "Most common 9 (6 times), least common 3 (once). Longest run: six 9s at position 7. "
              "Notes from D4 to E5.\n");
}

TEST_F(LabTest, DescribeNamesTheLowestAndHighestNumberWithTheirLabels) {
    Options o;
    o.mode = Mode::Describe;
    // Both extremes occur twice (-1.5 on tue and fri, 9 on thu and sat), and wed has no value, so
    // this covers ties and a gap together.
    o.numbers = Write("levels.csv", "day,level\nmon,5\ntue,-1.5\nwed,\nthu,9\nfri,-1.5\nsat,9\nsun,3\n");
    ASSERT_EQ(Run(o), kExitOk) << err_.str();
    EXPECT_THAT(out_.str(), ::testing::EndsWith(" Lowest -1.5 (tue), highest 9 (thu).\n"));
    // The first of equal ones, over the range only; a row with no label is named by its number.
    o.numbers = Write("bare.csv", "4\n8\n2\n8\n2\n");
    o.from = 2;
    o.to = 5;
    ASSERT_EQ(Run(o), kExitOk) << err_.str();
    // Row numbers count from the start of the column, not of the range: the first 2 is the second
    // value in range but is named row 3.
    EXPECT_THAT(out_.str(), ::testing::EndsWith(" Lowest 2 (row 3), highest 8 (row 2).\n"));
}

TEST(CountWord, SpellsSmallCountsAndWritesLargeOnes) {
    EXPECT_EQ(CountWord(6), "six");
    // Twelve is the last count spelled out; 13 switches to digits, with a comma between thousands.
    EXPECT_EQ(CountWord(12), "twelve");
    EXPECT_EQ(CountWord(13), "13");
    EXPECT_EQ(CountWord(1234), "1,234");
}

}  // namespace
}  // namespace sonorix::cli

namespace sonorix::cli {
namespace {

TEST(AbxParse, TakesAFolderAControlAndDefaultsToTwelveTrialsOfEightSeconds) {
    const ParseResult r = Parse({"--pi", "--abx", "out", "--control", "shuffle:7"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->mode, Mode::Abx);
    EXPECT_EQ(r.options->trials, 12);
    EXPECT_EQ(r.options->seconds, 8.0);
    EXPECT_EQ(r.options->control, "shuffle:7");
    // No data option is given here, so --abx does not need one to parse. It also accepts
    // --soundfont, which --stats refuses.
    const ParseResult given = Parse({"--abx", "out", "--trials", "3", "--seconds", "2", "--control", "random:1",
                                     "--soundfont", "x.sf2"});
    ASSERT_TRUE(given.options) << given.error;
    EXPECT_EQ(given.options->trials, 3);
    EXPECT_EQ(given.options->seconds, 2.0);

    // Refused are a missing control, a file as control, a seed that is no number, trial counts of
    // 0 and 1001, a second mode, and the control or trial options without --abx.
    const std::vector<std::string> refused[] = {
        {"--abx", "out"},
        {"--abx", "out", "--control", "file:e.txt"},
        {"--abx", "out", "--control", "shuffle:x"},
        {"--abx", "out", "--control", "shuffle:7", "--trials", "0"},
        {"--abx", "out", "--control", "shuffle:7", "--trials", "1001"},
        {"--abx", "out", "--control", "shuffle:7", "--events"},
        {"--pi", "--events", "--control", "shuffle:7"},
        {"--pi", "--events", "--trials", "3"},
    };
    for (const auto& args : refused) EXPECT_FALSE(Parse(args).options) << args.back();
}

TEST_F(LabTest, AbxTrialsMatchTheirKeyAndTheSameSeedGivesTheSameTrials) {
    Options o;
    o.mode = Mode::Abx;
    o.data = Write("d.txt", "3141592653589793238462643383279502884197169399375105820974944592");
    o.to = 64;
    o.trials = 3;
    o.seconds = 1.0;
    o.control = "shuffle:7";
    o.abx = folder_ / "trials";
    o.quiet = true;
    ASSERT_EQ(Run(o), kExitOk) << err_.str();
    std::string key;
    ASSERT_TRUE(ReadWholeFile(folder_ / "trials" / "key.tsv", key));
    std::istringstream rows(key);
    std::string line;
    std::getline(rows, line);
    EXPECT_EQ(line, "trial\tx\tdata");
    std::map<std::string, std::string> files;
    int trials = 0;
    while (std::getline(rows, line)) {
        ++trials;
        // A row such as "1\tA\tB" is five characters while the trial number has one digit, so this
        // check holds for up to nine trials. It also guards the indexing of line[2] and line[4].
        ASSERT_EQ(line.size(), 5u) << line;
        EXPECT_EQ(line.substr(0, 2), std::to_string(trials) + "\t");
        const char x = line[2], data = line[4];
        ASSERT_TRUE((x == 'A' || x == 'B') && (data == 'A' || data == 'B')) << line;
        std::string a, b, xBytes;
        const std::string stem = (folder_ / "trials" / ("trial-" + std::to_string(trials) + "-")).string();
        ASSERT_TRUE(ReadWholeFile(stem + "A.flac", a));
        ASSERT_TRUE(ReadWholeFile(stem + "B.flac", b));
        ASSERT_TRUE(ReadWholeFile(stem + "X.flac", xBytes));
        EXPECT_NE(a, b) << "the control sounds as the data does in trial " << trials;
        // X must be a byte-for-byte copy of the file the key's x column names. That only tells the
        // two apart because A and B were just shown to differ.
        EXPECT_EQ(xBytes, x == 'A' ? a : b) << "trial " << trials;
        // Kept under the path without its extension; the loop after the second run rebuilds the
        // same string to look it up.
        files[stem + "X"] = xBytes;
    }
    EXPECT_EQ(trials, 3);

    // Only the output folder changes between the runs, so the key and the X files have to come out
    // identical.
    o.abx = folder_ / "again";
    ASSERT_EQ(Run(o), kExitOk) << err_.str();
    std::string keyAgain;
    ASSERT_TRUE(ReadWholeFile(folder_ / "again" / "key.tsv", keyAgain));
    EXPECT_EQ(keyAgain, key);
    for (int k = 1; k <= 3; ++k) {
        std::string x;
        ASSERT_TRUE(ReadWholeFile(folder_ / "again" / ("trial-" + std::to_string(k) + "-X.flac"), x));
        EXPECT_EQ(x, files[(folder_ / "trials" / ("trial-" + std::to_string(k) + "-")).string() + "X"]) << k;
    }
}

TEST_F(LabTest, AbxOverAnEmptyRangeWritesNothing) {
    Options o;
    o.mode = Mode::Abx;
    o.data = Write("d.txt", "31415");
    // The data has five symbols, so a range starting at 40 holds none. Run then reports failure
    // and leaves no key behind.
    o.from = 40;
    o.seconds = 1.0;
    o.control = "random:3";
    o.abx = folder_ / "none";
    EXPECT_EQ(Run(o), kExitFailure);
    EXPECT_THAT(err_.str(), ::testing::HasSubstr("nothing written"));
    EXPECT_FALSE(fs::exists(folder_ / "none" / "key.tsv"));
}

}  // namespace
}  // namespace sonorix::cli
