// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/synth_port.h"

#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bitset>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <vector>

#include "common/path_text.h"
#include "common/system_paths.h"
#include "midi/own_ports.h"
#include "midi/pulse_output.h"
#include "midi/quiet_alsa.h"
#include "midi/realtime.h"
#include "midi/schedule_book.h"
#include "ondemand/audio_libraries.h"
#include "ondemand/sound_font_loader.h"
#include "ondemand/synth_engine.h"
#include "render/rate_converter.h"

namespace sonorix {

namespace {

using Settings = std::unique_ptr<fluid_settings_t, FluidSynthDelete>;
using Synth = std::unique_ptr<fluid_synth_t, FluidSynthDelete>;
using AudioDriver = std::unique_ptr<fluid_audio_driver_t, FluidSynthDelete>;
using Sequencer = std::unique_ptr<fluid_sequencer_t, FluidSynthDelete>;
using Event = std::unique_ptr<fluid_event_t, FluidSynthDelete>;

// One FluidSynth block (64 frames) is then exactly a millisecond, so every
// note of a run's millisecond timeline starts on its own frame.
constexpr int kLiveRate = 64000;
constexpr int kFramesPerMs = kLiveRate / 1000;
// General MIDI's channel 10: its programs are drum kits, in bank 128.
constexpr int kDrumChannel = 9;

// Sends a packed short message to the synth now.
void SendToSynth(const FluidSynthCalls& fluid, fluid_synth_t* synth, std::uint32_t word) {
    const int status = static_cast<int>(word & 0xF0u);
    const int channel = static_cast<int>(word & 0x0Fu);
    const int data1 = static_cast<int>((word >> 8) & 0xFFu);
    const int data2 = static_cast<int>((word >> 16) & 0xFFu);
    switch (status) {
        case 0x80: fluid.fluid_synth_noteoff(synth, channel, data1); break;
        case 0x90: fluid.fluid_synth_noteon(synth, channel, data1, data2); break;
        case 0xA0: fluid.fluid_synth_key_pressure(synth, channel, data1, data2); break;
        case 0xB0: fluid.fluid_synth_cc(synth, channel, data1, data2); break;
        case 0xC0: fluid.fluid_synth_program_change(synth, channel, data1); break;
        case 0xD0: fluid.fluid_synth_channel_pressure(synth, channel, data1); break;
        case 0xE0: fluid.fluid_synth_pitch_bend(synth, channel, data1 + data2 * 128); break;
        default: break;  // not a channel message
    }
}

// The buffer asked of a PulseAudio (or PipeWire) server: with notes timed
// by the synth's own clock it no longer moves an onset, so it is sized to
// play without gaps; a user's own PULSE_LATENCY_MSEC wins.
constexpr int kServerBufferMs = 35;


// The window's thread takes the engine's lock only to free a loaded synth,
// when no load is running.

// What a port and its loading thread share.
struct LiveSynth {
    SynthEngine& engine;
    const FluidSynthCalls* fluid = nullptr;  // set before the synth is made
    Settings settings;
    Synth synth;
    Sequencer sequencer;
    AudioDriver driver;
    // Our own stream, where a sound server answers: it renders the synth a
    // millisecond block at a time and converts it to the server's 48 kHz.
    std::unique_ptr<PulseOutput> output;
    RateConverter converter;
    std::vector<float> blockLeft = std::vector<float>(kFramesPerMs), blockRight = std::vector<float>(kFramesPerMs);
    std::vector<float> convertedLeft, convertedRight;
    std::size_t convertedAt = 0;
    std::atomic<std::int64_t> appliedMs{-1};  // the last block our stream rendered
    short client = -1;  // the sequencer's client that applies the book
    ScheduleBook book;
    bool onDemand = false;          // no driver wanted: rendered by RenderSynthFrames
    std::int64_t periodMs = 0;      // what the driver renders at a time
    std::int64_t latencyMs = 0;     // from rendered to heard
    int fontId = -1;
    std::bitset<256> prepared;  // melodic programs, then the drum kits
    std::string loadProblem;  // set before `loaded`
    std::atomic<bool> loaded{false};
    std::promise<void> ended;  // kept with `loaded`, for a wait with a timeout

