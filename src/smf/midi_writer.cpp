// SPDX-License-Identifier: GPL-3.0-or-later
#include "smf/midi_writer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <new>

#include "common/atomic_file.h"
#include "common/error.h"
#include "common/path_text.h"

namespace sonorix {

namespace {

// MThd and its length; format, tracks and division follow.
constexpr std::array<std::uint8_t, 8> kHeader = {0x4D, 0x54, 0x68, 0x64, 0x00, 0x00, 0x00, 0x06};

// A track's length field is 32 bits.
constexpr std::uint32_t kLargestTrack = std::numeric_limits<std::uint32_t>::max();

[[noreturn]] void CannotWrite(const std::filesystem::path& fileName, std::string reason) {
    throw Error("Cannot write " + QuotedPathText(fileName), std::move(reason));
}

// A growing writer's first block: a few minutes of notes before it grows.
constexpr std::size_t kGrowingRoom = 256 * 1024;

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

void TMIDIWriter::WriteTempo(std::uint8_t a, std::uint8_t b, std::uint8_t c) {
    WriteBytes({0x00, 0xFF, 0x51, 0x03, a, b, c});
}

void TMIDIWriter::WriteTimeSignature(std::uint8_t beats, std::uint8_t unit) {
    std::uint8_t power = 0;
    while ((1u << power) < unit && power < 7) ++power;
    WriteBytes({0x00, 0xFF, 0x58, 0x04, beats, power, 24, 8});
}

void TMIDIWriter::WriteSequenceNumber(std::uint8_t v) { WriteBytes({0x00, 0xFF, 0x00, 0x02, 0x00, v}); }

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

void TMIDIWriter::SaveToFile(const std::filesystem::path& fileName) const {
    WriteMidiFile(fileName, buffer_.empty() ? nullptr : buffer_.data(), DataLength(), division_);
}

namespace {

struct TrackBytes {
    const std::uint8_t* data;
    std::uint32_t n;
};

void PutBigEndian(std::uint8_t* out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * (bytes - 1 - i)));
}

void WriteTracks(const std::filesystem::path& fileName, std::uint16_t format, std::uint16_t division,
                 const std::vector<TrackBytes>& tracks) {
    MidiFileOut file(fileName);
    file.Begin(format, tracks.size(), division);
    for (const TrackBytes& track : tracks) file.Add(track.data, track.n);
    file.Commit();
}

}  // namespace

void TMIDIWriter::WriteMidiFile(const std::filesystem::path& fileName, const std::uint8_t* data, std::uint32_t n,
                                std::uint16_t division) {
    if (data == nullptr || n == 0) CannotWrite(fileName, "nothing to write");
    WriteTracks(fileName, 0, division, {{data, n}});
}

void TMIDIWriter::WriteMidiFile(const std::filesystem::path& fileName, const std::vector<const TMIDIWriter*>& tracks,
                                std::uint16_t division) {
    if (tracks.empty() || tracks.size() > 0xFFFF) CannotWrite(fileName, "nothing to write");
    std::vector<TrackBytes> bytes;
    bytes.reserve(tracks.size());
    for (const TMIDIWriter* track : tracks) bytes.push_back({track->Data(), track->DataLength()});
    // Format 1: tracks that sound together.
    WriteTracks(fileName, 1, division, bytes);
}

}  // namespace sonorix

namespace sonorix {

MidiFileOut::MidiFileOut(const std::filesystem::path& fileName) : fileName_(fileName) {
    try {
        file_ = std::make_unique<PendingFile>(fileName);
    } catch (const Error& e) {
        CannotWrite(fileName, e.reason());
    }
}

MidiFileOut::~MidiFileOut() = default;

void MidiFileOut::Begin(std::uint16_t format, std::size_t tracks, std::uint16_t division) {
    std::array<std::uint8_t, 14> header{};
    std::copy(kHeader.begin(), kHeader.end(), header.begin());
    PutBigEndian(header.data() + 8, format, 2);
    PutBigEndian(header.data() + 10, static_cast<std::uint32_t>(tracks), 2);
    PutBigEndian(header.data() + 12, division, 2);
    // A refused write is kept by the file and reported by Commit.
    file_->Write(header.data(), header.size());
}

void MidiFileOut::Add(const std::uint8_t* data, std::uint32_t n) {
    if (!file_->WriteError().empty()) return;
    std::uint8_t head[8] = {'M', 'T', 'r', 'k'};
    PutBigEndian(head + 4, n, 4);
    if (file_->Write(head, sizeof head)) file_->Write(data, n);
}

void MidiFileOut::Add(const TMIDIWriter& track) { Add(track.Data(), track.DataLength()); }

void MidiFileOut::Commit() {
    try {
        file_->Commit();
    } catch (const Error& e) {
        CannotWrite(fileName_, e.reason());
    }
}

}  // namespace sonorix
