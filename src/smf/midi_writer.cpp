// SPDX-License-Identifier: GPL-3.0-or-later
#include "smf/midi_writer.h"

#include <array>
#include <cstddef>
#include <limits>
#include <new>

#include "common/atomic_file.h"
#include "common/error.h"
#include "common/path_text.h"

namespace sonorix {

namespace {

constexpr std::array<std::uint8_t, 12> kHeader = {
    0x4D, 0x54, 0x68, 0x64,  // MThd
    0x00, 0x00, 0x00, 0x06,  // header length
    0x00, 0x00,              // format 0
    0x00, 0x01,              // one track
};

// A track's length field is 32 bits.
constexpr std::uint32_t kLargestTrack = std::numeric_limits<std::uint32_t>::max();

[[noreturn]] void CannotWrite(const std::filesystem::path& fileName, std::string reason) {
    throw Error("Cannot write " + QuotedPathText(fileName), std::move(reason));
}

void Write(const std::filesystem::path& fileName, const std::string& file) {
    try {
        WriteFileAtomically(fileName, file);
    } catch (const Error& e) {
        CannotWrite(fileName, e.reason());
    }
}

// A growing writer's first block: a few minutes of notes before it grows.
constexpr std::size_t kGrowingRoom = 256 * 1024;

// The longest variable-length quantity a 32-bit value takes.
constexpr std::size_t kLongestVarLen = 5;

// Puts the variable-length quantity of `value` at `out`, most significant
// group first; returns its length.
std::size_t PutVarLen(std::uint8_t* out, std::uint32_t value) {
    int shift = 28;
    while (shift > 0 && (value >> shift) == 0) shift -= 7;
    std::size_t n = 0;
    for (; shift > 0; shift -= 7) out[n++] = static_cast<std::uint8_t>(0x80 | ((value >> shift) & 0x7F));
    out[n++] = static_cast<std::uint8_t>(value & 0x7F);
    return n;
}

}  // namespace

TMIDIWriter::TMIDIWriter(std::uint16_t division, Capacity capacity) : division_(division), capacity_(capacity) {
    Clear();
}

void TMIDIWriter::Clear() {
    limit_ = 0;
    if (capacity_ == Capacity::Fixed) {
        buffer_.Reset(kBufferBytes);
        limit_ = kBufferBytes;
    } else {
        buffer_.Reset(kGrowingRoom);
        limit_ = kLargestTrack;
    }
}

void TMIDIWriter::WriteByte(std::uint8_t b) {
    if (buffer_.size() == limit_) throw Error("Out of buffer (" + std::to_string(limit_) + ")!");
    buffer_.Append(&b, 1);
}

void TMIDIWriter::Append(const std::uint8_t* bytes, std::size_t n) {
    if (limit_ - buffer_.size() >= n) [[likely]] {
        buffer_.Append(bytes, n);
        return;
    }
    for (std::size_t i = 0; i < n; ++i) WriteByte(bytes[i]);
}

void TMIDIWriter::WriteVarLen(std::uint32_t value) {
    std::uint8_t bytes[kLongestVarLen];
    Append(bytes, PutVarLen(bytes, value));
}

void TMIDIWriter::WriteBytes(std::initializer_list<std::uint8_t> bytes) { Append(bytes.begin(), bytes.size()); }

void TMIDIWriter::WriteChannelEvent(std::uint32_t delta, std::uint8_t status, std::uint8_t a) {
    std::uint8_t bytes[kLongestVarLen + 2];
    std::size_t n = PutVarLen(bytes, delta);
    bytes[n++] = status;
    bytes[n++] = a;
    Append(bytes, n);
}

void TMIDIWriter::WriteChannelEvent(std::uint32_t delta, std::uint8_t status, std::uint8_t a, std::uint8_t b) {
    std::uint8_t bytes[kLongestVarLen + 3];
    std::size_t n = PutVarLen(bytes, delta);
    bytes[n++] = status;
    bytes[n++] = a;
    bytes[n++] = b;
    Append(bytes, n);
}

void TMIDIWriter::WriteTempo(std::uint8_t a, std::uint8_t b, std::uint8_t c) {
    WriteBytes({0x00, 0xFF, 0x51, 0x03, a, b, c});
}

void TMIDIWriter::WriteTimeSignature(std::uint8_t beats, std::uint8_t unit) {
    std::uint8_t power = 0;
    while ((1u << power) < unit && power < 7) ++power;
    WriteBytes({0x00, 0xFF, 0x58, 0x04, beats, power, 24, 8});
}

void TMIDIWriter::WriteSequenceNumber(std::uint8_t v) { WriteBytes({0x00, 0xFF, 0x00, 0x02, 0x00, v}); }

void TMIDIWriter::WriteProgramChange(std::uint8_t program, std::uint32_t delta, std::uint8_t channel) {
    WriteChannelEvent(delta, static_cast<std::uint8_t>(0xC0 | (channel & 0x0F)), program);
}

void TMIDIWriter::WriteController(std::uint8_t controller, std::uint8_t value, std::uint32_t delta,
                                  std::uint8_t channel) {
    WriteChannelEvent(delta, static_cast<std::uint8_t>(0xB0 | (channel & 0x0F)), controller, value);
}

void TMIDIWriter::WriteTrackName(std::string_view name) {
    WriteBytes({0x00, 0xFF, 0x03});
    WriteVarLen(static_cast<std::uint32_t>(name.size()));
    Append(reinterpret_cast<const std::uint8_t*>(name.data()), name.size());
}

// A meta event of no data is laid out as a channel event of two data bytes.
void TMIDIWriter::WriteEndOfTrack(std::uint32_t delta) { WriteChannelEvent(delta, 0xFF, 0x2F, 0x00); }

void TMIDIWriter::WriteEmptyText(std::uint32_t delta) { WriteChannelEvent(delta, 0xFF, 0x01, 0x00); }

void TMIDIWriter::WriteText(std::string_view text, std::uint32_t delta) {
    WriteVarLen(delta);
    WriteBytes({0xFF, 0x01});
    WriteVarLen(static_cast<std::uint32_t>(text.size()));
    for (const char c : text) WriteByte(static_cast<std::uint8_t>(c));
}

void TMIDIWriter::WriteNoteOn(std::uint8_t note, std::uint8_t velocity, std::uint32_t delta, std::uint8_t channel) {
    WriteChannelEvent(delta, static_cast<std::uint8_t>(0x90 | (channel & 0x0F)), note, velocity);
}

void TMIDIWriter::WriteNoteOff(std::uint8_t note, std::uint8_t velocity, std::uint32_t delta, std::uint8_t channel) {
    WriteChannelEvent(delta, static_cast<std::uint8_t>(0x80 | (channel & 0x0F)), note, velocity);
}

void TMIDIWriter::SaveToFile(const std::filesystem::path& fileName) const {
    WriteMidiFile(fileName, buffer_.empty() ? nullptr : buffer_.data(), DataLength(), division_);
}

void TMIDIWriter::WriteMidiFile(const std::filesystem::path& fileName, const std::uint8_t* data, std::uint32_t n,
                                std::uint16_t division) {
    if (data == nullptr || n == 0) CannotWrite(fileName, "nothing to write");
    std::string file;
    try {
        file.assign(kHeader.begin(), kHeader.end());
        file.reserve(kHeader.size() + 2 + 8 + n);
        file += static_cast<char>(division >> 8);
        file += static_cast<char>(division & 0xFF);
        file += "MTrk";
        for (int shift = 24; shift >= 0; shift -= 8) file += static_cast<char>((n >> shift) & 0xFF);
        file.append(reinterpret_cast<const char*>(data), n);
    } catch (const std::bad_alloc&) {
        CannotWrite(fileName, "out of memory");
    }
    Write(fileName, file);
}

void TMIDIWriter::WriteMidiFile(const std::filesystem::path& fileName, const std::vector<const TMIDIWriter*>& tracks,
                                std::uint16_t division) {
    if (tracks.empty() || tracks.size() > 0xFFFF) CannotWrite(fileName, "nothing to write");
    std::string file;
    try {
        file.assign(kHeader.begin(), kHeader.begin() + 8);
        file += '\0';
        file += '\1';  // format 1: tracks that sound together
        file += static_cast<char>(tracks.size() >> 8);
        file += static_cast<char>(tracks.size() & 0xFF);
        file += static_cast<char>(division >> 8);
        file += static_cast<char>(division & 0xFF);
        for (const TMIDIWriter* track : tracks) {
            const std::uint32_t n = track->DataLength();
            file += "MTrk";
            for (int shift = 24; shift >= 0; shift -= 8) file += static_cast<char>((n >> shift) & 0xFF);
            file.append(reinterpret_cast<const char*>(track->Data()), n);
        }
    } catch (const std::bad_alloc&) {
        CannotWrite(fileName, "out of memory");
    }
    Write(fileName, file);
}

}  // namespace sonorix
