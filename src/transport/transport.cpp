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
    for (const Sounding& sound : sounding_) rules_[sound.lane].NoteOff(sound.event, output_);
    if (!ahead_.empty()) WithdrawAhead(clock_.NowMs());
    clock_.CancelWake();
}

TransportState Transport::State() const {
    if (runs_.empty()) return TransportState::stopped;
    return paused_ ? TransportState::paused : TransportState::playing;
}

std::optional<RunParameters> Transport::RunRange() const {
    if (runs_.empty()) return std::nullopt;
    return runs_.back().lanes[0].range;
}

void Transport::Show(TransportState state) { host_.StateShown(state); }

void Transport::Play(const RunParameters& range) { Play(std::vector<RunVoice>{RunVoice{0, range, 0, NoteRule()}}); }

void Transport::Play(const std::vector<RunVoice>& voices) {
    // A step still sounding gives way at once; a run's note completes first.
    EndSteps();
    if (Scheduled()) WithdrawAhead(clock_.NowMs(), true);
    host_.ClearRows();
    Run run;
    run.laneCount = std::min(voices.size(), kLanes);
    for (std::size_t k = 0; k < run.laneCount; ++k) {
        const RunVoice& voice = voices[k];
        rules_[k] = voice.rule;
        Lane& lane = run.lanes[k];
        lane.voice = voice.index;
        lane.range = voice.range;
        lane.last = LastNotePosition(voice.range, host_.VoiceLookup(voice.index).DataSize());
        lane.next = voice.range.noteFrom;
        lane.delayMs = std::max<std::int64_t>(voice.delayMs, 0);
        lane.elapsedMs = lane.delayMs;
    }
    // The record of the last program starts anew also without a voice.
    if (run.laneCount == 0) rules_[0].Reset();
    runs_.push_back(run);
    stopRequested_ = false;
    paused_ = false;
    jump_.reset();
    retryAtMs_.reset();
    Show(TransportState::playing);
    Work();
}

void Transport::Stop() {
    if (Scheduled()) WithdrawAhead();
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
    if (paused_ && Scheduled()) WithdrawAhead();
    Show(State());
    if (!paused_) {
        restartTiming_ = true;
        Work();
    } else if (Scheduled()) {
        Work();  // rows of the note heard now are still to be shown
    }
    return true;
}

void Transport::JumpTo(std::int64_t position) {
    if (runs_.empty()) return;
    if (Scheduled()) WithdrawAhead();
    jump_ = position;
    restartTiming_ = true;
    Work();
}

void Transport::Audition(const NoteEvent& event, std::int64_t limitMs, bool everyProgram) {
    if (!runs_.empty()) return;
    while (!sounding_.empty()) EndNote(0);
    NoteRule& rule = rules_[0];
    const std::int32_t lastInstrument = rule.LastInstrument();
    if (everyProgram) rule.Reset();
    if (Scheduled()) {
        const std::int64_t now = clock_.NowMs();
        WithdrawAhead(now);
        Ahead step;
        step.event = event;
        step.onsetMs = step.endMs = now;
        step.step = true;
        step.shown = everyProgram;  // the test note marks no position
        step.run = kNoRun;
        step.instrumentBefore = rule.LastInstrument();
        step.lastEndBefore = lastEndMs_;
        output_.At(now);
        rule.Begin(event, output_);
        if (everyProgram) rule.Restore(lastInstrument);
        step.instrumentBefore = rule.LastInstrument();
        if (event.HasNote()) {
            rule.NoteOn(event, output_);
            step.endMs = now + std::max<std::int64_t>(std::min<std::int64_t>(event.duration, limitMs), 0);
            output_.At(step.endMs);
            rule.NoteOff(event, output_);
            lastEndMs_ = step.endMs;
        }
        ahead_.push_back(step);
        Work();
        return;
    }
    host_.Sounding(event);
    rule.Begin(event, output_);
    if (everyProgram) rule.Restore(lastInstrument);
    if (!event.HasNote()) return;
    rule.NoteOn(event, output_);
    const std::int64_t length = std::min<std::int64_t>(event.duration, limitMs);
    const std::int64_t now = clock_.NowMs();
    sounding_.push_back(Sounding{event, now + std::max<std::int64_t>(length, 0), true, 0, 0});
    clock_.WakeAt(sounding_.back().endMs, length);
    Work();
}

