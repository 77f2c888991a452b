// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's side of a run: its controls are read at every position, and
// what the run does is shown in them.
#include <array>
#include <cstddef>

#include "transport/transport.h"

namespace sonorix {

class TForm1;

class FormTransportHost final : public TransportHost {
public:
    explicit FormTransportHost(TForm1& form);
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

    TForm1& form_;
    std::array<VoiceLookupOf, kMaxVoices> voices_{};
};

}  // namespace sonorix
