// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Collects the events of one track in memory and writes them behind a
// header as a Standard MIDI File of format 0 with one track, or several
// writers as the tracks of a file of format 1. Channel events go to
// channel 1 unless told otherwise and always carry their status byte. The Export MIDI
// writer holds a fixed block of 102400 bytes at 120 ticks per quarter note;
// a growing writer holds whatever the track needs.
#include <bit>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "smf/track_buffer.h"

namespace sonorix {

class PendingFile;

class TMIDIWriter {
public:
    static constexpr std::uint32_t kBufferBytes = 102400;
    static constexpr std::uint16_t kDivision = 120;
    // The longest delta a variable-length quantity can carry.
    static constexpr std::uint32_t kMaxDelta = 0x0FFFFFFF;

    enum class Capacity { Fixed, Growing };

    // Empty, with a fresh buffer.
    explicit TMIDIWriter(std::uint16_t division = kDivision, Capacity capacity = Capacity::Fixed);

    // Empties the writer and takes a fresh buffer. When the allocation
    // fails, std::bad_alloc propagates and the writer holds no buffer, so
    // every append fails.
    void Clear();

    // Room for `bytes` more before a growing writer's buffer grows; a
    // fixed writer keeps its block. std::bad_alloc leaves the content as it is.
    void Reserve(std::size_t bytes) {
        if (capacity_ == Capacity::Growing) buffer_.Reserve(buffer_.size() + bytes);
    }

    // Appends one byte; raises sonorix::Error "Out of buffer (<BufferSize>)!"
    // when the buffer is full, leaving the content unchanged.
    void WriteByte(std::uint8_t b);

    // The variable-length quantity of `value`, most significant group first.
    // Values up to kMaxDelta (four bytes) are what the format allows.
    void WriteVarLen(std::uint32_t value);

    // Meta events at delta time 0.
    void WriteTempo(std::uint8_t a, std::uint8_t b, std::uint8_t c);  // microseconds per quarter, MSB first
    void WriteSequenceNumber(std::uint8_t v);
    // At delta 0: `beats` over a `unit` of a power of two, 24 clocks a click, 8 32nds a quarter.
    void WriteTimeSignature(std::uint8_t beats, std::uint8_t unit);

    // Channel events go to `channel` 0..15 (0 is MIDI channel 1).
    void WriteProgramChange(std::uint8_t program, std::uint32_t delta = 0, std::uint8_t channel = 0) {
        WriteChannelEvent(delta, static_cast<std::uint8_t>(0xC0 | (channel & 0x0F)), program);
    }
    void WriteController(std::uint8_t controller, std::uint8_t value, std::uint32_t delta, std::uint8_t channel) {
        WriteChannelEvent(delta, static_cast<std::uint8_t>(0xB0 | (channel & 0x0F)), controller, value);
    }
    // A Track Name meta event at delta time 0; `name` as its bytes.
    void WriteTrackName(std::string_view name);
    void WriteEndOfTrack(std::uint32_t delta = 0);
    // An empty text event: carries time where no other event falls.
    void WriteEmptyText(std::uint32_t delta);
    // A Text meta event of `text`'s bytes, of any length.
    void WriteText(std::string_view text, std::uint32_t delta = 0);

    void WriteNoteOn(std::uint8_t note, std::uint8_t velocity, std::uint32_t delta, std::uint8_t channel = 0) {
        WriteChannelEvent(delta, static_cast<std::uint8_t>(0x90 | (channel & 0x0F)), note, velocity);
    }
    void WriteNoteOff(std::uint8_t note, std::uint8_t velocity, std::uint32_t delta, std::uint8_t channel = 0) {
        WriteChannelEvent(delta, static_cast<std::uint8_t>(0x80 | (channel & 0x0F)), note, velocity);
    }

    // The collected events.
    const std::uint8_t* Data() const { return buffer_.data(); }
    std::uint32_t DataLength() const { return static_cast<std::uint32_t>(buffer_.size()); }
    // The fixed buffer's size (0 while none is held); the largest track for
    // a growing writer.
    std::uint32_t BufferSize() const { return limit_; }
    std::uint16_t Division() const { return division_; }

    // Writes the collected events. Throws sonorix::Error "Cannot write
    // <file>" with the system's reason when the file cannot be written, and
    // with "nothing to write" when nothing was collected. Does not empty
    // the writer.
    void SaveToFile(const std::filesystem::path& fileName) const;

    // Writes header, track header and the `n` bytes at `data` as one file,
    // whole or not at all: on failure an existing file keeps its content.
    // Throws as SaveToFile, without touching anything when `data` is null
    // or n is 0.
    static void WriteMidiFile(const std::filesystem::path& fileName, const std::uint8_t* data, std::uint32_t n,
                              std::uint16_t division = kDivision);

