// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One run over the data: play, pause, stop, loop, nesting, jump and step.
// Nothing here blocks or sleeps: the owner calls Advance() when the clock
// it gave says a wake is due, and between calls the caller's thread is free.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "mapping/map_symbol.h"
#include "score/note_event.h"
#include "score/note_output.h"

namespace sonorix {

// The cells of one visualisation row: "Number", "Value", "Note",
// "Instrument", "Duration", "Volume" (UTF-8).
using VisualisationRow = std::array<std::string, 6>;

// The list shows this many of the latest rows.
inline constexpr int kVisualisationRows = 11;

// The row of an event: the symbol as SymbolCell shows it, the note text;
// instrument, duration and volume stay empty without a note.
VisualisationRow MakeVisualisationRow(const NoteEvent& event);

// Where a run's time comes from. A run asks to be woken; whoever owns the
// clock then calls Transport::Advance.
class TransportClock {
public:
    virtual ~TransportClock() = default;
    virtual std::int64_t NowMs() = 0;
    // Advance is wanted at `dueMs` or as soon after as can be. `noteMs` is
    // the length of a note that has just started and ends then, 0 when the
    // wake is for anything else. Replaces the request made before.
    virtual void WakeAt(std::int64_t dueMs, std::int64_t noteMs) = 0;
    virtual void CancelWake() = 0;
    // How far ahead of NowMs a run hands its notes to an output that takes
    // them ahead of time (a synth on its own sample clock); 0 for an output
    // that sounds what it gets at once. For such a clock NowMs is the
    // earliest time a note can still be given and sound on time.
    virtual std::int64_t LookaheadMs() { return 0; }
    // The time being heard now; NowMs when notes sound as they are given.
    virtual std::int64_t HeardMs() { return NowMs(); }
};

enum class TransportState { stopped, playing, paused };

// What a run needs of its owner: the current data and mapping (read at
// every position, so edits are heard at the next one) and where it shows
// itself.
class TransportHost : public SetupLookup {
public:
    virtual bool LoopChecked() = 0;
    virtual void ClearRows() = 0;
    virtual void AddRow(const VisualisationRow& row, const NoteEvent& event) = 0;
    // The position a run or a step sounds now.
    virtual void Sounding(const NoteEvent&) {}
    // "PLAY" / "PAUSE" / "STOP": every run shows PLAY when it starts and
    // STOP when it ends, also a nested one.
    virtual void StateShown(TransportState state) = 0;
    // The outermost run has ended.
    virtual void RunEnded() {}
    // The lookup of voice `index` (0 is voice 1): the host itself unless it
    // holds several voices.
    virtual SetupLookup& VoiceLookup(std::size_t index) {
        (void)index;
        return *this;
    }
    // A row of voice `index`; a host of one voice takes it as AddRow.
    virtual void AddVoiceRow(const VisualisationRow& row, const NoteEvent& event, std::size_t index) {
        (void)index;
        AddRow(row, event);
    }
};

// One voice of a run: whose lookup resolves its positions, its range, when
// it enters and how its notes go out.
struct RunVoice {
    std::size_t index = 0;  // as VoiceLookup knows it
    RunParameters range;
    std::int64_t delayMs = 0;  // from the run's start to its first position; below 0 counts as 0
    NoteRule rule;             // its channel and pan
};

// Where a jump outside a run's range takes it: from the position on, with
// the range's length kept where the data allows. The position itself when
// it lies inside.
RunParameters RangeMovedTo(const RunParameters& range, std::int64_t position, std::int32_t dataSize);

class Transport {
public:
    // Far longer than a late wake-up on a loaded machine, which a run absorbs
    // by keeping to its timeline; a run held up longer starts its timing anew.
    static constexpr std::int64_t kFarBehindMs = 250;
    // The same for notes handed ahead: a run that woke so late that its next
    // note is due already, by at most this, sends what is late at once, cut
    // to its planned end, and every later note keeps its planned time.
    // Farther behind, a stall rather than a late wake-up, it starts anew
    // instead of dropping the notes it missed.
    static constexpr std::int64_t kLateKeptMs = 100;
    // Handing ahead, a run reaches further while its wake-ups come late (on a
    // starved machine): to twice the latest lateness past the clock's own
    // lookahead, at most kMaxLookaheadMs in all. After kLookaheadHoldMs with
    // every wake-up on time it shrinks back by kLookaheadShrinkPerS a second.
    // Taking back what was handed ahead keeps Stop, Pause and edits as quick
    // as before; what the longer reach costs is more positions resolved
    // again at each of them.
    static constexpr std::int64_t kMaxLookaheadMs = 500;
    static constexpr std::int64_t kLateWakeMs = 10;  // later than this is late
    static constexpr std::int64_t kLookaheadHoldMs = 10'000;
    static constexpr std::int64_t kLookaheadShrinkPerS = 40;
    // Positions without a note resolved in one call before the caller gets
    // its thread back.
    static constexpr int kSilentPositionsPerAdvance = 256;
    // How often a looping run that found nothing to play looks again.
    static constexpr std::int64_t kEmptyPassRetryMs = 50;
    // With notes handed over ahead of time, a row is shown this long before
    // its note is heard by the output's clock, within a frame of the screen:
    // a late wake must not put the list behind the sound, and the 2 ms left
    // of the frame take a clock read a little ahead of the sound.
    static constexpr std::int64_t kShowLeadMs = 14;
    // How long the test note sounds.
    static constexpr std::int64_t kTestNoteMs = 500;

