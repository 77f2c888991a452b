// SPDX-License-Identifier: GPL-3.0-or-later
// Live sound through the built-in synth, measured from the sink it reaches:
// the program records the PulseAudio source SOURCE (the monitor of that
// sink) itself, so the recording and the notes share one clock.
//   sonorix_synth_notes PATH BUSY SOURCE RAW [onsets|gaps]
//   sonorix_synth_notes loss
//   sonorix_synth_notes stretch RAW
// "loss" plays for scripts/server_loss_check.sh, which stops the sound
// server mid-run and starts it again: it says when it plays, whether the run
// ended on time without its server, and when Play's reconnection found the
// server again, then plays a last 3 s for the script to record.
// "stretch" finds the onsets of the 200 notes in a recording RAW made here
// and prints how far apart the first and the last are past their 19.9 s.
// PATH "scheduled": the window's path, a run's notes handed ahead of time to
// the synth's own stream on its sample clock. PATH "immediate": the path
// before it, kept here as the baseline: FluidSynth's own PulseAudio driver
// at 44.1 kHz with a 640-frame period, each note sent when a sleeping
// thread wakes for it. BUSY threads of the program's own spin meanwhile.
//
// Prints, for the path:
// - Play to first sound, over 10 single notes after silence;
// - Stop to the end of the sound, beside what the note heard still had;
// - the onset error of notes of 101, 77 and 130 ms each followed by a rest,
//   against their ideal times relative to the first, in ms;
// - the list's clock: each row's time against its note's onset;
// - CPU of 20 s of notes, as a share of one core;
// and writes only those 20 s (200 notes of 100 ms back to back) to RAW
// (s16le, stereo, 48 kHz), where a run of zeros is a gap.
#include <fluidsynth.h>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "mapping/note_names.h"
#include "midi/midi_out.h"
#include "midi/platform_midi.h"
#include "midi/playback.h"
#include "midi/precise_wait.h"
#include "ondemand/synth_engine.h"
#include "transport/transport.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRate = 48000;

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Reads SOURCE in small pieces and stamps each piece with the steady time
// its first frame reached the sink: read time less the stream's latency and
// the piece's own length.
class Recorder {
public:
    static constexpr std::uint32_t kPiece = 64;  // frames
    // A note's onset: the reverb of the ones before stays far below.
    static constexpr int kLoud = 1024;  // -30 dBFS

    Recorder(const char* source, const char* rawPath) {
        pa_sample_spec audioFormat{PA_SAMPLE_S16LE, kRate, 2};
        pa_buffer_attr attr{static_cast<std::uint32_t>(-1), 0, 0, 0, kPiece * 4};
        int err = 0;
        pa_ = pa_simple_new(nullptr, "sonorix_synth_notes", PA_STREAM_RECORD, source, "monitor", &audioFormat, nullptr,
                            &attr, &err);
        if (!pa_) {
            std::fprintf(stderr, "cannot record %s: %s\n", source, pa_strerror(err));
            std::exit(1);
        }
        raw_ = std::fopen(rawPath, "wb");
        if (!raw_) {
            std::fprintf(stderr, "cannot write %s\n", rawPath);
            std::exit(1);
        }
        thread_ = std::thread([this] { Run(); });
    }
    ~Recorder() {
        stop_ = true;
        thread_.join();
        pa_simple_free(pa_);
        std::fclose(raw_);
    }

    // Keeps what is recorded from now until Drop in memory, with the time
    // of each frame.
    void Capture() {
        const std::lock_guard<std::mutex> lock(mutex_);
        frames_.clear();
        stamps_.clear();
        capturing_ = true;
    }
    // Ends a capture: its frames (largest magnitude of the two channels)
    // and the steady time of each piece of kPiece frames.
    void EndCapture(std::vector<int>& frames, std::vector<std::int64_t>& stamps) {
        const std::lock_guard<std::mutex> lock(mutex_);
        capturing_ = false;
        frames = std::move(frames_);
        stamps = std::move(stamps_);
    }
    void WriteRaw(bool on) { writing_ = on; }

private:
    void Run() {
        std::array<std::int16_t, kPiece * 2> piece{};
        while (!stop_) {
            int err = 0;
            if (pa_simple_read(pa_, piece.data(), sizeof piece, &err) < 0) break;
            const std::int64_t read = Now();
            const pa_usec_t latency = pa_simple_get_latency(pa_, &err);
            const std::int64_t start =
                read - static_cast<std::int64_t>(latency) * 1000 - std::int64_t{kPiece} * 1'000'000'000 / kRate;
            if (writing_) std::fwrite(piece.data(), sizeof(std::int16_t), piece.size(), raw_);
            const std::lock_guard<std::mutex> lock(mutex_);
            if (!capturing_) continue;
            stamps_.push_back(start);
            for (std::size_t f = 0; f < kPiece; ++f)
                frames_.push_back(std::max(std::abs(int(piece[2 * f])), std::abs(int(piece[2 * f + 1]))));
        }
    }

