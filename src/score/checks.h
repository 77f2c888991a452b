// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a typed value will be read as, for marking fields and table lines
// whose text does not read cleanly or lies outside what the program uses.
// The reads themselves stay lenient; these only tell the user.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mapping/map_symbol.h"

namespace sonorix {

struct FieldCheck {
    bool ok = true;
    std::int32_t value = 0;
    std::string problem;  // one sentence, empty when ok
};

// A number field read leniently, expected within min..max.
FieldCheck CheckNumberField(std::string_view text, std::int32_t min, std::int32_t max);

// The 1-based numbers of the table lines that cannot map: no "=", a name
// that is not one symbol, or a value the kind cannot use (a note name that
// names no MIDI note 0..127, a duration below 0 or not a number, an
// instrument outside 0..127, a volume outside 0..255).
struct LineProblem {
    int line = 0;
    std::string problem;
};
// With `noteValues` a duration is a note value ("1/8") instead of ms.
std::vector<LineProblem> CheckTableLines(const std::vector<std::string>& lines, TMapKind kind, bool noteValues = false);

// The musical-time fields: a note value for the constant duration, a tempo
// of 20 to 400 and a meter such as 3/4; an empty tempo or meter is none and ok.
FieldCheck CheckNoteValueField(std::string_view text);
FieldCheck CheckTempoField(std::string_view text);
FieldCheck CheckMeterField(std::string_view text);

// The table lines of a settings file's text (sections "notes", "durations",
// "instruments", "volumes" and those of the other voices) that cannot map,
// numbered as lines of the file, each saying what the lenient read makes
// of it: "'H4' is no note name; that symbol plays nothing". Also the keys
// of voices that the loader cannot take as they stand (a number that is
// none, a channel outside 1 to 16, a pan outside 0 to 127, a negative
// delay), saying what the voice gets instead, and voice sections it does
// not read ("[voice7]").
std::vector<LineProblem> CheckSettingsTables(std::string_view fileText);

// How much of a data text has a note under a note table.
struct DataSummary {
    std::int64_t symbols = 0;
    int distinct = 0;           // different symbols
    int distinctWithNote = 0;   // of those, how many the table gives a note
    std::int64_t positionsWithNote = 0;
};
DataSummary SummarizeData(std::string_view data, const MapTable& notes);

// "Data: 12,345 symbols, 38 distinct; 10 have a note".
std::string DataSummaryText(const DataSummary& summary);

}  // namespace sonorix