void Transport::UseStepRule(const NoteRule& rule) {
    if (!runs_.empty()) return;
    if (rule.ChannelByte() == rules_[0].ChannelByte()) {
        NoteRule kept = rule;
        kept.Restore(rules_[0].LastInstrument());
        rules_[0] = kept;
        return;
    }
    // Its note off goes on the channel its note on went.
    while (!sounding_.empty()) EndNote(0);
    if (!ahead_.empty()) WithdrawAhead(clock_.NowMs());
    rules_[0] = rule;
}

void Transport::Hold() {
    if (holds_++ == 0 && Scheduled()) WithdrawAhead();
}

void Transport::Release() {
    if (holds_ == 0) return;
    if (--holds_ > 0) return;
    restartTiming_ = true;
    Work();
}

void Transport::Halt() {
    for (const Sounding& sound : sounding_) rules_[sound.lane].NoteOff(sound.event, output_);
    sounding_.clear();
    if (!ahead_.empty()) WithdrawAhead(clock_.NowMs());
    ahead_.clear();
    clock_.CancelWake();
    const bool wasPlaying = !runs_.empty();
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

void Transport::Advance() { Work(); }

void Transport::ClockChanged() {
    ahead_.clear();
    lastEndMs_ = INT64_MIN;
    retryAtMs_.reset();
    restartTiming_ = true;
    clock_.CancelWake();
}

void Transport::Rescore() {
    if (runs_.empty() || !Scheduled()) return;
    WithdrawAhead();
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
    const bool scheduled = Scheduled();
    wantWake_.reset();
    do {
        again_ = false;
        if (scheduled) {
            ShowDue();
            while (ScheduleOnce(silentBudget)) {
            }
            ShowDue();
        } else {
            while (WorkOnce(silentBudget)) {
            }
        }
    } while (again_);
    if (scheduled) WakeScheduled();
    working_ = false;
}

void Transport::WithdrawAhead(std::optional<std::int64_t> cutAt, bool stepsOnly) {
    if (ahead_.empty()) return;
    const std::int64_t sounded = output_.Withdraw().value_or(INT64_MAX);
    // Newest first, so each restores the state it was handed over in.
    while (!ahead_.empty() && !ahead_.back().shown && ahead_.back().onsetMs > sounded) {
        const Ahead& a = ahead_.back();
        if (a.run < runs_.size()) runs_[a.run] = a.runBefore;
        rules_[a.lane].Restore(a.instrumentBefore);
        lastEndMs_ = a.lastEndBefore;
        ahead_.pop_back();
    }
    // The note-off of each voice's note heard now was taken back with the rest.
    std::array<bool, kLanes> seen{};
    std::optional<std::int64_t> latestEnd;
    for (auto it = ahead_.rbegin(); it != ahead_.rend(); ++it) {
        if (!it->event.HasNote() || seen[it->lane]) continue;
        seen[it->lane] = true;
        if (it->endMs > sounded) {
            std::int64_t end = it->endMs;
            if (cutAt && (!stepsOnly || it->step)) end = std::min(end, std::max(*cutAt, it->onsetMs));
            it->endMs = end;
            latestEnd = std::max(latestEnd.value_or(INT64_MIN), end);
            output_.At(end);
            rules_[it->lane].NoteOff(it->event, output_);
        }
    }
    if (latestEnd) lastEndMs_ = *latestEnd;
}

void Transport::ShowDue() {
    const std::int64_t heard = clock_.HeardMs();
    for (;;) {
        // Looked up again each time: a host call may take entries back.
        const auto it = std::find_if(ahead_.begin(), ahead_.end(), [](const Ahead& a) { return !a.shown; });
        if (it == ahead_.end() || it->onsetMs - kShowLeadMs > heard) break;
        it->shown = true;
        const NoteEvent event = it->event;
        const bool step = it->step;
        const std::size_t voice = it->voice;
        // The roll follows the run's first voice.
        if (it->lane == 0) host_.Sounding(event);
        if (!step) host_.AddVoiceRow(MakeVisualisationRow(event), event, voice);
    }
    while (!ahead_.empty() && ahead_.front().shown && ahead_.front().endMs <= heard) ahead_.pop_front();
}

void Transport::WakeScheduled() {
    const std::int64_t now = clock_.NowMs();
    // The heard time a wake waits for, on the clock's own time.
    const std::int64_t behind = now - clock_.HeardMs();
    const auto unshown = std::find_if(ahead_.begin(), ahead_.end(), [](const Ahead& a) { return !a.shown; });
    if (unshown != ahead_.end()) WantWake(unshown->onsetMs - kShowLeadMs + behind);
    if (!ahead_.empty()) WantWake(ahead_.front().endMs + behind);
    if (wantWake_) {
        clock_.WakeAt(*wantWake_, 0);
    } else {
        clock_.CancelWake();
    }
}

void Transport::ApplyJump(Run& run, std::int64_t position) {
    for (std::size_t k = 0; k < run.laneCount; ++k) {
        Lane& lane = run.lanes[k];
        const std::int32_t dataSize = host_.VoiceLookup(lane.voice).DataSize();
        if (position < lane.range.noteFrom || position > lane.last) {
            lane.range = RangeMovedTo(lane.range, position, dataSize);
            lane.last = LastNotePosition(lane.range, dataSize);
        }
        lane.next = position;
        lane.elapsedMs = lane.delayMs;
        lane.tookTime = false;
    }
    // The timeline starts again at the next note, each voice after its delay.
    run.timing = false;
}

void Transport::NextPass(Run& run) {
    // The next pass starts where the longest voice of this one ended.
    std::int64_t passMs = 0;
    for (std::size_t k = 0; k < run.laneCount; ++k)
        if (run.lanes[k].tookTime) passMs = std::max(passMs, run.lanes[k].elapsedMs);
    run.anchorMs += passMs;
    for (std::size_t k = 0; k < run.laneCount; ++k) {
        Lane& lane = run.lanes[k];
        lane.next = lane.range.noteFrom;
        lane.elapsedMs = lane.delayMs;
        lane.tookTime = false;
    }
    run.playedThisPass = false;
}

std::optional<std::size_t> Transport::NextLane(std::size_t index) const {
    const Run& run = runs_[index];
    std::optional<std::size_t> best;
    for (std::size_t k = 0; k < run.laneCount; ++k) {
        const Lane& lane = run.lanes[k];
        if (lane.Done()) continue;
        const bool busy = std::any_of(sounding_.begin(), sounding_.end(),
                                      [&](const Sounding& s) { return !s.step && s.run == index && s.lane == k; });
        if (busy) continue;
        if (!best || lane.elapsedMs < run.lanes[*best].elapsedMs) best = k;
    }
    return best;
}

std::optional<std::int64_t> Transport::FirstEnd() const {
    std::optional<std::int64_t> first;
    for (const Sounding& s : sounding_) first = std::min(first.value_or(INT64_MAX), s.endMs);
    return first;
}

bool Transport::ScheduleOnce(int& silentBudget) {
    if (runs_.empty()) return false;
    if (holds_ > 0 || (paused_ && !stopRequested_)) {
        restartTiming_ = true;
        return false;
    }
    const std::int64_t now = clock_.NowMs();
    const std::size_t index = runs_.size() - 1;
    if (jump_) ApplyJump(runs_[index], *std::exchange(jump_, std::nullopt));
    const std::optional<std::size_t> next = NextLane(index);
    if (stopRequested_ || !next) {
        Run& run = runs_[index];
        if (!stopRequested_ && host_.LoopChecked()) {
            if (!run.playedThisPass) {
                if (!retryAtMs_) retryAtMs_ = now + kEmptyPassRetryMs;
                if (now < *retryAtMs_) {
                    WantWake(*retryAtMs_);
                    return false;
                }
                retryAtMs_.reset();
            }
            NextPass(run);
            stopRequested_ = false;
            return true;
        }
        // The last run ends once what it handed over has been heard; a
        // nested one at once, so the run under it goes on without a gap.
        if (runs_.size() == 1 && !ahead_.empty()) return false;
        EndRun();
        return true;
    }
    if (silentBudget <= 0) {
        WantWake(now);
        return false;
    }
    Run& run = runs_[index];
    const Run before = run;
    const std::size_t k = *next;
    Lane& lane = run.lanes[k];
    if (!run.timing) {
        // Every voice enters after its delay from here.
        run.anchorMs = std::max(now, lastEndMs_);
        run.timing = true;
        restartTiming_ = false;
    } else if (restartTiming_ || run.anchorMs + lane.elapsedMs < now) {
        // Late notes would bunch up; the timeline starts again after the
        // note heard last, the voices keeping their distances.
        run.anchorMs = std::max(now, lastEndMs_) - lane.elapsedMs;
        restartTiming_ = false;
    }
    const std::int64_t onset = run.anchorMs + lane.elapsedMs;
    if (onset > now + clock_.LookaheadMs()) {
        WantWake(onset - clock_.LookaheadMs());
        return false;
    }
    NoteRule& rule = rules_[k];
    Ahead a;
    a.run = index;
    a.lane = k;
    a.voice = lane.voice;
    a.runBefore = before;
    a.instrumentBefore = rule.LastInstrument();
    a.lastEndBefore = lastEndMs_;
    const std::int64_t position = lane.next;
    a.event = ResolveEvent(host_.VoiceLookup(lane.voice), lane.range, position);
    a.onsetMs = a.endMs = onset;
    run.playedThisPass = true;
    lane.next = position + 1;
    output_.At(onset);
    if (!std::exchange(lane.started, true)) rule.Start(output_);
    rule.Begin(a.event, output_);
    if (a.event.HasNote()) {
        rule.NoteOn(a.event, output_);
        a.endMs = onset + a.event.TimeMs();
        output_.At(a.endMs);
        rule.NoteOff(a.event, output_);
        lane.elapsedMs += a.event.TimeMs();
        lane.tookTime = true;
        lastEndMs_ = std::max(lastEndMs_, a.endMs);
    } else {
        --silentBudget;
    }
    ahead_.push_back(std::move(a));
    return true;
}

void Transport::EndNote(std::size_t sound) {
    const Sounding ended = sounding_[sound];
    sounding_.erase(sounding_.begin() + std::ptrdiff_t(sound));
    rules_[ended.lane].NoteOff(ended.event, output_);
    if (!ended.step && ended.run < runs_.size()) runs_[ended.run].lanes[ended.lane].elapsedMs += ended.event.TimeMs();
}

void Transport::EndSteps() {
    for (std::size_t i = sounding_.size(); i-- > 0;)
        if (sounding_[i].step) EndNote(i);
}

void Transport::EndRun() {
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
    clock_.CancelWake();
    host_.RunEnded();
}

bool Transport::WorkOnce(int& silentBudget) {
    const std::int64_t now = clock_.NowMs();
    // A note that is due ends first, the earliest of them first.
    if (!sounding_.empty()) {
        const auto first = std::min_element(sounding_.begin(), sounding_.end(),
                                            [](const Sounding& a, const Sounding& b) { return a.endMs < b.endMs; });
        if (first->endMs <= now) {
            EndNote(static_cast<std::size_t>(first - sounding_.begin()));
            return true;
        }
    }
    const std::optional<std::int64_t> firstEnd = FirstEnd();
    auto waitForNotes = [&] {
        clock_.WakeAt(*firstEnd, 0);
        return false;
    };
    if (runs_.empty()) return firstEnd ? waitForNotes() : false;
    if (holds_ > 0 || (paused_ && !stopRequested_)) {
        // What sounds completes; then the run holds.
        if (firstEnd) return waitForNotes();
        clock_.CancelWake();
        restartTiming_ = true;
        return false;
    }
    const std::size_t index = runs_.size() - 1;
    // A step, or a note of a run this one holds up, completes before it goes on.
    if (std::any_of(sounding_.begin(), sounding_.end(), [&](const Sounding& s) { return s.step || s.run != index; }))
        return waitForNotes();
    if (jump_) {
        // Every voice jumps together, once its notes have completed.
        if (firstEnd) return waitForNotes();
        ApplyJump(runs_[index], *std::exchange(jump_, std::nullopt));
    }
    const std::optional<std::size_t> next = NextLane(index);
    if (stopRequested_ || (!next && !firstEnd)) {
        if (firstEnd) return waitForNotes();
        Run& run = runs_[index];
        if (!stopRequested_ && host_.LoopChecked()) {
            if (!run.playedThisPass) {
                // Nothing to play: look again a little later rather than spin.
                if (!retryAtMs_) retryAtMs_ = now + kEmptyPassRetryMs;
                if (now < *retryAtMs_) {
                    clock_.WakeAt(*retryAtMs_, 0);
                    return false;
                }
                retryAtMs_.reset();
            }
            NextPass(run);
            stopRequested_ = false;
            return true;
        }
        EndRun();
        return true;
    }
    if (!next) return waitForNotes();
    const std::size_t k = *next;
    {
        Run& run = runs_[index];
        Lane& lane = run.lanes[k];
        // A voice that enters later waits for its time; so does a voice
        // that got ahead of the others.
        if (!run.timing && lane.elapsedMs > 0) {
            run.anchorMs = now;
            run.timing = true;
            restartTiming_ = false;
        }
        if (run.timing && !restartTiming_) {
            const std::int64_t onset = run.anchorMs + lane.elapsedMs;
            if (onset > now) {
                clock_.WakeAt(firstEnd ? std::min(*firstEnd, onset) : onset, 0);
                return false;
            }
        }
    }
    if (silentBudget <= 0) {
        clock_.WakeAt(now, 0);
        return false;
    }
    const Lane lane = runs_[index].lanes[k];
    const NoteEvent event = ResolveEvent(host_.VoiceLookup(lane.voice), lane.range, lane.next);
    runs_[index].playedThisPass = true;
    runs_[index].lanes[k].next = lane.next + 1;
    if (k == 0) host_.Sounding(event);
    host_.AddVoiceRow(MakeVisualisationRow(event), event, lane.voice);
    // The host may have started a run meanwhile; this position is still the
    // one of the run it was resolved for.
    if (index >= runs_.size()) return true;  // halted from the host
    NoteRule& rule = rules_[k];
    if (!std::exchange(runs_[index].lanes[k].started, true)) rule.Start(output_);
    rule.Begin(event, output_);
    if (!event.HasNote()) {
        --silentBudget;
        return true;
    }
    Run& run = runs_[index];
    Lane& playing = run.lanes[k];
    rule.NoteOn(event, output_);
    if (restartTiming_ || !run.timing || now - (run.anchorMs + playing.elapsedMs) > kFarBehindMs) {
        // The voices keep their distances on the new timeline.
        run.anchorMs = now - playing.elapsedMs;
        run.timing = true;
        restartTiming_ = false;
    }
    playing.tookTime = true;
    sounding_.push_back(Sounding{event, run.anchorMs + playing.elapsedMs + event.TimeMs(), false, index, k});
    clock_.WakeAt(sounding_.back().endMs, event.duration);
    return true;
}

}  // namespace sonorix
