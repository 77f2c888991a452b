// SPDX-License-Identifier: GPL-3.0-or-later
#include "smf/export.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#ifdef __linux__
#include <sched.h>
#endif

#include "common/midi_bytes.h"
#include "mapping/note_value.h"
#include "score/note_output.h"
#include "score/voices.h"

namespace sonorix {

namespace {

// 545455 microseconds per quarter note: 110 beats per minute.
constexpr std::uint8_t kTempo[3] = {0x08, 0x52, 0xAF};
constexpr std::uint32_t kNoteTicks = 127;
// The bytes of a position with a note: its note on at delta 0 and its note
// off a two-byte delta later.
constexpr std::size_t kTypicalPosition = 9;
// 500000 microseconds per quarter note at 500 ticks each: one tick per ms.
constexpr std::uint8_t kHeardTempo[3] = {0x07, 0xA1, 0x20};

// How the heard timing counts a run's time in ticks.
struct HeardTicks {
    std::array<std::uint8_t, 3> tempo{kHeardTempo[0], kHeardTempo[1], kHeardTempo[2]};
    std::optional<Meter> meter;
    bool musical = false;  // ticks of kTicksPerQuarter at the tempo, else ms as heard

    explicit HeardTicks(const MusicalTime& time) {
        if (!time.tempo) return;
        musical = true;
        // The speed plays the same ticks faster: it is written into the tempo.
        const auto us = std::clamp<std::int64_t>(
            std::llround(60'000'000.0 / (*time.tempo * time.speed / kNormalSpeed)), 1, 0xFFFFFF);
        tempo = {static_cast<std::uint8_t>(us >> 16), static_cast<std::uint8_t>(us >> 8), static_cast<std::uint8_t>(us)};
        meter = time.meter.value_or(Meter{});
    }
    // Ticks before a voice's first position: its delay in ms as heard, as
    // every output takes it; at a tempo, in thousandths of a tick that the
    // voice's notes are summed onto.
    std::int64_t Delay(const VoiceSetup& voice, const MusicalTime& time) const {
        const std::int64_t ms = std::max<std::int32_t>(voice.delayMs, 0);
        return musical ? MsToMilliTicks(ms, *time.tempo) : HeardMs(ms, time.speed) * 1000;
    }
    // The ticks `e` takes after `played` thousandths (then moved past it):
    // microseconds as heard, or thousandths of a tick at the tempo.
    std::int64_t Of(const NoteEvent& e, std::int64_t& played) const {
        const std::int64_t before = UsToMs(played);
        played += musical ? e.TimeMilliTicks() : e.TimeUs();
        return UsToMs(played) - before;
    }
    void WriteHead(TMIDIWriter& writer) const {
        writer.WriteTempo(tempo[0], tempo[1], tempo[2]);
        if (meter) writer.WriteTimeSignature(static_cast<std::uint8_t>(meter->beats), static_cast<std::uint8_t>(meter->unit));
    }
};

// The hooks as the lookup the core resolves through.
class HookLookup final : public SetupLookup {
public:
    explicit HookLookup(const ExportHooks& hooks) : hooks_(hooks) {}
    std::int32_t DataSize() override { return hooks_.dataSize(); }
    MapResult Map(std::int64_t position, TMapKind kind) override { return hooks_.map(position, kind); }

private:
    const ExportHooks& hooks_;
};

// Ticks since a track's last event, taken by the next one; a gap longer than
// one delta can carry is bridged with empty text events. The fixed timing
// adds none, so every event of its comes at delta 0 but the note offs.
struct PendingTicks {
    TMIDIWriter& writer;
    std::int64_t ticks = 0;

