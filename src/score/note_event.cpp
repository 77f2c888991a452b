// SPDX-License-Identifier: GPL-3.0-or-later
#include "score/note_event.h"

#include <algorithm>
#include <climits>

#include "common/cp1252.h"
#include "mapping/note_value.h"

namespace sonorix {

NoteEvent ResolveEvent(SetupLookup& lookup, const RunParameters& params, std::int64_t position) {
    MapResult note = lookup.Map(position, mkNote);
    const std::int32_t size = lookup.DataSize();
    NoteEvent e;
    e.position = position;
    const VoiceTime time = lookup.Time();
    const MapResult duration = lookup.Map(OffsetPosition(position, params.durationFrom, size), mkDuration);
    if (time.noteValues) {
        // What is no note value takes no time, as an unreadable duration does.
        if (const std::optional<double> wholes = ReadNoteValue(duration.valueText)) {
            e.durationUs = NoteValueUs(*wholes, time);
            e.duration = static_cast<std::int32_t>(std::min<std::int64_t>(UsToMs(e.durationUs), INT32_MAX));
            e.milliTicks = NoteValueTicks(*wholes) * 1000;
        }
    } else {
        e.durationUs = HeardUs(duration.value, time.speed);
        e.duration = static_cast<std::int32_t>(std::clamp<std::int64_t>(UsToMs(e.durationUs), INT32_MIN, INT32_MAX));
        if (time.tempo > 0) e.milliTicks = MsToMilliTicks(duration.value, time.tempo);
    }
    e.instrument = lookup.Map(OffsetPosition(position, params.instrumentFrom, size), mkInstrument).value;
    e.volume = lookup.Map(OffsetPosition(position, params.volumeFrom, size), mkVolume).value;
    e.symbol = std::move(note.symbol);
    e.noteText = std::move(note.valueText);
    e.note = e.noteText.empty() ? -1 : note.value;
    e.rests = e.noteText.empty() && position >= 1 && position <= size && lookup.Rows();
    return e;
}

std::string SymbolCell(std::string_view symbol) {
    if (!symbol.empty()) {
        const auto code = static_cast<unsigned char>(symbol.front());
        if (code < 32) return "{" + std::to_string(code) + "}";
    }
    return Cp1252ToUtf8(symbol);
}

Score::Score(std::string_view dataText, const VoiceSetup& setup, const VoiceTime& time, bool rows)
    : range_(setup.range), time_(time), rows_(rows) {
    for (std::size_t k = 0; k < tables_.size(); ++k) {
        tables_[k] = MapTable(setup.tables[k], setup.noteNames);
        context_.tables[k] = &tables_[k];
    }
    context_.dataText = dataText;
    context_.useDurationTable = setup.useDurationTable;
    context_.useInstrumentTable = setup.useInstrumentTable;
    context_.useVolumeTable = setup.useVolumeTable;
    context_.durationConstant = time.noteValues ? setup.durationNote : std::to_string(setup.durationConstant);
    context_.instrumentConstant = setup.instrumentConstant;
    context_.volumeConstant = std::to_string(setup.volumeConstant);
}

MapResult Score::Map(std::int64_t position, TMapKind kind) { return MapSymbol(context_, position, kind); }

std::int64_t Score::Last() const {
    return LastNotePosition(range_, static_cast<std::int32_t>(context_.dataText.size()));
}

}  // namespace sonorix