    pa_simple* pa_ = nullptr;
    std::FILE* raw_ = nullptr;
    std::atomic<bool> stop_{false};
    std::atomic<bool> writing_{false};
    std::mutex mutex_;
    bool capturing_ = false;
    std::vector<int> frames_;
    std::vector<std::int64_t> stamps_;
    std::thread thread_;
};

// The steady time of frame `f` of a capture, in ns.
std::int64_t FrameTime(const std::vector<std::int64_t>& stamps, std::size_t f) {
    return stamps[f / Recorder::kPiece] + std::int64_t(f % Recorder::kPiece) * 1'000'000'000 / kRate;
}

// First loud frame after at least `quietMs` of frames below -40 dBFS.
std::vector<std::size_t> Onsets(const std::vector<int>& frames, int quietMs) {
    std::vector<std::size_t> onsets;
    const std::int64_t enough = std::int64_t{quietMs} * kRate / 1000;
    std::int64_t quiet = enough;
    bool armed = true;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        if (armed && frames[f] >= Recorder::kLoud) {
            onsets.push_back(f);
            armed = false;
        }
        quiet = frames[f] >= 328 ? 0 : quiet + 1;
        if (quiet >= enough) armed = true;
    }
    return onsets;
}

// One note (or a rest: "rest" takes its time and sounds nothing) a position.
struct Position {
    std::string note;
    std::int32_t ms;
    std::int32_t volume = 110;
};

// The two ways notes reach the synth, behind one face.
class Path {
public:
    virtual ~Path() = default;
    // Plays the positions; `rowAt` gets the steady time (ns) each row shows.
    virtual void Play(const std::vector<Position>& positions, std::function<void(std::int64_t)> rowAt) = 0;
    // Stops the run; the sounding note completes. Returns the ms the note
    // heard at that moment still had.
    virtual double Stop() = 0;
    virtual bool Playing() = 0;
    // Lets the run go on until `until` (steady) or its end.
    virtual void RunUntil(Clock::time_point until) = 0;
    // The millisecond heard now on the synth's own clock; none where the
    // synth keeps none of its own.
    virtual std::optional<std::int64_t> HeardNowMs() { return std::nullopt; }
    // The furthest ahead the run has handed its notes since Play; none where
    // it hands none ahead.
    virtual std::optional<std::int64_t> ReachMs() { return std::nullopt; }
};

