// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sonorix's own MIDI output ports, which other programs (a DAW, a notation
// program, a recorder) connect to: a JACK port while a JACK server runs,
// an ALSA sequencer port where the sequencer exists.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "midi/midi_out.h"

namespace sonorix {

enum class OwnPortKind { Jack, Alsa };

inline constexpr std::string_view kOwnJackPortName = "Sonorix MIDI out (JACK)";
inline constexpr std::string_view kOwnAlsaPortName = "Sonorix MIDI out (ALSA)";
// The port's name in the JACK or ALSA graph, under the client "Sonorix".
inline constexpr std::string_view kOwnPortShortName = "MIDI out";

std::string_view OwnPortName(OwnPortKind kind);

// Whether a JACK server answers now; never starts one.
bool JackServerRuns();

// The own ports that can work now: JACK while a server answers (none is
// ever started), ALSA where the sequencer opens.
std::vector<OwnPortKind> AvailableOwnPorts();

// Opens the port; null when it cannot be made (the server went away).
std::unique_ptr<MidiOutPort> OpenOwnPort(OwnPortKind kind);

// Connects the open own port of `kind` to the first input port of another
// program whose full name ("client:port") holds `part`, regardless of
// case. Throws Error naming what is missing: the server, our port, or a
// port that matches (with the ones there are).
void ConnectOwnPort(OwnPortKind kind, const std::string& part);

}  // namespace sonorix
