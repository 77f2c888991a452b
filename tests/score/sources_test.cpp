// SPDX-License-Identifier: GPL-3.0-or-later
#include "score/sources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "score/timeline.h"
#include "score/voices.h"
#include "temp_folder.h"

namespace sonorix {
namespace {

// Checks where each voice gets its text and how that text then sounds. ParseSource splits a
// source's text into kind, argument and seed, and VoiceScores uses such texts to give every voice
// its own Score, listing a problem for a source it cannot use. ShuffledText and RandomText make
// the control texts, which depend only on the input, the range and the seed. The later tests read
// voices back through SymbolsOf, which walks a Score, or HeardOf, which filters the events of a
// VoiceMerge.
TEST(ParseSource, ReadsEveryKindAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<VoiceSource> source;
    };
    using K = VoiceSource::Kind;
    // Only the first colon splits, so "/data/a:b.txt" stays one path. A seed has to be all digits
    // and fit 64 bits: 18446744073709551615 is accepted and one more is refused, as are a sign, a
    // trailing letter and no digits at all. Kinds are case-sensitive, and an empty text is the
    // default source.
    const Case cases[] = {
        {"", VoiceSource{}},
        {"column:temp", VoiceSource{K::Column, "temp", 0}},
        {"column:2", VoiceSource{K::Column, "2", 0}},
        {"file:e.txt", VoiceSource{K::File, "e.txt", 0}},
        {"file:/data/a:b.txt", VoiceSource{K::File, "/data/a:b.txt", 0}},
        {"shuffle:7", VoiceSource{K::Shuffle, "7", 7}},
        {"random:18446744073709551615", VoiceSource{K::Random, "18446744073709551615", 18446744073709551615ull}},
        {"shuffle:", std::nullopt},
        {"shuffle:-1", std::nullopt},
        {"shuffle:7x", std::nullopt},
        {"random:18446744073709551616", std::nullopt},
        {"column", std::nullopt},
        {"noise:3", std::nullopt},
        {"Column:temp", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseSource(c.text), c.source) << c.text;
}

// Works on its own copy; two texts with equal results hold the same symbols equally often, which
// is how a shuffle is recognised.
std::string Sorted(std::string s) {
    std::sort(s.begin(), s.end());
    return s;
}

TEST(Controls, KeepTheRangesSymbolsAndTheSameSeedGivesTheSameText) {
    const std::string text = "3.14159265358979323846\r\n";
    // Positions count from 1 and include both ends, so 3 to 22 is offsets 2 to 21: the twenty
    // digits after "3.", with the line break left outside.
    const std::string shuffled = ShuffledText(text, 3, 22, 7);
    EXPECT_EQ(shuffled.substr(0, 2), "3.");
    EXPECT_EQ(shuffled.substr(22), "\r\n");
    EXPECT_EQ(Sorted(shuffled.substr(2, 20)), Sorted(text.substr(2, 20)));
    EXPECT_NE(shuffled, text);
    // The same on every machine: SplitMix64, not the library's shuffle.
    EXPECT_EQ(shuffled, "3.94123456953267889135\r\n");
    EXPECT_EQ(ShuffledText(text, 3, 22, 7), shuffled);
    EXPECT_NE(ShuffledText(text, 3, 22, 8), shuffled);

    const std::string random = RandomText(text, 3, 22, 7);
    EXPECT_EQ(random.substr(0, 2), "3.");
    EXPECT_EQ(random.substr(22), "\r\n");
    // A random draw need not keep how often each digit occurs, so unlike the shuffle it is only
    // checked for symbols from the range.
    for (const char c : random.substr(2, 20)) EXPECT_NE(text.substr(2, 20).find(c), std::string::npos) << c;
    EXPECT_EQ(RandomText(text, 3, 22, 7), random);
    EXPECT_NE(RandomText(text, 3, 22, 8), random);

    // Frequencies follow the range's: a symbol nine times in ten comes
    // about nine times in ten.
    std::string skewed(10000, 'a');
    // Sets 1000 of the 10000 symbols to 'b'. For 10000 draws at one in ten the standard deviation
    // is 30, so the bounds 850 and 1150 lie five deviations from 1000, and the fixed seed makes
    // the outcome repeatable.
    for (std::size_t i = 0; i < skewed.size(); i += 10) skewed[i] = 'b';
    const std::string drawn = RandomText(skewed, 1, 10000, 1);
    const auto bs = std::count(drawn.begin(), drawn.end(), 'b');
    EXPECT_GT(bs, 850);
    EXPECT_LT(bs, 1150);
    // Nothing to draw from: the text as it was.
    EXPECT_EQ(ShuffledText("", 1, 0, 7), "");
    // From 3 to 2 is an empty range that also starts past the end of the text, so no offset may be
    // computed from it unchecked.
    EXPECT_EQ(RandomText("12", 3, 2, 7), "12");
}

// The first voice keeps the startup source; only the second one reads from the given source.
Setup TwoVoices(const std::string& second) {
    Setup s = StartupSetup();
    s.voices.push_back(AddedVoice(1));
    s.voices[1].source = second;
    return s;
}

std::string SymbolsOf(VoiceScores& voices, std::size_t k) {
    std::string out;
    Score& score = voices.ScoreOf(k);
    // Goes through the score's own range, so a voice with an empty range or no text gives an empty
    // string.
    for (std::int64_t p = score.First(); p <= score.Last(); ++p) out += score.Resolve(p).symbol;
    return out;
}

TEST(VoiceSources, EachVoiceReadsItsOwnAndAClipKeepsTheControl) {
    const std::string pi = "31415926535897932384\r\n";
    VoiceScores voices(pi, TwoVoices("shuffle:7"));
    ASSERT_EQ(voices.Count(), 2u);
    EXPECT_EQ(SymbolsOf(voices, 0), pi);
    const std::string control = SymbolsOf(voices, 1);
    // The voice's range spans the whole text, 20 digits and the two line-break characters, so the
    // control is the shuffle of positions 1 to 22.
    EXPECT_EQ(control, ShuffledText(pi, 1, 22, 7));
    EXPECT_TRUE(voices.Problems().empty());

    // A clip of the control is the same stretch of the same control.
    const VoicesClip clip = *ClipVoicesFrom(voices, 1, 5, 1000);
    const sonorix::Setup clipped = ClipSetup(TwoVoices("shuffle:7"), voices, clip);
    VoiceScores again(pi, clipped);
    Score& c = again.ScoreOf(1);
    // Without this check an empty clip would skip the loop below and pass without comparing a
    // symbol.
    ASSERT_GE(c.Last(), c.First());
    EXPECT_EQ(c.First(), 5);
    // The clip narrows what is played, not what is shuffled: position 5 must still be offset 4 of
    // the full control. Shuffling only the clipped stretch would put other symbols there.
    for (std::int64_t p = c.First(); p <= c.Last(); ++p)
        EXPECT_EQ(c.Resolve(p).symbol, control.substr(static_cast<std::size_t>(p - 1), 1)) << p;
}

TEST(VoiceSources, AFileIsFoundBesideTheSettingsAndOneThatIsMissingIsNamed) {
    const test::TempFolder folder;
    folder.Put("e.txt", "2.71828");
    // The last member is the folder in which a relative name such as "e.txt" is looked up.
    SharedData shared{"31415\r\n", false, nullptr, nullptr, folder.path()};
    {
        VoiceScores voices(shared, TwoVoices("file:e.txt"));
        // The file on disk has no line end, yet its text reads back with CR LF added.
        EXPECT_EQ(SymbolsOf(voices, 1), "2.71828\r\n");
        EXPECT_TRUE(voices.Problems().empty());
    }
    VoiceScores voices(shared, TwoVoices("file:pi.txt"));
    // A missing file costs only its own voice: the first still reads the shared text, and the
    // second is left empty with one problem, numbered from 1 in the message.
    EXPECT_EQ(SymbolsOf(voices, 0), "31415\r\n");
    EXPECT_EQ(SymbolsOf(voices, 1), "");
    ASSERT_EQ(voices.Problems().size(), 1u);
    EXPECT_EQ(voices.Problems()[0], "voice 2: file:pi.txt: No such file or directory");

    // Each message is copied into a string here because the VoiceScores it comes from is a
    // temporary. Calling at(0) throws if a source was wrongly accepted.
    const std::string problems[] = {
        VoiceScores(shared, TwoVoices("column:temp")).Problems().at(0),
        VoiceScores(shared, TwoVoices("noise:1")).Problems().at(0),
    };
    EXPECT_EQ(problems[0], "voice 2: column:temp: no numbers file is loaded");
    EXPECT_EQ(problems[1], "voice 2: noise:1: not a source (column:, file:, shuffle: or random:)");
}

// (position, start) of a voice's events, and its rests.
struct Heard {
    std::vector<std::int64_t> starts;
    std::string rests;  // 'r' where a row rests, 'n' where it sounds, '-' where it takes no time
};
Heard HeardOf(VoiceScores& voices, std::size_t voice) {
    Heard h;
    VoiceMerge merge(voices);
    VoiceEvent e;
    while (merge.Next(e)) {
        if (e.voice != voice) continue;
        h.starts.push_back(e.startMs);
        // The note is tested first, so 'r' stands for a row that rests without sounding, and '-'
        // for one that does neither.
        h.rests += e.event.HasNote() ? 'n' : e.event.rests ? 'r' : '-';
    }
    return h;
}

TEST(VoiceSources, ColumnsShareOneTimeAxisAndEmptyRowsRest) {
    // The header line is no row, which leaves four. In temp, row 2 is empty and row 4 is "n/a"; in
    // rain, row 2 is "NA" and row 4 is empty, so both columns rest at the same rows through
    // different spellings.
    auto file = std::make_shared<const NumbersFile>(std::string("day,temp,rain\n1,0,0\n2,,NA\n3,9,9\n4,n/a,\n"));
    sonorix::Setup setup = TwoVoices("column:rain");
    setup.voices[0].source = "column:temp";
    for (VoiceSetup& v : setup.voices) {
        v.range.noteTo = 100;
        v.useDurationTable = true;
    }
    VoiceScores voices(SharedData{"", false, nullptr, file, {}}, setup);
    ASSERT_TRUE(voices.Problems().empty()) << voices.Problems()[0];
    EXPECT_EQ(voices.TextOf(0).name, "temp");
    EXPECT_EQ(voices.TextOf(1).name, "rain");
    // Default durations: symbol 0 lasts 100 ms, 9 550 ms; an empty row the
    // constant 250 ms.
    const Heard temp = HeardOf(voices, 0);
    EXPECT_EQ(temp.rests, "nrnr");
    // The rest in row 2 moves the 9 to 100 + 250 = 350, and the 9 lasts 550, so row 4 starts at
    // 900.
    EXPECT_EQ(temp.starts, (std::vector<std::int64_t>{0, 100, 350, 900}));
    const Heard rain = HeardOf(voices, 1);
    EXPECT_EQ(rain.rests, "nrnr");
    EXPECT_EQ(voices.ValueText(0, 3), "9");
    // The "NA" cell is given as empty text, not as the letters in the file.
    EXPECT_EQ(voices.ValueText(1, 2), "");

    // Text data keeps its rule: a position without a note takes no time.
    sonorix::Setup timed = StartupSetup();
    timed.voices[0].useDurationTable = true;
    VoiceScores text("0 9", timed);
    const Heard plain = HeardOf(text, 0);
    EXPECT_EQ(plain.rests, "n-n");
    // The space starts at 100 and takes nothing, so the 9 starts at 100 as well.
    EXPECT_EQ(plain.starts, (std::vector<std::int64_t>{0, 100, 100}));

    // The shared text as rows rests too, on the timeline as in the merge.
    Score rows("0 9", timed.voices[0], {}, true);
    EXPECT_EQ(Timeline(rows).TotalMs(), 100 + 250 + 550);
    Score notRows("0 9", timed.voices[0]);
    EXPECT_EQ(Timeline(notRows).TotalMs(), 100 + 550);
}

}  // namespace
}  // namespace sonorix
