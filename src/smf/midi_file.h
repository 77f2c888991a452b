// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Standard MIDI File reader. Loading checks the whole file, so a loaded
// file can always be walked; every length is checked against what remains
// and nothing is allocated beyond a copy of the input.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sonorix {

struct MidiFileEvent {
    std::uint16_t track = 0;   // 0-based, in file order
    std::uint64_t tick = 0;    // absolute, from the start of its track
    std::uint8_t status = 0;   // channel status 0x80..0xEF, 0xFF meta, 0xF0 / 0xF7 sysex
    std::uint8_t dataLength = 0;                // channel events: 1 or 2
    std::uint8_t data[2] = {0, 0};
    std::uint8_t metaType = 0;                  // meta events only
    std::span<const std::uint8_t> payload;      // meta and sysex; valid during the callback
};

class TMidiFile {
public:
    using EventCallback = std::function<void(const MidiFileEvent&)>;

    // Both raise sonorix::Error with a readable message when the file cannot
    // be read or is malformed; the previous content is then kept.
    void LoadFromFile(const std::filesystem::path& fileName);
    void LoadFromBytes(std::string_view bytes);

    const std::string& FileName() const { return fileName_; }  // UTF-8; empty when loaded from bytes
    int Format() const { return format_; }                      // 0, 1 or 2
    int TrackCount() const { return static_cast<int>(tracks_.size()); }

    // Metrical time: ticks per quarter note; 0 for SMPTE time.
    int TicksPerQuarterNote() const { return division_ & 0x8000 ? 0 : division_; }
    // SMPTE time: frames per second (24, 25, 29 for 30 drop-frame, 30) and
    // ticks per frame; both 0 for metrical time.
    int SmpteFramesPerSecond() const;
    int TicksPerFrame() const { return division_ & 0x8000 ? division_ & 0xFF : 0; }

    // From the first Set Tempo event in file order; 120 when there is none.
    double Tempo() const { return tempoBpm_; }

    // Every event of every track, track by track in file order.
    void ForEachEvent(const EventCallback& onEvent) const;

private:
    struct TrackRange {
        std::size_t offset;
        std::size_t length;
    };

    // Reads the header and the track chunks of bytes_ and checks every
    // event; raises sonorix::Error when anything is malformed.
    void Parse();
    std::span<const std::uint8_t> TrackBytes(std::size_t track) const;

    std::string fileName_;
    std::string bytes_;
    std::vector<TrackRange> tracks_;
    int format_ = 0;
    int division_ = 0;
    double tempoBpm_ = 120.0;
};

}  // namespace sonorix
