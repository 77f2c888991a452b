// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/platform_midi.h"

#include <RtMidi.h>

#include <algorithm>

#include "midi/quiet_alsa.h"

namespace sonorix {

namespace {

// The platform's own MIDI service; never JACK, which may start a server.
constexpr RtMidi::Api kNativeApi =
#if defined(_WIN32)
    RtMidi::WINDOWS_MM;
#elif defined(__APPLE__)
    RtMidi::MACOSX_CORE;
#else
    RtMidi::LINUX_ALSA;
#endif

// With a callback installed RtMidi neither prints nor throws after
// construction; failures show as a closed port or an empty name.
void IgnoreRtMidiError(RtMidiError::Type, const std::string&, void*) {}

// Null when the service is missing (no ALSA sequencer, say). RtMidi prints
// a failing constructor's error before it throws; asking the service first
// keeps that quiet without touching std::cerr, which this may run beside.
std::unique_ptr<RtMidiOut> NewRtMidiOut() {
    std::vector<RtMidi::Api> apis;
    RtMidi::getCompiledApi(apis);
    if (std::find(apis.begin(), apis.end(), kNativeApi) == apis.end()) return nullptr;
    if (!MidiServiceOpens()) return nullptr;
    try {
        auto out = std::make_unique<RtMidiOut>(kNativeApi, "Sonorix");
        out->setErrorCallback(&IgnoreRtMidiError, nullptr);
        return out;
    } catch (const RtMidiError&) {
        return nullptr;
    }
}

// Cut to the 32 bytes of a product name without splitting a UTF-8 sequence.
MidiDeviceCaps CapsNamed(std::string_view name) {
    MidiDeviceCaps caps;
    std::size_t size = std::min(name.size(), caps.productName.size());
    if (size < name.size()) {
        while (size > 0 && (static_cast<unsigned char>(name[size]) & 0xC0u) == 0x80u) --size;
    }
    std::copy_n(name.begin(), size, caps.productName.begin());
    return caps;
}

// Bytes in a channel message with this status; 0 for any other status.
std::size_t ChannelMessageSize(unsigned char status) {
    if (status < 0x80 || status >= 0xF0) return 0;
    return (status & 0xE0u) == 0xC0u ? 2 : 3;  // program change, channel pressure
}

class RtMidiPort final : public MidiOutPort {
public:
    explicit RtMidiPort(std::unique_ptr<RtMidiOut> out) : out_(std::move(out)) {}

    void ShortMessage(std::uint32_t word) override {
        const unsigned char bytes[3] = {static_cast<unsigned char>(word & 0xFFu),
                                        static_cast<unsigned char>((word >> 8) & 0xFFu),
                                        static_cast<unsigned char>((word >> 16) & 0xFFu)};
        if (const std::size_t size = ChannelMessageSize(bytes[0])) out_->sendMessage(bytes, size);
    }

    // A port has no volume of its own.
    MidiResult SetVolume(std::uint32_t) override { return MidiResult::notSupported; }

private:
    std::unique_ptr<RtMidiOut> out_;  // closes the port when destroyed
};

}  // namespace

PlatformMidiOutSystem::PlatformMidiOutSystem(SynthEngine& engine, SynthOptions synth)
    : engine_(engine), synth_(std::move(synth)), listing_(std::async(std::launch::async, NewRtMidiOut)) {}

PlatformMidiOutSystem::~PlatformMidiOutSystem() {
    if (heldLoads_) heldLoads_->set_value(false);
}

void PlatformMidiOutSystem::HoldSynthLoads() {
    if (heldLoads_) return;
    heldLoads_.emplace();
    startLoads_ = heldLoads_->get_future().share();
}

void PlatformMidiOutSystem::ReleaseSynthLoads() {
    if (!heldLoads_) return;
    heldLoads_->set_value(true);
    heldLoads_.reset();
    startLoads_ = {};
}

RtMidiOut* PlatformMidiOutSystem::Ports() {
    if (listing_.valid()) {
        ports_ = listing_.get();
        own_ = AvailableOwnPorts();
    }
    return ports_.get();
}

std::int32_t PlatformMidiOutSystem::SystemPortCount() {
    RtMidiOut* ports = Ports();
    return ports ? static_cast<std::int32_t>(ports->getPortCount()) : 0;
}

std::int32_t PlatformMidiOutSystem::DeviceCount() {
    const std::int32_t system = SystemPortCount();
    return 1 + system + static_cast<std::int32_t>(own_.size());
}

std::optional<MidiDeviceCaps> PlatformMidiOutSystem::DeviceCaps(std::int32_t id) {
    if (id == -1 || id == 0) return CapsNamed(kSynthProductName);
    if (id < 0 || id >= DeviceCount()) return std::nullopt;
    const std::int32_t system = SystemPortCount();
    if (id > system) return CapsNamed(OwnPortName(own_[static_cast<std::size_t>(id - system - 1)]));
    const std::string name = Ports()->getPortName(static_cast<unsigned>(id - 1));
    if (name.empty()) return std::nullopt;  // the port went away
    return CapsNamed(name);
}

std::unique_ptr<MidiOutPort> PlatformMidiOutSystem::Open(std::int32_t id) {
    if (id == -1 || id == 0) return OpenSynthPort(engine_, synth_, startLoads_);
    if (id < 0 || id >= DeviceCount()) return nullptr;
    const std::int32_t system = SystemPortCount();
    if (id > system) return OpenOwnPort(own_[static_cast<std::size_t>(id - system - 1)]);
    auto out = NewRtMidiOut();
    if (!out) return nullptr;
    out->openPort(static_cast<unsigned>(id - 1), "Sonorix");
    if (!out->isPortOpen()) return nullptr;
    return std::make_unique<RtMidiPort>(std::move(out));
}

void PlatformMidiOutSystem::SetSoundFont(const std::string& file) {
    synth_.soundFontPath = file.empty() ? SynthOptions::DefaultSoundFont() : file;
}

}  // namespace sonorix