    Transport(TransportHost& host, NoteOutput& output, TransportClock& clock);
    ~Transport();
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    // Starts a run over `range` (the end lowered to the data size). Started
    // while another runs, it holds that one up until it ends; the one under
    // it then goes on at its next position. The first position sounds now
    // unless a note is still sounding, which completes first.
    void Play(const RunParameters& range);
    // The same with several voices playing together, each on its own
    // timeline (its delay, then its own durations) over its own range; a
    // pass ends when the last voice has ended, and Loop starts every voice
    // again from its start together. At most kMaxVoices are taken. Each
    // run keeps its own voices' rules (channel, pan, last program): a run
    // started meanwhile never changes those of the run it holds up.
    void Play(const std::vector<RunVoice>& voices);
    // Every run ends at its next position; a sounding note completes.
    void Stop();
    // Holds the run at its next position with no note sounding; false when
    // nothing plays (no pause then).
    bool SetPaused(bool paused);
    // The run goes on from `position` at its next position. Outside its
    // range the range moves there (RangeMovedTo), for this pass and the next.
    // Every voice goes there and enters after its delay, as at a start.
    void JumpTo(std::int64_t position);
    // Sounds one position as Play would, at most `limitMs` long, cutting a
    // step still sounding; ignored while a run plays. `everyProgram`: its
    // program is sent even when it is the last one sent, the record of the
    // last program stays as it was, and no position is marked.
    void Audition(const NoteEvent& event, std::int64_t limitMs, bool everyProgram = false);
    // The test note: `note` at `volume` with program `instrument` on channel
    // 1 for kTestNoteMs, its program sent every time; values go out as their
    // low 8 bits. Asked for while one sounds, it follows that one; it cuts
    // a step still sounding. During a run it sounds beside the run and
    // changes none of the run's rules; Play and Halt drop those not begun.
    void TestNote(std::int32_t note, std::int32_t volume, std::int32_t instrument);
    // Steps from now on go out by `rule` (a voice's channel). On another
    // channel than before, what a step still sounds ends first and the
    // record of the last program starts anew. Ignored while a run plays.
    void UseStepRule(const NoteRule& rule);
    // Holds everything at the next position (a box that keeps the run
    // standing) until Release; nestable.
    void Hold();
    void Release();
    // Ends everything at once: a sounding note is switched off now.
    void Halt();
    // The clock now keeps another device's time, with the run held: what was
    // handed ahead is forgotten and the run times itself anew; the new
    // device gets every voice's program and pan again.
    void ClockChanged();
    // The data or the mapping changed. Notes handed over ahead of time and
    // not yet sounded are taken back and resolved again, so the edit is
    // heard from the next position that has not started sounding.
    void Rescore();

    // Does what is due by the clock's time.
    void Advance();

    // How far ahead of the clock's time notes are handed now: the clock's
    // own lookahead, grown while wake-ups come late; 0 for an output that
    // sounds what it gets at once.
    std::int64_t LookaheadMs();

    TransportState State() const;
    bool Playing() const { return !runs_.empty(); }
    // Nothing plays, nothing sounds and nothing is waiting to be heard.
    bool Idle() const { return runs_.empty() && ahead_.empty() && testNotes_.empty(); }
    bool Paused() const { return paused_ && Playing(); }
    bool StopRequested() const { return stopRequested_; }
    // The record of the last program of the innermost run's first voice;
    // between runs, the one steps go by (the last run's first voice's).
    std::int32_t LastInstrument() const;
    // The range of the innermost run's first voice, as a jump may have moved it.
    std::optional<RunParameters> RunRange() const;

private:
    // One voice of a run.
    struct Lane {
        std::size_t voice = 0;
        RunParameters range;
        NoteRule rule;  // this run's own, for this voice
        std::int64_t last = 0;
        std::int64_t next = 0;  // the position to sound next
        std::int64_t delayMs = 0;
        // On the run's timeline: its delay plus the time of its positions so far.
        std::int64_t elapsedMs = 0;
        std::int64_t playedUs = 0;  // of its positions so far, summed unrounded
        bool started = false;   // its pan has gone out
        bool tookTime = false;  // it sounded a note this pass
        bool Done() const { return next > last; }
    };
    struct Run {
        std::vector<Lane> lanes;
        bool playedThisPass = false;
        bool timing = false;  // its timeline starts at its first note
        std::int64_t anchorMs = 0;
    };
    enum class Kind { position, step, testNote };