    std::uint32_t operator()() {
        if (ticks > TMIDIWriter::kMaxDelta) [[unlikely]] Bridge();
        return static_cast<std::uint32_t>(std::exchange(ticks, 0));
    }

private:
    // Out of the way of every event's few instructions.
    [[gnu::noinline]] void Bridge() {
        while (ticks > TMIDIWriter::kMaxDelta) {
            writer.WriteEmptyText(TMIDIWriter::kMaxDelta);
            ticks -= TMIDIWriter::kMaxDelta;
        }
    }
};

// A voice's messages into its track, each at `delta()` ticks after the last.
class TrackOutput final : public NoteOutput {
public:
    TrackOutput(TMIDIWriter& w, PendingTicks& delta, std::int64_t& notes, std::uint32_t noteTicks)
        : writer_(w), delta_(delta), notes_(notes), noteTicks_(noteTicks) {}
    void Channel(std::uint8_t channel) override { channel_ = channel; }
    void Controller(std::uint8_t controller, std::uint8_t value) override {
        writer_.WriteController(controller, value, delta_(), channel_);
    }
    void ProgramChange(std::uint8_t program) override { writer_.WriteProgramChange(program, delta_(), channel_); }
    void NoteOn(std::uint8_t note, std::uint8_t velocity) override {
        writer_.WriteNoteOn(note, velocity, delta_(), channel_);
    }
    void NoteOff(std::uint8_t note, std::uint8_t velocity) override {
        // The fixed timing's every note its own length, whatever its duration.
        const std::uint32_t d = delta_();
        writer_.WriteNoteOff(note, velocity, noteTicks_ ? noteTicks_ : d, channel_);
        ++notes_;
    }

private:
    TMIDIWriter& writer_;
    PendingTicks& delta_;
    std::int64_t& notes_;
    std::uint32_t noteTicks_;
    std::uint8_t channel_ = 0;
};

// A voice's track name: "Voice 2".
std::string VoiceName(std::size_t index) { return "Voice " + std::to_string(index + 1); }

std::int64_t LastOf(const ExportVoice& v, std::int32_t dataSizeAtStart) {
    return LastNotePosition(v.voice.range, v.dataSizeAtStart.value_or(dataSizeAtStart));
}

// The head of a run's first track: its tempo and sequence number and, heard, the recipe.
void WriteRunHead(const ExportRun& run, bool heard, const HeardTicks& ticks, TMIDIWriter& writer) {
    if (heard) ticks.WriteHead(writer); else writer.WriteTempo(kTempo[0], kTempo[1], kTempo[2]);
    writer.WriteSequenceNumber(1);
    if (heard && !run.recipe.empty()) writer.WriteText(run.recipe);
}

// A voice's positions into its track, each resolved through the voice's
// lookup when reached, `step()` before each; then the end of the track.
// `lastInstrument` (may be null) follows the program changes as they are
// considered. Returns the notes written.
template <class Step>
std::int64_t WalkVoice(const ExportRun& run, const ExportVoice& v, bool heard, const HeardTicks& ticks,
                       TMIDIWriter& writer, std::int32_t* lastInstrument, Step&& step) {
    std::int64_t notes = 0;
    PendingTicks delta{writer};
    if (run.several) writer.WriteTrackName(VoiceName(v.index));
    TrackOutput out(writer, delta, notes, heard ? 0 : kNoteTicks);
    NoteRule rule(v.voice, run.several);
    rule.Start(out);
    std::int64_t played = ticks.Delay(v.voice, run.time);
    if (heard) delta.ticks = UsToMs(played);
    const RunParameters& range = v.voice.range;
    const std::int64_t last = LastOf(v, run.dataSizeAtStart);
    // A note on and its note off a position, as most positions have: a track
    // that grows meanwhile is not copied. A block that large may not be had
    // at once; the track then grows as it goes.
    try {
        if (last >= range.noteFrom) writer.Reserve(static_cast<std::size_t>(last - range.noteFrom + 1) * kTypicalPosition);
    } catch (const std::bad_alloc&) {
    }
    // Inlined into the loop, where the output's type is known and its calls are direct.
    const auto sound = [&](const NoteEvent& e) __attribute__((always_inline)) {
        rule.Begin(e, out);
        if (lastInstrument) *lastInstrument = rule.LastInstrument();
        rule.NoteOn(e, out);
        // A note that is not sent still takes its time.
        if (heard) delta.ticks += ticks.Of(e, played);
        rule.NoteOff(e, out);
    };
    for (std::int64_t p = range.noteFrom; p <= last; ++p) {
        step();
        // The lookup is asked at every position: it may hand new answers.
        const CompiledVoice* compiled = v.lookup->Compiled();
        if (const NoteEvent* shared = compiled ? compiled->OwnByteEvent(range, p) : nullptr) sound(*shared);
        else sound(ResolveEvent(*v.lookup, range, p));
        if (run.processEvents) run.processEvents();
    }
    // Time taken by trailing notes that were not sent still counts.
    writer.WriteEndOfTrack(delta());
    return notes;
}

// Told of each track, by its place in the file, once it is complete; from
// any of the walk's threads as they finish, possibly two at once.
using TrackFinished = std::function<void(std::size_t track)>;

// Thrown inside a helper's walk when another thread has failed.
struct WalkStopped {};

// The voices' tracks written at once, each on one thread from its first
// position to its last, the threads taking the next voice not yet begun.
// Progress is told on the calling thread alone, counting the others'
// positions in batches, so no cache line is shared a position. The first
// failure stops the rest: the calling thread's (an interruption from its
// progress), else the first failed track's, as the one walk would meet it.
std::int64_t WalkAtOnce(const ExportRun& run, bool heard, const HeardTicks& ticks,
                        const std::vector<TMIDIWriter*>& writers, std::int64_t total, std::size_t threads,
                        const TrackFinished& finished, std::size_t firstTrack) {
    constexpr std::int64_t kBatch = 1024, kTold = 64;
    const std::size_t count = run.voices.size();
    std::vector<std::int64_t> notes(count, 0);
    std::vector<std::exception_ptr> failures(count);
    std::exception_ptr callerFailure;
    std::atomic<std::size_t> next{0};
    std::atomic<std::int64_t> doneElsewhere{0};
    std::atomic<bool> stop{false};
    std::int64_t callerMine = 0;  // the calling thread's positions
    std::int64_t told = 0;        // the last count told
    const auto tell = [&](std::int64_t done) {
        if (done <= told || !run.progress) return;
        told = done;
        run.progress(done, total);
    };
    const auto work = [&](bool caller) {
        std::int64_t helperMine = 0;
        std::int64_t& mine = caller ? callerMine : helperMine;
        for (std::size_t k; !stop.load(std::memory_order_relaxed) && (k = next.fetch_add(1)) < count;) {
            try {
                // Written on this thread's own stack: writers side by side
                // share cache lines, which every event would pull across.
                TMIDIWriter writer = std::move(*writers[k]);
                notes[k] = WalkVoice(run, run.voices[k], heard, ticks, writer, nullptr, [&] {
                    // Told every kTold positions: the leaps are there anyway.
                    if (caller && mine % kTold == 0) tell(mine + 1 + doneElsewhere.load(std::memory_order_relaxed));
                    if (++mine % kBatch != 0) return;
                    if (!caller) doneElsewhere.fetch_add(kBatch, std::memory_order_relaxed);
                    if (stop.load(std::memory_order_relaxed)) throw WalkStopped{};
                });
                *writers[k] = std::move(writer);
                if (finished) finished(firstTrack + k);
            } catch (const WalkStopped&) {
                return;
            } catch (...) {
                (caller ? callerFailure : failures[k]) = std::current_exception();
                stop = true;
                return;
            }
        }
    };
    {
        std::mutex m;
        std::condition_variable helperDone;
        std::size_t busy = 0;
        std::vector<std::jthread> helpers;
        try {
            for (std::size_t t = 1; t < threads; ++t) {
                {
                    const std::lock_guard lock(m);
                    ++busy;
                }
                try {
                    helpers.emplace_back([&] {
                        work(false);
                        const std::lock_guard lock(m);
                        --busy;
                        helperDone.notify_all();
                    });
                } catch (...) {
                    const std::lock_guard lock(m);
                    --busy;
                    throw;
                }
            }
        } catch (const std::system_error&) {
            // Fewer threads than asked: those there are take every voice.
        }
        work(true);
        // Out of voices, the calling thread still tells the others'
        // progress, through which an interruption stops them, until they
        // are done: the helpers may well have taken every voice.
        std::unique_lock lock(m);
        while (!helperDone.wait_for(lock, std::chrono::milliseconds(20), [&] { return busy == 0; })) {
            lock.unlock();
            if (!stop.load()) {
                try {
                    tell(callerMine + doneElsewhere.load(std::memory_order_relaxed));
                } catch (...) {
                    callerFailure = std::current_exception();
                    stop = true;
                }
            }
            lock.lock();
        }
        lock.unlock();
        // The end is told as the one walk tells it, once every position is
        // written: also when the helpers were done before this thread began.
        if (!stop.load()) {
            try {
                tell(total);
            } catch (...) {
                callerFailure = std::current_exception();
            }
        }
    }
    if (callerFailure) std::rethrow_exception(callerFailure);
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
    std::int64_t sum = 0;
    for (const std::int64_t n : notes) sum += n;
    return sum;
}

// The one walk of Export MIDI, for both timings and any number of voices:
// every voice's positions into its own track, each resolved through the
// voice's lookup when the walk reaches it. `track` gives each next track's
// writer, empty. `lastInstrument` (may be null) follows the last voice's
// program changes as they are considered.
std::int64_t Walk(const ExportRun& run, ExportTiming timing, const std::function<TMIDIWriter&()>& track,
                  std::int32_t* lastInstrument, const TrackFinished& finished = {}) {
    const bool heard = timing == ExportTiming::Heard;
    const HeardTicks ticks(run.time);
    std::int64_t total = 0;
    for (const ExportVoice& v : run.voices)
        total += std::max<std::int64_t>(LastOf(v, run.dataSizeAtStart) - v.voice.range.noteFrom + 1, 0);
    // The heard timing of several voices keeps its tempo on a track of its own.
    const bool tempoTrack = heard && run.several;
    if (tempoTrack) {
        TMIDIWriter& writer = track();
        WriteRunHead(run, heard, ticks, writer);
        writer.WriteEndOfTrack();
        if (finished) finished(0);
    }
    const std::size_t firstTrack = tempoTrack ? 1 : 0;
    std::vector<TMIDIWriter*> writers;
    const std::size_t tracks = std::max<std::size_t>(run.voices.size(), tempoTrack ? 0 : 1);
    for (std::size_t k = 0; k < tracks; ++k) writers.push_back(&track());
    if (!tempoTrack) WriteRunHead(run, heard, ticks, *writers.front());
    if (run.voices.empty()) {
        if (!writers.empty()) {
            writers.front()->WriteEndOfTrack();
            if (finished) finished(0);
        }
        return 0;
    }
    const std::size_t threads = std::min(run.threads, run.voices.size());
    if (threads > 1 && !run.processEvents && !lastInstrument)
        return WalkAtOnce(run, heard, ticks, writers, total, threads, finished, firstTrack);
    std::int64_t done = 0, notes = 0;
    for (std::size_t k = 0; k < run.voices.size(); ++k) {
        notes += WalkVoice(run, run.voices[k], heard, ticks, *writers[k], lastInstrument, [&] {
            if (run.progress) run.progress(++done, total);
        });
        if (finished) finished(firstTrack + k);
    }
    return notes;
}

// A run of one voice over the hooks, as the exports of one track take it.
ExportRun HookRun(const RunParameters& params, std::int32_t dataSizeAtStart, const ExportHooks& hooks,
                  SetupLookup& lookup) {
    ExportRun run;
    ExportVoice& v = run.voices.emplace_back();
    v.voice.range = params;
    v.lookup = &lookup;
    run.dataSizeAtStart = dataSizeAtStart;
    run.progress = hooks.progress;
    run.processEvents = hooks.processEvents;
    return run;
}

}  // namespace

std::int64_t ExportTrack(TMIDIWriter& writer, const RunParameters& params, std::int32_t dataSizeAtStart,
                         std::int32_t& lastInstrument, const ExportHooks& hooks) {
    lastInstrument = -1;
    HookLookup lookup(hooks);
    return Walk(HookRun(params, dataSizeAtStart, hooks, lookup), ExportTiming::Fixed,
                [&writer]() -> TMIDIWriter& {
                    writer.Clear();
                    return writer;
                },
                &lastInstrument);
}

TMIDIWriter MakeHeardWriter() { return TMIDIWriter(kHeardDivision, TMIDIWriter::Capacity::Growing); }

std::uint16_t HeardDivision(const MusicalTime& time) {
    return time.tempo ? static_cast<std::uint16_t>(kTicksPerQuarter) : kHeardDivision;
}

TMIDIWriter MakeHeardWriter(const MusicalTime& time) {
    return TMIDIWriter(HeardDivision(time), TMIDIWriter::Capacity::Growing);
}

std::int64_t ExportTrackHeard(TMIDIWriter& writer, const RunParameters& params, std::int32_t dataSizeAtStart,
                              const ExportHooks& hooks) {
    HookLookup lookup(hooks);
    return Walk(HookRun(params, dataSizeAtStart, hooks, lookup), ExportTiming::Heard,
                [&writer]() -> TMIDIWriter& {
                    writer.Clear();
                    return writer;
                },
                nullptr);
}

void VoiceExport::SaveToFile(const std::filesystem::path& file) const {
    if (!formatOne) return tracks.front().SaveToFile(file);
    std::vector<const TMIDIWriter*> all;
    for (const TMIDIWriter& t : tracks) all.push_back(&t);
    TMIDIWriter::WriteMidiFile(file, all, tracks.front().Division());
}

namespace {

// Fills `out` with the run's tracks, telling `finished` of each.
void WalkRun(VoiceExport& out, const ExportRun& run, ExportTiming timing, const TrackFinished& finished) {
    out.formatOne = run.several;
    // Every track is made before the walk writes into them: none may move.
    out.tracks.reserve(run.voices.size() + 1);
    out.notes = Walk(run, timing,
                     [&out, timing, &run]() -> TMIDIWriter& {
                         return timing == ExportTiming::Heard ? out.tracks.emplace_back(MakeHeardWriter(run.time))
                                                              : out.tracks.emplace_back();
                     },
                     nullptr, finished);
}

}  // namespace

VoiceExport ExportMidi(const ExportRun& run, ExportTiming timing) {
    VoiceExport out;
    WalkRun(out, run, timing, {});
    return out;
}

std::int64_t ExportMidiInto(MidiFileOut& file, const ExportRun& run, ExportTiming timing) {
    const bool heard = timing == ExportTiming::Heard;
    const std::size_t tracks = heard && run.several ? run.voices.size() + 1 : std::max<std::size_t>(run.voices.size(), 1);
    file.Begin(run.several ? 1 : 0, tracks, heard ? HeardDivision(run.time) : TMIDIWriter::kDivision);
    // A track goes in once those before it have; one walked ahead of them
    // waits in memory.
    std::mutex mutex;
    std::vector<bool> complete(tracks, false);
    std::size_t next = 0;
    VoiceExport out;
    WalkRun(out, run, timing, [&](std::size_t k) {
        const std::lock_guard lock(mutex);
        complete[k] = true;
        for (; next < tracks && complete[next]; ++next) file.Add(out.tracks[next]);
    });
    return out.notes;
}

std::size_t UsableCores() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

ExportRun VoicesRun(VoiceScores& voices, const ExportProgress& progress, std::size_t threads) {
    ExportRun run;
    for (std::size_t k = 0; k < voices.Count(); ++k) {
        ExportVoice& v = run.voices.emplace_back();
        v.index = voices.IndexOf(k);
        v.voice = voices.VoiceOf(k);
        v.voice.range = voices.ScoreOf(k).Range();
        v.lookup = &voices.ScoreOf(k);
        v.dataSizeAtStart = voices.ScoreOf(k).DataSize();
    }
    run.several = voices.Several();
    run.time = voices.Time();
    run.dataSizeAtStart = voices.DataSize();
    run.progress = progress;
    run.threads = std::max<std::size_t>(threads, 1);
    return run;
}

VoiceExport ExportVoices(VoiceScores& voices, const ExportProgress& progress) {
    return ExportMidi(VoicesRun(voices, progress), ExportTiming::Fixed);
}

std::int64_t ExportVoicesInto(MidiFileOut& file, VoiceScores& voices, ExportTiming timing,
                              const ExportProgress& progress, const std::string& recipe, std::size_t threads) {
    ExportRun run = VoicesRun(voices, progress, threads);
    if (timing == ExportTiming::Heard) run.recipe = recipe;
    return ExportMidiInto(file, run, timing);
}

VoiceExport ExportVoicesHeard(VoiceScores& voices, const ExportProgress& progress, const std::string& recipe) {
    ExportRun run = VoicesRun(voices, progress);
    run.recipe = recipe;
    return ExportMidi(run, ExportTiming::Heard);
}

std::string ExportProgressText(std::int64_t k, std::int64_t n) {
    return std::to_string(k) + " of " + std::to_string(n);
}

}  // namespace sonorix
