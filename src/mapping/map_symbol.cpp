// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapping/map_symbol.h"

#include <algorithm>
#include <optional>

#include "common/cp1252.h"
#include "mapping/int_read.h"
#include "mapping/note_names.h"

namespace sonorix {

namespace {

const MapTable::Entry kNoLine;

// The byte a line's name stands for, or nothing when the name is not exactly
// one character the code page has. CR and LF end the lines of the data text
// and can never be mapped, whatever a line holds.
std::optional<std::uint8_t> NameByte(std::string_view name) {
    std::size_t pos = 0;
    const auto cp = DecodeUtf8(name, pos);
    if (!cp || pos != name.size()) return std::nullopt;
    const auto byte = CodePointToCp1252(*cp);
    if (!byte || *byte == '\r' || *byte == '\n') return std::nullopt;
    return byte;
}

bool SwitchOf(const MapContext& c, TMapKind kind) {
    switch (kind) {
        case mkDuration: return c.useDurationTable;
        case mkInstrument: return c.useInstrumentTable;
        case mkVolume: return c.useVolumeTable;
        case mkNote: break;
    }
    return true;  // note mapping is always on
}

// The switch-off result: the kind's constant with no symbol; for notes, no
// value at all.
MapResult Constant(const MapContext& c, TMapKind kind) {
    MapResult r;
    switch (kind) {
        case mkDuration:
            r.valueText = c.durationConstant;
            r.value = ReadIntLenient(r.valueText);
            break;
        case mkVolume:
            r.valueText = c.volumeConstant;
            r.value = ReadIntLenient(r.valueText);
            break;
        case mkInstrument:
            r.valueText = std::to_string(c.instrumentConstant);
            r.value = c.instrumentConstant;
            break;
        case mkNote: break;
    }
    return r;
}

}  // namespace

MapTable::MapTable(const std::vector<std::string>& lines, NoteNaming naming) {
    // Lines are keyed by the lower-case form of their byte; every byte then
    // points at the line of its own lower-case form.
    std::array<std::int16_t, 256> byKey{};
    for (const std::string& line : lines) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const auto byte = NameByte(std::string_view(line).substr(0, eq));
        if (!byte) continue;
        std::int16_t& slot = byKey[Cp1252ToLower(*byte)];
        if (slot != 0) continue;  // the first line wins
        Entry& entry = entries_.emplace_back();
        entry.text = line.substr(eq + 1);
        entry.number = ReadIntLenient(entry.text);
        entry.note = TableNoteNumber(entry.text, naming);
        slot = static_cast<std::int16_t>(entries_.size());
    }
    for (std::size_t b = 0; b < index_.size(); ++b)
        index_[b] = byKey[Cp1252ToLower(static_cast<std::uint8_t>(b))];
}

const MapTable::Entry& MapTable::Find(std::uint8_t symbol) const {
    const std::int16_t i = index_[symbol];
    return i == 0 ? kNoLine : entries_[static_cast<std::size_t>(i - 1)];
}

MapResult MapSymbol(const MapContext& context, std::int64_t position, TMapKind kind) {
    if (position < 1 || position > static_cast<std::int64_t>(context.dataText.size()) ||
        !SwitchOf(context, kind))
        return Constant(context, kind);

    const char symbol = context.dataText[static_cast<std::size_t>(position - 1)];
    const MapTable* table = context.tables[kind];
    const MapTable::Entry& entry = table ? table->Find(static_cast<std::uint8_t>(symbol)) : kNoLine;

    MapResult r;
    if (kind == mkNote) {
        r.value = entry.note;
        r.valueText = entry.text;
    } else if (entry.text.empty()) {
        // Only an empty value falls back to the constant.
        r = Constant(context, kind);
    } else {
        r.value = entry.number;
        r.valueText = entry.text;
    }
    r.symbol.assign(1, symbol);
    return r;
}

std::int64_t OffsetPosition(std::int64_t i, std::int32_t from, std::int32_t dataSize) {
    // i + from - 1 < 1, written so that no sum can overflow.
    if (dataSize <= 0 || i < 2 - static_cast<std::int64_t>(from)) return 0;
    // Inside the text already, as nearly every position of a run is: no
    // division.
    if (i >= 1 && i <= dataSize && from >= 1 && from - 1 <= dataSize - i) return i + from - 1;
    // (i + from - 2) mod dataSize, reduced term by term for the same reason.
    const std::int64_t size = dataSize;
    const std::int64_t sum = i % size + (static_cast<std::int64_t>(from) - 2) % size;
    return (sum % size + size) % size + 1;
}

std::int64_t LastNotePosition(const RunParameters& p, std::int32_t dataSize) {
    return std::min<std::int64_t>(p.noteTo, dataSize);
}

}  // namespace sonorix
