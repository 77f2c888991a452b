// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The MIDI exports below the window: each walks the note positions once,
// resolving every position through the note-event core, and fills a writer
// with the track. The caller shows dialogs and progress and saves the writer.
#include <cstdint>
#include <optional>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "score/note_event.h"
#include "smf/midi_writer.h"

namespace sonorix {

// What an export reads and reports while it runs. Each position reads the
// data size and the mapping anew, since events processed between positions
// may change them. `progress` and `processEvents` may be empty.
struct ExportHooks {
    std::function<std::int32_t()> dataSize;                      // current DataSize
    std::function<MapResult(std::int64_t, TMapKind)> map;        // MapSymbol over the current controls
    std::function<void(std::int64_t k, std::int64_t n)> progress;  // before position k of n
    std::function<void()> processEvents;                          // after each position
};

// Clears `writer`, then writes tempo 08 52 AF, sequence number 1, a program
// change whenever the instrument differs from `lastInstrument`, a note on
// (delta 0) and note off (delta 127) for every position with a note text,
// and the end of track. `lastInstrument` is set to -1 first and then to every
// instrument whose program change is considered, written or not: a program
// or note outside 0..127 (after low-8-bit reduction) is left out, a velocity
// above 127 is written as 127. The writer's buffer-full error propagates.
// Returns the number of notes written.
std::int64_t ExportTrack(TMIDIWriter& writer, const RunParameters& params, std::int32_t dataSizeAtStart,
                 std::int32_t& lastInstrument, const ExportHooks& hooks);

// The writer for ExportTrackHeard: 500 ticks per quarter note, no size limit.
inline constexpr std::uint16_t kHeardDivision = 500;
TMIDIWriter MakeHeardWriter();
// The heard writer for `time`: kTicksPerQuarter ticks a quarter note when a tempo is set.
TMIDIWriter MakeHeardWriter(const MusicalTime& time);
std::uint16_t HeardDivision(const MusicalTime& time);

// What Play sounds, with 1 tick = 1 ms (tempo 500000 us per quarter at
// kHeardDivision): clears `writer`, writes tempo 07 A1 20 and sequence
// number 1, then for each position as Play takes it a program change where
// the instrument changes (the same data-byte rule), a note on at the
// position's start and a note off after its duration. A position with a
// note text that is not sent still takes its duration; one without takes
// no time. A note off comes before the next note on at the same tick.
// Returns the number of notes written.
std::int64_t ExportTrackHeard(TMIDIWriter& writer, const RunParameters& params, std::int32_t dataSizeAtStart,
                      const ExportHooks& hooks);

class VoiceScores;

// The tracks of an export of the voices of a setup, to be saved as one
// file. A setup of one voice gives the one track of ExportTrack or
// ExportTrackHeard, saved as format 0, byte for byte as those write it.
struct VoiceExport {
    std::vector<TMIDIWriter> tracks;
    bool formatOne = false;
    std::int64_t notes = 0;
    // As TMIDIWriter::SaveToFile.
    void SaveToFile(const std::filesystem::path& file) const;
};

// Progress before position k of n, counted over all voices.
using ExportProgress = std::function<void(std::int64_t k, std::int64_t n)>;

// A voice as Export MIDI walks it: which voice of the setup it is, where
// it sounds (channel, pan, delay) and its range as they were at the start,
// and the lookup each of its positions is resolved through when the walk
// reaches it, so an edit made meanwhile is used from the next position.
struct ExportVoice {
    std::size_t index = 0;  // in the setup; 0 is voice 1
    VoiceSetup voice;
    SetupLookup* lookup = nullptr;
    // The size of the text the voice reads, when it has its own source;
    // else the run's dataSizeAtStart.
    std::optional<std::int32_t> dataSizeAtStart;
};

// What Export MIDI walks: the voices taken, in the setup's order.
struct ExportRun {
    std::vector<ExportVoice> voices;
    // The setup has several voices (also when fewer are taken): a file of
    // format 1 whose tracks are named after their voices.
    bool several = false;
    // Each range's last position is fixed from it; offsets read the
    // lookup's size as each position is resolved.
    std::int32_t dataSizeAtStart = 0;
    // The heard timing's: without a tempo 1 tick = 1 ms as heard at the
    // speed; with one, kTicksPerQuarter ticks a quarter note, a tempo of the
    // tempo times the speed, the meter's time signature, and every note on
    // its tick.
    MusicalTime time;
    ExportProgress progress;              // before each position, counted over all voices
    std::function<void()> processEvents;  // after each position
    // Voices written at once, each track on a thread of its own, when
    // there are several voices and no processEvents: only for lookups that
    // answer from compiled tables nothing changes meanwhile (a Score's),
    // so that asking from several threads at once is safe. The bytes are
    // the one walk's. `progress` is then told on the calling thread only,
    // k counting the other threads' positions in batches, so it may leap.
    std::size_t threads = 1;
    // The heard timing's first track carries it as a text event after the
    // tempo and sequence number; the fixed timing's bytes never change.
    std::string recipe;
};

enum class ExportTiming { Fixed, Heard };

// Export MIDI in either timing, as ExportVoices and ExportVoicesHeard
// describe it. A run of one voice in a setup of one gives the track of
// ExportTrack or ExportTrackHeard (on the voice's channel, with its pan
// when off the centre and, heard, after its delay), saved as format 0.
// The writer's buffer-full error propagates.
VoiceExport ExportMidi(const ExportRun& run, ExportTiming timing);

// The processor cores this process may run on (its affinity), at least 1.
std::size_t UsableCores();

// What ExportVoices and ExportVoicesHeard walk: the voices taken, each
// through its score, the voices written at once on up to `threads` threads.
ExportRun VoicesRun(VoiceScores& voices, const ExportProgress& progress = {}, std::size_t threads = UsableCores());

// ExportMidi's file, written into `file` (begun here, not committed) as
// VoiceExport::SaveToFile writes it: each track as soon as it and those
// before it are complete, while the later ones are still walked. The
// walk's errors propagate; the file keeps its own for Commit. Returns the
// notes written.
std::int64_t ExportMidiInto(MidiFileOut& file, const ExportRun& run, ExportTiming timing);

// Export MIDI of the voices taken, on every core. With several voices in the setup: a file
// of format 1, one track per voice taken in the fixed timing, each a fixed
// writer of its own (so each holds what one track of Export MIDI holds),
// the first with the tempo and sequence number, each named "Voice N" with
// the voice's pan at its start and its notes on its channel. A voice's
// delay is not written: the fixed timing keeps no durations either.
VoiceExport ExportVoices(VoiceScores& voices, const ExportProgress& progress = {});

// Export MIDI as heard of the voices taken. With several voices in the
// setup: a file of format 1 with a tempo track (tempo, sequence number)
// and one track per voice taken, named "Voice N", its pan at the start,
// its notes on its channel where they sound: after its delay, each as long
// as Play sounds it; the track ends when the voice does.
// `recipe`, when not empty, goes into the first track as ExportRun's does.
VoiceExport ExportVoicesHeard(VoiceScores& voices, const ExportProgress& progress = {},
                              const std::string& recipe = {});

// ExportVoices or ExportVoicesHeard (with `recipe`) as ExportMidiInto
// writes them into `file`.
std::int64_t ExportVoicesInto(MidiFileOut& file, VoiceScores& voices, ExportTiming timing,
                              const ExportProgress& progress = {}, const std::string& recipe = {},
                              std::size_t threads = UsableCores());

// Status panel text for position k of n: "k of n".
std::string ExportProgressText(std::int64_t k, std::int64_t n);

}  // namespace sonorix
