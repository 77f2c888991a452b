// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/synth_port.h"

#include <fluidsynth.h>

#include <array>
#include <atomic>
#include <iostream>
#include <memory>
#include <mutex>
#include <vector>

#include "common/system_paths.h"
#include "midi/quiet_alsa.h"
#include "ondemand/audio_libraries.h"
#include "ondemand/sound_font_loader.h"
#include "ondemand/synth_engine.h"

namespace sonorix {

namespace {

using Settings = std::unique_ptr<fluid_settings_t, FluidSynthDelete>;
using Synth = std::unique_ptr<fluid_synth_t, FluidSynthDelete>;
using AudioDriver = std::unique_ptr<fluid_audio_driver_t, FluidSynthDelete>;

// The window's thread takes the engine's lock only to free a loaded synth,
// when no load is running.

// What a port and its loading thread share.
struct LiveSynth {
    SynthEngine& engine;
    const FluidSynthCalls* fluid = nullptr;  // set before the synth is made
    Settings settings;
    Synth synth;
    AudioDriver driver;
    std::atomic<bool> loaded{false};
    std::promise<void> ended;  // kept with `loaded`, for a wait with a timeout

    explicit LiveSynth(SynthEngine& e) : engine(e) {}
    LiveSynth(const LiveSynth&) = delete;
    LiveSynth& operator=(const LiveSynth&) = delete;
    ~LiveSynth() {
        const std::lock_guard<std::mutex> lock(engine.LifetimeLock());
        // The audio driver stops rendering before the synth goes.
        driver.reset();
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
        synth.reset(fluid->new_fluid_synth(settings.get()));
        if (!synth) return;
        UseSampleLoader(synth.get(), settings.get());
        if (!options.soundFontPath.empty()) fluid->fluid_synth_sfload(synth.get(), options.soundFontPath.c_str(), 1);
        for (const std::string& name : options.audioDrivers) {
            fluid->fluid_settings_setstr(settings.get(), "audio.driver", name.c_str());
            const AudioBuffering buffering = AudioBufferingFor(name);
            fluid->fluid_settings_setint(settings.get(), "audio.period-size", buffering.periodFrames);
            fluid->fluid_settings_setint(settings.get(), "audio.periods", buffering.periods);
            driver.reset(fluid->new_fluid_audio_driver(settings.get(), synth.get()));
            if (driver) break;
        }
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
        if (!Loaded() || live_->driver) return {};
        std::vector<float> samples(2 * static_cast<std::size_t>(frames));
        float* out = samples.data();
        live_->fluid->fluid_synth_write_float(live_->synth.get(), frames, out, 0, 2, out, 1, 2);
        return samples;
    }

    void ShortMessage(std::uint32_t word) override {
        const int status = static_cast<int>(word & 0xF0u);
        const int channel = static_cast<int>(word & 0x0Fu);
        const int data1 = static_cast<int>((word >> 8) & 0xFFu);
        const int data2 = static_cast<int>((word >> 16) & 0xFFu);
        // The load holds the synth's lock: waiting for it would freeze the
        // window. A note sent meanwhile could only sound late, out of time
        // with the run, so it is dropped; the last program per channel is
        // kept and set once the load ends, so the next note has its sound.
        if (!Loaded()) {
            if (status == 0xC0) pendingPrograms_[channel] = data1;
            return;
        }
        const FluidSynthCalls& fluid = *live_->fluid;
        fluid_synth_t* synth = live_->synth.get();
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
            if (pendingPrograms_[channel] >= 0)
                fluid.fluid_synth_program_change(synth, channel, pendingPrograms_[channel]);
        return true;
    }

    static std::array<int, 16> NoPrograms() {
        std::array<int, 16> a{};
        a.fill(-1);
        return a;
    }

    std::shared_ptr<LiveSynth> live_;
    std::future<void> loadEnded_;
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
    // PulseAudio and PipeWire take one period as the whole client buffer,
    // and FluidSynth renders a period before it can write it: a note waits
    // one to two periods. FluidSynth's 64 frames (1.5 ms) run dry whenever
    // the server is a little late. 640 frames (14.5 ms at 44.1 kHz, ten
    // synth blocks) is the most that keeps Play to sound under 30 ms: a
    // note sounded within 26 ms, and beside two busy threads the stream ran
    // dry under 0.3 % of the time. 768 frames ran dry less but let a note
    // wait 30 ms. The periods count is unused here.
    if (driver == "pulseaudio" || driver == "pipewire") return {640, 2};
    // ALSA and OSS use period x periods as the device buffer: the same
    // 20 ms in four periods, so the card is refilled every 5 ms.
    if (driver == "alsa" || driver == "oss") return {256, 4};
    // Windows' drivers: 20 ms in two periods.
    return {512, 2};
}

std::vector<std::string> SynthOptions::DefaultAudioDrivers() {
#if defined(_WIN32)
    return {"wasapi", "dsound", "waveout"};
#elif defined(__APPLE__)
    return {"coreaudio"};
#else
    // No JACK: it may start a server of its own.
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
