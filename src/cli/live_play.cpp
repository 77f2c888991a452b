// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/live_play.h"

#include <chrono>
#include <ostream>
#include <thread>

#include "cli/cli_text.h"
#include "common/error.h"
#include "midi/midi_out.h"
#include "midi/own_ports.h"
#include "midi/playback.h"
#include "midi/precise_wait.h"
#include "score/voices.h"
#include "transport/transport.h"

namespace sonorix::cli {

namespace {

using Clock = std::chrono::steady_clock;

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The device's own clock where it keeps one (a synth's samples), else the
// steady clock; a wake is a time the loop below waits for.
class LiveClock final : public TransportClock {
public:
    static constexpr std::int64_t kLookaheadMs = 100;

    explicit LiveClock(MidiSchedule* schedule) : schedule_(schedule) {}
    std::int64_t NowMs() override {
        if (schedule_) return schedule_->EarliestMs();
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
    }
    std::int64_t HeardMs() override { return schedule_ ? schedule_->HeardMs() : NowMs(); }
    std::int64_t LookaheadMs() override { return schedule_ ? kLookaheadMs : 0; }
    void WakeAt(std::int64_t dueMs, std::int64_t) override { due_ = dueMs; }
    void CancelWake() override { due_.reset(); }

    // Waits until the wake is due, at most `limit`; true when it is.
    bool WaitForWake(std::chrono::milliseconds limit) {
        const auto until = Clock::now() + limit;
        for (;;) {
            if (due_ && NowMs() >= *due_) {
                due_.reset();
                return true;
            }
            if (Clock::now() >= until) return false;
            if (!schedule_ && due_) {
                const auto at = start_ + std::chrono::milliseconds(*due_);
                WaitUntil(std::min(at, until));
            } else {
                // The synth's clock moves by its blocks: a millisecond's nap
                // keeps well within the lookahead.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }

private:
    MidiSchedule* schedule_;
    Clock::time_point start_ = Clock::now();
    std::optional<std::int64_t> due_;
};

class LiveHost final : public TransportHost {
public:
    LiveHost(VoiceScores& voices, std::ostream& err, bool terminal) : voices_(voices), err_(err), terminal_(terminal) {}
    ~LiveHost() override {
        if (shown_) err_ << "\r\x1b[K" << std::flush;
    }

    std::int32_t DataSize() override { return voices_.ScoreOf(0).DataSize(); }
    MapResult Map(std::int64_t position, TMapKind kind) override { return voices_.ScoreOf(0).Map(position, kind); }
    SetupLookup& VoiceLookup(std::size_t index) override { return voices_.ScoreOf(index); }
    bool LoopChecked() override { return false; }
    void ClearRows() override {}
    void AddRow(const VisualisationRow&, const NoteEvent& event) override { Show(event); }
    void AddVoiceRow(const VisualisationRow&, const NoteEvent& event, std::size_t) override { Show(event); }
    void StateShown(TransportState) override {}
    void RunEnded() override { ended_ = true; }

    bool Ended() const { return ended_; }
    std::int64_t Notes() const { return notes_; }

private:
    void Show(const NoteEvent& event) {
        if (event.HasNote()) ++notes_;
        if (!terminal_) return;
        const auto now = Clock::now();
        if (now - last_ < std::chrono::milliseconds(100)) return;
        last_ = now;
        shown_ = true;
        err_ << "\rsonorix: "
             << Arg(translate("CommandLine", "playing position %1 %2"), {std::to_string(event.position), event.noteText})
             << "\x1b[K" << std::flush;
    }

    VoiceScores& voices_;
    std::ostream& err_;
    bool terminal_;
    bool shown_ = false;
    bool ended_ = false;
    std::int64_t notes_ = 0;
    Clock::time_point last_{};
};

}  // namespace

std::int32_t ChoosePort(MidiOutSystem& system, const std::optional<std::string>& port) {
    if (!port) return 0;
    const std::int32_t count = system.DeviceCount();
    std::string names;
    const std::string wanted = Lower(*port);
    std::int32_t number = -1;
    if (!port->empty() && port->find_first_not_of("0123456789") == std::string::npos && port->size() < 6)
        number = std::stoi(*port);
    // "jack" and "alsa" name our own ports, never another's that has the word.
    const std::string own = wanted == "jack"   ? std::string(kOwnJackPortName)
                            : wanted == "alsa" ? std::string(kOwnAlsaPortName)
                                               : std::string();
    for (std::int32_t id = 0; id < count; ++id) {
        const auto caps = system.DeviceCaps(id);
        if (!caps) continue;
        const std::string name = ProductNameText(*caps);
        const bool named = own.empty() ? Lower(name).find(wanted) != std::string::npos : name == own;
        if (id == number || (number < 0 && named)) return id;
        names += (names.empty() ? "" : ", ") + std::to_string(id) + ": " + name;
    }
    if (wanted == "jack")
        throw Error(translate("CommandLine", "Sonorix's own JACK port cannot work"), translate("CommandLine", "no JACK server runs"));
    if (wanted == "alsa")
        throw Error(translate("CommandLine", "Sonorix's own ALSA port cannot work"),
                    translate("CommandLine", "there is no ALSA sequencer"));
    throw Error(Arg(translate("CommandLine", "no MIDI output \"%1\""), *port),
                names.empty() ? translate("CommandLine", "there is none") : Arg(translate("CommandLine", "there are %1"), names));
}

std::int64_t PlayLive(MidiOutSystem& system, std::int32_t device, const Setup& setup, VoiceScores& voices,
                      const std::function<bool()>& stop, std::ostream& err, bool errIsTerminal,
                      const std::function<void()>& opened) {
    MidiOut midi(system);
    midi.MidiOpenDevice(device);
    // A synth takes its SoundFont on a thread of its own; notes sent before
    // it has are dropped.
    const auto loadLimit = Clock::now() + std::chrono::seconds(60);
    while (midi.Loading() && !stop() && Clock::now() < loadLimit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (const auto problem = midi.LoadProblem()) err << "sonorix: " << *problem << '\n';
    if (opened) opened();

    LiveHost host(voices, err, errIsTerminal);
    MidiNoteOutput output(midi);
    LiveClock clock(midi.Schedule());
    Transport transport(host, output, clock);
    std::vector<RunVoice> run;
    for (std::size_t k = 0; k < voices.Count(); ++k) {
        RunVoice& v = run.emplace_back();
        v.index = k;
        v.range = voices.ScoreOf(k).Range();
        v.delayMs = voices.DelayOf(k);
        v.rule = NoteRule(voices.VoiceOf(k), setup.voices.size() > 1);
    }
    transport.Play(run);
    transport.Advance();
    while (!host.Ended() || !transport.Idle()) {
        if (stop()) {
            transport.Halt();
            break;
        }
        if (clock.WaitForWake(std::chrono::milliseconds(20))) transport.Advance();
    }
    // What a device sounds on its own clock has all been heard: nothing is left to cut.
    for (std::uint8_t channel = 0; channel < 16; ++channel) midi.MidiControlChange(123, 0, channel);
    // A port of our own hands its messages on in the JACK server's next
    // cycle, which a loaded machine may run late: closed sooner, the last
    // note off would never reach the program recording it.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return host.Notes();
}

}  // namespace sonorix::cli
