// SPDX-License-Identifier: GPL-3.0-or-later
#include "score/note_event.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "common/cp1252.h"
#include "mapping/note_value.h"

namespace sonorix {

namespace {

// The duration's share of an event, as heard at `time`.
void SetDuration(NoteEvent& e, const MapResult& duration, const VoiceTime& time) {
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
}

std::size_t SlotOf(std::int64_t position, std::string_view text) {
    return position >= 1 && position <= static_cast<std::int64_t>(text.size())
               ? static_cast<unsigned char>(text[static_cast<std::size_t>(position - 1)])
               : CompiledVoice::kOutside;
}

// OffsetPosition without a call in the usual case: no offset, inside the text.
std::int64_t Offset(std::int64_t position, std::int32_t from, std::int32_t size) {
    return from == 1 && position >= 1 && position <= size ? position : OffsetPosition(position, from, size);
}

// The event of `position` whose lookups read the slots given.
NoteEvent EventOfSlots(const CompiledVoice& c, std::int64_t position, std::size_t noteSlot, std::size_t durationSlot,
                       std::size_t instrumentSlot, std::size_t volumeSlot) {
    const bool inside = noteSlot != CompiledVoice::kOutside;
    const CompiledVoice::Duration& d = c.duration[durationSlot];
    const std::string& noteText = c.noteText[noteSlot];
    // Built whole, so that its texts are copied into fresh strings, not
    // assigned over empty ones.
    return NoteEvent{
        .position = position,
        .symbol = inside ? std::string(1, static_cast<char>(noteSlot)) : std::string(),
        .noteText = noteText,
        .note = c.note[noteSlot],
        .instrument = c.instrument[instrumentSlot],
        .duration = d.ms,
        .milliTicks = d.milliTicks,
        .durationUs = d.us,
        .volume = c.volume[volumeSlot],
        .rests = noteText.empty() && inside && c.rows,
    };
}

NoteEvent ResolveCompiled(const CompiledVoice& c, const RunParameters& params, std::int64_t position) {
    const auto size = static_cast<std::int32_t>(c.dataText.size());
    return EventOfSlots(c, position, SlotOf(position, c.dataText),
                        SlotOf(Offset(position, params.durationFrom, size), c.dataText),
                        SlotOf(Offset(position, params.instrumentFrom, size), c.dataText),
                        SlotOf(Offset(position, params.volumeFrom, size), c.dataText));
}

}  // namespace

CompiledVoice CompiledVoice::Of(const MapContext& context, const VoiceTime& time, bool rows) {
    CompiledVoice c;
    c.dataText = context.dataText;
    c.rows = rows;
    // Each byte asked as the one symbol of a text of one, so that the
    // answers are MapSymbol's own; position 0 answers for outside the data.
    MapContext one = context;
    for (std::size_t slot = 0; slot <= kOutside; ++slot) {
        const char byte = static_cast<char>(slot & 0xFF);
        one.dataText = std::string_view(&byte, 1);
        const std::int64_t position = slot == kOutside ? 0 : 1;
        MapResult note = MapSymbol(one, position, mkNote);
        c.noteText[slot] = std::move(note.valueText);
        c.note[slot] = c.noteText[slot].empty() ? -1 : note.value;
        NoteEvent e;
        SetDuration(e, MapSymbol(one, position, mkDuration), time);
        c.duration[slot] = {e.durationUs, e.milliTicks, e.duration};
        c.instrument[slot] = MapSymbol(one, position, mkInstrument).value;
        c.volume[slot] = MapSymbol(one, position, mkVolume).value;
    }
    for (std::size_t slot = 0; slot < c.byteEvent.size(); ++slot) c.byteEvent[slot] = EventOfSlots(c, 0, slot, slot, slot, slot);
    return c;
}

NoteEvent ResolveEvent(SetupLookup& lookup, const RunParameters& params, std::int64_t position) {
    if (const CompiledVoice* compiled = lookup.Compiled()) return ResolveCompiled(*compiled, params, position);
    MapResult note = lookup.Map(position, mkNote);
    const std::int32_t size = lookup.DataSize();
    NoteEvent e;
    e.position = position;
    const VoiceTime time = lookup.Time();
    SetDuration(e, lookup.Map(OffsetPosition(position, params.durationFrom, size), mkDuration), time);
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
    compiled_ = CompiledVoice::Of(context_, time_, rows_);
}

MapResult Score::Map(std::int64_t position, TMapKind kind) { return MapSymbol(context_, position, kind); }

std::int64_t Score::Last() const {
    return LastNotePosition(range_, static_cast<std::int32_t>(context_.dataText.size()));
}

}  // namespace sonorix
