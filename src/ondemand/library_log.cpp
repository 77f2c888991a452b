// SPDX-License-Identifier: GPL-3.0-or-later
#include "ondemand/library_log.h"

#include <fluidsynth.h>

#include <mutex>

#include "ondemand/library_log_routes.h"

#if defined(__unix__)
#include <dlfcn.h>
#endif

namespace sonorix {

namespace {

// Brings the log messages of FluidSynth and libinstpatch to one sink set by the program.
// RouteFluidSynthLog installs a callback for each library; the callbacks translate the level and
// hand over to Deliver. The sink is shared by all threads, so it is both called and exchanged
// under g_sinkLock.
std::mutex g_sinkLock;
LibraryLogSink g_sink;

// The lock is held while the sink runs and is not recursive: a sink must not call
// SetLibraryLogSink or cause a library message on its own thread.
void Deliver(const char* library, LibraryLogLevel level, const char* text) {
    const std::lock_guard<std::mutex> lock(g_sinkLock);
    if (g_sink) g_sink(LibraryMessage{library, level, text ? text : ""});
}

extern "C" void FromFluidSynth(int level, const char* message, void*) {
    // FluidSynth's levels rise as severity falls, so the first test takes in FLUID_PANIC as well.
    const LibraryLogLevel ours = level <= FLUID_ERR    ? LibraryLogLevel::Error
                                 : level == FLUID_WARN ? LibraryLogLevel::Warning
                                 : level == FLUID_INFO ? LibraryLogLevel::Info
                                                       : LibraryLogLevel::Debug;
    Deliver("FluidSynth", ours, message);
}

#if defined(__unix__)
// GLib's types, as its ABI has them, without its headers.
constexpr int kGLogLevelError = 1 << 2, kGLogLevelCritical = 1 << 3, kGLogLevelWarning = 1 << 4,
              kGLogLevelMessage = 1 << 5, kGLogLevelInfo = 1 << 6, kGLogLevelDebug = 1 << 7;
constexpr int kGLogFlagFatal = 1 << 1, kGLogFlagRecursion = 1 << 0;
using GLogFunc = void (*)(const char* domain, int level, const char* message, void* data);
using GLogSetHandler = unsigned (*)(const char* domain, int levels, GLogFunc handler, void* data);

extern "C" void FromGLib(const char*, int level, const char* message, void*) {
    // GLib passes a set of bits, which may include flags, hence masks rather than equality: a
    // fatal critical message, 8 + 2 = 10, is an Error.
    const LibraryLogLevel ours = level & (kGLogLevelError | kGLogLevelCritical) ? LibraryLogLevel::Error
                                 : level & kGLogLevelWarning                    ? LibraryLogLevel::Warning
                                 : level & (kGLogLevelMessage | kGLogLevelInfo) ? LibraryLogLevel::Info
                                                                                : LibraryLogLevel::Debug;
    Deliver("libinstpatch", ours, message);
}
#endif

}  // namespace

// Once this returns, no call of the old sink is still running, as Deliver would hold the lock.
LibraryLogSink SetLibraryLogSink(LibraryLogSink sink) {
    const std::lock_guard<std::mutex> lock(g_sinkLock);
    std::swap(g_sink, sink);
    return sink;
}

void RouteFluidSynthLog(const FluidSynthCalls& fluid) {
    for (const int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid.fluid_set_log_function(level, FromFluidSynth, nullptr);
#if defined(__unix__)
    // Only where FluidSynth brought libinstpatch in, whose log has no domain
    // of its own; GLib itself is then loaded too. Both stay loaded.
    void* instpatch = ::dlopen("libinstpatch-1.0.so.2", RTLD_LAZY | RTLD_NOLOAD);
    // RTLD_NOLOAD finds only a library already in the process, so null here means there is no such
    // log to route.
    if (!instpatch) return;
    void* glib = ::dlopen("libglib-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (!glib) return;
    // Looked up at run time, which spares the program a link to GLib. The flag bits belong in the
    // mask: GLib picks a handler only if its mask covers every bit of the message's level.
    if (const auto setHandler = reinterpret_cast<GLogSetHandler>(::dlsym(glib, "g_log_set_handler")))
        setHandler(nullptr,
                   kGLogLevelError | kGLogLevelCritical | kGLogLevelWarning | kGLogLevelMessage | kGLogLevelInfo |
                       kGLogLevelDebug | kGLogFlagFatal | kGLogFlagRecursion,
                   FromGLib, nullptr);
#endif
}

}  // namespace sonorix
