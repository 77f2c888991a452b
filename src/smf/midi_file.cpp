// SPDX-License-Identifier: GPL-3.0-or-later
#include "smf/midi_file.h"

#include <cstring>
#include <utility>

#include "common/atomic_file.h"
#include "common/error.h"
#include "common/path_text.h"

namespace sonorix {

namespace {

[[noreturn]] void Malformed(const std::string& what) { throw Error("Malformed MIDI file: " + what); }

// Reads forward through a block, refusing to step past its end.
class ByteReader {
public:
    ByteReader(std::span<const std::uint8_t> bytes, std::string where)
        : bytes_(bytes), where_(std::move(where)) {}

    std::size_t Remaining() const { return bytes_.size() - pos_; }
    std::size_t Position() const { return pos_; }

    std::uint8_t Byte() {
        if (Remaining() == 0) Fail("ends inside an event");
        return bytes_[pos_++];
    }

    std::uint32_t BigEndian(int count) {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) value = (value << 8) | Byte();
        return value;
    }

    // A variable-length quantity of at most four bytes.
    std::uint32_t VarLen(const char* what) {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t b = Byte();
            value = (value << 7) | (b & 0x7Fu);
            if ((b & 0x80) == 0) return value;
        }
        Fail(std::string(what) + " longer than 4 bytes");
    }

    std::span<const std::uint8_t> Take(std::size_t count, const char* what) {
        if (count > Remaining())
            Fail(std::string(what) + " length " + std::to_string(count) + " runs past the end");
        const auto part = bytes_.subspan(pos_, count);
        pos_ += count;
        return part;
    }

