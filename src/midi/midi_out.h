// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The MIDI output port: lists the output devices of a MidiOutSystem, keeps
// one of them open and sends channel-1 messages to it. Nothing here reports
// a failure: a message sent while no device is open has no effect.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sonorix {

enum class MidiResult { ok, invalidHandle, notSupported };

// Capabilities of one output device. Only the product name is kept: 32
// bytes, NUL-terminated when shorter.
struct MidiDeviceCaps {
    std::array<char, 32> productName{};
};

// The product name up to its first NUL, at most 32 bytes.
std::string ProductNameText(const MidiDeviceCaps& caps);

// A device with a sample clock of its own takes messages ahead of time and
// sounds each on its millisecond. Times are ms on the device's own clock.
class MidiSchedule {
public:
    virtual ~MidiSchedule() = default;
    // The earliest ms a message can be given for and still sound on time.
    virtual std::int64_t EarliestMs() = 0;
    // The ms being heard now.
    virtual std::int64_t HeardMs() = 0;
    // Sends `word` at `ms`; messages of one ms sound in the order given, and
    // a time already past sounds as soon as it can.
    virtual void ShortMessageAt(std::int64_t ms, std::uint32_t word) = 0;
    // Takes back every message not yet sounded. Returns the last ms whose
    // messages have all sounded; nothing of a later one has.
    virtual std::int64_t Withdraw() = 0;
};

// An open output device; destroying it closes the device.
class MidiOutPort {
public:
    virtual ~MidiOutPort() = default;
    // Null for a device that sounds what it gets at once, or has no sound
    // output to keep time by.
    virtual MidiSchedule* Schedule() { return nullptr; }
    // The sound server the device played to went away; the device goes on
    // taking messages silently.
    virtual bool OutputLost() { return false; }
    // Connects a lost output again; false while nothing answers.
    virtual bool ReconnectOutput() { return true; }
    // A device that loads (the built-in synth and its SoundFont) is still
    // loading; once it has loaded, what went wrong, in the user's words.
    virtual bool Loading() { return false; }
    virtual std::optional<std::string> LoadProblem() { return std::nullopt; }
    // Sends a packed short message (status, data1, data2 from the low byte up).
    virtual void ShortMessage(std::uint32_t word) = 0;
    // Low word left, high word right; 0xFFFF is full.
    virtual MidiResult SetVolume(std::uint32_t volume) = 0;
};

// The devices of the system. Ids run from 0 to DeviceCount() - 1; -1 asks
// for the default device.
class MidiOutSystem {
public:
    virtual ~MidiOutSystem() = default;
    virtual std::int32_t DeviceCount() = 0;
    // nullopt when the device's capabilities cannot be read.
    virtual std::optional<MidiDeviceCaps> DeviceCaps(std::int32_t id) = 0;
    // nullptr when the device cannot be opened.
    virtual std::unique_ptr<MidiOutPort> Open(std::int32_t id) = 0;
    // The SoundFont the built-in synth opens with from now on (UTF-8; empty
    // for the default). A device already open keeps its own.
    virtual void SetSoundFont(const std::string& file) { (void)file; }
};

// status + data1 * 256 + data2 * 65536, unmasked.
std::uint32_t MidiMessage(std::int32_t status, std::int32_t data1, std::int32_t data2);

// The device id a caption begins with; -1 when it begins with no number
// (an empty device list selects nothing, which asks for the default device).
std::int32_t DeviceIdFromCaption(std::string_view caption);

class MidiOut {
public:
    explicit MidiOut(MidiOutSystem& system) : system_(system) {}
    MidiOut(const MidiOut&) = delete;
    MidiOut& operator=(const MidiOut&) = delete;

    // Appends "id: product name" for every device whose capabilities can be
    // read, in id order; does nothing without a list.
    void GetMidiOutDevices(std::vector<std::string>* list);

    // Data bytes follow the rule of common/midi_bytes.h: a program or note
    // above 127 (after taking the note's low 8 bits) is not sent, a velocity
    // above 127 is sent as 127.
    // `channel` 0..15, 0 being MIDI channel 1.
    void MidiProgramChange(std::uint8_t program, std::uint8_t channel = 0);
    void MidiNoteOn(std::int32_t note, std::uint8_t velocity, std::uint8_t channel = 0);
    void MidiNoteOff(std::int32_t note, std::uint8_t velocity, std::uint8_t channel = 0);
    // A controller (both bytes 0..127; others are not sent).
    void MidiControlChange(std::uint8_t controller, std::uint8_t value, std::uint8_t channel = 0);

    MidiResult MidiSetVolume(std::uint32_t volume);

    // The open device's schedule, null when it has none (see MidiSchedule).
    MidiSchedule* Schedule() { return handle_ ? handle_->Schedule() : nullptr; }
    bool OutputLost() { return handle_ && handle_->OutputLost(); }
    bool ReconnectOutput() { return !handle_ || handle_->ReconnectOutput(); }
    bool Loading() { return handle_ && handle_->Loading(); }
    std::optional<std::string> LoadProblem() { return handle_ ? handle_->LoadProblem() : std::nullopt; }
    // Messages sent from now on go at `ms` on the schedule's clock; nullopt
    // sends them at once. Ignored by a device without a schedule.
    void SendAt(std::optional<std::int64_t> ms) { at_ = ms; }

    // Reads the device's capabilities (a failed read keeps the name read
    // last), opens it in place of the open one and sets full volume.
    void MidiOpenDevice(std::int32_t id);
    // Does nothing when no device is open.
    void MidiCloseDevice();

    // The product name of the device opened last, for the status bar.
    std::string ProductName() const { return ProductNameText(caps_); }

private:
    void Send(std::uint32_t word);

    MidiOutSystem& system_;
    std::unique_ptr<MidiOutPort> handle_;  // MidiOutHandle: the open device, or none
    MidiDeviceCaps caps_;                  // MidiOutCaps: of the device opened last
    std::optional<std::int64_t> at_;
};

}  // namespace sonorix
