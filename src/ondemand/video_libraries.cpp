// SPDX-License-Identifier: GPL-3.0-or-later
#include "ondemand/video_libraries.h"

#ifdef SONORIX_AUDIO_ON_DEMAND
#include "ondemand/shared_library.h"
#endif

namespace sonorix {

namespace {

struct Loaded {
    FfmpegCalls calls;
    std::optional<std::string> missing;
};

#ifdef SONORIX_AUDIO_ON_DEMAND
// As audio_libraries.cpp: every function from its library's handle, or the
// whole set is missing.
#define SONORIX_RESOLVE(name)                                                                       \
    if (!loaded.missing) {                                                                          \
        loaded.calls.name = reinterpret_cast<decltype(loaded.calls.name)>(library.Function(#name)); \
        if (!loaded.calls.name) loaded.missing = library.Soname() + " has no function " #name;     \
    }
#define SONORIX_FROM(soname, CALLS)                                \
    {                                                              \
        const SharedLibrary library(soname);                       \
        if (!loaded.missing) loaded.missing = library.Missing();   \
        CALLS(SONORIX_RESOLVE)                                     \
    }
#else
#define SONORIX_RESOLVE(name) loaded.calls.name = &::name;
#define SONORIX_FROM(soname, CALLS) CALLS(SONORIX_RESOLVE)
#endif

Loaded Load() {
    Loaded loaded;
    // libavutil first: the others need it, and the loader finds it by its
    // soname when they are opened.
    SONORIX_FROM(SONORIX_AVUTIL_SONAME, SONORIX_AVUTIL_CALLS)
    SONORIX_FROM(SONORIX_SWRESAMPLE_SONAME, SONORIX_SWRESAMPLE_CALLS)
    SONORIX_FROM(SONORIX_SWSCALE_SONAME, SONORIX_SWSCALE_CALLS)
    SONORIX_FROM(SONORIX_AVCODEC_SONAME, SONORIX_AVCODEC_CALLS)
    SONORIX_FROM(SONORIX_AVFORMAT_SONAME, SONORIX_AVFORMAT_CALLS)
    if (!loaded.missing) loaded.calls.av_log_set_level(AV_LOG_QUIET);
    return loaded;
}

#undef SONORIX_FROM
#undef SONORIX_RESOLVE

const Loaded& FfmpegLoaded() {
    static const Loaded loaded = Load();
    return loaded;
}

}  // namespace

const FfmpegCalls* Ffmpeg() {
    const Loaded& loaded = FfmpegLoaded();
    return loaded.missing ? nullptr : &loaded.calls;
}

std::optional<std::string> FfmpegMissing() { return FfmpegLoaded().missing; }

}  // namespace sonorix
