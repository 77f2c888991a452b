// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one place where a position of the data becomes a note. Play, both
// MIDI exports, the event listing and the command line all resolve
// positions here, so they cannot disagree.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "mapping/map_symbol.h"
#include "score/setup.h"

namespace sonorix {

// The current data and mapping, as a resolve reads them. The window answers
// from its controls at the moment of the call, so an edit made while a run
// processes events is heard at the next position.
struct CompiledVoice;

class SetupLookup {
public:
    virtual ~SetupLookup() = default;
    virtual std::int32_t DataSize() = 0;
    virtual MapResult Map(std::int64_t position, TMapKind kind) = 0;
    // How durations are read and heard; at 100 % in ms unless told.
    virtual VoiceTime Time() { return {}; }
    // Whether the data are rows of numbers, where a row without a note
    // rests for its duration instead of taking no time.
    virtual bool Rows() { return false; }
    // Every answer above at once, as they stand at the call; asked again
    // at every position, so a lookup that follows edits may hand a new one
    // made after each change (CompiledVoice::Of), or nullptr to be asked
    // kind by kind.
    virtual const CompiledVoice* Compiled() const { return nullptr; }
};

// What one position sounds like.
struct NoteEvent {
    std::int64_t position = 0;
    std::string symbol;    // the data byte (Windows-1252), empty outside the data
    std::string noteText;  // the note table's text, empty when the position has no note
    std::int32_t note = -1;  // the note number of noteText, -1 when it names none
    std::int32_t instrument = 0;
    std::int32_t duration = 0;  // ms as heard, at the speed
    // The duration in thousandths of a tick of kTicksPerQuarter at the
    // tempo, exact for note values; 0 when neither a tempo is set nor note
    // values are read. Summed, then rounded, so ms durations do not drift
    // off the ms they sound at.
    std::int64_t milliTicks = 0;
    // The duration as heard in microseconds; runs sum these, not `duration`.
    std::int64_t durationUs = 0;
    std::int32_t volume = 0;
    // A row of numbers without a note: silent, but it keeps its time.
    bool rests = false;

    // A position sounds (and takes time) when its note table has a text for
    // it, even one that names no note.
    bool HasNote() const { return !noteText.empty(); }
    // The time a run spends on the position: its duration when it has a
    // note or rests (a negative one counts as nothing), else none.
    std::int64_t TimeMs() const { return (HasNote() || rests) && duration > 0 ? duration : 0; }
    std::int64_t TimeUs() const { return (HasNote() || rests) && durationUs > 0 ? durationUs : 0; }
    std::int64_t TimeMilliTicks() const { return (HasNote() || rests) && milliTicks > 0 ? milliTicks : 0; }

    bool operator==(const NoteEvent&) const = default;
};

// A voice's answers by data byte, each kind looked up once for each of
// the 256 bytes and for a position outside the data (slot 256), so that a
// resolve reads four slots and parses nothing.
struct CompiledVoice {
    static constexpr std::size_t kOutside = 256;
    struct Duration {
        std::int64_t us = 0;
        std::int64_t milliTicks = 0;
        std::int32_t ms = 0;
    };
    std::string_view dataText;
    bool rows = false;
    std::array<std::string, 257> noteText;
    std::array<std::int32_t, 257> note{};
    std::array<Duration, 257> duration{};
    std::array<std::int32_t, 257> instrument{};
    std::array<std::int32_t, 257> volume{};
    // The event of a position inside the data whose four lookups all read
    // its own byte, by that byte; its position left 0.
    std::array<NoteEvent, 256> byteEvent;

    // The lookup's answers, asked once a byte and kind.
    static CompiledVoice Of(const MapContext& context, const VoiceTime& time, bool rows);

    // What ResolveEvent gives for `position` but its position (0), without
    // building it, when the offsets are all 1 and the position is inside
    // the data; else nullptr.
    const NoteEvent* OwnByteEvent(const RunParameters& params, std::int64_t position) const {
        if (params.durationFrom != 1 || params.instrumentFrom != 1 || params.volumeFrom != 1) return nullptr;
        if (position < 1 || position > static_cast<std::int64_t>(dataText.size())) return nullptr;
        return &byteEvent[static_cast<unsigned char>(dataText[static_cast<std::size_t>(position - 1)])];
    }
};

// Looks up the note of `position` and the duration, instrument and volume
// of its offset positions (wrapped into the data as the run's offsets ask).
// Reads the data size after the note, as a run always has.
NoteEvent ResolveEvent(SetupLookup& lookup, const RunParameters& params, std::int64_t position);

// A data byte as the visualisation shows it: a control character as
// "{code}", anything else as UTF-8.
std::string SymbolCell(std::string_view symbol);

// A voice compiled over a data text, for work without a window. The data
// text must outlive it; it cannot be copied, since its lookups point into
// itself.
class Score final : public SetupLookup {
public:
    // `rows`: the text is rows of numbers (SetupLookup::Rows).
    Score(std::string_view dataText, const VoiceSetup& voice, const VoiceTime& time = {}, bool rows = false);
    Score(const Score&) = delete;
    Score& operator=(const Score&) = delete;

    std::int32_t DataSize() override { return static_cast<std::int32_t>(context_.dataText.size()); }
    MapResult Map(std::int64_t position, TMapKind kind) override;
    VoiceTime Time() override { return time_; }
    bool Rows() override { return rows_; }
    const CompiledVoice* Compiled() const override { return &compiled_; }

    NoteEvent Resolve(std::int64_t position) { return ResolveEvent(*this, range_, position); }
    const RunParameters& Range() const { return range_; }
    // The note positions of the range: noteFrom up to the smaller of noteTo
    // and the data size (empty when last < first).
    std::int64_t First() const { return range_.noteFrom; }
    std::int64_t Last() const;

private:
    std::array<MapTable, 4> tables_;
    MapContext context_;
    RunParameters range_;
    VoiceTime time_;
    bool rows_ = false;
    CompiledVoice compiled_;
};

}  // namespace sonorix
