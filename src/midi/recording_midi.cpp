// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/recording_midi.h"

#include <algorithm>

namespace sonorix {

class FakeMidiOutSystem::Port final : public MidiOutPort {
public:
    Port(FakeMidiOutSystem& system, std::int32_t device, std::optional<std::string> problem)
        : system_(system), device_(device), problem_(std::move(problem)) {}
    ~Port() override { system_.Record(MidiRecord::rkClose, device_, 0); }
    Port(const Port&) = delete;
    Port& operator=(const Port&) = delete;

    void ShortMessage(std::uint32_t word) override {
        system_.Record(MidiRecord::rkMessage, device_, word);
    }
    MidiResult SetVolume(std::uint32_t volume) override {
        system_.Record(MidiRecord::rkVolume, device_, volume);
        return MidiResult::ok;
    }
    std::optional<std::string> LoadProblem() override { return problem_; }

private:
    FakeMidiOutSystem& system_;
    std::int32_t device_;
    std::optional<std::string> problem_;
};

std::optional<MidiDeviceCaps> FakeMidiOutSystem::DeviceCaps(std::int32_t id) {
    if (id == -1) id = 0;
    if (id < 0 || id >= DeviceCount() || devices_[id].capsFail) return std::nullopt;
    const std::string& name = devices_[id].productName;
    MidiDeviceCaps caps;
    std::copy_n(name.begin(), std::min(name.size(), caps.productName.size()),
                caps.productName.begin());
    return caps;
}

std::unique_ptr<MidiOutPort> FakeMidiOutSystem::Open(std::int32_t id) {
    Record(MidiRecord::rkOpen, id, 0);
    if (id == -1) id = 0;
    if (id < 0 || id >= DeviceCount()) return nullptr;
    const auto failing = failing_.find(soundFont_);
    return std::make_unique<Port>(*this, id,
                                  failing == failing_.end() ? std::nullopt : std::optional<std::string>(failing->second));
}

std::vector<std::uint32_t> FakeMidiOutSystem::Messages() const {
    std::vector<std::uint32_t> words;
    for (const MidiRecord& record : records_) {
        if (record.kind == MidiRecord::rkMessage) words.push_back(record.value);
    }
    return words;
}

void FakeMidiOutSystem::Record(MidiRecord::Kind kind, std::int32_t device, std::uint32_t value) {
    records_.push_back({kind, device, value, std::chrono::steady_clock::now()});
}

}  // namespace sonorix
