// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/midi_out.h"

#include <algorithm>
#include <charconv>

#include "common/midi_bytes.h"

namespace sonorix {

namespace {

constexpr std::int32_t kProgramChange = 0xC0;
constexpr std::int32_t kNoteOn = 0x90;
constexpr std::int32_t kNoteOff = 0x80;
constexpr std::int32_t kControlChange = 0xB0;

std::int32_t OnChannel(std::int32_t status, std::uint8_t channel) { return status + (channel & 0x0F); }
constexpr std::uint32_t kFullVolume = 0xFFFFFFFFu;

}  // namespace

std::string ProductNameText(const MidiDeviceCaps& caps) {
    const auto& name = caps.productName;
    return {name.begin(), std::find(name.begin(), name.end(), '\0')};
}

std::uint32_t MidiMessage(std::int32_t status, std::int32_t data1, std::int32_t data2) {
    return static_cast<std::uint32_t>(status) + static_cast<std::uint32_t>(data1) * 256u +
           static_cast<std::uint32_t>(data2) * 65536u;
}

std::int32_t DeviceIdFromCaption(std::string_view caption) {
    std::int32_t id = -1;
    const auto result = std::from_chars(caption.data(), caption.data() + caption.size(), id);
    if (result.ec != std::errc{} || id < 0) return -1;
    return id;
}

void MidiOut::GetMidiOutDevices(std::vector<std::string>* list) {
    if (list == nullptr) return;
    const std::int32_t count = system_.DeviceCount();
    for (std::int32_t id = 0; id < count; ++id) {
        if (const auto caps = system_.DeviceCaps(id)) {
            list->push_back(std::to_string(id) + ": " + ProductNameText(*caps));
        }
    }
}

void MidiOut::MidiProgramChange(std::uint8_t program, std::uint8_t channel) {
    if (const auto byte = MidiDataByte(program)) Send(MidiMessage(OnChannel(kProgramChange, channel), *byte, 0));
}

void MidiOut::MidiNoteOn(std::int32_t note, std::uint8_t velocity, std::uint8_t channel) {
    if (const auto byte = MidiDataByte(LowByte(note))) {
        Send(MidiMessage(OnChannel(kNoteOn, channel), *byte, MidiVelocityByte(velocity)));
    }
}

void MidiOut::MidiNoteOff(std::int32_t note, std::uint8_t velocity, std::uint8_t channel) {
    if (const auto byte = MidiDataByte(LowByte(note))) {
        Send(MidiMessage(OnChannel(kNoteOff, channel), *byte, MidiVelocityByte(velocity)));
    }
}

void MidiOut::MidiControlChange(std::uint8_t controller, std::uint8_t value, std::uint8_t channel) {
    const auto c = MidiDataByte(controller);
    const auto v = MidiDataByte(value);
    if (c && v) Send(MidiMessage(OnChannel(kControlChange, channel), *c, *v));
}

MidiResult MidiOut::MidiSetVolume(std::uint32_t volume) {
    if (!handle_) return MidiResult::invalidHandle;
    return handle_->SetVolume(volume);
}

void MidiOut::MidiOpenDevice(std::int32_t id) {
    if (const auto caps = system_.DeviceCaps(id)) caps_ = *caps;
    // Close first: two open devices would both hold their resources (the
    // synth its SoundFont) and the old one could never be closed again.
    handle_.reset();
    handle_ = system_.Open(id);
    MidiSetVolume(kFullVolume);
}

void MidiOut::MidiCloseDevice() { handle_.reset(); }

void MidiOut::Send(std::uint32_t word) {
    if (!handle_) return;
    if (at_) {
        if (MidiSchedule* schedule = handle_->Schedule()) {
            schedule->ShortMessageAt(*at_, word);
            return;
        }
    }
    handle_->ShortMessage(word);
}

}  // namespace sonorix
