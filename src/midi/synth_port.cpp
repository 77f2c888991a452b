#include "midi/synth_port.h"

#include <fluidsynth.h>

#include <array>
#include <chrono>
#include <future>
#include <iostream>
#include <mutex>

#include "common/system_paths.h"
#include "midi/quiet_alsa.h"

namespace sonorix {

namespace {

template <auto Delete>
struct Deleter {
    template <class T>
    void operator()(T* p) const { Delete(p); }
};

using Settings = std::unique_ptr<fluid_settings_t, Deleter<delete_fluid_settings>>;
using Synth = std::unique_ptr<fluid_synth_t, Deleter<delete_fluid_synth>>;
using AudioDriver = std::unique_ptr<fluid_audio_driver_t, Deleter<delete_fluid_audio_driver>>;

// Failing audio drivers and a missing SoundFont are expected here; the
// device then plays silently, and FluidSynth must not print about it.
void QuietFluidSynthLog() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
            fluid_set_log_function(level, nullptr, nullptr);
        }
    });
    QuietAlsaErrors();
}

class SynthPort final : public MidiOutPort {
public:
    explicit SynthPort(const SynthOptions& options)
        : settings_(new_fluid_settings()), synth_(NewSynth(settings_.get())) {
        loading_ = std::async(std::launch::async, [this, options] { Load(options); });
    }

    ~SynthPort() override {
        if (loading_.valid()) loading_.wait();  // the load cannot be cancelled
        driver_.reset();                        // stop rendering before the synth goes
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
        if (!Loaded(false)) {
            if (status == 0xC0) pendingPrograms_[channel] = data1;
            return;
        }
        fluid_synth_t* synth = synth_.get();
        switch (status) {
            case 0x80: fluid_synth_noteoff(synth, channel, data1); break;
            case 0x90: fluid_synth_noteon(synth, channel, data1, data2); break;
            case 0xA0: fluid_synth_key_pressure(synth, channel, data1, data2); break;
            case 0xB0: fluid_synth_cc(synth, channel, data1, data2); break;
            case 0xC0: fluid_synth_program_change(synth, channel, data1); break;
            case 0xD0: fluid_synth_channel_pressure(synth, channel, data1); break;
            case 0xE0: fluid_synth_pitch_bend(synth, channel, data1 + data2 * 128); break;
            default: break;  // not a channel message
        }
    }

    MidiResult SetVolume(std::uint32_t volume) override {
        const float left = static_cast<float>(volume & 0xFFFFu);
        const float right = static_cast<float>(volume >> 16);
        gain_ = kSynthFullVolumeGain * (left + right) / (2.0f * 65535.0f);
        // The load holds the synth's lock; the gain is applied when it ends.
        if (Loaded(false)) fluid_synth_set_gain(synth_.get(), gain_);
        return MidiResult::ok;
    }

private:
    static fluid_synth_t* NewSynth(fluid_settings_t* settings) {
        QuietFluidSynthLog();
        fluid_settings_setnum(settings, "synth.gain", static_cast<double>(kSynthFullVolumeGain));
        return new_fluid_synth(settings);
    }

    // Runs on the loading thread; the GUI thread touches the synth only
    // after it has finished.
    void Load(const SynthOptions& options) {
        if (!options.soundFontPath.empty()) fluid_synth_sfload(synth_.get(), options.soundFontPath.c_str(), 1);
        for (const std::string& name : options.audioDrivers) {
            fluid_settings_setstr(settings_.get(), "audio.driver", name.c_str());
            const AudioBuffering buffering = AudioBufferingFor(name);
            fluid_settings_setint(settings_.get(), "audio.period-size", buffering.periodFrames);
            fluid_settings_setint(settings_.get(), "audio.periods", buffering.periods);
            driver_.reset(new_fluid_audio_driver(settings_.get(), synth_.get()));
            if (driver_) break;
        }
    }

    // Whether the loading thread is done, waiting for it when `wait`.
    bool Loaded(bool wait) {
        if (!loading_.valid()) return true;
        if (!wait && loading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return false;
        }
        loading_.get();
        fluid_synth_set_gain(synth_.get(), gain_);
        for (int channel = 0; channel < 16; ++channel)
            if (pendingPrograms_[channel] >= 0) fluid_synth_program_change(synth_.get(), channel, pendingPrograms_[channel]);
        return true;
    }

    Settings settings_;
    Synth synth_;
    AudioDriver driver_;
    float gain_ = kSynthFullVolumeGain;
    std::array<int, 16> pendingPrograms_ = MakePending();
    std::future<void> loading_;

    static std::array<int, 16> MakePending() {
        std::array<int, 16> a{};
        a.fill(-1);
        return a;
    }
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
    // PulseAudio and PipeWire take one period as the whole client buffer:
    // FluidSynth's 64 frames (1.5 ms) run dry whenever the server is a
    // little late. 896 frames (20 ms at 44.1 kHz, 14 synth blocks) keep it
    // fed on a busy desktop and leave Play to sound within 30 ms.
    if (driver == "pulseaudio" || driver == "pipewire") return {896, 2};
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

std::unique_ptr<MidiOutPort> OpenSynthPort(const SynthOptions& options) {
    return std::make_unique<SynthPort>(options);
}

}  // namespace sonorix
