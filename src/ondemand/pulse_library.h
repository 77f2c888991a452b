// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// libpulse, the client library of PulseAudio and of PipeWire's pulse server,
// opened when the live synth first needs it, as FluidSynth is (see
// audio_libraries.h).
#include <pulse/pulseaudio.h>

#include <optional>
#include <string>

#define SONORIX_PULSE_CALLS(X)                                                                                   \
    X(pa_threaded_mainloop_new) X(pa_threaded_mainloop_free) X(pa_threaded_mainloop_start)                      \
    X(pa_threaded_mainloop_stop) X(pa_threaded_mainloop_lock) X(pa_threaded_mainloop_unlock)                    \
    X(pa_threaded_mainloop_wait) X(pa_threaded_mainloop_signal) X(pa_threaded_mainloop_get_api)                 \
    X(pa_proplist_new) X(pa_proplist_free) X(pa_proplist_sets) X(pa_context_new_with_proplist)                  \
    X(pa_context_unref) X(pa_context_connect) X(pa_context_disconnect) X(pa_context_get_state)                  \
    X(pa_context_set_state_callback) X(pa_stream_new) X(pa_stream_unref) X(pa_stream_connect_playback)          \
    X(pa_stream_disconnect) X(pa_stream_get_state) X(pa_stream_set_state_callback)                              \
    X(pa_stream_set_write_callback) X(pa_stream_set_underflow_callback) X(pa_stream_begin_write)                \
    X(pa_stream_write) X(pa_stream_get_time) X(pa_stream_set_buffer_attr) X(pa_stream_get_buffer_attr)          \
    X(pa_usec_to_bytes) X(pa_operation_unref) X(pa_mainloop_api_once)

#define SONORIX_CALL_MEMBER(name) decltype(&::name) name = nullptr;

namespace sonorix {

struct PulseCalls {
    SONORIX_PULSE_CALLS(SONORIX_CALL_MEMBER)
};

// Every function set, or null when libpulse cannot be used; PulseMissing()
// says why.
const PulseCalls* Pulse();
std::optional<std::string> PulseMissing();

}  // namespace sonorix

#undef SONORIX_CALL_MEMBER
