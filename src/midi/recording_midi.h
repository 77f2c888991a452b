// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scripted device list whose ports record what they are sent, for tests
// of everything that plays.
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "midi/midi_out.h"

namespace sonorix {

struct MidiRecord {
    enum Kind { rkOpen, rkClose, rkVolume, rkMessage };
    Kind kind;
    std::int32_t device;    // as asked for by an open, as opened otherwise
    std::uint32_t value;    // the message word or the volume; 0 for open and close
    std::chrono::steady_clock::time_point time;
};

struct FakeMidiDevice {
    std::string productName;  // more than 32 bytes are cut, 32 leave no NUL
    bool capsFail = false;
};

// Device -1 is device 0. Opening a device that does not exist fails, but
// the attempt is recorded. Outlives the ports it opens.
class FakeMidiOutSystem final : public MidiOutSystem {
public:
    explicit FakeMidiOutSystem(std::vector<FakeMidiDevice> devices) : devices_(std::move(devices)) {}

    std::int32_t DeviceCount() override { return static_cast<std::int32_t>(devices_.size()); }
    std::optional<MidiDeviceCaps> DeviceCaps(std::int32_t id) override;
    std::unique_ptr<MidiOutPort> Open(std::int32_t id) override;
    void SetSoundFont(const std::string& file) override { soundFont_ = file; }
    // Ports opened with `file` as the SoundFont report `why` once loaded, as
    // the synth does with a SoundFont that went away during its load.
    void FailLoadsOf(const std::string& file, std::string why) { failing_[file] = std::move(why); }

    const std::vector<MidiRecord>& Records() const { return records_; }
    const std::string& SoundFont() const { return soundFont_; }
    // The message words sent to any port, in order.
    std::vector<std::uint32_t> Messages() const;

private:
    void Record(MidiRecord::Kind kind, std::int32_t device, std::uint32_t value);

    class Port;
    std::vector<FakeMidiDevice> devices_;
    std::vector<MidiRecord> records_;
    std::string soundFont_;
    std::map<std::string, std::string> failing_;
};

}  // namespace sonorix
