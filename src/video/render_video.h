// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A video of a score's range: the roll's frames (video_frame.h) with the
// sound RenderAudio makes of the same range, into MP4 or WebM.
#include <filesystem>

#include "render/render.h"
#include "video/video_file.h"
#include "video/video_frame.h"

namespace sonorix {

struct VideoOptions {
    RenderOptions audio;
    VideoSettings video;
    VideoCaption caption;
    VideoHeader header;
};

// The memory a video of `size` in `format` takes at most while it is made,
// beyond what the program holds before, with the video encoder on two
// threads. RenderVideo refuses to start, with "out of memory", when it
// cannot be had, and keeps the encoder on two threads when the threads it
// would pick (EncoderThreadBytes) do not fit beside it.
std::uint64_t VideoMemoryBytes(VideoFormat format, VideoSize size);

// The most bytes a video of `ms` should take: twice what the roll of pi
// takes, for a busier picture.
std::uint64_t EstimatedVideoBytes(const VideoSettings& settings, std::int64_t ms);

// Throws Error when `target` names no video format (.mp4, .webm).
VideoFormat CheckedVideoFormat(const std::filesystem::path& target);

// Renders the score's range to `target`, its format from the extension. The
// sound is RenderAudio's for the range (the same synth, tail and limiter, at
// a lossy codec's ceiling); the frames follow it, as many as cover it, the
// last within one frame of its end. A clip (options.audio.clipMs) fades and
// a loudness target normalises as in RenderAudio. Errors and cancel as for
// RenderAudio: written whole or not at all; `hooks.progress` follows the
// sound as it reaches the video (a normalised render's measuring pass shows
// none); shortOfSpace is asked as RenderAudio asks it, with
// EstimatedVideoBytes. A QGuiApplication must exist.
RenderResult RenderVideo(SynthEngine& engine, Score& score, const std::filesystem::path& target,
                         const VideoOptions& options, const RenderHooks& hooks = {});
// The same with the sound of the voices taken (RenderToSink over voices),
// the roll showing `picture`; the frames cover the last voice's end.
RenderResult RenderVideo(SynthEngine& engine, Score& picture, VoiceScores& sound, const std::filesystem::path& target,
                         const VideoOptions& options, const RenderHooks& hooks = {});

}  // namespace sonorix
