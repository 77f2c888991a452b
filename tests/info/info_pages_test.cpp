// SPDX-License-Identifier: GPL-3.0-or-later
#include "info/info_pages.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "info/link_detect.h"

namespace sonorix {
namespace {

std::vector<std::size_t> HeadingIndexes(const std::vector<InfoLine>& lines) {
    std::vector<std::size_t> indexes;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].style == lsHeading) indexes.push_back(i);
    return indexes;
}

TEST(InfoPages, LineCountsPerPage) {
    const struct {
        int page;
        std::size_t lines;
    } cases[] = {{0, 24}, {1, 219}, {2, 19}, {-1, 0}, {3, 0}};
    for (const auto& c : cases) EXPECT_EQ(InfoPageLines(c.page).size(), c.lines) << "page " << c.page;
}

TEST(InfoPages, IdeaPageHasOneHeadingThenPlain) {
    const auto lines = InfoPageLines(0);
    EXPECT_EQ(lines.front().text, "The idea ");
    EXPECT_EQ(HeadingIndexes(lines), std::vector<std::size_t>{0});
    EXPECT_TRUE(std::all_of(lines.begin() + 1, lines.end(),
                            [](const InfoLine& l) { return l.style == lsPlain; }));
    EXPECT_EQ(lines[14].text, "The Author, ");
    EXPECT_FALSE(lines[15].text.empty());  // signature
    EXPECT_FALSE(lines[17].text.empty());  // rights notice
    EXPECT_TRUE(lines[16].text.empty());
    EXPECT_TRUE(lines[18].text.empty());
}

// The page's own lines read as they always have, word for word.
TEST(InfoPages, IdeaPageKeepsItsFixedLines) {
    const auto lines = InfoPageLines(0);
    const struct {
        std::size_t line;
        const char* text;
    } fixed[] = {
        {1, "of this simple program is to allow you to hear how the PI (3.1415926535...) sounds."},
        {3, "This is basically an educational and experimental tool."},
        {5, "The sound is produced via MIDI and it can be saved as *.mid file. The PI itself is not calculated by "
            "the program, instead it is precalculated and loaded from text file (approx. 1E6 digits). You can set "
            "yourself various parameters, like mapping digits (0-9) to music notes, instruments, etc."},
        {7, "Beyond the basic concept of listening to PI you can also load other input text data (0-9 or other "
            "ASCII, eg. A-Z or whatever) and experiment with it (try some poetry or other texts...)."},
        {9, "Mapping is self-explanatory, I think. Valid notes are: A0 - C8, valid instruments: 0-127, valid volume: "
            "0-255."},
        {11, "Enjoy your experiments!"},
    };
    ASSERT_GE(lines.size(), 17u);
    for (const auto& f : fixed) EXPECT_EQ(lines[f.line].text, f.text) << "line " << f.line + 1;
    for (const std::size_t empty : {2u, 4u, 6u, 8u, 10u, 12u, 13u, 16u})
        EXPECT_TRUE(lines[empty].text.empty()) << "line " << empty + 1;
}

TEST(InfoPages, MidiTechPageOnlyTheTwoHeadingsAreBold) {
    const auto lines = InfoPageLines(1);
    EXPECT_EQ(HeadingIndexes(lines), (std::vector<std::size_t>{0, 130}));
    EXPECT_EQ(lines[0].text, "MIDI instruments:");
    EXPECT_EQ(lines[130].text, "MIDI notes:");
    EXPECT_TRUE(std::all_of(lines.begin(), lines.end(),
                            [](const InfoLine& l) { return l.style != lsInherit; }));
}

TEST(InfoPages, MidiTechPageListsInstrumentsAndNotes) {
    const auto lines = InfoPageLines(1);
    EXPECT_EQ(lines[1].text, "0 Acoustic Grand Piano");
    EXPECT_EQ(lines[128].text, "127 Gunshot");
    EXPECT_EQ(lines[129].text, "");
    EXPECT_EQ(lines[131].text, "21 = A0");
    EXPECT_EQ(lines[132].text, "22 = A#0");
    EXPECT_EQ(lines[134].text, "24 = C1");
    EXPECT_EQ(lines[131 + 60 - 21].text, "60 = C4");
    EXPECT_EQ(lines.back().text, "108 = C8");
}

TEST(InfoPages, LinksPageSetsNoStyle) {
    const auto lines = InfoPageLines(2);
    EXPECT_TRUE(std::all_of(lines.begin(), lines.end(),
                            [](const InfoLine& l) { return l.style == lsInherit; }));
    EXPECT_EQ(lines[0].text, "Author's homepage:");
    EXPECT_EQ(lines[3].text, "Useful MIDI links:");
    EXPECT_EQ(lines[14].text, "PI:");
}

TEST(InfoPages, LinksPageHasFourteenWholeLineLinks) {
    std::size_t links = 0;
    for (const InfoLine& line : InfoPageLines(2)) {
        const auto found = FindLinks(line.text);
        if (found.empty()) continue;
        ++links;
        ASSERT_EQ(found.size(), 1u) << line.text;
        EXPECT_EQ(found[0], (LinkSpan{0, line.text.size()})) << line.text;
        EXPECT_EQ(line.text.rfind("https://", 0), 0u) << line.text;
    }
    EXPECT_EQ(links, 14u);
}

TEST(InfoPages, OtherPagesHoldNoLinks) {
    for (int page : {0, 1})
        for (const InfoLine& line : InfoPageLines(page)) EXPECT_TRUE(FindLinks(line.text).empty()) << line.text;
}

}  // namespace
}  // namespace sonorix