    [[noreturn]] void Fail(const std::string& what) const { Malformed(where_ + what); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    std::string where_;
};

int ChannelDataBytes(std::uint8_t status) {
    const int kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// Walks one track chunk, handing every event to `onEvent`; stops after End
// of Track. Meta and sysex events cancel running status.
template <typename OnEvent>
void WalkTrack(std::span<const std::uint8_t> chunk, std::uint16_t track, OnEvent&& onEvent) {
    ByteReader in(chunk, "track " + std::to_string(track + 1) + ": ");
    MidiFileEvent ev;
    ev.track = track;
    std::uint8_t runningStatus = 0;
    while (in.Remaining() > 0) {
        ev.tick += in.VarLen("delta time");
        ev.dataLength = 0;
        ev.metaType = 0;
        ev.payload = {};
        const std::uint8_t first = in.Byte();
        if (first < 0x80) {
            if (runningStatus == 0) in.Fail("running status without a prior status");
            ev.status = runningStatus;
        } else {
            ev.status = first;
        }
        if (ev.status < 0xF0) {
            runningStatus = ev.status;
            const int count = ChannelDataBytes(ev.status);
            for (int i = 0; i < count; ++i) {
                const std::uint8_t data = first < 0x80 && i == 0 ? first : in.Byte();
                if (data > 0x7F) in.Fail("data byte above 127");
                ev.data[i] = data;
            }
            ev.dataLength = static_cast<std::uint8_t>(count);
        } else if (ev.status == 0xFF) {
            runningStatus = 0;
            ev.metaType = in.Byte();
            ev.payload = in.Take(in.VarLen("meta length"), "meta event");
        } else if (ev.status == 0xF0 || ev.status == 0xF7) {
            runningStatus = 0;
            ev.payload = in.Take(in.VarLen("sysex length"), "sysex event");
        } else {
            static const char* const kHex = "0123456789ABCDEF";
            in.Fail(std::string("unexpected status byte 0xF") + kHex[ev.status & 0x0F]);
        }
        onEvent(ev);
        if (ev.status == 0xFF && ev.metaType == 0x2F) return;
    }
}

}  // namespace

void TMidiFile::LoadFromFile(const std::filesystem::path& fileName) {
    TMidiFile loaded;
    if (!ReadWholeFile(fileName, loaded.bytes_))
        throw Error("Cannot read the MIDI file " + PathText(fileName));
    loaded.fileName_ = PathText(fileName);
    loaded.Parse();
    *this = std::move(loaded);
}

void TMidiFile::LoadFromBytes(std::string_view bytes) {
    TMidiFile loaded;
    loaded.bytes_.assign(bytes);
    loaded.Parse();
    *this = std::move(loaded);
}

int TMidiFile::SmpteFramesPerSecond() const {
    if ((division_ & 0x8000) == 0) return 0;
    return -static_cast<int>(static_cast<std::int8_t>(division_ >> 8));
}

void TMidiFile::ForEachEvent(const EventCallback& onEvent) const {
    for (std::size_t t = 0; t < tracks_.size(); ++t)
        WalkTrack(TrackBytes(t), static_cast<std::uint16_t>(t), onEvent);
}

std::span<const std::uint8_t> TMidiFile::TrackBytes(std::size_t track) const {
    const auto* base = reinterpret_cast<const std::uint8_t*>(bytes_.data());
    return {base + tracks_[track].offset, tracks_[track].length};
}

void TMidiFile::Parse() {
    const std::span<const std::uint8_t> all(reinterpret_cast<const std::uint8_t*>(bytes_.data()),
                                            bytes_.size());
    if (all.size() < 4 || std::memcmp(all.data(), "MThd", 4) != 0)
        throw Error("Not a MIDI file: it does not begin with MThd");
    ByteReader file(all, "");
    // The id of the next chunk, or an empty span when no chunk header is left.
    auto nextChunk = [&file](std::uint32_t& length) {
        if (file.Remaining() < 8) return std::span<const std::uint8_t>{};
        const auto id = file.Take(4, "chunk");
        length = file.BigEndian(4);
        return id;
    };

    std::uint32_t headerLength = 0;
    if (nextChunk(headerLength).empty()) Malformed("the header ends early");
    if (headerLength < 6) Malformed("header chunk of " + std::to_string(headerLength) + " bytes");
    ByteReader header(file.Take(headerLength, "header chunk"), "header: ");
    format_ = static_cast<int>(header.BigEndian(2));
    const std::uint32_t trackCount = header.BigEndian(2);
    division_ = static_cast<int>(header.BigEndian(2));
    if (format_ > 2) throw Error("Unsupported MIDI file format " + std::to_string(format_));
    if (trackCount == 0) Malformed("no tracks");
    if (format_ == 0 && trackCount != 1)
        Malformed("format 0 with " + std::to_string(trackCount) + " tracks");
    if (division_ == 0) Malformed("division 0");
    if (division_ & 0x8000) {
        const int fps = SmpteFramesPerSecond();
        if (fps != 24 && fps != 25 && fps != 29 && fps != 30)
            Malformed("SMPTE division with " + std::to_string(fps) + " frames per second");
        if (TicksPerFrame() == 0) Malformed("SMPTE division with 0 ticks per frame");
    }

    // Chunks other than MTrk are skipped; bytes after the last track are ignored.
    while (tracks_.size() < trackCount) {
        std::uint32_t length = 0;
        const auto id = nextChunk(length);
        if (id.empty())
            Malformed(std::to_string(tracks_.size()) + " of " + std::to_string(trackCount) +
                      " tracks found");
        const std::size_t offset = file.Position();
        file.Take(length, "chunk");
        if (std::memcmp(id.data(), "MTrk", 4) == 0) tracks_.push_back({offset, length});
    }

    bool tempoFound = false;
    for (std::size_t t = 0; t < tracks_.size(); ++t) {
        WalkTrack(TrackBytes(t), static_cast<std::uint16_t>(t), [&](const MidiFileEvent& ev) {
            if (tempoFound || ev.status != 0xFF || ev.metaType != 0x51 || ev.payload.size() != 3) return;
            const std::uint32_t micros = (std::uint32_t{ev.payload[0]} << 16) |
                                         (std::uint32_t{ev.payload[1]} << 8) | ev.payload[2];
            if (micros == 0) return;
            tempoBpm_ = 60'000'000.0 / micros;
            tempoFound = true;
        });
    }
}

}  // namespace sonorix
