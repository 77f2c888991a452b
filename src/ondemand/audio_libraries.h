// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// FluidSynth and libsndfile with their forty-odd libraries take longer to
// load than Qt's own window; where the platform allows, the program opens
// them the first time a synth or an audio file needs them, on that thread,
// instead of before the window can show.
//
// The program calls them only through the tables below, in either build:
// one handle per library fills its table where they are opened on demand,
// the linker where they are linked. No function of the program carries a
// library function's name, so a test or benchmark that links a library
// itself calls it directly.
#include <fluidsynth.h>
#include <sndfile.h>

#include <optional>
#include <string>

// The functions the program calls, each named and typed as in the library.
#define SONORIX_FLUIDSYNTH_CALLS(X)                                                                  \
    X(new_fluid_settings) X(delete_fluid_settings) X(fluid_settings_setint) X(fluid_settings_setnum) \
    X(fluid_settings_setstr) X(new_fluid_synth) X(delete_fluid_synth) X(fluid_synth_sfload)          \
    X(fluid_is_soundfont) X(new_fluid_audio_driver) X(delete_fluid_audio_driver)                     \
    X(fluid_set_log_function) X(fluid_synth_noteon) X(fluid_synth_noteoff) X(fluid_synth_key_pressure) \
    X(fluid_synth_cc) X(fluid_synth_program_change) X(fluid_synth_channel_pressure)                  \
    X(fluid_synth_pitch_bend) X(fluid_synth_set_gain) X(fluid_synth_get_active_voice_count)          \
    X(fluid_synth_write_float) X(new_fluid_defsfloader) X(fluid_sfloader_set_callbacks)              \
    X(fluid_synth_add_sfloader) X(fluid_synth_all_notes_off) X(new_fluid_sequencer2) X(delete_fluid_sequencer)      \
    X(fluid_sequencer_register_client) X(fluid_sequencer_register_fluidsynth) X(fluid_sequencer_process)          \
    X(fluid_sequencer_get_tick) X(fluid_sequencer_send_at) X(fluid_sequencer_remove_events) X(new_fluid_event)      \
    X(delete_fluid_event) X(fluid_event_set_source) X(fluid_event_set_dest) X(fluid_event_timer)                 \
    X(fluid_event_get_type) X(fluid_synth_pin_preset)

#define SONORIX_SNDFILE_CALLS(X) \
    X(sf_format_check) X(sf_open_virtual) X(sf_command) X(sf_writef_float) X(sf_close) X(sf_strerror) \
    X(sf_set_string) X(sf_get_string) X(sf_open)

#define SONORIX_CALL_MEMBER(name) decltype(&::name) name = nullptr;

namespace sonorix {

struct FluidSynthCalls {
    SONORIX_FLUIDSYNTH_CALLS(SONORIX_CALL_MEMBER)
};

struct SndfileCalls {
    SONORIX_SNDFILE_CALLS(SONORIX_CALL_MEMBER)
};

// The library's functions, every one of them set, the library loaded by
// the first call from any thread; null when it cannot be used, and the
// ...Missing() beside it says why. A program linked to them never misses
// them. FluidSynth's own log, and libinstpatch's, go to the program's sink
// once it loads (library_log.h): every failure that matters (a SoundFont
// that does not load, no audio output) is reported or expected by the
// program, and the libraries must not print about it.
const FluidSynthCalls* FluidSynth();
const SndfileCalls* Sndfile();
std::optional<std::string> FluidSynthMissing();
std::optional<std::string> SndfileMissing();

// For std::unique_ptr: FluidSynth's objects exist only once it has loaded.
struct FluidSynthDelete {
    void operator()(fluid_settings_t* settings) const { FluidSynth()->delete_fluid_settings(settings); }
    void operator()(fluid_synth_t* synth) const { FluidSynth()->delete_fluid_synth(synth); }
    void operator()(fluid_audio_driver_t* driver) const { FluidSynth()->delete_fluid_audio_driver(driver); }
    void operator()(fluid_sequencer_t* sequencer) const { FluidSynth()->delete_fluid_sequencer(sequencer); }
    void operator()(fluid_event_t* event) const { FluidSynth()->delete_fluid_event(event); }
};

}  // namespace sonorix

#undef SONORIX_CALL_MEMBER
