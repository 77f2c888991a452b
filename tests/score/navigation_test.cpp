// SPDX-License-Identifier: GPL-3.0-or-later
#include "score/navigation.h"

#include <gtest/gtest.h>

#include "score/roll_geometry.h"

namespace sonorix {
namespace {

struct FindCase {
    const char* name;
    std::string data, symbols;
    std::int64_t after;
    std::optional<FindHit> hit;
};

class FindSymbolsTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindSymbolsTest, FindsTheNextOccurrence) {
    const FindCase& c = GetParam();
    const auto hit = FindSymbols(c.data, c.symbols, c.after);
    ASSERT_EQ(hit.has_value(), c.hit.has_value());
    if (!hit) return;
    EXPECT_EQ(hit->position, c.hit->position);
    EXPECT_EQ(hit->wrapped, c.hit->wrapped);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindSymbolsTest,
    ::testing::Values(FindCase{"FirstHit", "3.14159265", "59", 0, FindHit{6, false}},
                      FindCase{"AfterTheCurrent", "1231231", "123", 1, FindHit{4, false}},
                      FindCase{"Wraps", "1231231", "123", 4, FindHit{1, true}},
                      FindCase{"OnlyAtTheCurrentWrapsToIt", "x99y", "99", 2, FindHit{2, true}},
                      FindCase{"AtTheVeryEnd", "3.141592", "592", 0, FindHit{6, false}},
                      FindCase{"None", "3.141592", "77", 0, std::nullopt},
                      FindCase{"Empty", "3.141592", "", 0, std::nullopt},
                      FindCase{"LongerThanTheData", "31", "314", 0, std::nullopt},
                      FindCase{"AfterTheEnd", "31", "3", 99, FindHit{1, true}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(DescribeEvent, SaysWhereTheRunIs) {
    NoteEvent e;
    e.position = 764;
    e.symbol = "9";
    e.noteText = "E5";
    e.note = 88;
    e.instrument = 0;
    e.duration = 250;
    e.volume = 127;
    EXPECT_EQ(DescribeEvent(e), "Position 764, symbol 9, E5 (MIDI 88), 0 Acoustic Grand Piano, 250 ms, volume 127");
    e.position = 2;
    e.symbol = ".";
    e.noteText.clear();
    EXPECT_EQ(DescribeEvent(e), "Position 2, symbol ., no note");
    e.symbol = "\r";
    EXPECT_EQ(DescribeEvent(e), "Position 2, symbol {13}, no note");
}

TEST(Readout, ClockAndCount) {
    EXPECT_EQ(FormatClock(0), "0:00.000");
    EXPECT_EQ(FormatClock(190500), "3:10.500");
    EXPECT_EQ(FormatClock(3599999), "59:59.999");
    EXPECT_EQ(FormatClock(250000250), "69:26:40.250");
    EXPECT_EQ(FormatCount(764), "764");
    EXPECT_EQ(FormatCount(1000), "1,000");
    EXPECT_EQ(FormatCount(1000004), "1,000,004");
    EXPECT_EQ(FormatCount(-12345), "-12,345");
}

struct RectCase {
    const char* name;
    double msPerPixel;
    std::int64_t leftMs;
    std::int64_t start, duration;
    int note;
    RollRect rect;
};

class RollGeometryTest : public ::testing::TestWithParam<RectCase> {};

TEST_P(RollGeometryTest, NoteToRectangle) {
    const RectCase& c = GetParam();
    RollGeometry g;
    g.width = 1044;  // 1000 pixels of notes
    g.height = 382;  // 360 pixels of rows: 10 per note from 48 to 83
    g.keyboardWidth = 44;
    g.overviewHeight = 22;
    g.lowNote = 48;
    g.highNote = 83;
    g.msPerPixel = c.msPerPixel;
    g.leftMs = c.leftMs;
    EXPECT_EQ(g.NoteRect(c.start, c.duration, c.note), c.rect);
    // And back: the bar's left edge is its start, its row its note.
    EXPECT_EQ(g.MsAtX(c.rect.x), c.start);
    EXPECT_EQ(g.NoteAtY(c.rect.y + c.rect.h / 2), c.note);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RollGeometryTest,
    ::testing::Values(RectCase{"Origin", 10, 0, 0, 250, 83, {44, 0, 25, 10}},
                      RectCase{"Scrolled", 10, 1000, 1500, 100, 48, {94, 350, 10, 10}},
                      RectCase{"ZoomedIn", 0.5, 0, 100, 250, 60, {244, 230, 500, 10}},
                      RectCase{"ShortNoteStaysVisible", 1000, 0, 5000, 100, 72, {49, 110, 1, 10}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(RollGeometry, OverviewMapsTheWholeRange) {
    RollGeometry g;
    g.width = 1044;
    g.height = 382;
    g.msPerPixel = 10;  // 10 s in view
    g.leftMs = 50000;
    const RollRect w = g.OverviewWindow(100000);
    EXPECT_DOUBLE_EQ(w.x, 44 + 500);
    EXPECT_DOUBLE_EQ(w.w, 100);
    EXPECT_DOUBLE_EQ(w.y, 360);
    EXPECT_EQ(g.MsAtOverviewX(44 + 250, 100000), 25000);
    EXPECT_EQ(g.MsAtOverviewX(0, 100000), 0);
    EXPECT_EQ(g.MsAtOverviewX(5000, 100000), 100000);
    EXPECT_EQ(g.NoteAtY(365), -1);  // the overview strip holds no rows
}

}  // namespace
}  // namespace sonorix
