// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --play: the range live, with no window, through the transport on a clock
// of its own.
#include <atomic>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "score/setup.h"

namespace sonorix {
class MidiOutSystem;
class VoiceScores;
}  // namespace sonorix

namespace sonorix::cli {

// The device `port` names in `system`: a number, "jack" or "alsa" for
// Sonorix's own ports, or a part of a device's name (any case; the first
// that has it); device 0, the built-in synth, when none is given. Throws Error saying which devices there are when no
// device matches.
std::int32_t ChoosePort(MidiOutSystem& system, const std::optional<std::string>& port);

// Plays `voices` (of `setup`) on device `device` of `system`, once, until
// the last note has sounded or `stop` answers true; every note still
// sounding is switched off. A built-in synth is waited for until its
// SoundFont has loaded. A progress line goes to `err` when `errIsTerminal`.
// `opened`, when set, is called once the device is open and ready, before
// the first note (to connect it); what it throws ends the play.
// Returns the number of positions that sounded a note.
std::int64_t PlayLive(MidiOutSystem& system, std::int32_t device, const Setup& setup, VoiceScores& voices,
                      const std::function<bool()>& stop, std::ostream& err, bool errIsTerminal,
                      const std::function<void()>& opened = {});

}  // namespace sonorix::cli
