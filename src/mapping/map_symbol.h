// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One lookup of one kind of value for one position of the data text.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mapping/note_names.h"

namespace sonorix {

enum TMapKind { mkNote = 0, mkDuration = 1, mkInstrument = 2, mkVolume = 3 };

// A mapping table compiled from the lines of its memo (UTF-8 text, one
// "symbol=value" per line). Lookups are by data byte: a line's one-character
// name is compared with the symbol in Windows-1252, case-insensitively for
// that code page's letters; a name the code page lacks never matches; the
// first matching line wins. Compiling is cheap, so the window recompiles a
// table whenever its memo changes.
class MapTable {
public:
    MapTable() = default;
    // `naming`: how a note table's names read.
    explicit MapTable(const std::vector<std::string>& lines, NoteNaming naming = NoteNaming::Stored);

    // The value of a line, read once when the table is compiled so that
    // mapping a position parses nothing.
    struct Entry {
        std::string text;         // everything after the first "="
        std::int32_t number = 0;  // lenient integer read of text
        std::int32_t note = -1;   // TableNoteNumber of text
    };

    // The entry of the first line for `symbol`; an empty text when none.
    const Entry& Find(std::uint8_t symbol) const;

    // The value text of the first line for `symbol`, empty when none.
    const std::string& Lookup(std::uint8_t symbol) const { return Find(symbol).text; }

private:
    std::array<std::int16_t, 256> index_{};  // 1-based into entries_, 0 = no line
    std::vector<Entry> entries_;
};

// What MapSymbol reads: the current data text, tables, switches and
// constants. The window fills it from its controls.
struct MapContext {
    std::string_view dataText;                   // positions 1..size
    const MapTable* tables[4] = {nullptr, nullptr, nullptr, nullptr};  // by TMapKind
    bool useDurationTable = false;               // cbDuration
    bool useInstrumentTable = false;             // cbInstrument
    bool useVolumeTable = false;                 // cbVolume
    std::string durationConstant;                // EditDuration text
    std::int32_t instrumentConstant = 0;         // ComboBoxIns item index, -1 when none
    std::string volumeConstant;                  // EditVol text
};

struct MapResult {
    std::int32_t value = -1;
    std::string symbol;     // the data byte (Windows-1252), empty when none or switch off
    std::string valueText;  // UTF-8: the table value or the constant's text
};

// Never fails and never reads outside the data text.
MapResult MapSymbol(const MapContext& context, std::int64_t position, TMapKind kind);

// The range and offsets of one run, read once at its start.
struct RunParameters {
    std::int32_t noteFrom = 1;
    std::int32_t noteTo = 500;
    std::int32_t durationFrom = 1;
    std::int32_t instrumentFrom = 1;
    std::int32_t volumeFrom = 1;

    bool operator==(const RunParameters&) const = default;
};

// P(i, f): position i moved forward by f - 1 and wrapped into 1..dataSize;
// 0 (outside the text) when i + f - 1 < 1 or dataSize is 0.
std::int64_t OffsetPosition(std::int64_t i, std::int32_t from, std::int32_t dataSize);

// The last note position: the smaller of noteTo and dataSize.
std::int64_t LastNotePosition(const RunParameters& p, std::int32_t dataSize);

}  // namespace sonorix
