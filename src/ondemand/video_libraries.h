// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The FFmpeg libraries a video export needs: with x264, libvpx, their codecs
// and the hundred-odd libraries they pull in, they take far longer to load
// than the window itself, and only a video export ever calls them. They are
// opened as FluidSynth is (audio_libraries.h), on the first export's thread,
// or linked where the platform cannot open them by name.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <optional>
#include <string>

#define SONORIX_AVUTIL_CALLS(X)                                                                          \
    X(av_frame_alloc) X(av_frame_free) X(av_frame_get_buffer) X(av_frame_make_writable) X(av_strerror) \
    X(av_opt_set) X(av_opt_set_int) X(av_channel_layout_default) X(av_malloc) X(av_free) X(av_log_set_level) \
    X(av_dict_set) X(av_dict_get)

#define SONORIX_AVCODEC_CALLS(X)                                                                     \
    X(avcodec_find_encoder_by_name) X(avcodec_alloc_context3) X(avcodec_free_context) X(avcodec_open2) \
    X(avcodec_send_frame) X(avcodec_receive_packet) X(avcodec_parameters_from_context) X(av_packet_alloc) \
    X(av_packet_free) X(av_packet_rescale_ts)

#define SONORIX_AVFORMAT_CALLS(X)                                                                        \
    X(avformat_alloc_output_context2) X(avformat_new_stream) X(avformat_free_context) X(avio_alloc_context) \
    X(avio_context_free) X(avformat_write_header) X(av_interleaved_write_frame) X(av_write_trailer) X(avio_flush) \
    X(avformat_open_input) X(avformat_close_input)

#define SONORIX_SWSCALE_CALLS(X) \
    X(sws_getContext) X(sws_scale) X(sws_freeContext) X(sws_getCoefficients) X(sws_setColorspaceDetails)

#define SONORIX_SWRESAMPLE_CALLS(X) X(swr_alloc_set_opts2) X(swr_init) X(swr_convert) X(swr_free)

#define SONORIX_CALL_MEMBER(name) decltype(&::name) name = nullptr;

namespace sonorix {

struct FfmpegCalls {
    SONORIX_AVUTIL_CALLS(SONORIX_CALL_MEMBER)
    SONORIX_AVCODEC_CALLS(SONORIX_CALL_MEMBER)
    SONORIX_AVFORMAT_CALLS(SONORIX_CALL_MEMBER)
    SONORIX_SWSCALE_CALLS(SONORIX_CALL_MEMBER)
    SONORIX_SWRESAMPLE_CALLS(SONORIX_CALL_MEMBER)
};

// All five libraries with every function set, loaded by the first call from
// any thread, or null when one of them cannot be used; FfmpegMissing() then
// says why. Their own log is silenced once they load: the exporter reports
// every failure with the library's reason.
const FfmpegCalls* Ffmpeg();
std::optional<std::string> FfmpegMissing();

}  // namespace sonorix

#undef SONORIX_CALL_MEMBER