    // What was handed to the output, kept until it has been heard: a
    // position of a run, a step or the test note.
    struct Ahead {
        Kind kind = Kind::position;
        NoteEvent event;
        std::uint64_t id = 0;
        std::int64_t onsetMs = 0;
        std::int64_t endMs = 0;     // onset + its time; the onset without a note
        std::int64_t lengthMs = 0;  // as the clock is told of it
        // The rule its note went on by; its note off goes by it too. The
        // test note's own.
        NoteRule rule;
        bool shown = false;
        bool sent = false;
        bool offSent = false;
        bool missed = false;  // handed over after its planned end: nothing of it sounds
        bool queued = false;  // a test note of TestNote's
        std::size_t run = 0;
        std::size_t lane = 0;
        std::size_t voice = 0;
        // What taking it back restores.
        std::optional<Run> runBefore;
        std::int32_t instrumentBefore = -1;
        bool Sounding() const { return sent && event.HasNote() && !offSent; }
    };

    void Work();
    // One round of the loop: the note offs due, the rows due, then one
    // position or one change of a run; false when nothing more can be done.
    bool Pump(int& silentBudget);
    bool StepRun(int& silentBudget);
    // The innermost run found no position to go on with now.
    bool PassEnded(std::int64_t now);
    // Where the innermost run's timeline stands for `lane`'s next position.
    void Retime(Run& run, const Lane& lane, std::int64_t now);
    void HandPosition(std::size_t run, std::size_t lane, std::int64_t onset, int& silentBudget);
    void Sound(const NoteEvent& event, std::int64_t limitMs, Kind kind, const NoteRule& testRule, std::int64_t onset,
               bool queued = false);
    // The next test note asked for, once the one before has ended.
    bool SoundTestNote();
    // Shows the entry when its time has come, then sends it.
    void Hand(Ahead&& entry);
    void Send(Ahead& entry);
    void SendOff(Ahead& entry);
    void SendDueOffs();
    // Shows what is due by the time heard; drops what has been heard.
    void ShowDue();
    // Takes back what was handed over and has not started sounding; a note
    // heard now keeps its end, or ends at `cutAt` if it is earlier
    // (`stepsOnly`: only a step's or the test note's).
    void TakeBack(std::optional<std::int64_t> cutAt = std::nullopt, bool stepsOnly = false);
    void Wake();
    // A wake-up came `lateMs` after the time asked for.
    void NoteLateness(std::int64_t lateMs);
    // What the lookahead has grown by, as it stands at `now`.
    std::int64_t GrownMs(std::int64_t now) const;
    void WantWake(std::int64_t ms) { wantWake_ = wantWake_ ? std::min(*wantWake_, ms) : ms; }
    // The latest end of a note handed over and not yet heard.
    std::optional<std::int64_t> LatestEnd() const;
    bool StepSounding(std::int64_t now) const;
    // The lane to go on next: not done, the earliest on the timeline (the
    // first of equals); nullopt when there is none.
    static std::optional<std::size_t> NextLane(const Run& run);
    // Starts a new pass of the innermost run, every voice from its start,
    // the timeline going on from where the pass before ended.
    static void NextPass(Run& run);
    void ApplyJump(Run& run, std::int64_t position);
    void EndRun();
    void Show(TransportState state);

    TransportHost& host_;
    NoteOutput& output_;
    TransportClock& clock_;
    // What steps go by: after a run, the rule of its first voice.
    NoteRule stepRule_;
    std::vector<Run> runs_;  // innermost last
    std::deque<Ahead> ahead_;
    std::deque<NoteEvent> testNotes_;  // asked for, not yet handed over
    std::uint64_t lastId_ = 0;
    std::optional<std::int64_t> jump_;
    bool stopRequested_ = false;
    bool paused_ = false;
    int holds_ = 0;
    bool working_ = false;
    bool again_ = false;
    bool restartTiming_ = false;
    std::optional<std::int64_t> retryAtMs_;
    std::optional<std::int64_t> wantWake_;
    std::optional<std::int64_t> askedWakeMs_;  // the wake asked for, not before the time it was asked at
    std::int64_t grownMs_ = 0;                 // at the latest late wake-up
    std::int64_t lastLateMs_ = 0;
};

}  // namespace sonorix
