// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/playback.h"

#include "common/midi_bytes.h"

namespace sonorix {

void PlayTestNote(MidiOut& midi, Waiter& waiter, std::int32_t note, std::int32_t volume,
                  std::int32_t instrument) {
    const std::uint8_t velocity = LowByte(volume);
    midi.MidiProgramChange(LowByte(instrument));
    midi.MidiNoteOn(note, velocity);
    waiter.Wait(kTestNoteMs);
    midi.MidiNoteOff(note, velocity);
}

}  // namespace sonorix