// Today's window: a run of the transport over a mapping of its own, on the
// synth's sample clock, woken by a precise waiter on this thread.
class ScheduledPath final : public Path, sonorix::TransportHost, sonorix::TransportClock {
public:
    ScheduledPath(sonorix::SynthEngine& engine, sonorix::SynthOptions options)
        : system_(engine, options), midi_(system_), output_(midi_) {
        midi_.MidiOpenDevice(0);
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (!midi_.Schedule() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        schedule_ = midi_.Schedule();
        if (!schedule_) {
            std::fprintf(stderr, "the synth keeps no clock: no sound server?\n");
            std::exit(1);
        }
        // Dry, so that a note sounds the same each time it comes: its onset
        // can then be found to the frame. The effects still run.
        midi_.MidiControlChange(91, 0, 0);
        midi_.MidiControlChange(93, 0, 0);
    }

    void Play(const std::vector<Position>& positions, std::function<void(std::int64_t)> rowAt) override {
        positions_ = positions;
        rowAt_ = std::move(rowAt);
        sonorix::RunParameters range;
        range.noteFrom = 1;
        range.noteTo = static_cast<std::int32_t>(positions.size());
        reach_ = 0;
        transport_.Play(range);
    }
    double Stop() override {
        const std::int64_t heard = schedule_->HeardMs();
        const double left = double(noteEnd_ - heard);
        transport_.Stop();
        return left;
    }
    bool Playing() override { return !transport_.Idle(); }
    std::optional<std::int64_t> HeardNowMs() override { return schedule_->HeardMs(); }
    std::optional<std::int64_t> ReachMs() override { return reach_; }
    bool OutputLost() { return midi_.OutputLost(); }
    bool ReconnectOutput() { return midi_.ReconnectOutput(); }
    void RunUntil(Clock::time_point until) override {
        while (!transport_.Idle() && Clock::now() < until) {
            if (!wake_) break;
            const std::int64_t wait = *wake_ - NowMs();
            const auto due = std::min(until, Clock::now() + std::chrono::milliseconds(std::max<std::int64_t>(wait, 0)));
            sonorix::WaitUntil(due);
            if (NowMs() >= *wake_) {
                wake_.reset();
                transport_.Advance();
                reach_ = std::max(reach_, transport_.LookaheadMs());
            }
        }
    }

    // The host: a mapping of its own; rows stamped as they show.
    std::int32_t DataSize() override { return static_cast<std::int32_t>(positions_.size()); }
    sonorix::MapResult Map(std::int64_t position, sonorix::TMapKind kind) override {
        sonorix::MapResult r;
        const Position& p = positions_[std::size_t(position - 1)];
        r.symbol = "1";
        switch (kind) {
            case sonorix::mkNote:
                r.valueText = p.note;
                r.value = p.note == "rest" ? -1 : sonorix::NoteNameToNumber(p.note);
                break;
            case sonorix::mkDuration: r.value = p.ms; break;
            case sonorix::mkInstrument: r.value = 80; break;  // square lead: sounds at once
            case sonorix::mkVolume: r.value = p.volume; break;
        }
        return r;
    }
    bool LoopChecked() override { return false; }
    void ClearRows() override {}
    void AddRow(const sonorix::VisualisationRow&, const sonorix::NoteEvent& e) override {
        if (rowAt_ && e.note >= 0) rowAt_(Now());
    }
    void Sounding(const sonorix::NoteEvent& e) override {
        if (e.HasNote()) noteEnd_ = schedule_->HeardMs() + e.TimeMs();
    }
    void StateShown(sonorix::TransportState) override {}

    // The clock: the synth's own.
    std::int64_t NowMs() override { return schedule_->EarliestMs(); }
    std::int64_t HeardMs() override { return schedule_->HeardMs(); }
    std::int64_t LookaheadMs() override { return 100; }
    void WakeAt(std::int64_t dueMs, std::int64_t) override { wake_ = dueMs; }
    void CancelWake() override { wake_.reset(); }

private:
    sonorix::PlatformMidiOutSystem system_;
    sonorix::MidiOut midi_;
    sonorix::MidiNoteOutput output_;
    sonorix::MidiSchedule* schedule_ = nullptr;
    std::vector<Position> positions_;
    std::function<void(std::int64_t)> rowAt_;
    std::optional<std::int64_t> wake_;
    std::int64_t noteEnd_ = 0;
    std::int64_t reach_ = 0;
    sonorix::Transport transport_{*this, output_, *this};
};

// The path before: FluidSynth's driver, notes sent when due.
class ImmediatePath final : public Path {
public:
    ImmediatePath() {
        settings_ = new_fluid_settings();
        fluid_settings_setstr(settings_, "audio.driver", "pulseaudio");
        fluid_settings_setint(settings_, "audio.period-size", 640);
        fluid_settings_setint(settings_, "audio.periods", 2);
        fluid_settings_setnum(settings_, "synth.gain", 0.5);
        synth_ = new_fluid_synth(settings_);
        const std::string font = sonorix::SynthOptions{}.soundFontPath;
        fluid_synth_sfload(synth_, font.c_str(), 1);
        driver_ = new_fluid_audio_driver(settings_, synth_);
        if (!driver_) {
            std::fprintf(stderr, "FluidSynth's PulseAudio driver did not open\n");
            std::exit(1);
        }
        fluid_synth_program_change(synth_, 0, 80);
        fluid_synth_cc(synth_, 0, 91, 0);
        fluid_synth_cc(synth_, 0, 93, 0);
    }
    ~ImmediatePath() override {
        delete_fluid_audio_driver(driver_);
        delete_fluid_synth(synth_);
        delete_fluid_settings(settings_);
    }
    void Play(const std::vector<Position>& positions, std::function<void(std::int64_t)> rowAt) override {
        positions_ = positions;
        rowAt_ = std::move(rowAt);
        next_ = 0;
        stop_ = false;
        due_ = Clock::now();
    }
    double Stop() override {
        stop_ = true;
        return std::chrono::duration<double, std::milli>(due_ - Clock::now()).count();
    }
    bool Playing() override { return next_ < positions_.size() || sounding_ >= 0; }
    void RunUntil(Clock::time_point until) override {
        while (Playing() && Clock::now() < until) {
            sonorix::WaitUntil(std::min(due_, until));
            if (Clock::now() < due_) continue;
            if (sounding_ >= 0) fluid_synth_noteoff(synth_, 0, sounding_);
            sounding_ = -1;
            if (stop_ || next_ >= positions_.size()) {
                next_ = positions_.size();
                return;
            }
            const Position& p = positions_[next_++];
            if (p.note != "rest") {
                if (rowAt_) rowAt_(Now());
                sounding_ = sonorix::NoteNameToNumber(p.note);
                fluid_synth_noteon(synth_, 0, sounding_, p.volume);
            }
            due_ += std::chrono::milliseconds(p.ms);
        }
    }

private:
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_audio_driver_t* driver_ = nullptr;
    std::vector<Position> positions_;
    std::function<void(std::int64_t)> rowAt_;
    std::size_t next_ = 0;
    int sounding_ = -1;
    bool stop_ = false;
    Clock::time_point due_;
};

double CpuSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) + double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