    explicit LiveSynth(SynthEngine& e) : engine(e) {}
    LiveSynth(const LiveSynth&) = delete;
    LiveSynth& operator=(const LiveSynth&) = delete;
    ~LiveSynth() {
        const std::lock_guard<std::mutex> lock(engine.LifetimeLock());
        // The audio output stops rendering before the sequencer goes, and the
        // sequencer before the synth it plays.
        output.reset();
        driver.reset();
        sequencer.reset();
        synth.reset();
        settings.reset();
    }

    // Runs on the loading thread; the port touches the synth only once
    // `loaded` is set. Even making the synth takes a good part of the
    // window's start-up, so that too is done here.
    void Load(const SynthOptions& options) {
        const std::lock_guard<std::mutex> lock(engine.LifetimeLock());
        fluid = SynthEngine::Library();
        if (!fluid) {
            // Said once: every port after this one is silent for the same reason.
            static std::once_flag once;
            std::call_once(once, [] {
                std::cerr << FluidSynthMissing().value_or("") << ". The built-in synthesizer plays silently.\n";
            });
            return;
        }
        // A machine without a sound card is no error here; ALSA must not say so.
        QuietAlsaErrors();
        settings.reset(fluid->new_fluid_settings());
        fluid->fluid_settings_setnum(settings.get(), "synth.gain", static_cast<double>(kSynthFullVolumeGain));
        fluid->fluid_settings_setnum(settings.get(), "synth.sample-rate", kLiveRate);
        // A General MIDI SoundFont's samples are most of the program's memory,
        // and a run plays a few of its programs: only those are read.
        fluid->fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);
        synth.reset(fluid->new_fluid_synth(settings.get()));
        if (!synth) return;
        UseSampleLoader(synth.get(), settings.get());
        if (!options.soundFontPath.empty()) {
            fontId = fluid->fluid_synth_sfload(synth.get(), options.soundFontPath.c_str(), 1);
            if (fontId == FLUID_FAILED) {
                fontId = -1;
                loadProblem = SoundFontProblem(options.soundFontPath);
            }
        }
        // What every channel starts with was read by the load; it stays.
        Prepare(0, 0);
        Prepare(kDrumChannel, 0);
        onDemand = options.audioDrivers.empty();
        // Timed by the synth's own sample clock, never by the system's. The
        // clock must exist before a driver renders.
        sequencer.reset(fluid->new_fluid_sequencer2(0));
        if (sequencer) {
            if (!onDemand) fluid->fluid_sequencer_register_fluidsynth(sequencer.get(), synth.get());
            client = fluid->fluid_sequencer_register_client(sequencer.get(), "sonorix", &LiveSynth::OnTimer, this);
        }
        // JACK first when it is asked for first; the server's own output otherwise.
        const bool jackFirst = !options.audioDrivers.empty() && options.audioDrivers.front() == "jack";
        if (sequencer && !onDemand && !jackFirst && WantsServer(options.audioDrivers)) {
            output = PulseOutput::Open([this](float* out, std::size_t frames) { Fill(out, frames); });
            if (output) {
                periodMs = PulseOutput::kRefillMs + 1;
                return;
            }
        }
        for (const std::string& name : options.audioDrivers) {
            fluid->fluid_settings_setstr(settings.get(), "audio.driver", name.c_str());
            const AudioBuffering buffering = AudioBufferingFor(name);
            fluid->fluid_settings_setint(settings.get(), "audio.period-size", buffering.periodFrames);
            fluid->fluid_settings_setint(settings.get(), "audio.periods", buffering.periods);
            // Its own thread feeds the sound: it asks the kernel, then
            // RealtimeKit, as ours does, and runs as an ordinary one where
            // neither grants it.
            fluid->fluid_settings_setint(settings.get(), "audio.realtime-prio", kFeedPriority);
            if (name == "jack") {
                // To the system's playback, as the other drivers play.
                fluid->fluid_settings_setint(settings.get(), "audio.jack.autoconnect", 1);
                fluid->fluid_settings_setstr(settings.get(), "audio.jack.id", "Sonorix synth");
            }
            driver.reset(fluid->new_fluid_audio_driver(settings.get(), synth.get()));
            if (driver) {
                periodMs = buffering.periodFrames / kFramesPerMs;
                latencyMs = (name == "pulseaudio" || name == "pipewire") ? ServerBufferMs() + periodMs
                                                                         : buffering.periodFrames * buffering.periods / kFramesPerMs;
                break;
            }
        }
    }

