// SPDX-License-Identifier: GPL-3.0-or-later
#include "transport/transport.h"

#include <algorithm>
#include <utility>

#include "mapping/instrument_names.h"

namespace sonorix {

VisualisationRow MakeVisualisationRow(const NoteEvent& e) {
    VisualisationRow row{std::to_string(e.position), SymbolCell(e.symbol), e.noteText};
    if (e.HasNote()) {
        row[3] = InstrumentCaption(e.instrument);
        row[4] = std::to_string(e.duration);
        row[5] = std::to_string(e.volume);
    }
    return row;
}

RunParameters RangeMovedTo(const RunParameters& range, std::int64_t position, std::int32_t dataSize) {
    RunParameters moved = range;
    const std::int64_t length = std::max<std::int64_t>(std::int64_t{range.noteTo} - range.noteFrom + 1, 1);
    moved.noteFrom = static_cast<std::int32_t>(position);
    if (position > range.noteTo) {
        const std::int64_t end = std::max<std::int64_t>(std::min<std::int64_t>(position + length - 1, dataSize), position);
        moved.noteTo = static_cast<std::int32_t>(std::min<std::int64_t>(end, INT32_MAX));
    }
    return moved;
}

Transport::Transport(TransportHost& host, NoteOutput& output, TransportClock& clock)
    : host_(host), output_(output), clock_(clock) {}

Transport::~Transport() {
    // No note may outlive the window that started it.
    TakeBack(clock_.NowMs());
    clock_.CancelWake();
}

TransportState Transport::State() const {
    if (runs_.empty()) return TransportState::stopped;
    return paused_ ? TransportState::paused : TransportState::playing;
}

std::int32_t Transport::LastInstrument() const {
    if (runs_.empty()) return stepRule_.LastInstrument();
    const Run& run = runs_.back();
    return run.lanes.empty() ? -1 : run.lanes[0].rule.LastInstrument();
}

std::optional<RunParameters> Transport::RunRange() const {
    if (runs_.empty() || runs_.back().lanes.empty()) return std::nullopt;
    return runs_.back().lanes[0].range;
}

void Transport::Show(TransportState state) { host_.StateShown(state); }

void Transport::Play(const RunParameters& range) { Play(std::vector<RunVoice>{RunVoice{0, range, 0, NoteRule()}}); }

void Transport::Play(const std::vector<RunVoice>& voices) {
    // A step still sounding gives way at once; a run's note completes first.
    TakeBack(clock_.NowMs(), true);
    testNotes_.clear();
    host_.ClearRows();
    Run run;
    const std::size_t count = std::min(voices.size(), static_cast<std::size_t>(kMaxVoices));
    for (std::size_t k = 0; k < count; ++k) {
        const RunVoice& voice = voices[k];
        Lane lane;
        lane.voice = voice.index;
        lane.range = voice.range;
        lane.rule = voice.rule;
        lane.last = LastNotePosition(voice.range, host_.VoiceLookup(voice.index).DataSize());
        lane.next = voice.range.noteFrom;
        lane.delayMs = std::max<std::int64_t>(voice.delayMs, 0);
        lane.elapsedMs = lane.delayMs;
        run.lanes.push_back(lane);
    }
    runs_.push_back(std::move(run));
    stopRequested_ = false;
    paused_ = false;
    jump_.reset();
    retryAtMs_.reset();
    Show(TransportState::playing);
    Work();
}

void Transport::Stop() {
    TakeBack();
    stopRequested_ = true;
    paused_ = false;
    Work();
}

bool Transport::SetPaused(bool paused) {
    if (runs_.empty()) {
        paused_ = false;
        return false;
    }
    if (paused == paused_) return true;
    paused_ = paused;
    if (paused_) TakeBack();
    Show(State());
    if (!paused_) restartTiming_ = true;
    // Paused, the note heard now still completes and its row may be due.
    Work();
    return true;
}

void Transport::JumpTo(std::int64_t position) {
    if (runs_.empty()) return;
    TakeBack();
    jump_ = position;
    restartTiming_ = true;
    Work();
}

void Transport::Audition(const NoteEvent& event, std::int64_t limitMs, bool everyProgram) {
    if (!runs_.empty()) return;
    Sound(event, limitMs, everyProgram ? Kind::testNote : Kind::step, stepRule_, clock_.NowMs());
    Work();
}

void Transport::TestNote(std::int32_t note, std::int32_t volume, std::int32_t instrument) {
    NoteEvent event;
    event.note = note;
    event.noteText = std::to_string(note);
    event.volume = volume;
    event.instrument = instrument;
    event.duration = static_cast<std::int32_t>(kTestNoteMs);
    event.durationUs = kTestNoteMs * 1000;
    testNotes_.push_back(event);
    Work();
}

bool Transport::SoundTestNote() {
    if (testNotes_.empty()) return false;
    const std::int64_t now = clock_.NowMs();
    // One follows the other, as two presses of the button do.
    std::optional<std::int64_t> end;
    for (const Ahead& a : ahead_)
        if (a.kind == Kind::testNote && a.queued && a.sent) end = std::max(end.value_or(a.endMs), a.endMs);
    if (end && *end > now + LookaheadMs()) {
        WantWake(*end - LookaheadMs());
        return false;
    }
    const NoteEvent event = testNotes_.front();
    testNotes_.pop_front();
    Sound(event, kTestNoteMs, Kind::testNote, NoteRule(), std::max(now, end.value_or(now)), true);
    return true;
}

void Transport::Sound(const NoteEvent& event, std::int64_t limitMs, Kind kind, const NoteRule& testRule,
                      std::int64_t onset, bool queued) {
    // A step still sounding is cut where this one starts.
    if (StepSounding(onset)) TakeBack(onset, true);
    Ahead step;
    step.kind = kind;
    step.queued = queued;
    step.event = event;
    step.onsetMs = step.endMs = onset;
    step.lengthMs = std::min<std::int64_t>(event.duration, limitMs);
    if (event.HasNote()) step.endMs = onset + std::max<std::int64_t>(step.lengthMs, 0);
    step.instrumentBefore = stepRule_.LastInstrument();
    if (kind == Kind::testNote) {
        step.rule = testRule;
        step.rule.Reset();
        step.shown = true;  // the test note marks no position
    }
    Hand(std::move(step));
}

void Transport::UseStepRule(const NoteRule& rule) {
    if (!runs_.empty()) return;
    if (rule.ChannelByte() == stepRule_.ChannelByte()) {
        NoteRule kept = rule;
        kept.Restore(stepRule_.LastInstrument());
        stepRule_ = kept;
        return;
    }
    if (StepSounding(clock_.NowMs())) TakeBack(clock_.NowMs(), true);
    stepRule_ = rule;
}

void Transport::Hold() {
    if (holds_++ == 0) TakeBack();
}

void Transport::Release() {
    if (holds_ == 0) return;
    if (--holds_ > 0) return;
    restartTiming_ = true;
    Work();
}

void Transport::Halt() {
    TakeBack(clock_.NowMs());
    ahead_.clear();
    testNotes_.clear();
    askedWakeMs_.reset();
    clock_.CancelWake();
    const bool wasPlaying = !runs_.empty();
    if (wasPlaying && !runs_.front().lanes.empty()) stepRule_ = runs_.front().lanes[0].rule;
    runs_.clear();
    paused_ = false;
    jump_.reset();
    retryAtMs_.reset();
    stopRequested_ = true;
    if (wasPlaying) {
        Show(TransportState::stopped);
        host_.RunEnded();
    }
}

void Transport::Advance() {
    if (askedWakeMs_) NoteLateness(clock_.NowMs() - *askedWakeMs_);
    Work();
}

std::int64_t Transport::LookaheadMs() {
    const std::int64_t base = clock_.LookaheadMs();
    return base > 0 ? base + GrownMs(clock_.NowMs()) : 0;
}

std::int64_t Transport::GrownMs(std::int64_t now) const {
    const std::int64_t onTime = now - lastLateMs_ - kLookaheadHoldMs;
    if (onTime <= 0) return grownMs_;
    return std::max<std::int64_t>(grownMs_ - onTime * kLookaheadShrinkPerS / 1000, 0);
}

void Transport::NoteLateness(std::int64_t lateMs) {
    const std::int64_t base = clock_.LookaheadMs();
    if (base <= 0 || lateMs <= kLateWakeMs) return;
    const std::int64_t now = clock_.NowMs();
    grownMs_ = std::clamp<std::int64_t>(std::max(GrownMs(now), 2 * lateMs), 0, std::max<std::int64_t>(kMaxLookaheadMs - base, 0));
    lastLateMs_ = now;
}

void Transport::ClockChanged() {
    // What sounded went with the old device, which has been closed; the new
    // one has been sent nothing, so programs and pans go out again.
    ahead_.clear();
    testNotes_.clear();
    for (Run& run : runs_) {
        for (Lane& lane : run.lanes) {
            lane.rule.Reset();
            lane.started = false;
        }
    }
    stepRule_.Reset();
    retryAtMs_.reset();
    restartTiming_ = true;
    // Lateness was of the old clock's time.
    grownMs_ = 0;
    askedWakeMs_.reset();
    clock_.CancelWake();
}

void Transport::Rescore() {
    if (runs_.empty()) return;
    TakeBack();
    Work();
}

void Transport::Work() {
    // Host calls may give commands that come back here; they are taken up
    // by the loop below instead of nesting.
    if (working_) {
        again_ = true;
        return;
    }
    working_ = true;
    int silentBudget = kSilentPositionsPerAdvance;
    wantWake_.reset();
    do {
        again_ = false;
        while (Pump(silentBudget)) {
        }
    } while (again_);
    Wake();
    working_ = false;
}

bool Transport::Pump(int& silentBudget) {
    SendDueOffs();
    ShowDue();
    return SoundTestNote() || StepRun(silentBudget);
}

bool Transport::StepRun(int& silentBudget) {
    if (runs_.empty()) return false;
    if (holds_ > 0 || (paused_ && !stopRequested_)) {
        restartTiming_ = true;
        return false;
    }
    const std::int64_t now = clock_.NowMs();
    const std::size_t index = runs_.size() - 1;
    if (jump_) ApplyJump(runs_[index], *std::exchange(jump_, std::nullopt));
    const std::optional<std::size_t> next = NextLane(runs_[index]);
    if (stopRequested_ || !next) return PassEnded(now);
    if (silentBudget <= 0) {
        WantWake(now);
        return false;
    }
    Run& run = runs_[index];
    Retime(run, run.lanes[*next], now);
    // "Sound now" is handing over with no time ahead.
    const std::int64_t onset = run.anchorMs + run.lanes[*next].elapsedMs;
    const std::int64_t lookahead = LookaheadMs();
    if (onset > now + lookahead) {
        WantWake(onset - lookahead);
        return false;
    }
    HandPosition(index, *next, onset, silentBudget);
    return true;
}

bool Transport::PassEnded(std::int64_t now) {
    if (!stopRequested_ && host_.LoopChecked()) {
        Run& run = runs_.back();
        if (!run.playedThisPass) {
            // Nothing to play: look again a little later rather than spin.
            if (!retryAtMs_) retryAtMs_ = now + kEmptyPassRetryMs;
            if (now < *retryAtMs_) {
                WantWake(*retryAtMs_);
                return false;
            }
            retryAtMs_.reset();
        }
        NextPass(run);
        return true;
    }
    // The last run ends once what it handed over has been heard; a nested
    // one at once, so the run under it goes on without a gap.
    if (runs_.size() == 1 && !ahead_.empty()) return false;
    EndRun();
    return true;
}

void Transport::Retime(Run& run, const Lane& lane, std::int64_t now) {
    // A late wake-up is absorbed by keeping to the timeline, so lateness
    // never adds up; a run held up far longer starts anew.
    const std::int64_t tolerance = clock_.LookaheadMs() > 0 ? kLateKeptMs : kFarBehindMs;
    if (run.timing && !restartTiming_ && run.anchorMs + lane.elapsedMs >= now - tolerance) return;
    // After the note heard last, the voices keeping their distances; at the
    // start every voice enters after its delay from here.
    const std::int64_t from = std::max(now, LatestEnd().value_or(now));
    run.anchorMs = run.timing ? from - lane.elapsedMs : from;
    run.timing = true;
    restartTiming_ = false;
}

void Transport::HandPosition(std::size_t index, std::size_t k, std::int64_t onset, int& silentBudget) {
    Run& run = runs_[index];
    Ahead a;
    // Only what is handed ahead can be taken back.
    if (clock_.LookaheadMs() > 0) a.runBefore = run;
    Lane& lane = run.lanes[k];
    a.run = index;
    a.lane = k;
    a.voice = lane.voice;
    a.event = ResolveEvent(host_.VoiceLookup(lane.voice), lane.range, lane.next);
    a.onsetMs = onset;
    a.endMs = onset + a.event.TimeMs();
    if (clock_.LookaheadMs() > 0) {
        // Handed ahead, nothing can sound before the clock's time: what is
        // late sounds at once and ends where it was planned to.
        const std::int64_t now = clock_.NowMs();
        a.onsetMs = std::max(onset, now);
        a.missed = a.event.HasNote() && a.endMs <= now;
        a.endMs = std::max(a.endMs, a.onsetMs);
    }
    a.lengthMs = a.event.duration;
    run.playedThisPass = true;
    ++lane.next;
    lane.playedUs += a.event.TimeUs();
    lane.elapsedMs = lane.delayMs + UsToMs(lane.playedUs);
    if (a.event.HasNote()) {
        lane.tookTime = true;
    } else {
        --silentBudget;
    }
    Hand(std::move(a));
}

void Transport::Hand(Ahead&& entry) {
    const std::uint64_t id = entry.id = ++lastId_;
    ahead_.push_back(std::move(entry));
    // Due already, it is shown before it sounds (so the row is painted
    // before the note); the host may give commands meanwhile.
    ShowDue();
    const auto it = std::find_if(ahead_.rbegin(), ahead_.rend(), [&](const Ahead& a) { return a.id == id; });
    if (it != ahead_.rend()) Send(*it);
}

void Transport::Send(Ahead& a) {
    Lane* lane = a.kind == Kind::position && a.run < runs_.size() ? &runs_[a.run].lanes[a.lane] : nullptr;
    if (a.kind == Kind::position && !lane) return;  // its run has ended meanwhile
    NoteRule& rule = lane ? lane->rule : a.kind == Kind::step ? stepRule_ : a.rule;
    output_.At(a.onsetMs);
    if (lane && !std::exchange(lane->started, true)) rule.Start(output_);
    rule.Begin(a.event, output_);
    a.sent = true;
    a.rule = rule;
    if (!a.event.HasNote()) return;
    if (a.missed) {
        a.offSent = true;
        return;
    }
    rule.NoteOn(a.event, output_);
    // An output that takes messages ahead gets the off with its on, so no
    // stall of this thread can leave a note sounding; on one that sounds at
    // once the note has just started.
    if (clock_.LookaheadMs() > 0) {
        SendOff(a);
    } else {
        clock_.WakeAt(a.endMs, a.lengthMs);
    }
}

void Transport::SendOff(Ahead& a) {
    output_.At(a.endMs);
    a.rule.NoteOff(a.event, output_);
    a.offSent = true;
}

void Transport::SendDueOffs() {
    const std::int64_t now = clock_.NowMs();
    for (Ahead& a : ahead_)
        if (a.Sounding() && a.endMs <= now) SendOff(a);
}

void Transport::TakeBack(std::optional<std::int64_t> cutAt, bool stepsOnly) {
    if (ahead_.empty()) return;
    const std::int64_t sounded = output_.Withdraw().value_or(INT64_MAX);
    // Newest first, so each restores the state it was handed over in.
    while (!ahead_.empty() && ahead_.back().onsetMs > sounded) {
        Ahead& a = ahead_.back();
        if (a.kind == Kind::position && a.runBefore && a.run < runs_.size()) runs_[a.run] = std::move(*a.runBefore);
        if (a.kind == Kind::step) stepRule_.Restore(a.instrumentBefore);
        if (a.queued) testNotes_.push_front(a.event);  // it still sounds when its time comes
        ahead_.pop_back();
    }
    for (Ahead& a : ahead_) {
        if (!a.sent || !a.event.HasNote()) continue;
        // Its note off was taken back with the rest: it goes again.
        const bool takenBack = a.offSent && a.endMs > sounded;
        if (takenBack) a.offSent = false;
        if (a.offSent) continue;
        const bool cut = cutAt && (!stepsOnly || a.kind != Kind::position) && a.endMs > *cutAt;
        if (cut) a.endMs = std::max(*cutAt, a.onsetMs);
        if (cut || takenBack) SendOff(a);
    }
}

void Transport::ShowDue() {
    const std::int64_t heard = clock_.HeardMs();
    for (;;) {
        // Looked up again each time: a host call may take entries back.
        const auto it = std::find_if(ahead_.begin(), ahead_.end(), [](const Ahead& a) { return !a.shown; });
        if (it == ahead_.end() || it->onsetMs - kShowLeadMs > heard) break;
        it->shown = true;
        const NoteEvent event = it->event;
        const Kind kind = it->kind;
        const std::size_t voice = it->voice;
        // The roll follows the run's first voice.
        if (kind == Kind::step || (kind == Kind::position && it->lane == 0)) host_.Sounding(event);
        if (kind == Kind::position) host_.AddVoiceRow(MakeVisualisationRow(event), event, voice);
    }
    while (!ahead_.empty() && ahead_.front().shown && ahead_.front().sent && !ahead_.front().Sounding() &&
           ahead_.front().endMs <= heard)
        ahead_.pop_front();
}

void Transport::Wake() {
    const std::int64_t now = clock_.NowMs();
    // The heard time a wake waits for, on the clock's own time.
    const std::int64_t behind = now - clock_.HeardMs();
    const auto unshown = std::find_if(ahead_.begin(), ahead_.end(), [](const Ahead& a) { return !a.shown; });
    if (unshown != ahead_.end()) WantWake(unshown->onsetMs - kShowLeadMs + behind);
    for (const Ahead& a : ahead_)
        if (a.Sounding()) WantWake(a.endMs);
    if (!ahead_.empty()) WantWake(ahead_.front().endMs + behind);
    if (wantWake_) {
        askedWakeMs_ = std::max(*wantWake_, now);
        clock_.WakeAt(*wantWake_, 0);
    } else {
        askedWakeMs_.reset();
        clock_.CancelWake();
    }
}

std::optional<std::int64_t> Transport::LatestEnd() const {
    std::optional<std::int64_t> latest;
    for (const Ahead& a : ahead_)
        if (a.sent && a.event.HasNote()) latest = std::max(latest.value_or(a.endMs), a.endMs);
    return latest;
}

bool Transport::StepSounding(std::int64_t now) const {
    return std::any_of(ahead_.begin(), ahead_.end(), [&](const Ahead& a) {
        return a.kind != Kind::position && a.sent && a.event.HasNote() && a.endMs > now;
    });
}

void Transport::ApplyJump(Run& run, std::int64_t position) {
    for (Lane& lane : run.lanes) {
        const std::int32_t dataSize = host_.VoiceLookup(lane.voice).DataSize();
        if (position < lane.range.noteFrom || position > lane.last) {
            lane.range = RangeMovedTo(lane.range, position, dataSize);
            lane.last = LastNotePosition(lane.range, dataSize);
        }
        lane.next = position;
        lane.elapsedMs = lane.delayMs;
        lane.playedUs = 0;
        lane.tookTime = false;
    }
    // The timeline starts again at the next note, each voice after its delay.
    run.timing = false;
}

void Transport::NextPass(Run& run) {
    // The next pass starts where the longest voice of this one ended.
    std::int64_t passMs = 0;
    for (const Lane& lane : run.lanes)
        if (lane.tookTime) passMs = std::max(passMs, lane.elapsedMs);
    run.anchorMs += passMs;
    for (Lane& lane : run.lanes) {
        lane.next = lane.range.noteFrom;
        lane.elapsedMs = lane.delayMs;
        lane.playedUs = 0;
        lane.tookTime = false;
    }
    run.playedThisPass = false;
}

std::optional<std::size_t> Transport::NextLane(const Run& run) {
    std::optional<std::size_t> best;
    for (std::size_t k = 0; k < run.lanes.size(); ++k) {
        if (run.lanes[k].Done()) continue;
        if (!best || run.lanes[k].elapsedMs < run.lanes[*best].elapsedMs) best = k;
    }
    return best;
}

void Transport::EndRun() {
    // Steps after it go on by its first voice's rule, as the channel now stands.
    const Run& ended = runs_.back();
    if (ended.lanes.empty()) {
        stepRule_.Reset();
    } else {
        stepRule_ = ended.lanes[0].rule;
    }
    runs_.pop_back();
    retryAtMs_.reset();
    Show(TransportState::stopped);
    if (!runs_.empty()) {
        // The run underneath was held up; it times itself anew.
        restartTiming_ = true;
        return;
    }
    paused_ = false;
    jump_.reset();
    askedWakeMs_.reset();
    clock_.CancelWake();
    host_.RunEnded();
}

}  // namespace sonorix
