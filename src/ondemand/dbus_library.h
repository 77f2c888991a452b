// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// libdbus, through which the thread that feeds the sound asks a desktop's
// RealtimeKit for real-time scheduling; opened only when it does, as
// FluidSynth is (see audio_libraries.h).
#include <dbus/dbus.h>

#include <optional>
#include <string>

#define SONORIX_DBUS_CALLS(X)                                                                                   \
    X(dbus_error_init) X(dbus_error_free) X(dbus_error_is_set) X(dbus_bus_get_private)                          \
    X(dbus_connection_set_exit_on_disconnect) X(dbus_connection_close) X(dbus_connection_unref)                 \
    X(dbus_message_new_method_call) X(dbus_message_append_args) X(dbus_message_unref)                           \
    X(dbus_connection_send_with_reply_and_block) X(dbus_message_iter_init) X(dbus_message_iter_recurse)         \
    X(dbus_message_iter_get_arg_type) X(dbus_message_iter_get_basic)

#define SONORIX_CALL_MEMBER(name) decltype(&::name) name = nullptr;

namespace sonorix {

struct DbusCalls {
    SONORIX_DBUS_CALLS(SONORIX_CALL_MEMBER)
};

// Every function set, or null when libdbus cannot be used.
const DbusCalls* Dbus();

}  // namespace sonorix

#undef SONORIX_CALL_MEMBER