    // Reads the samples of the program a channel is about to get, on the
    // thread that asks, and keeps them: selecting a program whose samples
    // are not in memory reads them in the call that selects it, and on the
    // rendering thread that read would come between two blocks, late.
    // Only the window's thread calls it once the load has ended.
    void Prepare(int channel, int program) {
        if (fontId < 0 || program < 0 || program > 127) return;
        const bool drums = channel == kDrumChannel;
        const std::size_t slot = (drums ? 128u : 0u) + static_cast<std::size_t>(program);
        if (prepared.test(slot)) return;
        prepared.set(slot);
        // A program the SoundFont lacks is no error: the synth plays another.
        fluid->fluid_synth_pin_preset(synth.get(), fontId, drums ? 128 : 0, program);
    }

    static std::int64_t ServerBufferMs() {
        const char* given = std::getenv("PULSE_LATENCY_MSEC");
        const long ms = given ? std::strtol(given, nullptr, 10) : 0;
        return ms > 0 ? ms : kServerBufferMs;
    }

    // Why a SoundFont that was checked before did not load: it may have
    // gone, shrunk or turned into a folder since.
    static std::string SoundFontProblem(const std::string& file) {
        std::error_code ec;
        const std::filesystem::file_status status = std::filesystem::status(file, ec);
        const std::string reason = ec || !std::filesystem::exists(status)
                                       ? std::make_error_code(std::errc::no_such_file_or_directory).message()
                                   : std::filesystem::is_directory(status)
                                       ? std::make_error_code(std::errc::is_a_directory).message()
                                       : std::string("it is not a SoundFont, or it is damaged");
        return "Cannot load the SoundFont " + QuotedPathText(file) + ": " + reason;
    }

    static bool WantsServer(const std::vector<std::string>& drivers) {
        return std::find(drivers.begin(), drivers.end(), "pulseaudio") != drivers.end() ||
               std::find(drivers.begin(), drivers.end(), "pipewire") != drivers.end();
    }

    // The last millisecond whose messages were applied, on whichever
    // thread renders. Our stream counts in 64 bits: the synth's own frame
    // counter wraps after 18.6 hours at 64 kHz.
    std::int64_t Tick() const {
        if (output || onDemand) return appliedMs.load(std::memory_order_acquire);
        return static_cast<std::int64_t>(fluid->fluid_sequencer_get_tick(sequencer.get()));
    }
    std::int64_t Heard() const {
        if (output) return output->HeardFrames() / (PulseOutput::kRate / 1000);
        return Tick() - latencyMs;
    }

    // Our stream's thread: whole millisecond blocks, each after what is due
    // in it, through the render's converter. The book is applied here, not
    // through the sequencer, whose lock the window's thread takes for every
    // message it hands over.
    void Fill(float* out, std::size_t frames) {
        while (convertedLeft.size() - convertedAt < frames) {
            const std::int64_t ms = appliedMs.load(std::memory_order_relaxed) + 1;
            ApplyDue(ms);
            appliedMs.store(ms, std::memory_order_release);
            fluid->fluid_synth_write_float(synth.get(), kFramesPerMs, blockLeft.data(), 0, 1, blockRight.data(), 0, 1);
            if (convertedAt > 0) {
                convertedLeft.erase(convertedLeft.begin(), convertedLeft.begin() + std::ptrdiff_t(convertedAt));
                convertedRight.erase(convertedRight.begin(), convertedRight.begin() + std::ptrdiff_t(convertedAt));
                convertedAt = 0;
            }
            converter.Push(blockLeft.data(), blockRight.data(), kFramesPerMs, convertedLeft, convertedRight);
        }
        for (std::size_t f = 0; f < frames; ++f) {
            out[2 * f] = convertedLeft[convertedAt + f];
            out[2 * f + 1] = convertedRight[convertedAt + f];
        }
        convertedAt += frames;
    }

    // On the rendering thread, at the block of the event's tick.
    static void OnTimer(unsigned int time, fluid_event_t* event, fluid_sequencer_t*, void* data) {
        auto* self = static_cast<LiveSynth*>(data);
        if (self->fluid->fluid_event_get_type(event) != FLUID_SEQ_TIMER) return;
        self->ApplyDue(static_cast<std::int64_t>(time));
    }
    void ApplyDue(std::int64_t tick) {
        book.ApplyDue(tick, [this](std::uint32_t word) { SendToSynth(*fluid, synth.get(), word); });
    }
};

class SynthPort final : public MidiOutPort {
public:
    // A port closed before its load ends does not wait for it: the load
    // finishes alone and frees the synth.
    SynthPort(SynthEngine& engine, const SynthOptions& options, std::shared_future<bool> startLoad)
        : live_(std::make_shared<LiveSynth>(engine)), loadEnded_(live_->ended.get_future()) {
        engine.StartLoad([synth = live_, options, startLoad = std::move(startLoad)]() mutable {
            if (!startLoad.valid() || startLoad.get()) synth->Load(options);
            synth->loaded.store(true, std::memory_order_release);
            synth->ended.set_value();
        });
    }

