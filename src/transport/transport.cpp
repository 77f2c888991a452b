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
    if (sounding_) NoteRule::Off(sounding_->event, output_);
    if (!ahead_.empty()) WithdrawAhead(clock_.NowMs());
    clock_.CancelWake();
}

TransportState Transport::State() const {
    if (runs_.empty()) return TransportState::stopped;
    return paused_ ? TransportState::paused : TransportState::playing;
}

std::optional<RunParameters> Transport::RunRange() const {
    if (runs_.empty()) return std::nullopt;
    return runs_.back().range;
}

void Transport::Show(TransportState state) { host_.StateShown(state); }

void Transport::Play(const RunParameters& range) {
    // A step still sounding gives way at once; a run's note completes first.
    if (sounding_ && sounding_->step) EndNote();
    if (Scheduled()) WithdrawAhead(clock_.NowMs(), true);
    rule_.Reset();
    host_.ClearRows();
    Run run;
    run.range = range;
    run.last = LastNotePosition(range, host_.DataSize());
    run.next = range.noteFrom;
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
    if (sounding_) EndNote();
    const std::int32_t lastInstrument = rule_.LastInstrument();
    if (everyProgram) rule_.Reset();
    if (Scheduled()) {
        const std::int64_t now = clock_.NowMs();
        WithdrawAhead(now);
        Ahead step;
        step.event = event;
        step.onsetMs = step.endMs = now;
        step.step = true;
        step.shown = everyProgram;  // the test note marks no position
        step.run = kNoRun;
        step.instrumentBefore = rule_.LastInstrument();
        step.lastEndBefore = lastEndMs_;
        output_.At(now);
        rule_.Begin(event, output_);
        if (everyProgram) rule_.Restore(lastInstrument);
        step.instrumentBefore = rule_.LastInstrument();
        if (event.HasNote()) {
            NoteRule::On(event, output_);
            step.endMs = now + std::max<std::int64_t>(std::min<std::int64_t>(event.duration, limitMs), 0);
            output_.At(step.endMs);
            NoteRule::Off(event, output_);
            lastEndMs_ = step.endMs;
        }
        ahead_.push_back(step);
        Work();
        return;
    }
    host_.Sounding(event);
    rule_.Begin(event, output_);
    if (everyProgram) rule_.Restore(lastInstrument);
    if (!event.HasNote()) return;
    NoteRule::On(event, output_);
    const std::int64_t length = std::min<std::int64_t>(event.duration, limitMs);
    const std::int64_t now = clock_.NowMs();
    sounding_ = Sounding{event, now + std::max<std::int64_t>(length, 0), true, 0};
    clock_.WakeAt(sounding_->endMs, length);
    Work();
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
    if (sounding_) NoteRule::Off(sounding_->event, output_);
    sounding_.reset();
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
        rule_.Restore(a.instrumentBefore);
        lastEndMs_ = a.lastEndBefore;
        ahead_.pop_back();
    }
    // Its note-off was taken back with the rest.
    for (auto it = ahead_.rbegin(); it != ahead_.rend(); ++it) {
        if (!it->event.HasNote()) continue;
        if (it->endMs > sounded) {
            std::int64_t end = it->endMs;
            if (cutAt && (!stepsOnly || it->step)) end = std::min(end, std::max(*cutAt, it->onsetMs));
            it->endMs = end;
            lastEndMs_ = end;
            output_.At(end);
            NoteRule::Off(it->event, output_);
        }
        break;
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
        const bool step = it->step;
        host_.Sounding(event);
        if (!step) host_.AddRow(MakeVisualisationRow(event), event);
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

bool Transport::ScheduleOnce(int& silentBudget) {
    if (runs_.empty()) return false;
    if (holds_ > 0 || (paused_ && !stopRequested_)) {
        restartTiming_ = true;
        return false;
    }
    const std::int64_t now = clock_.NowMs();
    const std::size_t index = runs_.size() - 1;
    if (jump_) {
        Run& run = runs_[index];
        const std::int64_t position = *std::exchange(jump_, std::nullopt);
        if (position < run.range.noteFrom || position > run.last) {
            run.range = RangeMovedTo(run.range, position, host_.DataSize());
            run.last = LastNotePosition(run.range, host_.DataSize());
        }
        run.next = position;
    }
    if (stopRequested_ || runs_[index].next > runs_[index].last) {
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
            run.next = run.range.noteFrom;
            run.playedThisPass = false;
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
    if (restartTiming_ || !run.timing || run.anchorMs + run.elapsedMs < now) {
        // Late notes would bunch up; the timeline starts again after the
        // note heard last.
        run.anchorMs = std::max(now, lastEndMs_);
        run.elapsedMs = 0;
        run.timing = true;
        restartTiming_ = false;
    }
    const std::int64_t onset = run.anchorMs + run.elapsedMs;
    if (onset > now + clock_.LookaheadMs()) {
        WantWake(onset - clock_.LookaheadMs());
        return false;
    }
    Ahead a;
    a.run = index;
    a.runBefore = before;
    a.instrumentBefore = rule_.LastInstrument();
    a.lastEndBefore = lastEndMs_;
    const std::int64_t position = run.next;
    a.event = ResolveEvent(host_, run.range, position);
    a.onsetMs = a.endMs = onset;
    run.playedThisPass = true;
    run.next = position + 1;
    output_.At(onset);
    rule_.Begin(a.event, output_);
    if (a.event.HasNote()) {
        NoteRule::On(a.event, output_);
        a.endMs = onset + a.event.TimeMs();
        output_.At(a.endMs);
        NoteRule::Off(a.event, output_);
        run.elapsedMs += a.event.TimeMs();
        lastEndMs_ = a.endMs;
    } else {
        --silentBudget;
    }
    ahead_.push_back(std::move(a));
    return true;
}

void Transport::EndNote() {
    NoteRule::Off(sounding_->event, output_);
    if (!sounding_->step && sounding_->run < runs_.size()) runs_[sounding_->run].elapsedMs += sounding_->event.TimeMs();
    sounding_.reset();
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
    if (sounding_) {
        if (now < sounding_->endMs) {
            clock_.WakeAt(sounding_->endMs, 0);
            return false;
        }
        EndNote();
        return true;
    }
    if (runs_.empty()) return false;
    if (holds_ > 0 || (paused_ && !stopRequested_)) {
        clock_.CancelWake();
        restartTiming_ = true;
        return false;
    }
    std::size_t index = runs_.size() - 1;
    if (jump_) {
        Run& run = runs_[index];
        const std::int64_t position = *std::exchange(jump_, std::nullopt);
        if (position < run.range.noteFrom || position > run.last) {
            run.range = RangeMovedTo(run.range, position, host_.DataSize());
            run.last = LastNotePosition(run.range, host_.DataSize());
        }
        run.next = position;
    }
    if (stopRequested_ || runs_[index].next > runs_[index].last) {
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
            run.next = run.range.noteFrom;
            run.playedThisPass = false;
            stopRequested_ = false;
            return true;
        }
        EndRun();
        return true;
    }
    if (silentBudget <= 0) {
        clock_.WakeAt(now, 0);
        return false;
    }
    const std::int64_t position = runs_[index].next;
    const NoteEvent event = ResolveEvent(host_, runs_[index].range, position);
    runs_[index].playedThisPass = true;
    runs_[index].next = position + 1;
    host_.Sounding(event);
    host_.AddRow(MakeVisualisationRow(event), event);
    // The host may have started a run meanwhile; this position is still the
    // one of the run it was resolved for.
    if (index >= runs_.size()) return true;  // halted from the host
    rule_.Begin(event, output_);
    if (!event.HasNote()) {
        --silentBudget;
        return true;
    }
    Run& run = runs_[index];
    NoteRule::On(event, output_);
    if (restartTiming_ || !run.timing || now - (run.anchorMs + run.elapsedMs) > kFarBehindMs) {
        run.anchorMs = now;
        run.elapsedMs = 0;
        run.timing = true;
        restartTiming_ = false;
    }
    sounding_ = Sounding{event, run.anchorMs + run.elapsedMs + event.TimeMs(), false, index};
    clock_.WakeAt(sounding_->endMs, event.duration);
    return true;
}

}  // namespace sonorix
