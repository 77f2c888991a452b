// SPDX-License-Identifier: GPL-3.0-or-later
#include "score/checks.h"

#include <gtest/gtest.h>

namespace sonorix {
namespace {

struct FieldCase {
    const char* text;
    std::int32_t min, max;
    bool ok;
    std::int32_t value;
    const char* problem;
};

TEST(CheckNumberField, SaysWhatATextIsReadAs) {
    const FieldCase cases[] = {
        {"500", 1, 2147483647, true, 500, ""},
        {"$1F", 0, 255, true, 31, ""},
        {"abc", 1, 2147483647, false, 0, "Not a whole number: read as 0, outside 1 to 2147483647."},
        {"12a", 0, 255, false, 12, "Not a whole number: read as 12."},
        {"", 0, 255, false, 0, "Not a whole number: read as 0."},
        {"999", 0, 255, false, 999, "999 is outside 0 to 255."},
        {"200", 0, 127, false, 200, "200 is outside 0 to 127."},
        {"-5", 0, 2147483647, false, -5, "-5 is outside 0 to 2147483647."},
    };
    for (const FieldCase& c : cases) {
        const FieldCheck check = CheckNumberField(c.text, c.min, c.max);
        EXPECT_EQ(check.ok, c.ok) << c.text;
        EXPECT_EQ(check.value, c.value) << c.text;
        EXPECT_EQ(check.problem, c.problem) << c.text;
    }
}

TEST(CheckTableLines, NamesTheLinesThatCannotMap) {
    struct Case {
        TMapKind kind;
        std::vector<std::string> lines;
        std::vector<int> bad;
    };
    const Case cases[] = {
        {mkNote, {"0=C4", "1=H4", "2=zz", "3=", "ab=C4", "4", "5=C11", "6=c#3"}, {2, 3, 5, 6, 7}},
        {mkDuration, {"0=100", "1=-5", "2=fast", "3=$FF"}, {2, 3}},
        {mkInstrument, {"0=127", "1=128", "2=0"}, {2}},
        {mkVolume, {"0=255", "1=256", "2=63"}, {2}},
        {mkNote, {"\xC3\xA9=C4", "\xE2\x82\xAC=D4", "\xE2\x86\x92=E4"}, {3}},  // é and € are symbols, → is not
    };
    for (const Case& c : cases) {
        std::vector<int> bad;
        for (const LineProblem& p : CheckTableLines(c.lines, c.kind)) {
            bad.push_back(p.line);
            EXPECT_FALSE(p.problem.empty());
        }
        EXPECT_EQ(bad, c.bad) << c.lines.front();
    }
    EXPECT_EQ(CheckTableLines({"2=zz"}, mkNote).front().problem, "\"zz\" names no MIDI note");
}

TEST(DataSummary, CountsWhatHasANote) {
    const MapTable notes(std::vector<std::string>{"0=C4", "1=D4", "2=E4", "a=F4", "b="});
    const DataSummary s = SummarizeData("3.141\r\nAb", notes);
    EXPECT_EQ(s.symbols, 9);
    EXPECT_EQ(s.distinct, 8);  // 3 . 1 4 CR LF A b
    EXPECT_EQ(s.distinctWithNote, 2);  // 1, and A through a=
    EXPECT_EQ(s.positionsWithNote, 3);
    EXPECT_EQ(DataSummaryText(s), "Data: 9 symbols, 8 distinct; 2 have a note");
    EXPECT_EQ(DataSummaryText(SummarizeData("1", notes)), "Data: 1 symbol, 1 distinct; 1 has a note");
}

}  // namespace
}  // namespace sonorix

namespace sonorix {
namespace {

TEST(CheckSettingsTables, NamesTheVoiceLinesTheLoaderCannotTakeAsTheyStand) {
    const std::string text =
        "[pi]\r\n"
        "note_to=12a\r\n"     // 2: voice 1's keys are named as every voice's are
        "channel=17\r\n"      // 3
        "pan=64\r\n"          // 4
        "[voice2]\r\n"        // 5
        "channel=10\r\n"      // 6
        "channel=0\r\n"       // 7
        "Pan = 128 \r\n"      // 8
        "delay=-1\r\n"        // 9
        "note_from=x\r\n"     // 10
        "mute=\"1\"\r\n"      // 11
        "[voice2.notes]\r\n"  // 12
        "0=H4\r\n"            // 13
        "1=C4\r\n"            // 14
        "[voice3.durations]\r\n"  // 15
        "0=fast\r\n"          // 16
        "[voice17]\r\n"       // 17
        "channel=99\r\n"      // 18
        "[voice4.mine]\r\n"   // 19
        "0=H4\r\n";           // 20
    std::vector<std::pair<int, std::string>> got;
    for (const LineProblem& p : CheckSettingsTables(text)) got.emplace_back(p.line, p.problem);
    const std::vector<std::pair<int, std::string>> expected = {
        {2, "'12a' is not a whole number; voice 1's note_to is 500"},
        {3, "17 is outside 1 to 16; voice 1's channel is 1"},
        {7, "0 is outside 1 to 16; voice 2's channel is 2"},
        {8, "128 is outside 0 to 127; voice 2's pan is 64"},
        {9, "-1 is below 0; voice 2's delay is 0"},
        {10, "'x' is not a whole number; voice 2's note_from is 1"},
        {13, "'H4' is no note name; that symbol plays nothing"},
        {16, "'fast' is not a duration in ms; it is read as 0"},
        {17, "there are voices 2 to 16 only; [voice17] is not read"},
    };
    EXPECT_EQ(got, expected);
}

// A voice a file moves up (no [voice2] before its [voice3]) is named by
// the number it is read as, and gets that number's channel.
TEST(CheckSettingsTables, NamesAVoiceThatMovedUpByTheNumberItIsReadAs) {
    const std::string text =
        "[voice3.notes]\r\n"  // 1
        "0=C4\r\n"            // 2
        "[voice3]\r\n"        // 3
        "channel=0\r\n"       // 4
        "[voice5]\r\n"        // 5
        "pan=-1\r\n";         // 6
    std::vector<std::pair<int, std::string>> got;
    for (const LineProblem& p : CheckSettingsTables(text)) got.emplace_back(p.line, p.problem);
    const std::vector<std::pair<int, std::string>> expected = {
        {4, "0 is outside 1 to 16; voice 2's channel is 2"},
        {6, "-1 is outside 0 to 127; voice 3's pan is 64"},
    };
    EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace sonorix

namespace sonorix {
namespace {

// A duration's line says what a run makes of it, in either voice's table.
TEST(CheckSettingsTables, SaysWhatADurationLineIsReadAs) {
    const std::string text =
        "[durations]\r\n"         // 1
        "0=-100\r\n"              // 2
        "1=-5x\r\n"               // 3: the lenient read drops the sign
        "2=250\r\n"               // 4
        "[voice2.durations]\r\n"  // 5
        "3= -1\r\n";              // 6
    std::vector<std::pair<int, std::string>> got;
    for (const LineProblem& p : CheckSettingsTables(text)) got.emplace_back(p.line, p.problem);
    const std::vector<std::pair<int, std::string>> expected = {
        {2, "'-100' is a negative duration; it counts as 0 ms, so that symbol's note ends as it starts"},
        {3, "'-5x' is not a duration in ms; it is read as 5"},
        {6, "' -1' is a negative duration; it counts as 0 ms, so that symbol's note ends as it starts"},
    };
    EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace sonorix
