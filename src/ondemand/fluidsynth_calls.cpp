// SPDX-License-Identifier: GPL-3.0-or-later
// The FluidSynth functions the program calls, forwarded to the library
// opened on first use. Each keeps the library's own signature (its header
// is included, so a mismatch does not compile).
#include <fluidsynth.h>

#include "ondemand/on_demand_audio.h"

namespace sonorix {

OnDemandLibrary& FluidSynthLibrary() {
    static OnDemandLibrary library(SONORIX_FLUIDSYNTH_SONAME);
    return library;
}

}  // namespace sonorix

SONORIX_FORWARD(FluidSynthLibrary, fluid_settings_t*, new_fluid_settings, (void), (), nullptr)
SONORIX_FORWARD_VOID(FluidSynthLibrary, delete_fluid_settings, (fluid_settings_t * settings), (settings))
SONORIX_FORWARD(FluidSynthLibrary, int, fluid_settings_setint, (fluid_settings_t * settings, const char* name, int value),
                (settings, name, value), FLUID_FAILED)
SONORIX_FORWARD(FluidSynthLibrary, int, fluid_settings_setnum,
                (fluid_settings_t * settings, const char* name, double value), (settings, name, value), FLUID_FAILED)
SONORIX_FORWARD(FluidSynthLibrary, int, fluid_settings_setstr,
                (fluid_settings_t * settings, const char* name, const char* value), (settings, name, value), FLUID_FAILED)

SONORIX_FORWARD(FluidSynthLibrary, fluid_synth_t*, new_fluid_synth, (fluid_settings_t * settings), (settings), nullptr)
SONORIX_FORWARD_VOID(FluidSynthLibrary, delete_fluid_synth, (fluid_synth_t * synth), (synth))
SONORIX_FORWARD(FluidSynthLibrary, int, fluid_synth_sfload, (fluid_synth_t * synth, const char* file, int resetPresets),
                (synth, file, resetPresets), FLUID_FAILED)
SONORIX_FORWARD(FluidSynthLibrary, int, fluid_is_soundfont, (const char* file), (file), 0)
SONORIX_FORWARD(FluidSynthLibrary, fluid_audio_driver_t*, new_fluid_audio_driver,
                (fluid_settings_t * settings, fluid_synth_t* synth), (settings, synth), nullptr)
SONORIX_FORWARD_VOID(FluidSynthLibrary, delete_fluid_audio_driver, (fluid_audio_driver_t * driver), (driver))
SONORIX_FORWARD(FluidSynthLibrary, fluid_log_function_t, fluid_set_log_function,
                (int level, fluid_log_function_t function, void* data), (level, function, data), nullptr)

SONORIX_FORWARD(FluidSynthLibrary, int, fluid_synth_noteon, (fluid_synth_t * synth, int channel, int key, int velocity),
                (synth, channel, key, velocity), FLUID_FAILED)
SONORIX_FORWARD(FluidSynthLibrary, int, fluid_synth_noteoff, (fluid_synth_t * synth, int channel, int key),
                (synth, channel, key), FLUID_FAILED)
SONORIX_FORWARD(FluidSynthLibrary, int, fluid_synth_key_pressure, (fluid_synth_t * synth, int channel, int key, int value),
                (synth, channel, key, value), FLUID_FAILED)
SONORIX_FORWARD(FluidSynthLibrary, int, fluid_synth_cc, (fluid_synth_t * synth, int channel, int control, int value),
                (synth, channel, control, value), FLUID_FAILED)
SONORIX_FORWARD(FluidSynthLibrary, int, fluid_synth_program_change, (fluid_synth_t * synth, int channel, int program),
                (synth, channel, program), FLUID_FAILED)
SONORIX_FORWARD(FluidSynthLibrary, int, fluid_synth_channel_pressure, (fluid_synth_t * synth, int channel, int value),
                (synth, channel, value), FLUID_FAILED)
SONORIX_FORWARD(FluidSynthLibrary, int, fluid_synth_pitch_bend, (fluid_synth_t * synth, int channel, int value),
                (synth, channel, value), FLUID_FAILED)
SONORIX_FORWARD_VOID(FluidSynthLibrary, fluid_synth_set_gain, (fluid_synth_t * synth, float gain), (synth, gain))
SONORIX_FORWARD(FluidSynthLibrary, int, fluid_synth_get_active_voice_count, (fluid_synth_t * synth), (synth), 0)
SONORIX_FORWARD(FluidSynthLibrary, int, fluid_synth_write_float,
                (fluid_synth_t * synth, int frames, void* left, int leftOffset, int leftStep, void* right,
                 int rightOffset, int rightStep),
                (synth, frames, left, leftOffset, leftStep, right, rightOffset, rightStep), FLUID_FAILED)
SONORIX_FORWARD(FluidSynthLibrary, fluid_sfloader_t*, new_fluid_defsfloader, (fluid_settings_t * settings), (settings),
                nullptr)
SONORIX_FORWARD(FluidSynthLibrary, int, fluid_sfloader_set_callbacks,
                (fluid_sfloader_t * loader, fluid_sfloader_callback_open_t open, fluid_sfloader_callback_read_t read,
                 fluid_sfloader_callback_seek_t seek, fluid_sfloader_callback_tell_t tell,
                 fluid_sfloader_callback_close_t close),
                (loader, open, read, seek, tell, close), FLUID_FAILED)
SONORIX_FORWARD_VOID(FluidSynthLibrary, fluid_synth_add_sfloader, (fluid_synth_t * synth, fluid_sfloader_t* loader),
                     (synth, loader))