void RunToEnd(Path& path) {
    while (path.Playing()) path.RunUntil(Clock::now() + std::chrono::seconds(1));
}

}  // namespace

// The 200 notes of the gap count: back to back, the first, the last and
// every third before it loud, the others soft, so that each loud note but
// the second starts after 200 ms in which the loud one before has died
// away, and its onset can be found to a fraction of a millisecond.
std::vector<Position> TwoHundredNotes() {
    std::vector<Position> positions;
    for (int i = 0; i < 200; ++i)
        positions.push_back({sonorix::NoteNumberToName(60 + i % 12), 100, i == 0 || (199 - i) % 3 == 0 ? 110 : 10});
    return positions;
}

// The onsets of the 200 notes in the recording RAW (s16le, stereo, 48 kHz):
// the first frame at -30 dBFS after at least 10 ms below it (a soft note
// stays below; a loud one's first half millisecond does not), each the onset
// of the loud note whose place on the first onset's timeline is nearest.
// Prints the time from the first onset to the last less the 199 x 100 ms
// between them, and how far the loud notes stand from their places.
int Stretch(const char* rawPath) {
    constexpr int kOnset = 1000;
    constexpr std::int64_t kQuiet = 10 * kRate / 1000;
    constexpr std::int64_t kNote = 100 * kRate / 1000;
    std::FILE* raw = std::fopen(rawPath, "rb");
    if (!raw) {
        std::printf("onsets: no recording\n");
        return 0;
    }
    std::vector<std::int64_t> onsets;
    std::array<std::int16_t, 2 * 4096> piece{};
    std::int64_t frame = 0, quiet = kQuiet;
    for (;;) {
        const std::size_t got = std::fread(piece.data(), sizeof(std::int16_t), piece.size(), raw);
        for (std::size_t i = 0; i + 1 < got; i += 2, ++frame) {
            const bool loud = std::max(std::abs(int(piece[i])), std::abs(int(piece[i + 1]))) >= kOnset;
            if (loud && quiet >= kQuiet) onsets.push_back(frame);
            quiet = loud ? 0 : quiet + 1;
        }
        if (got < piece.size()) break;
    }
    std::fclose(raw);
    if (onsets.empty()) {
        std::printf("onsets: none found\n");
        return 0;
    }
    // Each loud note's onset is the first within 50 ms of where the one
    // found before puts it (a soft note's own may pass the mark too), so a
    // run that started anew is followed; against its place on the first's
    // timeline, in frames.
    constexpr std::int64_t kNear = 50 * kRate / 1000;
    std::optional<std::int64_t> last;
    std::int64_t low = 0, high = 0, before = onsets[0], beforeNote = 0;
    std::size_t matched = 1;
    for (std::int64_t note = 4; note < 200; note += 3) {
        const std::int64_t expected = before + (note - beforeNote) * kNote;
        const auto it = std::lower_bound(onsets.begin(), onsets.end(), expected - kNear);
        if (it == onsets.end() || *it > expected + kNear) continue;
        const std::int64_t off = *it - onsets[0] - note * kNote;
        low = std::min(low, off);
        high = std::max(high, off);
        ++matched;
        before = *it;
        beforeNote = note;
        if (note == 199) last = off;
    }
    const double ms = 1000.0 / kRate;
    if (!last) {
        std::printf("onsets: %zu of 67 found, not the last note's\n", matched);
        return 0;
    }
    std::printf("onsets: %zu of 67 found; first to last %+.2f ms past 199 x 100 ms; loud notes %+.2f to %+.2f ms "
                "from their places\n",
                matched, double(*last) * ms, double(low) * ms, double(high) * ms);
    return 0;
}

