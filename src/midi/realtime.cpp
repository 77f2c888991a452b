// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/realtime.h"

#ifdef __linux__
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#endif

#ifdef SONORIX_HAVE_DBUS
#include "ondemand/dbus_library.h"
#endif

namespace sonorix {

#ifdef __linux__
namespace {

// Gets a thread round-robin real-time scheduling, by one of two ways that AskRealtime tries in
// turn. KernelRealtime sets the scheduler directly, if need be at a lower priority that the
// process limit allows. KitRealtime, where D-Bus is built in, opens a Bus, reads RealtimeKit's
// limits, lowers the process's own CPU-time limit to fit them and only then asks the service for
// the thread. Outside Linux both ways refuse.
bool KernelRealtime(ThreadId thread, int priority) {
    sched_param param{};
    param.sched_priority = priority;
    // SCHED_RESET_ON_FORK: a program this one starts runs as an ordinary one.
    if (sched_setscheduler(static_cast<pid_t>(thread), SCHED_RR | SCHED_RESET_ON_FORK, &param) == 0) return true;
    // Without the privilege, the limit given to this process is the most.
    rlimit limit{};
    if (getrlimit(RLIMIT_RTPRIO, &limit) != 0 || limit.rlim_cur == 0) return false;
    // With a limit of 5 a request for 10 becomes 5; with 20 it stays 10. The limit is first cut to
    // 99, since an unlimited one does not fit an int.
    param.sched_priority = std::min(priority, static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 99)));
    return sched_setscheduler(static_cast<pid_t>(thread), SCHED_RR | SCHED_RESET_ON_FORK, &param) == 0;
}

#ifdef SONORIX_HAVE_DBUS
constexpr const char* kKit = "org.freedesktop.RealtimeKit1";
constexpr const char* kKitPath = "/org/freedesktop/RealtimeKit1";
// A bus that does not answer must not hold the sound up for long.
constexpr int kReplyMs = 500;

// A private connection to the system bus, held for one request. Unlike a shared connection, a
// private one has to be closed by its owner before the last reference goes.
class Bus {
public:
    explicit Bus(const DbusCalls& dbus) : dbus_(dbus) {
        DBusError error;
        dbus_.dbus_error_init(&error);
        connection_ = dbus_.dbus_bus_get_private(DBUS_BUS_SYSTEM, &error);
        // Why it failed is not kept: a null connection_ alone tells the caller. Freeing an error
        // that was never set is allowed.
        dbus_.dbus_error_free(&error);
        // A bus that goes away must not end the program.
        if (connection_) dbus_.dbus_connection_set_exit_on_disconnect(connection_, FALSE);
    }
    ~Bus() {
        if (!connection_) return;
        dbus_.dbus_connection_close(connection_);
        dbus_.dbus_connection_unref(connection_);
    }
    Bus(const Bus&) = delete;
    Bus& operator=(const Bus&) = delete;
    explicit operator bool() const { return connection_ != nullptr; }

    // The reply to `message`, which it takes; null on any failure.
    DBusMessage* Call(DBusMessage* message) {
        if (!message) return nullptr;
        DBusError error;
        dbus_.dbus_error_init(&error);
        DBusMessage* reply = dbus_.dbus_connection_send_with_reply_and_block(connection_, message, kReplyMs, &error);
        // The message is released whether or not a reply came, so callers must not touch it after
        // Call.
        dbus_.dbus_message_unref(message);
        if (dbus_.dbus_error_is_set(&error)) {
            dbus_.dbus_error_free(&error);
            if (reply) dbus_.dbus_message_unref(reply);
            return nullptr;
        }
        return reply;
    }

