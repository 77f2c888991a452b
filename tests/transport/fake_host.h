// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A run's host for tests: a mapping given position by position, and what
// the run showed.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "mapping/note_names.h"
#include "transport/transport.h"

namespace sonorix {

// What the mapping gives for one position.
struct Position {
    std::string symbol;
    std::string note;
    std::int32_t duration = 100;
    std::int32_t instrument = 0;
    std::int32_t volume = 100;
};

// Gives one position of 100 ms, instrument 0 and volume 100 for each character. The character
// picks its note by d - '0', so '0' is C4 and '3' is F4; anything but '0' to '9' would index
// outside kNames.
inline std::vector<Position> Digits(const std::string& digits) {
    static const char* const kNames[] = {"C4", "D4", "E4", "F4", "G4", "A4", "B4", "C5", "D5", "E5"};
    std::vector<Position> positions;
    for (const char d : digits) positions.push_back({std::string(1, d), kNames[d - '0'], 100, 0, 100});
    return positions;
}

class FakeHost : public TransportHost {
public:
    // The size is read from positions_, not from the moved-from parameter; this holds because
    // positions_ is declared before size_ and so is built first.
    explicit FakeHost(std::vector<Position> positions)
        : positions_(std::move(positions)), size_(static_cast<std::int32_t>(positions_.size())) {}
    // Reports a size with no positions behind it, so every position maps to an empty result and a
    // range can end at the largest int32 without filling memory.
    explicit FakeHost(std::int32_t size) : size_(size) {}

    std::int32_t DataSize() override { return size_; }
    MapResult Map(std::int64_t position, TMapKind kind) override {
        MapResult result;
        // Positions count from 1. Any other one yields a default MapResult, whichever kind is
        // asked for.
        if (position < 1 || position > static_cast<std::int64_t>(positions_.size())) return result;
        const Position& p = positions_[static_cast<std::size_t>(position - 1)];
        result.symbol = p.symbol;
        switch (kind) {
            case mkNote:
                result.valueText = p.note;
                // An empty note skips the name lookup and gives -1.
                result.value = p.note.empty() ? -1 : NoteNameToNumber(p.note);
                break;
            case mkDuration: result.value = p.duration; break;
            case mkInstrument: result.value = p.instrument; break;
            case mkVolume: result.value = p.volume; break;
        }
        return result;
    }
    VoiceTime Time() override { return time; }
    bool LoopChecked() override { return loop; }
    // Only counts: the rows stay, so a test sees those of an outer and a nested run in one list.
    void ClearRows() override { ++clears; }
    void AddRow(const VisualisationRow& row, const NoteEvent&) override {
        // Stored before the callback, so onRow finds the new row at rows.back() and counted in
        // rows.size().
        rows.push_back(row);
        if (onRow) onRow();
    }
    void Sounding(const NoteEvent& event) override {
        if (onSounding) onSounding(event);
    }
    void StateShown(TransportState state) override {
        states.push_back(state);
        if (onState) onState(state);
    }
    // An edit of the mapping: heard from the next position resolved.
    void Remap(std::int64_t position, Position p) { positions_[static_cast<std::size_t>(position - 1)] = std::move(p); }
    void RunEnded() override { ++ended; }

    std::vector<std::string> RowNumbers() const {
        std::vector<std::string> numbers;
        for (const auto& row : rows) numbers.push_back(row[0]);
        return numbers;
    }

    bool loop = false;
    VoiceTime time;  // read at every position, as the window's Speed field is
    std::vector<VisualisationRow> rows;
    std::vector<TransportState> states;
    int clears = 0;
    int ended = 0;
    std::function<void()> onRow;
    std::function<void(const NoteEvent&)> onSounding;
    std::function<void(TransportState)> onState;

private:
    std::vector<Position> positions_;
    std::int32_t size_;
};

}  // namespace sonorix
