// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's side of a run: its controls are read at every position, and
// what the run does is shown in them.
#include <array>
#include <cstddef>

#include "transport/transport.h"

namespace sonorix {

class TForm1;

// A run that is not the user's Play (a listening test's clips). While one
// of its runs plays, a voice may read a lookup of its own, the run plays
// once whatever Loop says, and the list stays as it was: its symbols would
// give a blind test away.
class TransportGuest {
public:
    virtual ~TransportGuest() = default;
    virtual bool Running() const = 0;
    // Null: the voice as the window holds it.
    virtual SetupLookup* VoiceLookup(std::size_t index) = 0;
    // The outermost run has ended, also by a halt.
    virtual void RunEnded() = 0;
    // The window is going away: the transport and the host with it.
    virtual void HostGone() = 0;
};

class FormTransportHost final : public TransportHost {
public:
    explicit FormTransportHost(TForm1& form);
    ~FormTransportHost() override;
    // One guest at a time, the newest; a guest ends only its own turn.
    void SetGuest(TransportGuest* guest) { guest_ = guest; }
    void EndGuest(TransportGuest* guest) {
        if (guest_ == guest) guest_ = nullptr;
    }
    std::int32_t DataSize() override;
    MapResult Map(std::int64_t position, TMapKind kind) override;
    VoiceTime Time() override;
    bool Rows() override;
    bool LoopChecked() override;
    void ClearRows() override;
    void AddRow(const VisualisationRow& row, const NoteEvent& event) override;
    void Sounding(const NoteEvent& event) override;
    void StateShown(TransportState state) override;
    void RunEnded() override;
    SetupLookup& VoiceLookup(std::size_t index) override;
    void AddVoiceRow(const VisualisationRow& row, const NoteEvent& event, std::size_t index) override;

private:
    // A voice's tables as the window holds them, for positions of that voice.
    class VoiceLookupOf final : public SetupLookup {
    public:
        std::int32_t DataSize() override;
        MapResult Map(std::int64_t position, TMapKind kind) override;
        VoiceTime Time() override;
        bool Rows() override;
        TForm1* form = nullptr;
        std::size_t index = 0;
    };

    bool GuestRuns() const { return guest_ && guest_->Running(); }

    TForm1& form_;
    TransportGuest* guest_ = nullptr;
    std::array<VoiceLookupOf, kMaxVoices> voices_{};
};

}  // namespace sonorix
