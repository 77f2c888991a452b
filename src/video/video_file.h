// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A video file written from frames and the render's audio: MP4 (H.264, AAC,
// its index at the front so it plays while it downloads) or WebM (VP9,
// Opus), yuv420p so that every player shows it. Written whole or not at
// all, as PendingFile writes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sonorix {

enum class VideoFormat { Mp4, WebM };

// The format a target's extension names (.mp4, .webm, any case), nullopt
// for another.
std::optional<VideoFormat> VideoFormatOf(const std::filesystem::path& target);

struct VideoSize {
    int width = 1280;
    int height = 720;
    bool operator==(const VideoSize&) const = default;
};

struct VideoSettings {
    VideoSize size;
    int fps = 30;
    // The video encoder's threads; 0 leaves it to the encoder, which picks
    // as many as ffmpeg gives it for the cores this process may use.
    int threads = 0;
};

// What an encoder that picks its own threads maps beyond what two threads
// map (their stacks, malloc's arenas, their frames).
std::uint64_t EncoderThreadBytes(VideoFormat format, VideoSize size);

// A container's tags: ("title", ...), ("comment", ...); empty values are left out.
using VideoTags = std::vector<std::pair<std::string, std::string>>;

// The container's "comment" tag of a video, empty when it has none.
// Throws Error("cannot read <file>", the library's reason) when it cannot
// be opened.
std::string ReadVideoComment(const std::filesystem::path& file);

class VideoFileOut {
public:
    // Throws Error (the user's text and the library's reason) when the
    // libraries or an encoder are missing or the temporary cannot be made.
    VideoFileOut(const std::filesystem::path& target, VideoFormat format, const VideoSettings& settings,
                 const VideoTags& tags = {});
    // Without Commit(): the temporary goes and the target stays as it was.
    ~VideoFileOut();
    VideoFileOut(const VideoFileOut&) = delete;
    VideoFileOut& operator=(const VideoFileOut&) = delete;

    // The next frame: settings' width x height pixels of 32-bit 0xffRRGGBB
    // (QImage::Format_RGB32), `stride` bytes from line to line. Converted
    // before it returns, so the pixels may change at once; encoded on a
    // thread of the writer's own while the caller goes on, a few frames
    // behind at most (it waits when they are all in use). A failure is
    // thrown by a later call. May be called on another thread than
    // WriteAudio, though neither on two at once.
    void WriteFrame(const std::uint8_t* pixels, std::ptrdiff_t stride);
    // The next `frames` frames of interleaved stereo float at 48 kHz.
    void WriteAudio(const float* interleaved, std::size_t frames);
    // Ends both streams and puts the file in place; throws Error.
    void Commit();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace sonorix
