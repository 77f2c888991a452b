// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The audio libraries' own messages: FluidSynth's log and, where FluidSynth
// brought it in, libinstpatch's (GLib's log without a domain: "CRITICAL **:
// ipatch_container_init_iter: assertion ... failed"). Left alone they print
// on stderr beside the program's one line about the same failure (a
// SoundFont that does not load, no audio output), which says it better;
// routed here, they reach the program's own sink instead. They are routed
// as soon as FluidSynth is loaded.
#include <functional>
#include <string>

namespace sonorix {

enum class LibraryLogLevel { Error, Warning, Info, Debug };

struct LibraryMessage {
    const char* library;  // "FluidSynth", "libinstpatch"
    LibraryLogLevel level;
    std::string text;
};

// Where the messages go from now on, from whatever thread logs them (the
// sink is called under a lock, one message at a time). Empty, the
// default, drops them. Returns the sink that was there.
using LibraryLogSink = std::function<void(const LibraryMessage&)>;
LibraryLogSink SetLibraryLogSink(LibraryLogSink sink);

}  // namespace sonorix
