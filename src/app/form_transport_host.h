// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's side of a run: its controls are read at every position, and
// what the run does is shown in them.
#include "transport/transport.h"

namespace sonorix {

class TForm1;

class FormTransportHost final : public TransportHost {
public:
    explicit FormTransportHost(TForm1& form) : form_(form) {}
    std::int32_t DataSize() override;
    MapResult Map(std::int64_t position, TMapKind kind) override;
    bool LoopChecked() override;
    void ClearRows() override;
    void AddRow(const VisualisationRow& row, const NoteEvent& event) override;
    void Sounding(const NoteEvent& event) override;
    void StateShown(TransportState state) override;
    void RunEnded() override;

private:
    TForm1& form_;
};

}  // namespace sonorix