    bool WaitForLoad(std::chrono::milliseconds timeout) const {
        return loadEnded_.wait_for(timeout) == std::future_status::ready;
    }

    std::vector<float> Render(int frames) {
        if (!Loaded() || live_->driver || live_->output) return {};
        std::vector<float> samples(2 * static_cast<std::size_t>(frames));
        // The path of our own stream, without a server.
        live_->Fill(samples.data(), static_cast<std::size_t>(frames));
        return samples;
    }

    bool Loading() override { return !WaitForLoad(std::chrono::milliseconds(0)); }
    std::optional<std::string> LoadProblem() override {
        if (!live_->loaded.load(std::memory_order_acquire) || live_->loadProblem.empty()) return std::nullopt;
        return live_->loadProblem;
    }

    bool OutputLost() override { return Loaded() && live_->output && live_->output->Lost(); }
    bool ReconnectOutput() override {
        if (!OutputLost()) return true;
        return live_->output->Reconnect();
    }

    MidiSchedule* Schedule() override {
        // Only a synth that something renders keeps time.
        if (!Loaded() || !live_->sequencer || (!live_->output && !live_->driver && !live_->onDemand)) return nullptr;
        return &schedule_;
    }

    void ShortMessage(std::uint32_t word) override {
        const int status = static_cast<int>(word & 0xF0u);
        const int channel = static_cast<int>(word & 0x0Fu);
        const int data1 = static_cast<int>((word >> 8) & 0xFFu);
        // The load holds the synth's lock: waiting for it would freeze the
        // window. A note sent meanwhile could only sound late, out of time
        // with the run, so it is dropped; the last program per channel is
        // kept and set once the load ends, so the next note has its sound.
        if (!Loaded()) {
            if (status == 0xC0) pendingPrograms_[channel] = data1;
            return;
        }
        if (status == 0xC0) live_->Prepare(channel, data1);
        SendToSynth(*live_->fluid, live_->synth.get(), word);
    }

    MidiResult SetVolume(std::uint32_t volume) override {
        const float left = static_cast<float>(volume & 0xFFFFu);
        const float right = static_cast<float>(volume >> 16);
        gain_ = kSynthFullVolumeGain * (left + right) / (2.0f * 65535.0f);
        // The gain is applied when the load ends.
        if (Loaded()) live_->fluid->fluid_synth_set_gain(live_->synth.get(), gain_);
        return MidiResult::ok;
    }

private:
    // Whether the load has ended; the first time it has, what was asked
    // meanwhile is applied.
    bool Loaded() {
        if (applied_) return true;
        if (!live_->loaded.load(std::memory_order_acquire)) return false;
        fluid_synth_t* synth = live_->synth.get();
        // A synth that could not be made stays silent for good.
        if (!synth) return false;
        applied_ = true;
        const FluidSynthCalls& fluid = *live_->fluid;
        fluid.fluid_synth_set_gain(synth, gain_);
        for (int channel = 0; channel < 16; ++channel)
            if (pendingPrograms_[channel] >= 0) {
                live_->Prepare(channel, pendingPrograms_[channel]);
                fluid.fluid_synth_program_change(synth, channel, pendingPrograms_[channel]);
            }
        return true;
    }

    static std::array<int, 16> NoPrograms() {
        std::array<int, 16> a{};
        a.fill(-1);
        return a;
    }

