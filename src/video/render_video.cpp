// SPDX-License-Identifier: GPL-3.0-or-later
#include "video/render_video.h"

#include <QImage>
#include <algorithm>
#include <functional>

#include "common/error.h"
#include "common/path_text.h"
#include "mapping/instrument_names.h"
#include "score/timeline.h"
#include "score/voices.h"

namespace sonorix {

namespace fs = std::filesystem;

namespace {

// Audio in, frames out as the sound reaches them, so that the two streams
// stay interleaved in the file and nothing piles up in memory.
class VideoSink final : public AudioSink {
public:
    VideoSink(VideoFileOut& out, VideoFramePainter& painter, const VideoSettings& settings,
              std::function<void(std::int64_t, std::int64_t)> progress, std::int64_t totalMs)
        : out_(out), painter_(painter), fps_(settings.fps), progress_(std::move(progress)), totalMs_(totalMs) {
        for (QImage& image : images_) image = QImage(settings.size.width, settings.size.height, QImage::Format_RGB32);
    }
    // A cancel or an error ends the sink before the writer: the frame the
    // writer still converts must not lose its image under it.
    ~VideoSink() override { out_.LetGoOfFrame(); }
    VideoSink(const VideoSink&) = delete;
    VideoSink& operator=(const VideoSink&) = delete;

    void Write(const std::vector<float>& interleaved) override {
        const std::size_t frames = interleaved.size() / kRenderChannels;
        out_.WriteAudio(interleaved.data(), frames);
        samples_ += static_cast<std::int64_t>(frames);
        // Frame k shows time k / fps; painted once the sound is past it.
        while (next_ * kRenderRate < samples_ * fps_) PaintNext();
        if (progress_) progress_(std::min(totalMs_, samples_ / (kRenderRate / 1000)), totalMs_);
    }

    // Frames up to the sound's end, the last starting less than a frame
    // before it.
    void Finish() {
        while (next_ * kRenderRate < samples_ * fps_) PaintNext();
    }

private:
    // Two images by turns: the writer converts one while the next is painted.
    void PaintNext() {
        QImage& image = images_[next_ % 2];
        painter_.Paint(image, next_ * 1000 / fps_);
        out_.WriteFrame(image.constBits(), image.bytesPerLine());
        ++next_;
    }

    VideoFileOut& out_;
    VideoFramePainter& painter_;
    std::int64_t fps_;
    QImage images_[2];
    std::function<void(std::int64_t, std::int64_t)> progress_;
    std::int64_t totalMs_;
    std::int64_t samples_ = 0;
    std::int64_t next_ = 0;
};

}  // namespace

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
    const std::optional<Timeline> timeline = Timeline::Build(score, hooks.cancelled);
    if (!timeline) return {};
    const std::optional<std::vector<Timeline>> timelines = VoiceTimelines(sound, hooks.cancelled);
    if (!timelines) return {};
    VideoFileOut out(target, format, options.video);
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
    VideoSink sink(out, painter, options.video, hooks.progress, totalMs);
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
