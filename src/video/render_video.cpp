// SPDX-License-Identifier: GPL-3.0-or-later
#include "video/render_video.h"

#include <QImage>
#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <thread>

#include "common/error.h"
#include "common/memory_headroom.h"
#include "common/path_text.h"
#include "mapping/instrument_names.h"
#include "score/timeline.h"
#include "score/voices.h"

namespace sonorix {

namespace fs = std::filesystem;

namespace {

// Audio in, frames out as the sound reaches them, so that the two streams
// stay interleaved in the file and nothing piles up in memory. The frames
// are painted on a thread of their own, up to a few seconds ahead of the
// sound where they are sure to be wanted: the picture needs nothing of the
// sound, and so it goes on while the sound is measured or encoded.
class VideoSink final : public AudioSink {
public:
    // `certainMs`: the sound is at least this long.
    VideoSink(VideoFileOut& out, VideoFramePainter& painter, const VideoSettings& settings,
              std::function<void(std::int64_t, std::int64_t)> progress, std::int64_t totalMs, std::int64_t certainMs)
        : out_(out),
          painter_(painter),
          fps_(settings.fps),
          image_(settings.size.width, settings.size.height, QImage::Format_RGB32),
          progress_(std::move(progress)),
          totalMs_(totalMs),
          // Frame k is wanted when k / fps is within the sound; one frame
          // fewer than that, for the rounding of the sound's length.
          certain_(std::max<std::int64_t>(0, certainMs * fps_ / 1000 - 1)),
          lead_(kLeadMs * fps_ / 1000) {
        wanted_ = std::min(certain_, lead_);
        worker_ = std::thread([this] { PaintAll(); });
    }
    // A cancel or an error ends the sink before the writer, which the
    // painting thread writes to.
    ~VideoSink() override {
        {
            const std::lock_guard<std::mutex> lock(lock_);
            stopping_ = true;
        }
        changed_.notify_all();
        worker_.join();
    }
    VideoSink(const VideoSink&) = delete;
    VideoSink& operator=(const VideoSink&) = delete;

    void Write(const std::vector<float>& interleaved) override {
        const std::size_t frames = interleaved.size() / kRenderChannels;
        out_.WriteAudio(interleaved.data(), frames);
        samples_ += static_cast<std::int64_t>(frames);
        Want(SoundFrames());
        if (progress_) progress_(std::min(totalMs_, samples_ / (kRenderRate / 1000)), totalMs_);
    }

    // Frames up to the sound's end, the last starting less than a frame
    // before it, all painted and handed to the writer; throws what the
    // painting met.
    void Finish() {
        const std::int64_t last = SoundFrames();
        std::unique_lock<std::mutex> lock(lock_);
        wanted_ = std::max(wanted_, last);
        changed_.notify_all();
        changed_.wait(lock, [this] { return painted_ >= wanted_ || failure_; });
        if (failure_) std::rethrow_exception(failure_);
    }

private:
    // Far enough ahead to paint through a normalised render's measuring
    // pass of a minute of music, and short of the muxer's 10 s, beyond which
    // it would stop interleaving the streams.
    static constexpr std::int64_t kLeadMs = 5000;

    // Frame k shows time k / fps; wanted once the sound is past it.
    std::int64_t SoundFrames() const { return (samples_ * fps_ + kRenderRate - 1) / kRenderRate; }

    void Want(std::int64_t sound) {
        {
            const std::lock_guard<std::mutex> lock(lock_);
            if (failure_) std::rethrow_exception(failure_);
            const std::int64_t wanted = std::max(sound, std::min(certain_, sound + lead_));
            if (wanted <= wanted_) return;
            wanted_ = wanted;
        }
        changed_.notify_all();
    }

    void PaintAll() {
        std::unique_lock<std::mutex> lock(lock_);
        for (;;) {
            changed_.wait(lock, [this] { return painted_ < wanted_ || stopping_; });
            if (stopping_) return;
            const std::int64_t k = painted_;
            lock.unlock();
            try {
                painter_.Paint(image_, k * 1000 / fps_);
                out_.WriteFrame(image_.constBits(), image_.bytesPerLine());
            } catch (...) {
                lock.lock();
                failure_ = std::current_exception();
                changed_.notify_all();
                return;
            }
            lock.lock();
            ++painted_;
            changed_.notify_all();
        }
    }

    VideoFileOut& out_;
    VideoFramePainter& painter_;
    std::int64_t fps_;
    QImage image_;  // the painting thread's alone
    std::function<void(std::int64_t, std::int64_t)> progress_;
    std::int64_t totalMs_;
    std::int64_t certain_;  // frames wanted whatever the sound's end
    std::int64_t lead_;     // frames painted ahead of the sound at most
    std::int64_t samples_ = 0;

