// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <string_view>

namespace sonorix {

// Caption i names General MIDI program i: "0 Acoustic Grand Piano" ..
// "127 Gunshot".
extern const std::array<std::string_view, 128> InstrumentNames;

// The caption of program `number`, empty outside 0..127.
std::string_view InstrumentCaption(long long number);

}  // namespace sonorix
