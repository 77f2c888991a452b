// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapping/map_symbol.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "default_tables.h"

namespace sonorix {
namespace {

using Lines = std::vector<std::string>;


// Everything the window would hand over, starting from its defaults.
struct Window {
    std::string data;
    Lines notes = test::kDefaultNotes;
    Lines durations = test::kDefaultDurations;
    Lines instruments = test::kDefaultInstruments;
    Lines volumes = test::kDefaultVolumes;
    bool useDuration = true;
    bool useInstrument = true;
    bool useVolume = true;
    std::string durationConstant = "250";
    std::int32_t instrumentConstant = 0;
    std::string volumeConstant = "127";
};

MapResult Map(const Window& s, std::int64_t position, TMapKind kind) {
    const MapTable tables[4] = {MapTable(s.notes), MapTable(s.durations), MapTable(s.instruments),
                                MapTable(s.volumes)};
    MapContext c;
    c.dataText = s.data;
    for (int k = 0; k < 4; ++k) c.tables[k] = &tables[k];
    c.useDurationTable = s.useDuration;
    c.useInstrumentTable = s.useInstrument;
    c.useVolumeTable = s.useVolume;
    c.durationConstant = s.durationConstant;
    c.instrumentConstant = s.instrumentConstant;
    c.volumeConstant = s.volumeConstant;
    return MapSymbol(c, position, kind);
}

struct MapCase {
    const char* what;
    std::string data;
    std::int64_t position;
    TMapKind kind;
    std::function<void(Window&)> change;
    std::int32_t value;
    std::string symbol;
    std::string valueText;
};

const std::function<void(Window&)> kDefaults = [](Window&) {};

TEST(MapSymbol, Table) {
    constexpr std::int64_t kMaxPos = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMinPos = std::numeric_limits<std::int64_t>::min();
    const MapCase cases[] = {
        {"symbol 0", "0", 1, mkNote, kDefaults, 72, "0", "C4"},
        {"symbol 9", "9", 1, mkNote, kDefaults, 88, "9", "E5"},
        {"dot has no note", "3.1", 2, mkNote, kDefaults, -1, ".", ""},
        {"CR has no note", "3\r\n", 2, mkNote, kDefaults, -1, "\r", ""},
        {"LF has no note", "3\r\n", 3, mkNote, kDefaults, -1, "\n", ""},
        {"dot takes the duration constant", "3.1", 2, mkDuration, kDefaults, 250, ".", "250"},
        {"dot, switch off", "3.1", 2, mkDuration, [](Window& s) { s.useDuration = false; }, 250, "", "250"},
        {"duration from the table", "5", 1, mkDuration, kDefaults, 350, "5", "350"},
        {"switch off ignores the table", "5", 1, mkDuration, [](Window& s) { s.useDuration = false; }, 250,
         "", "250"},
        {"empty value falls back", "5", 1, mkDuration, [](Window& s) { s.durations = {"5="}; }, 250, "5",
         "250"},
        {"value abc reads 0", "5", 1, mkDuration, [](Window& s) { s.durations = {"5=abc"}; }, 0, "5", "abc"},
        {"value 100ms reads 100", "5", 1, mkDuration, [](Window& s) { s.durations = {"5=100ms"}; }, 100, "5",
         "100ms"},
        {"constant read leniently", "5", 1, mkDuration,
         [](Window& s) {
             s.useDuration = false;
             s.durationConstant = "$FA";
         },
         250, "", "$FA"},
        {"blank before the note name", "0", 1, mkNote, [](Window& s) { s.notes = {"0= C4"}; }, -1, "0", " C4"},
        {"blanks after a value kept", "0", 1, mkNote, [](Window& s) { s.notes = {"0=C4  "}; }, 72, "0", "C4  "},
        {"first line wins", "7", 1, mkNote, [](Window& s) { s.notes = {"7=C4", "7=D4"}; }, 72, "7", "C4"},
        {"a=C4 maps A", "A", 1, mkNote, [](Window& s) { s.notes = {"a=C4"}; }, 72, "A", "C4"},
        {"Latin-1 letter in either case", "\xC9", 1, mkNote, [](Window& s) { s.notes = {"\xC3\xA9=C4"}; }, 72,
         "\xC9", "C4"},
        {"= never maps", "=", 1, mkNote, [](Window& s) { s.notes = {"==C4", "=C4"}; }, -1, "=", ""},
        {"instrument from the table", "3", 1, mkInstrument, kDefaults, 27, "3", "27"},
        {"instrument fallback", ".", 1, mkInstrument, [](Window& s) { s.instrumentConstant = 5; }, 5, ".",
         "5"},
        {"instrument switch off", "3", 1, mkInstrument, [](Window& s) { s.useInstrument = false; }, 0, "",
         "0"},
        {"no instrument selected", "3", 1, mkInstrument,
         [](Window& s) {
             s.useInstrument = false;
             s.instrumentConstant = -1;
         },
         -1, "", "-1"},
        {"volume from the table", "1", 1, mkVolume, kDefaults, 127, "1", "127"},
        {"volume 255", "2", 1, mkVolume, kDefaults, 255, "2", "255"},
        {"volume switch off", "2", 1, mkVolume,
         [](Window& s) {
             s.useVolume = false;
             s.volumeConstant = "12a";
         },
         12, "", "12a"},
        {"position 0, note", "0", 0, mkNote, kDefaults, -1, "", ""},
        {"position 0, duration", "0", 0, mkDuration, kDefaults, 250, "", "250"},
        {"position 0, instrument", "0", 0, mkInstrument, kDefaults, 0, "", "0"},
        {"position 0, volume", "0", 0, mkVolume, kDefaults, 127, "", "127"},
        {"past the end, note", "0", 2, mkNote, kDefaults, -1, "", ""},
        {"past the end, switch off", "0", 2, mkVolume, [](Window& s) { s.useVolume = false; }, 127, "", "127"},
        {"no data", "", 1, mkDuration, kDefaults, 250, "", "250"},
        {"no data, note", "", 1, mkNote, kDefaults, -1, "", ""},
        {"largest position", "0", kMaxPos, mkInstrument, kDefaults, 0, "", "0"},
        {"smallest position", "0", kMinPos, mkNote, kDefaults, -1, "", ""},
    };
    for (const auto& c : cases) {
        Window s;
        s.data = c.data;
        c.change(s);
        const MapResult r = Map(s, c.position, c.kind);
        EXPECT_EQ(r.value, c.value) << c.what;
        EXPECT_EQ(r.symbol, c.symbol) << c.what;
        EXPECT_EQ(r.valueText, c.valueText) << c.what;
    }
}

TEST(MapSymbol, WithoutTablesNothingMatches) {
    MapContext c;
    c.dataText = "0";
    c.useDurationTable = true;
    c.durationConstant = "250";
    EXPECT_EQ(MapSymbol(c, 1, mkNote).valueText, "");
    EXPECT_EQ(MapSymbol(c, 1, mkDuration).value, 250);
}

// The bytes a table maps, with their values.
std::vector<std::pair<int, std::string>> Mapped(const Lines& lines) {
    const MapTable table(lines);
    std::vector<std::pair<int, std::string>> out;
    for (int b = 0; b < 256; ++b) {
        const std::string& v = table.Lookup(static_cast<std::uint8_t>(b));
        if (!v.empty()) out.emplace_back(b, v);
    }
    return out;
}

TEST(MapTable, WhichBytesALineMaps) {
    using M = std::vector<std::pair<int, std::string>>;
    const struct {
        const char* what;
        Lines lines;
        M mapped;
    } cases[] = {
        {"digit", {"5=x"}, {{'5', "x"}}},
        {"ASCII letter, both cases", {"a=x"}, {{'A', "x"}, {'a', "x"}}},
        {"E acute, both cases", {"\xC3\x89=x"}, {{0xC9, "x"}, {0xE9, "x"}}},
        {"S caron, both cases", {"\xC5\xA1=x"}, {{0x8A, "x"}, {0x9A, "x"}}},
        {"Y diaeresis, both cases", {"\xC5\xB8=x"}, {{0x9F, "x"}, {0xFF, "x"}}},
        {"euro sign", {"\xE2\x82\xAC=x"}, {{0x80, "x"}}},
        {"sharp s has no upper case here", {"\xC3\x9F=x"}, {{0xDF, "x"}}},
        {"multiplication sign is no letter", {"\xC3\x97=x"}, {{0xD7, "x"}}},
        {"CJK character", {"\xE4\xB8\xAD=x"}, {}},
        {"invalid UTF-8", {"\xC3=x", "\xFF=x"}, {}},
        {"two characters", {"ab=x"}, {}},
        {"no name", {"=x", "==x"}, {}},
        {"no =", {"5x"}, {}},
        {"CR and LF", {"\r=x", "\n=x", "\r\n=x"}, {}},
        {"value after the first =", {"a==b"}, {{'A', "=b"}, {'a', "=b"}}},
        {"first line wins across case", {"A=1", "a=2", "b=", "B=3"}, {{'A', "1"}, {'a', "1"}}},
        {"empty table", {}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Mapped(c.lines), c.mapped) << c.what;
}

TEST(OffsetPosition, Table) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const struct {
        std::int64_t i;
        std::int32_t from;
        std::int32_t size;
        std::int64_t position;
    } cases[] = {
        {1, 0, 4, 0},
        {2, 0, 4, 1},
        {4, 0, 4, 3},
        {5, -3, 4, 1},
        {4, -3, 4, 0},
        {0, 1, 4, 0},
        {1, 9, 4, 1},
        {1, 1, 0, 0},
        {1, 1, -5, 0},
        {kMax, kMax, kMax, 2147483646},
        {kMax, kMin, kMax, 0},
        {kMin, kMax, 10, 0},
        {std::numeric_limits<std::int64_t>::max(), kMax, 10, 3},
        {std::numeric_limits<std::int64_t>::min(), kMax, 10, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OffsetPosition(c.i, c.from, c.size), c.position) << c.i << ' ' << c.from << ' ' << c.size;
}

// Near the edges of the text, where a move stays inside it or wraps, the
// rule's arithmetic written out.
TEST(OffsetPosition, AgreesWithTheRuleAtTheEdges) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const auto rule = [](std::int64_t i, std::int32_t from, std::int32_t size) -> std::int64_t {
        const std::int64_t moved = i + from - 1;  // no overflow: i and from stay near int32
        if (size <= 0 || moved < 1) return 0;
        return static_cast<std::int64_t>((moved - 1) % size + 1);
    };
    for (const std::int32_t size : {1, 2, 5, kMax - 1, kMax})
        for (const std::int64_t i : {std::int64_t{1}, std::int64_t{2}, std::int64_t{size} - 1, std::int64_t{size},
                                     std::int64_t{size} + 1})
            for (const std::int32_t from : {1, 2, 3, size - 1, size, size == kMax ? kMax : size + 1, kMax})
                EXPECT_EQ(OffsetPosition(i, from, size), rule(i, from, size)) << i << ' ' << from << ' ' << size;
}

// The positions one run reads: each note position with the position its
// offset value is read at.
std::vector<std::pair<std::int64_t, std::int64_t>> RunReads(std::int32_t size, std::int32_t noteFrom,
                                                       std::int32_t noteTo, std::int32_t from) {
    RunParameters p;
    p.noteFrom = noteFrom;
    p.noteTo = noteTo;
    std::vector<std::pair<std::int64_t, std::int64_t>> out;
    for (std::int64_t i = p.noteFrom; i <= LastNotePosition(p, size); ++i)
        out.emplace_back(i, OffsetPosition(i, from, size));
    return out;
}

TEST(PositionRule, Runs) {
    using R = std::vector<std::pair<std::int64_t, std::int64_t>>;
    const struct {
        std::int32_t size, noteFrom, noteTo, from;
        R reads;
    } cases[] = {
        {4, 1, 500, 1, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {4, 1, 500, 2, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}},
        {4, 1, 500, 0, {{1, 0}, {2, 1}, {3, 2}, {4, 3}}},
        {4, 1, 500, 5, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {4, 0, 2, 1, {{0, 0}, {1, 1}, {2, 2}}},
        {4, 3, 2, 1, {}},
        {0, 1, 500, 1, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunReads(c.size, c.noteFrom, c.noteTo, c.from), c.reads)
            << c.size << ' ' << c.noteFrom << ' ' << c.noteTo << ' ' << c.from;
}

}  // namespace
}  // namespace sonorix