    std::mutex lock_;
    std::condition_variable changed_;
    std::int64_t wanted_ = 0;
    std::int64_t painted_ = 0;
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::thread worker_;  // last: it starts once the rest is made
};

}  // namespace

std::uint64_t VideoMemoryBytes(VideoFormat format, VideoSize size) {
    // Measured as the least `ulimit -v` a 30-fps video of each size made it
    // under, less what the program had mapped before (some 95 MB), with 4 %
    // to spare: the encoders' threads and frames, FFmpeg's libraries, the
    // SoundFont's load and the painter's images. VP9 keeps more frames.
    // The painting thread's stack and malloc's arena for it came to some
    // 140 MB more for MP4 and 50 MB for WebM, measured the same way.
    const auto pixels = static_cast<std::uint64_t>(std::max(size.width, 0)) * static_cast<std::uint64_t>(std::max(size.height, 0));
    constexpr std::uint64_t kKiB = 1024;
    return format == VideoFormat::WebM ? 310000 * kKiB + 95 * pixels : 368000 * kKiB + 46 * pixels;
}

std::uint64_t EstimatedVideoBytes(const VideoSettings& settings, std::int64_t ms) {
    // Measured on pi's roll at 720p30: some 183 kB a second for MP4 (x264 at
    // CRF 23), 163 kB for WebM (VP9 at 1.5 Mbit/s). Twice that, in
    // proportion to pixels and frames, the sound at its bit rate, and the
    // headers and index.
    const auto pixels = static_cast<std::uint64_t>(std::max(settings.size.width, 0)) *
                        static_cast<std::uint64_t>(std::max(settings.size.height, 0));
    const std::uint64_t frameBytes = pixels * static_cast<std::uint64_t>(std::max(settings.fps, 1)) * 2 * 183000 /
                                     (std::uint64_t(1280) * 720 * 30);
    const std::uint64_t perSecond = frameBytes + 24000;
    constexpr std::uint64_t kOverhead = 1 << 20;
    const auto length = static_cast<std::uint64_t>(std::max<std::int64_t>(ms, 0));
    if (length > (std::numeric_limits<std::uint64_t>::max() - kOverhead) / perSecond)
        return std::numeric_limits<std::uint64_t>::max();
    return length * perSecond / 1000 + kOverhead;
}

VideoFormat CheckedVideoFormat(const fs::path& target) {
    if (const auto format = VideoFormatOf(target)) return *format;
    throw Error("Cannot make a video of " + QuotedPathText(target), "videos are .mp4 or .webm files");
}

RenderResult RenderVideo(SynthEngine& engine, Score& score, const fs::path& target, const VideoOptions& options,
                         const RenderHooks& hooks) {
    VoiceScores one(score);
    return RenderVideo(engine, score, one, target, options, hooks);
}

namespace {

// A voice of a series is named by its column and its instrument; others
// keep "Voice N".
std::string LegendName(const VoiceScores& voices, std::size_t k) {
    const std::string& column = voices.TextOf(k).name;
    if (column.empty()) return {};
    const VoiceSetup& voice = voices.VoiceOf(k);
    if (voice.useInstrumentTable) return column;
    return column + " \u00b7 " + std::string(InstrumentCaption(voice.instrumentConstant));
}

}  // namespace

RenderResult RenderVideo(SynthEngine& engine, Score& score, VoiceScores& sound, const fs::path& target,
                         const VideoOptions& options, const RenderHooks& hooks) {
    const VideoFormat format = CheckedVideoFormat(target);
    CheckSoundFont(options.audio.soundFont);
    // Short of memory, an encoder fails with a reason that does not say so,
    // or FluidSynth's loader crashes: told up front instead.
    if (const std::uint64_t needed = VideoMemoryBytes(format, options.video.size); !MemoryAvailable(needed))
        throw Error("Cannot make " + QuotedPathText(target),
                    "out of memory (about " + std::to_string((needed + (1 << 19)) >> 20) + " MB needed)");
    const std::optional<Timeline> timeline = Timeline::Build(score, hooks.cancelled);
    if (!timeline) return {};
    const std::optional<std::vector<Timeline>> timelines = VoiceTimelines(sound, hooks.cancelled);
    if (!timelines) return {};
    if (hooks.shortOfSpace) {
        const std::int64_t endMs = VoicesEndMs(sound, *timelines);
        // The tail's length is not known before it is rendered: its longest counts.
        const std::int64_t ms = options.audio.clipMs ? std::min(*options.audio.clipMs, endMs) : endMs + kMaxTailMs;
        std::uint64_t needed = EstimatedVideoBytes(options.video, ms);
        if (options.audio.loudnessTarget) needed = std::max(needed, needed + SpoolBytes(ms));
        if (const auto shortage = SpaceShortageOf(target, needed))
            if (!hooks.shortOfSpace(*shortage)) return {};
    }
    const FileTags& tags = options.audio.tags;
    VideoSettings settings = options.video;
    // Two threads where there is no room for the encoder's own choice.
    if (settings.threads == 0 &&
        !MemoryAvailable(VideoMemoryBytes(format, settings.size) + EncoderThreadBytes(format, settings.size)))
        settings.threads = 2;
    VideoFileOut out(target, format, settings,
                     {{"title", tags.title}, {"artist", tags.artist}, {"comment", tags.comment}});
    // Every voice heard is drawn, each in its colour.
    std::vector<RollVoice> voices;
    if (sound.Count() > 1)
        for (std::size_t k = 0; k < sound.Count(); ++k)
            voices.push_back(RollVoice{&sound.ScoreOf(k), &(*timelines)[k], sound.DelayOf(k), true, sound.IndexOf(k),
                                       LegendName(sound, k)});
    VideoFramePainter painter(score, *timeline, options.video.size.width, options.video.size.height,
                              options.caption, std::move(voices), options.header);
    // Progress follows the frames, where the time goes: a normalised
    // render's first pass, which only measures, shows none.
    const std::int64_t endMs = VoicesEndMs(sound, *timelines);
    const std::int64_t totalMs = options.audio.clipMs ? std::min(*options.audio.clipMs, endMs) : endMs;
    VideoSink sink(out, painter, options.video, hooks.progress, totalMs, totalMs);
    RenderHooks soundHooks = hooks;
    soundHooks.progress = nullptr;
    // AAC's and Opus's decoded waves overshoot what went in as any lossy
    // codec's do: theirs is the ceiling.
    RenderResult result =
        RenderToSink(engine, sound, *timelines, options.audio, AudioFormat::Opus, target, soundHooks, sink);
    if (!result.completed) return result;
    sink.Finish();
    out.Commit();
    return result;
}

}  // namespace sonorix
