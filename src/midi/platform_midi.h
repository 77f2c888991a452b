// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The output devices of this machine: device 0 is the built-in synth (also
// the default device), then the system's MIDI output ports, then Sonorix's
// own ports that can work (own_ports.h), as they were when first listed.
#include <future>
#include <memory>
#include <optional>

#include "midi/midi_out.h"
#include "midi/own_ports.h"
#include "midi/synth_port.h"

class RtMidiOut;

namespace sonorix {

class PlatformMidiOutSystem final : public MidiOutSystem {
public:
    // `engine` loads the built-in synth's ports and must outlive them.
    explicit PlatformMidiOutSystem(SynthEngine& engine, SynthOptions synth = {});
    ~PlatformMidiOutSystem() override;

    std::int32_t DeviceCount() override;
    std::optional<MidiDeviceCaps> DeviceCaps(std::int32_t id) override;
    std::unique_ptr<MidiOutPort> Open(std::int32_t id) override;
    void SetSoundFont(const std::string& file) override;

    // Synth ports opened from now on make no start on their SoundFont until
    // the release, so that loading it does not hold up the window's first
    // showing. Ending the system before then gives their loads up.
    void HoldSynthLoads();
    void ReleaseSynthLoads();

private:
    SynthEngine& engine_;
    // Waits for the listing, the first time.
    RtMidiOut* Ports();

    SynthOptions synth_;
    // Opening the MIDI service reads the sound system's whole configuration
    // and can take longer than building the window; it runs beside it.
    std::future<std::unique_ptr<RtMidiOut>> listing_;
    std::unique_ptr<RtMidiOut> ports_;  // lists the ports; null without a MIDI service
    std::vector<OwnPortKind> own_;      // after the system's ports
    // The system's ports now (our own ALSA port, a source, is none of them).
    std::int32_t SystemPortCount();
    std::optional<std::promise<bool>> heldLoads_;
    std::shared_future<bool> startLoads_;  // none while loads are not held
};

}  // namespace sonorix
