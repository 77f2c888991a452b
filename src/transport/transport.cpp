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
    Show(State());
    if (!paused_) {
        restartTiming_ = true;
        Work();
    }
    return true;
}

void Transport::JumpTo(std::int64_t position) {
    if (runs_.empty()) return;
    jump_ = position;
    restartTiming_ = true;
    Work();
}

void Transport::Audition(const NoteEvent& event, std::int64_t limitMs) {
    if (!runs_.empty()) return;
    if (sounding_) EndNote();
    host_.Sounding(event);
    rule_.Begin(event, output_);
    if (!event.HasNote()) return;
    NoteRule::On(event, output_);
    const std::int64_t length = std::min<std::int64_t>(event.duration, limitMs);
    const std::int64_t now = clock_.NowMs();
    sounding_ = Sounding{event, now + std::max<std::int64_t>(length, 0), true, 0};
    clock_.WakeAt(sounding_->endMs, length);
    Work();
}

void Transport::Hold() { ++holds_; }

void Transport::Release() {
    if (holds_ == 0) return;
    if (--holds_ > 0) return;
    restartTiming_ = true;
    Work();
}

void Transport::Halt() {
    if (sounding_) NoteRule::Off(sounding_->event, output_);
    sounding_.reset();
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

void Transport::Work() {
    // Host calls may give commands that come back here; they are taken up
    // by the loop below instead of nesting.
    if (working_) {
        again_ = true;
        return;
    }
    working_ = true;
    int silentBudget = kSilentPositionsPerAdvance;
    do {
        again_ = false;
        while (WorkOnce(silentBudget)) {
        }
    } while (again_);
    working_ = false;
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
