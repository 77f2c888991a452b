// SPDX-License-Identifier: GPL-3.0-or-later
// The libraries the live synth's own output opens on demand: libpulse for
// its stream, libdbus for asking RealtimeKit. A wrong name, or a function
// the library lacks, would leave the synth silent or its thread ordinary,
// without a word.
#include <gtest/gtest.h>

#ifdef SONORIX_HAVE_PULSE
#include "ondemand/pulse_library.h"
#endif
#ifdef SONORIX_HAVE_DBUS
#include "ondemand/dbus_library.h"
#endif

namespace {

#ifdef SONORIX_HAVE_PULSE
TEST(SoundThreadLibraries, LibpulseOpensWithEveryFunction) {
    EXPECT_EQ(sonorix::PulseMissing(), std::nullopt);
    const sonorix::PulseCalls* pa = sonorix::Pulse();
    ASSERT_NE(pa, nullptr);
    // A main loop needs no server.
    pa_threaded_mainloop* loop = pa->pa_threaded_mainloop_new();
    ASSERT_NE(loop, nullptr);
    EXPECT_NE(pa->pa_threaded_mainloop_get_api(loop), nullptr);
    pa->pa_threaded_mainloop_free(loop);
}
#endif

#ifdef SONORIX_HAVE_DBUS
TEST(SoundThreadLibraries, LibdbusOpensWithEveryFunction) {
    const sonorix::DbusCalls* dbus = sonorix::Dbus();
    ASSERT_NE(dbus, nullptr);
    // A message needs no bus.
    DBusMessage* message = dbus->dbus_message_new_method_call("org.freedesktop.RealtimeKit1",
                                                              "/org/freedesktop/RealtimeKit1",
                                                              "org.freedesktop.RealtimeKit1", "MakeThreadRealtime");
    ASSERT_NE(message, nullptr);
    dbus_uint64_t thread = 1;
    dbus_uint32_t priority = 10;
    EXPECT_TRUE(dbus->dbus_message_append_args(message, DBUS_TYPE_UINT64, &thread, DBUS_TYPE_UINT32, &priority,
                                               DBUS_TYPE_INVALID));
    dbus->dbus_message_unref(message);
}
#endif

}  // namespace
