// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one rule that decides which values may leave the program as MIDI
// data bytes, for live output and for files alike. Values are first reduced
// to their low 8 bits (what the messages carry); then a velocity of
// 128..255 is sent as 127, and a note or program of 128..255 is not sent
// at all (a note that is not sent still takes its duration).
#include <cstdint>
#include <optional>

namespace sonorix {

// Note number or program number: nullopt when it must not be sent.
constexpr std::optional<std::uint8_t> MidiDataByte(std::uint8_t value) {
    if (value > 127) return std::nullopt;
    return value;
}

constexpr std::uint8_t MidiVelocityByte(std::uint8_t value) {
    return value > 127 ? std::uint8_t{127} : value;
}

constexpr std::uint8_t LowByte(std::int64_t value) {
    return static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) & 0xFFu);
}

}  // namespace sonorix
