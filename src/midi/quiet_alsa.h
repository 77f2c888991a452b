// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace sonorix {

// A machine without a sound card or MIDI sequencer is no error for us, but
// the ALSA library prints about every device it fails to open. Silences
// that for the whole process; does nothing where there is no ALSA.
void QuietAlsaErrors();

// Whether the system's MIDI service can be opened: false where ALSA has no
// sequencer (no sound card, a container). Always true without ALSA.
bool MidiServiceOpens();

}  // namespace sonorix