    // The synth's clock: the sequencer's tick, which its driver's sample
    // clock (or RenderSynthFrames) moves a millisecond per block.
    class SynthSchedule final : public MidiSchedule {
    public:
        explicit SynthSchedule(SynthPort& port) : port_(port) {}
        std::int64_t EarliestMs() override {
            // A driver renders a whole period at a time; a message must be
            // there before the period that holds its millisecond starts.
            return port_.live_->Tick() + port_.live_->periodMs + 1;
        }
        std::int64_t HeardMs() override { return port_.live_->Heard(); }
        void ShortMessageAt(std::int64_t ms, std::uint32_t word) override {
            LiveSynth& live = *port_.live_;
            if ((word & 0xF0u) == 0xC0u)
                live.Prepare(static_cast<int>(word & 0x0Fu), static_cast<int>((word >> 8) & 0xFFu));
            live.book.Add(ms, word);
            // Only FluidSynth's own driver needs waking at the message's
            // millisecond; our stream applies the book itself. One wake per
            // millisecond is enough: it applies everything due.
            if (!live.driver || ms == lastTimerMs_) return;
            lastTimerMs_ = ms;
            if (!event_) {
                event_.reset(live.fluid->new_fluid_event());
                live.fluid->fluid_event_set_source(event_.get(), -1);
                live.fluid->fluid_event_set_dest(event_.get(), live.client);
                live.fluid->fluid_event_timer(event_.get(), nullptr);
            }
            live.fluid->fluid_sequencer_send_at(live.sequencer.get(), event_.get(),
                                                static_cast<unsigned int>(std::max<std::int64_t>(ms, 0)), 1);
        }
        std::int64_t Withdraw() override {
            LiveSynth& live = *port_.live_;
            const std::int64_t sounded = live.book.Withdraw(live.Tick());
            // The book's lock is not held here: the rendering thread takes the
            // sequencer's lock first and the book's inside it. Wakes left
            // behind would only apply what is due.
            live.fluid->fluid_sequencer_remove_events(live.sequencer.get(), -1, live.client, -1);
            lastTimerMs_ = -1;
            return sounded;
        }

    private:
        SynthPort& port_;
        Event event_;
        std::int64_t lastTimerMs_ = -1;
    };

    std::shared_ptr<LiveSynth> live_;
    std::future<void> loadEnded_;
    SynthSchedule schedule_{*this};

    float gain_ = kSynthFullVolumeGain;
    std::array<int, 16> pendingPrograms_ = NoPrograms();
    bool applied_ = false;
};

}  // namespace

std::string SynthOptions::DefaultSoundFont() {
    const auto found = FindSystemFile(GmSoundFont());
    if (found) return found->string();
    // Said once: without it every note of the synth is silent.
    static std::once_flag once;
    std::call_once(once, [] {
        std::cerr << MissingSystemFileMessage(GmSoundFont()) << " The built-in synthesizer plays silently.\n";
    });
    return {};
}

AudioBuffering AudioBufferingFor(std::string_view driver) {
    // Notes are timed by the synth's sample clock, so a period no longer
    // moves an onset; it only sets how far ahead a note must be handed over.
    // A server's buffer is PULSE_LATENCY_MSEC (set before any thread
    // starts), not the period; the periods count is unused there. 4 ms.
    if (driver == "pulseaudio" || driver == "pipewire") return {256, 2};
    // ALSA and OSS use period x periods as the device buffer: 16 ms in four
    // periods, so the card is refilled every 4 ms.
    if (driver == "alsa" || driver == "oss") return {256, 4};
    // Windows' drivers: 16 ms in two periods.
    return {512, 2};
}

void AskServerBuffer() {
#if !defined(_WIN32)
    setenv("PULSE_LATENCY_MSEC", std::to_string(kServerBufferMs).c_str(), 0);
#endif
}

std::vector<std::string> SynthOptions::DefaultAudioDrivers() {
#if defined(_WIN32)
    return {"wasapi", "dsound", "waveout"};
#elif defined(__APPLE__)
    return {"coreaudio"};
#else
    // JACK only while a server runs: FluidSynth's driver may start one of
    // its own. A musician who runs one wants the synth there.
    if (JackServerRuns()) return {"jack", "pipewire", "pulseaudio", "alsa", "oss"};
    return {"pipewire", "pulseaudio", "alsa", "oss"};
#endif
}

std::unique_ptr<MidiOutPort> OpenSynthPort(SynthEngine& engine, const SynthOptions& options,
                                          std::shared_future<bool> startLoad) {
    return std::make_unique<SynthPort>(engine, options, std::move(startLoad));
}

bool WaitForSynthLoad(MidiOutPort& port, std::chrono::milliseconds timeout) {
    const auto* synth = dynamic_cast<SynthPort*>(&port);
    return synth && synth->WaitForLoad(timeout);
}

std::vector<float> RenderSynthFrames(MidiOutPort& port, int frames) {
    auto* synth = dynamic_cast<SynthPort*>(&port);
    return synth ? synth->Render(frames) : std::vector<float>{};
}

}  // namespace sonorix
