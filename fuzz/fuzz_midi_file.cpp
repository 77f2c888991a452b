// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a MIDI file: loading either succeeds, and then every event
// can be walked, or raises sonorix::Error and keeps the file loaded before.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/error.h"
#include "fuzz_check.h"
#include "smf/midi_file.h"

using sonorix::fuzz::Check;

namespace {

// Format 0, one track holding only End of Track, 96 ticks per quarter note.
constexpr std::string_view kEmptySong(
    "MThd\0\0\0\6\0\0\0\1\0\x60"
    "MTrk\0\0\0\4\0\xFF\x2F\0",
    26);

// Every payload byte is read into this, so the address sanitizer checks
// each read and the compiler cannot drop them.
volatile std::uint8_t payloadSink = 0;

void CheckEvents(const sonorix::TMidiFile& file) {
    int track = -1;
    std::uint64_t tick = 0;
    file.ForEachEvent([&](const sonorix::MidiFileEvent& ev) {
        Check(ev.track < file.TrackCount() && ev.track >= track, "events come track by track");
        if (ev.track != track) {
            track = ev.track;
            tick = 0;
        }
        Check(ev.tick >= tick, "ticks never go back within a track");
        tick = ev.tick;
        if (ev.status < 0xF0) {
            Check(ev.status >= 0x80, "a channel event has a status byte");
            Check(ev.dataLength == 1 || ev.dataLength == 2, "a channel event has one or two data bytes");
            Check(ev.data[0] <= 0x7F && ev.data[1] <= 0x7F, "data bytes stay below 128");
            Check(ev.payload.empty(), "a channel event has no payload");
        } else {
            Check(ev.status == 0xFF || ev.status == 0xF0 || ev.status == 0xF7, "only meta and sysex events");
        }
        for (const std::uint8_t b : ev.payload) payloadSink = b;
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sonorix::TMidiFile file;
    file.LoadFromBytes(kEmptySong);
    try {
        file.LoadFromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const sonorix::Error&) {
        Check(file.Format() == 0 && file.TrackCount() == 1 && file.TicksPerQuarterNote() == 96,
              "a failed load keeps the file loaded before");
        return 0;
    }
    Check(file.Format() >= 0 && file.Format() <= 2 && file.TrackCount() >= 1, "a loaded file has a format and tracks");
    Check((file.TicksPerQuarterNote() > 0) != (file.SmpteFramesPerSecond() > 0 && file.TicksPerFrame() > 0),
          "time is either metrical or SMPTE");
    Check(file.Tempo() > 0.0, "the tempo is positive");
    try {
        CheckEvents(file);
    } catch (const sonorix::Error&) {
        Check(false, "a loaded file walks without error");
    }
    return 0;
}