    // One of RealtimeKit's properties, a 32- or 64-bit integer.
    bool Property(const char* name, std::int64_t& value) {
        // `value` is written only when the property was read, so a caller can put its default
        // there beforehand.
        DBusMessage* get = dbus_.dbus_message_new_method_call(kKit, kKitPath, "org.freedesktop.DBus.Properties", "Get");
        if (!get) return false;
        const char* interface = kKit;
        if (!dbus_.dbus_message_append_args(get, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &name,
                                            DBUS_TYPE_INVALID)) {
            dbus_.dbus_message_unref(get);
            return false;
        }
        DBusMessage* reply = Call(get);
        if (!reply) return false;
        bool found = false;
        DBusMessageIter top, variant;
        // The reply to Get wraps the property in a variant, which has to be entered before its
        // type can be read.
        if (dbus_.dbus_message_iter_init(reply, &top) && dbus_.dbus_message_iter_get_arg_type(&top) == DBUS_TYPE_VARIANT) {
            dbus_.dbus_message_iter_recurse(&top, &variant);
            const int type = dbus_.dbus_message_iter_get_arg_type(&variant);
            if (type == DBUS_TYPE_INT32) {
                dbus_int32_t v = 0;
                dbus_.dbus_message_iter_get_basic(&variant, &v);
                value = v;
                found = true;
            } else if (type == DBUS_TYPE_INT64) {
                dbus_int64_t v = 0;
                dbus_.dbus_message_iter_get_basic(&variant, &v);
                value = v;
                found = true;
            }
        }
        dbus_.dbus_message_unref(reply);
        return found;
    }

    bool MakeThreadRealtime(ThreadId thread, int priority) {
        DBusMessage* make = dbus_.dbus_message_new_method_call(kKit, kKitPath, kKit, "MakeThreadRealtime");
        if (!make) return false;
        dbus_uint64_t id = static_cast<dbus_uint64_t>(thread);
        dbus_uint32_t prio = static_cast<dbus_uint32_t>(priority);
        // The arguments are variadic and read by their type codes, so the variables must have
        // exactly these widths.
        if (!dbus_.dbus_message_append_args(make, DBUS_TYPE_UINT64, &id, DBUS_TYPE_UINT32, &prio, DBUS_TYPE_INVALID)) {
            dbus_.dbus_message_unref(make);
            return false;
        }
        // The reply's content is not read: that one came at all is the yes, as Call turns an error
        // into null.
        DBusMessage* reply = Call(make);
        if (!reply) return false;
        dbus_.dbus_message_unref(reply);
        return true;
    }

private:
    const DbusCalls& dbus_;
    DBusConnection* connection_ = nullptr;
};

bool KitRealtime(ThreadId thread, int priority) {
    const DbusCalls* dbus = Dbus();
    if (!dbus) return false;
    Bus bus(*dbus);
    if (!bus) return false;
    std::int64_t most = 0;
    // If the service allows at most 5, a request for 10 becomes 5. If the property cannot be read,
    // the priority stays as asked.
    if (bus.Property("MaxRealtimePriority", most) && most > 0) priority = static_cast<int>(std::min<std::int64_t>(priority, most));
    // RealtimeKit grants it only to a process whose real-time threads are
    // bounded in the CPU time they may take without sleeping, so a thread
    // caught in a loop cannot freeze the desktop.
    std::int64_t rtTime = 200000;
    // A failed read leaves the 200000 us set above.
    bus.Property("RTTimeUSecMax", rtTime);
    rlimit limit{};
    if (getrlimit(RLIMIT_RTTIME, &limit) != 0) return false;
    // At least 1, because a negative value would turn into a huge unsigned limit.
    const auto bound = static_cast<rlim_t>(std::max<std::int64_t>(rtTime, 1));
    // The limits are only ever lowered, and for the whole process. Two unlimited values both
    // become 200000; a soft limit of 100000 stays and only the hard one drops.
    if (limit.rlim_max == RLIM_INFINITY || limit.rlim_max > bound) limit.rlim_max = bound;
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > limit.rlim_max) limit.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_RTTIME, &limit) != 0) return false;
    return bus.MakeThreadRealtime(thread, priority);
}
#else
bool KitRealtime(ThreadId, int) { return false; }
#endif

}  // namespace

RealtimeWays RealtimeWays::System() { return {&KernelRealtime, &KitRealtime}; }

ThreadId CurrentThread() { return static_cast<ThreadId>(::syscall(SYS_gettid)); }

#else

RealtimeWays RealtimeWays::System() {
    const auto no = [](ThreadId, int) { return false; };
    return {no, no};
}

ThreadId CurrentThread() { return 0; }

#endif

RealtimeGrant AskRealtime(ThreadId thread, const RealtimeWays& ways) {
    // A way left empty is skipped like one that refuses, and RealtimeKit is asked only after the
    // kernel has said no.
    if (ways.kernel && ways.kernel(thread, kFeedPriority)) return RealtimeGrant::kernel;
    if (ways.realtimeKit && ways.realtimeKit(thread, kFeedPriority)) return RealtimeGrant::realtimeKit;
    return RealtimeGrant::none;
}

}  // namespace sonorix