    // A file of format 1 with the writers' events as its tracks, in order,
    // whole or not at all; throws as SaveToFile, without touching anything
    // when there is no track. The writers' own division is not read:
    // `division` counts.
    static void WriteMidiFile(const std::filesystem::path& fileName, const std::vector<const TMIDIWriter*>& tracks,
                              std::uint16_t division);

private:
    // The longest variable-length quantity a 32-bit value takes, and the
    // longest channel event: it and three bytes.
    static constexpr std::size_t kLongestVarLen = 5;
    static constexpr std::size_t kEventBytes = 8;

    // The variable-length quantity of `value`, most significant group
    // first, as the bytes of a word from its lowest; its length in `n`.
    static std::uint64_t VarLenWord(std::uint32_t value, std::size_t& n) {
        // Nearly every delta of a track: one or two bytes.
        if (value < 0x80) {
            n = 1;
            return value;
        }
        if (value < 0x4000) {
            n = 2;
            return (0x80 | (value >> 7)) | std::uint64_t{value & 0x7F} << 8;
        }
        int shift = 28;
        while ((value >> shift) == 0) shift -= 7;
        std::uint64_t word = 0;
        n = 0;
        for (; shift > 0; shift -= 7, ++n) word |= std::uint64_t{0x80 | ((value >> shift) & 0x7F)} << (8 * n);
        word |= std::uint64_t{value & 0x7F} << (8 * n++);
        return word;
    }
    static std::size_t PutVarLen(std::uint8_t* out, std::uint32_t value) {
        std::size_t n = 0;
        const std::uint64_t word = VarLenWord(value, n);
        for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(word >> (8 * i));
        return n;
    }

    void WriteBytes(std::initializer_list<std::uint8_t> bytes);
    // Appends an event at once; short of room, the bytes that fit go in
    // before the refusal, as they would one by one.
    void Append(const std::uint8_t* bytes, std::size_t n);
    // Appends the `n` bytes of `event`, from its lowest, as Append. Where
    // the block has room for the whole word it goes in as one store (kept
    // in a register: bytes put one by one and read back as a word would
    // stall the load); the bytes past the event are overwritten by the next.
    void AppendEvent(std::uint64_t event, std::size_t n) {
        if constexpr (std::endian::native == std::endian::little) {
            if (buffer_.capacity() - buffer_.size() >= kEventBytes && limit_ - buffer_.size() >= n) [[likely]] {
                buffer_.AppendWord(event, n);
                return;
            }
        }
        std::uint8_t bytes[kEventBytes];
        for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(event >> (8 * i));
        Append(bytes, n);
    }
    // The variable-length quantity of `delta`, then `status` and its data bytes.
    void WriteChannelEvent(std::uint32_t delta, std::uint8_t status, std::uint8_t a) {
        std::size_t n = 0;
        const std::uint64_t word = VarLenWord(delta, n);
        AppendEvent(word | (std::uint64_t{status} | std::uint64_t{a} << 8) << (8 * n), n + 2);
    }
    void WriteChannelEvent(std::uint32_t delta, std::uint8_t status, std::uint8_t a, std::uint8_t b) {
        std::size_t n = 0;
        const std::uint64_t word = VarLenWord(delta, n);
        AppendEvent(word | (std::uint64_t{status} | std::uint64_t{a} << 8 | std::uint64_t{b} << 16) << (8 * n), n + 3);
    }

    TrackBuffer buffer_;
    std::uint32_t limit_ = 0;
    std::uint16_t division_;
    Capacity capacity_;
};

// A file of tracks written one after the other as each is ready, whole or
// not at all: it replaces its target on Commit, and is removed when
// destroyed before. Its failures are SaveToFile's: "Cannot write <file>"
// with the system's reason.
class MidiFileOut {
public:
    // Throws when the temporary cannot be made beside `fileName`.
    explicit MidiFileOut(const std::filesystem::path& fileName);
    ~MidiFileOut();
    MidiFileOut(const MidiFileOut&) = delete;
    MidiFileOut& operator=(const MidiFileOut&) = delete;

    // The header, first: `tracks` tracks of `format` at `division`.
    void Begin(std::uint16_t format, std::size_t tracks, std::uint16_t division);
    // The next track, behind its track header. A write the system refuses
    // is kept for Commit to report; the tracks after it are not written.
    void Add(const TMIDIWriter& track);
    void Add(const std::uint8_t* data, std::uint32_t n);
    // Replaces the target with what was written; throws on a refused write.
    void Commit();

private:
    std::filesystem::path fileName_;
    std::unique_ptr<PendingFile> file_;
};

}  // namespace sonorix