int LoseTheServer(sonorix::SynthEngine& engine) {
    sonorix::SynthOptions options;
    options.audioDrivers = {"pulseaudio"};
    ScheduledPath path(engine, options);
    std::vector<Position> notes;
    for (int i = 0; i < 60; ++i) notes.push_back({sonorix::NoteNumberToName(60 + i % 12), 100});
    std::printf("playing\n");
    std::fflush(stdout);
    const auto start = Clock::now();
    path.Play(notes, {});
    RunToEnd(path);
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("the run of 6.0 s ended after %.1f s; output lost: %s\n", took, path.OutputLost() ? "yes" : "no");
    std::fflush(stdout);
    // Play asks again each time; here every 200 ms for 20 s.
    int tries = 1;
    while (!path.ReconnectOutput()) {
        if (++tries > 100) {
            std::printf("no server after 20 s\n");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    std::printf("connected again at try %d\n", tries);
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    path.Play(std::vector<Position>(notes.begin(), notes.begin() + 30), {});
    RunToEnd(path);
    std::printf("played again\n");
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "loss") {
        sonorix::SynthEngine engine;
        return LoseTheServer(engine);
    }
    if (argc == 3 && std::string(argv[1]) == "stretch") return Stretch(argv[2]);
    if (argc != 5 && (argc != 6 || (std::string(argv[5]) != "onsets" && std::string(argv[5]) != "gaps"))) {
        std::fprintf(stderr, "usage: %s scheduled|immediate BUSY SOURCE RAW [onsets|gaps]\n", argv[0]);
        return 2;
    }
    // Only the onset error, for a comparison across buffer sizes; or only
    // the 200 notes, for runs on an overloaded machine.
    const bool onsetsOnly = argc == 6 && std::string(argv[5]) == "onsets";
    const bool gapsOnly = argc == 6 && std::string(argv[5]) == "gaps";
    const std::string which = argv[1];
    const int busy = std::atoi(argv[2]);
    sonorix::SynthEngine engine;
    std::unique_ptr<Path> path;
    if (which == "scheduled") {
        sonorix::SynthOptions options;
        options.audioDrivers = {"pulseaudio"};
        path = std::make_unique<ScheduledPath>(engine, options);
    } else {
        path = std::make_unique<ImmediatePath>();
    }
    // Long enough for the SoundFont and the stream on a busy machine.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    Recorder recorder(argv[3], argv[4]);
    std::atomic<bool> stopSpinning{false};
    std::vector<std::thread> spinners;
    for (int i = 0; i < busy; ++i)
        spinners.emplace_back([&stopSpinning] {
            volatile unsigned long x = 0;
            while (!stopSpinning.load(std::memory_order_relaxed)) x = x + 1;
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    // Play to first sound: single notes after silence.
    std::vector<double> plays;
    for (int i = 0; i < (onsetsOnly || gapsOnly ? 0 : 10); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        recorder.Capture();
        const std::int64_t sent = Now();
        path->Play({{"C5", 100}}, {});
        RunToEnd(*path);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        std::vector<int> frames;
        std::vector<std::int64_t> stamps;
        recorder.EndCapture(frames, stamps);
        for (std::size_t f = 0; f < frames.size(); ++f)
            if (frames[f] >= Recorder::kLoud && FrameTime(stamps, f) >= sent) {
                plays.push_back(double(FrameTime(stamps, f) - sent) / 1e6);
                break;
            }
    }
    std::sort(plays.begin(), plays.end());
    if (!plays.empty())
        std::printf("Play to sound: %zu of 10 heard, min %.1f, median %.1f, max %.1f ms\n", plays.size(), plays.front(),
                    plays[plays.size() / 2], plays.back());

    // Stop mid-note: the sound goes on for what the note had left, plus its
    // release, and no later note sounds.
    if (!onsetsOnly && !gapsOnly) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        recorder.Capture();
        path->Play({{"C5", 300}, {"E5", 300}, {"G5", 300}, {"C6", 300}}, {});
        path->RunUntil(Clock::now() + std::chrono::milliseconds(450));
        const std::int64_t stopped = Now();
        const double left = path->Stop();
        RunToEnd(*path);
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        std::vector<int> frames;
        std::vector<std::int64_t> stamps;
        recorder.EndCapture(frames, stamps);
        std::size_t last = 0;
        for (std::size_t f = 0; f < frames.size(); ++f)
            if (frames[f] >= Recorder::kLoud) last = f;
        std::printf("Stop to end of sound (-30 dBFS): %.1f ms; the note heard had %.1f ms left\n",
                    double(FrameTime(stamps, last) - stopped) / 1e6, left);
    }

    // Onset error, and the list's clock against what is heard.
    if (!gapsOnly) {
        std::vector<Position> positions;
        std::vector<std::int64_t> ideal;  // ms of each note on the timeline
        std::int64_t t = 0;
        for (int round = 0; round < 3; ++round)
            for (const int ms : {101, 77, 130}) {
                positions.push_back({"A4", ms});
                ideal.push_back(t);
                positions.push_back({"rest", 500});
                t += ms + 500;
            }
        std::vector<std::int64_t> rows;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        recorder.Capture();
        path->Play(positions, [&rows](std::int64_t at) { rows.push_back(at); });
        RunToEnd(*path);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        std::vector<int> frames;
        std::vector<std::int64_t> stamps;
        recorder.EndCapture(frames, stamps);
        const std::vector<std::size_t> onsets = Onsets(frames, 300);
        if (onsets.size() != ideal.size()) {
            std::printf("Onsets: %zu found of %zu in %zu frames, loudest %d\n", onsets.size(), ideal.size(), frames.size(),
                        frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end()));
        } else {
            double worst = 0;
            for (std::size_t i = 1; i < onsets.size(); ++i) {
                const double error = double(std::int64_t(onsets[i] - onsets[0]) - 48 * (ideal[i] - ideal[0])) / 48.0;
                worst = std::max(worst, std::fabs(error));
            }
            std::printf("Onset error: %zu notes, worst %.3f ms from the ideal time\n", onsets.size(), worst);
            if (rows.size() == onsets.size()) {
                double early = -1e9, late = 1e9;
                for (std::size_t i = 0; i < rows.size(); ++i) {
                    const double ahead = double(FrameTime(stamps, onsets[i]) - rows[i]) / 1e6;
                    early = std::max(early, ahead);
                    late = std::min(late, ahead);
                }
                std::printf("List clock: rows show %.1f to %.1f ms before their note sounds\n", late, early);
            }
        }
    }

    // 200 notes of 100 ms back to back, recorded for the gap count; its CPU.
    if (!onsetsOnly) {
        const std::vector<Position> positions = TwoHundredNotes();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        recorder.WriteRaw(true);
        const double cpu = CpuSeconds();
        const auto start = Clock::now();
        const std::optional<std::int64_t> heardAtPlay = path->HeardNowMs();
        path->Play(positions, {});
        RunToEnd(*path);
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        // Longer than the notes and the run's fixed margins only where the
        // run fell behind its own clock and started its timeline anew: that
        // stretches the sound however well the stream is fed.
        if (const std::optional<std::int64_t> heard = path->HeardNowMs(); heard && heardAtPlay)
            std::printf("The run took %lld ms on the synth's clock; it handed notes up to %lld ms ahead\n",
                        static_cast<long long>(*heard - *heardAtPlay), static_cast<long long>(path->ReachMs().value_or(0)));
        const double used = CpuSeconds() - cpu;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        recorder.WriteRaw(false);
        // The spinners' time is the process's too; counted only when idle.
        if (busy == 0) std::printf("CPU while playing: %.1f %% of one core\n", 100.0 * used / wall);
    }
    stopSpinning = true;
    for (auto& s : spinners) s.join();
    return 0;
}
