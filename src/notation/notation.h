// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The voices of a score as notation: each voice's notes on a grid of note
// values, one part a voice. Both writers (MusicXML and LilyPond) read the
// same notated score, so they cannot disagree about a note.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "score/musical_time.h"

namespace sonorix {

class VoiceScores;

// Tempo and meter the notation is written in: quarter notes a minute, and
// `beats` of 1/`beatUnit` a bar.
struct NotationTime {
    std::int32_t tempoBpm = 120;
    std::int32_t beats = 4;
    std::int32_t beatUnit = 4;  // 1, 2, 4, 8 or 16

    bool operator==(const NotationTime&) const = default;
};

// The tempo and meter a setup is notated in: its tempo (120 without one)
// times its speed, so that the heard durations fall on note values, and its
// meter (4/4 without one).
NotationTime NotationTimeOf(const MusicalTime& time);

// Ticks a quarter note: the 1/32 note is 3, the triplet 1/32 is 2.
inline constexpr std::int64_t kDivisions = 24;

// One note or rest of a part, on the grid. A rest has note -1.
struct NotatedEvent {
    std::int64_t tick = 0;
    std::int64_t ticks = 0;
    std::int32_t note = -1;
    std::string noteText;  // the note table's name, for its accidental
    std::string symbol;    // the data's symbol as the event listing shows it
    std::int64_t position = 0;

    bool IsRest() const { return note < 0; }
};

enum class Clef { Treble, Bass, Grand, Percussion };

struct NotatedPart {
    std::string name;
    std::int32_t channel = 1;
    std::int32_t program = 0;  // of the voice's first note
    std::int32_t pan = 64;
    Clef clef = Clef::Treble;
    std::vector<NotatedEvent> events;  // back to back from tick 0
};

struct NotatedScore {
    NotationTime time;
    std::vector<NotatedPart> parts;
    std::int64_t notes = 0;           // sounding notes, all parts
    double largestRoundingMs = 0;     // how far the grid moved a note's length at most
    std::int64_t BarTicks() const { return 4 * kDivisions * time.beats / time.beatUnit; }
    // The bars every part is written over: the longest part's, at least one.
    std::int64_t Bars() const;
};

// What heads a score and the recipe it carries.
struct ScoreInfo {
    std::string title;
    std::string setupName;
    std::string range;
    // Name and value pairs of the recipe of the file (setup, data hash,
    // range), written in the format's metadata.
    std::vector<std::pair<std::string, std::string>> recipe;
};

// A voice's part name: its instrument's name, "Percussion" on channel 10.
// The one place a part is named, so that a voice of a column can say its
// column too.
std::string PartName(const VoiceScores& voices, std::size_t k, std::int32_t program);

// The voices' events on the grid of `time`. A duration off the straight
// 1/32 grid rounds to its nearest value; a voice whose every duration is a
// triplet value is written in triplets. A position with a note table text
// that names no note becomes a rest, as does a voice's delay. nullopt once
// `cancelled` said yes (asked every few thousand positions). Throws
// Error for a tempo or meter notation cannot hold.
std::optional<NotatedScore> Notate(VoiceScores& voices, const NotationTime& time,
                                   const std::function<bool()>& cancelled = {},
                                   const std::function<void(std::int64_t done)>& progress = {});

// What the rounding did, for stderr and the status bar; empty when every
// note kept its length.
std::string RoundingText(const NotatedScore& score);

// The General MIDI percussion name of key `note` ("Acoustic Snare"),
// "Drum <n>" outside 35..81.
std::string DrumName(std::int32_t note);

// One piece of a note or rest as written: a single note value, cut at bar
// lines and into values a score can show, tied to the next piece.
struct NotatedPiece {
    const NotatedEvent* event = nullptr;  // nullptr: a rest filling the last bar
    std::int64_t bar = 0;                 // 0-based
    bool barStart = false;                // the first piece of its bar
    bool firstOfEvent = true;
    bool tieToNext = false;
    std::int64_t ticks = 0;
    std::int32_t type = 4;  // 1 whole .. 32 a 1/32
    bool dotted = false;
    bool triplet = false;
};
// Calls `piece` for every piece of `part` in order, over `score.Bars()` bars.
void ForEachPiece(const NotatedScore& score, const NotatedPart& part,
                  const std::function<void(const NotatedPiece&)>& piece);

}  // namespace sonorix
