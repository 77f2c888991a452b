#pragma once
// The output devices of this machine: device 0 is the built-in synth (also
// the default device), then the system's MIDI output ports.
#include <memory>

#include "midi/midi_out.h"
#include "midi/synth_port.h"

class RtMidiOut;

namespace sonorix {

class PlatformMidiOutSystem final : public MidiOutSystem {
public:
    explicit PlatformMidiOutSystem(SynthOptions synth = {});
    ~PlatformMidiOutSystem() override;

    std::int32_t DeviceCount() override;
    std::optional<MidiDeviceCaps> DeviceCaps(std::int32_t id) override;
    std::unique_ptr<MidiOutPort> Open(std::int32_t id) override;
    void SetSoundFont(const std::string& file) override;

private:
    SynthOptions synth_;
    std::unique_ptr<RtMidiOut> ports_;  // lists the ports; null without a MIDI service
};

}  // namespace sonorix
