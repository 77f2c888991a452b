// SPDX-License-Identifier: GPL-3.0-or-later
#include "ondemand/video_libraries.h"

#include "ondemand/loaded_calls.h"

namespace sonorix {

namespace {

using Loaded = LoadedCalls<FfmpegCalls>;

Loaded Load() {
    Loaded loaded;
    // libavutil first: the others need it, and the loader finds it by its
    // soname when they are opened.
    SONORIX_LOAD_CALLS(loaded, SONORIX_AVUTIL_SONAME, SONORIX_AVUTIL_CALLS)
    SONORIX_LOAD_CALLS(loaded, SONORIX_SWRESAMPLE_SONAME, SONORIX_SWRESAMPLE_CALLS)
    SONORIX_LOAD_CALLS(loaded, SONORIX_SWSCALE_SONAME, SONORIX_SWSCALE_CALLS)
    SONORIX_LOAD_CALLS(loaded, SONORIX_AVCODEC_SONAME, SONORIX_AVCODEC_CALLS)
    SONORIX_LOAD_CALLS(loaded, SONORIX_AVFORMAT_SONAME, SONORIX_AVFORMAT_CALLS)
    if (!loaded.missing) loaded.calls.av_log_set_level(AV_LOG_QUIET);
    return loaded;
}

const Loaded& FfmpegLoaded() {
    static const Loaded loaded = Load();
    return loaded;
}

}  // namespace

const FfmpegCalls* Ffmpeg() { return FfmpegLoaded().Get(); }

std::optional<std::string> FfmpegMissing() { return FfmpegLoaded().missing; }

}  // namespace sonorix
