// SPDX-License-Identifier: GPL-3.0-or-later
#include "video/video_file.h"

#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "common/atomic_file.h"
#include "common/error.h"
#include "common/memory_headroom.h"
#include "common/path_text.h"
#include "ondemand/video_libraries.h"
#include "video/yuv420.h"

namespace sonorix {

namespace fs = std::filesystem;

namespace {

constexpr int kAudioRate = 48000;
constexpr int kIoBufferSize = 1 << 16;
// Pictures converted ahead of the encoder: enough that the painter and the
// encoder's threads each find work while the others wait on one another.
constexpr int kPictures = 4;
// Less than this left (two threads' stacks), and a failure is taken for
// lack of memory.
constexpr std::uint64_t kSpareBytes = std::uint64_t(16) << 20;
// What an encoder's thread maps beyond its frames: its stack (glibc's
// default, from RLIMIT_STACK) and its share of malloc's arenas, as
// measured at 720p (some 11 MB a thread on 4 cores, 21 on 15).
constexpr std::uint64_t kThreadBytes = std::uint64_t(24) << 20;

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The processors this process may run on.
int Cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return std::max(1, CPU_COUNT(&set));
}

// x264 takes one and a half threads a core and a few for its lookahead,
// libvpx one a core, when left to choose.
int OwnChoiceOfThreads(VideoFormat kind) {
    const int cores = Cores();
    return kind == VideoFormat::Mp4 ? cores * 3 / 2 + cores / 4 + 1 : cores;
}

}  // namespace

std::uint64_t EncoderThreadBytes(VideoFormat kind, VideoSize size) {
    const int threads = OwnChoiceOfThreads(kind);
    if (threads <= 2) return 0;
    const auto pixels = static_cast<std::uint64_t>(std::max(size.width, 0)) * static_cast<std::uint64_t>(std::max(size.height, 0));
    const std::uint64_t perThread = kThreadBytes + pixels * (kind == VideoFormat::Mp4 ? 6 : 3);
    return perThread * std::uint64_t(threads - 2);
}

std::optional<VideoFormat> VideoFormatOf(const fs::path& target) {
    const std::string ext = Lower(target.extension().string());
    if (ext == ".mp4") return VideoFormat::Mp4;
    if (ext == ".webm") return VideoFormat::WebM;
    return std::nullopt;
}

struct VideoFileOut::State {
    const FfmpegCalls& av;
    fs::path target;
    PendingFile pending;
    VideoSettings settings;
    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    SwrContext* resampler = nullptr;
    AVFrame* sound = nullptr;
    AVPacket* videoPacket = nullptr;
    AVPacket* audioPacket = nullptr;
    std::int64_t framesWritten = 0;
    std::int64_t samplesSent = 0;
    int audioFrameSize = 1024;
    std::vector<float> waiting;  // interleaved audio short of a whole codec frame

    // The muxer and the file, shared by the video's thread and the caller's.
    std::mutex muxing;
    // The caller converts each frame straight into a picture of the pool;
    // the video's own thread encodes them in order while the caller paints
    // the next ones and encodes the sound.
    std::thread worker;
    std::mutex handing;
    std::condition_variable handed;
    std::vector<AVFrame*> pictures;  // every picture of the pool, owned
    std::vector<AVFrame*> spare;     // converted into by no one, encoded by no one
    std::deque<AVFrame*> queued;     // converted, waiting for the encoder in order
    bool encoding = false;           // the worker holds a picture
    bool stopping = false;
    std::exception_ptr failure;  // the thread's, passed on to the caller

    State(const FfmpegCalls& calls, const fs::path& t, const VideoSettings& s)
        : av(calls), target(t), pending(t), settings(s) {}

    ~State() {
        Stop();
        av.av_packet_free(&videoPacket);
        av.av_packet_free(&audioPacket);
        for (AVFrame*& picture : pictures) av.av_frame_free(&picture);
        av.av_frame_free(&sound);
        av.swr_free(&resampler);
        av.avcodec_free_context(&video);
        av.avcodec_free_context(&audio);
        if (format) av.avformat_free_context(format);
        if (io) {
            av.av_free(io->buffer);
            av.avio_context_free(&io);
        }
    }

    // The system's reason first: the muxer only knows that a write failed.
    [[noreturn]] void Fail(int code) {
        std::string reason;
        {
            const std::lock_guard<std::mutex> lock(muxing);
            reason = pending.WriteError();
        }
        // A library short of memory gives reasons that do not say so
        // ("Invalid data found when processing input").
        if (reason.empty() && !MemoryAvailable(kSpareBytes)) reason = "out of memory";
        if (reason.empty()) {
            char text[AV_ERROR_MAX_STRING_SIZE] = {};
            av.av_strerror(code, text, sizeof text);
            reason = text;
        }
        throw Error("Cannot write " + QuotedPathText(target), reason);
    }
    void Check(int code) {
        if (code < 0) Fail(code);
    }

    static int WritePacket(void* user, std::uint8_t* bytes, int size) {
        auto* self = static_cast<State*>(user);
        return self->pending.Write(bytes, static_cast<std::size_t>(size)) ? size : AVERROR(EIO);
    }
    static std::int64_t Seek(void* user, std::int64_t offset, int whence) {
        const int fd = static_cast<State*>(user)->pending.Descriptor();
        if (whence == AVSEEK_SIZE) {
            struct stat st {};
            return ::fstat(fd, &st) == 0 ? static_cast<std::int64_t>(st.st_size) : AVERROR(errno);
        }
        const off_t at = ::lseek(fd, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
        return at < 0 ? AVERROR(errno) : static_cast<std::int64_t>(at);
    }

    AVCodecContext* Encoder(const char* name) {
        const AVCodec* codec = av.avcodec_find_encoder_by_name(name);
        if (!codec) throw Error("Cannot make a video", std::string("this FFmpeg has no ") + name + " encoder");
        AVCodecContext* context = av.avcodec_alloc_context3(codec);
        if (!context) throw std::bad_alloc();
        if (format->oformat->flags & AVFMT_GLOBALHEADER) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        return context;
    }

    AVStream* Stream(AVCodecContext* context) {
        AVStream* stream = av.avformat_new_stream(format, nullptr);
        if (!stream) throw std::bad_alloc();
        Check(av.avcodec_parameters_from_context(stream->codecpar, context));
        stream->time_base = context->time_base;
        return stream;
    }

    void OpenVideo(VideoFormat kind) {
        video = Encoder(kind == VideoFormat::Mp4 ? "libx264" : "libvpx-vp9");
        video->width = settings.size.width;
        video->height = settings.size.height;
        video->time_base = AVRational{1, settings.fps};
        video->framerate = AVRational{settings.fps, 1};
        video->pix_fmt = AV_PIX_FMT_YUV420P;
        video->gop_size = settings.fps * 2;  // a key frame every two seconds, for seeking
        video->color_range = AVCOL_RANGE_MPEG;
        video->colorspace = AVCOL_SPC_BT709;
        video->color_primaries = AVCOL_PRI_BT709;
        video->color_trc = AVCOL_TRC_BT709;
        video->thread_count = settings.threads;
        // The fastest presets: flat colours and thin lines need none of the
        // slower ones' searches. x264's ultrafast makes Constrained Baseline,
        // which every phone plays, at about 1.2 Mbit/s for the roll;
        // superfast, a file half the size, took twice the time and kept the
        // job under 4x real time on two busy cores.
        if (kind == VideoFormat::Mp4) {
            av.av_opt_set(video->priv_data, "preset", "ultrafast", 0);
            av.av_opt_set(video->priv_data, "crf", "23", 0);
        } else {
            av.av_opt_set(video->priv_data, "deadline", "realtime", 0);
            av.av_opt_set_int(video->priv_data, "cpu-used", 8, 0);
            av.av_opt_set_int(video->priv_data, "row-mt", 1, 0);
            // Nothing waits for later frames, and no bits move between
            // regions: a fifth less time for the same picture of the roll.
            av.av_opt_set_int(video->priv_data, "lag-in-frames", 0, 0);
            av.av_opt_set_int(video->priv_data, "aq-mode", 0, 0);
            // 1.5 Mbit/s at 720p30, in proportion for more pixels or frames.
            video->bit_rate = std::int64_t(1'500'000) * settings.size.width * settings.size.height / (1280 * 720) *
                              settings.fps / 30;
        }
        Check(av.avcodec_open2(video, nullptr, nullptr));
        videoStream = Stream(video);
        videoStream->avg_frame_rate = video->framerate;

        pictures.reserve(kPictures);
        for (int k = 0; k < kPictures; ++k) {
            AVFrame* picture = av.av_frame_alloc();
            if (!picture) throw std::bad_alloc();
            pictures.push_back(picture);
            picture->format = AV_PIX_FMT_YUV420P;
            picture->width = settings.size.width;
            picture->height = settings.size.height;
            Check(av.av_frame_get_buffer(picture, 0));
        }
        spare = pictures;
    }

    void OpenAudio(VideoFormat kind) {
        audio = Encoder(kind == VideoFormat::Mp4 ? "aac" : "libopus");
        audio->sample_fmt = kind == VideoFormat::Mp4 ? AV_SAMPLE_FMT_FLTP : AV_SAMPLE_FMT_FLT;
        audio->sample_rate = kAudioRate;
        av.av_channel_layout_default(&audio->ch_layout, 2);
        audio->bit_rate = kind == VideoFormat::Mp4 ? 192'000 : 160'000;
        audio->time_base = AVRational{1, kAudioRate};
        // The native AAC encoder's default search took a tenth of a video's
        // time; its fast one sounds the same at this rate.
        if (kind == VideoFormat::Mp4) av.av_opt_set(audio->priv_data, "aac_coder", "fast", 0);
        Check(av.avcodec_open2(audio, nullptr, nullptr));
        audioStream = Stream(audio);

        AVChannelLayout stereo{};
        av.av_channel_layout_default(&stereo, 2);
        Check(av.swr_alloc_set_opts2(&resampler, &audio->ch_layout, audio->sample_fmt, kAudioRate, &stereo,
                                     AV_SAMPLE_FMT_FLT, kAudioRate, 0, nullptr));
        Check(av.swr_init(resampler));
        sound = av.av_frame_alloc();
        if (!sound) throw std::bad_alloc();
        sound->format = audio->sample_fmt;
        sound->sample_rate = kAudioRate;
        av.av_channel_layout_default(&sound->ch_layout, 2);
        if (audio->frame_size > 0) audioFrameSize = audio->frame_size;
        sound->nb_samples = audioFrameSize;
        Check(av.av_frame_get_buffer(sound, 0));
    }

    // Passes `frame` (null: the end) to `encoder` and every packet it gives
    // on to the file.
    void Encode(AVCodecContext* encoder, AVStream* stream, AVFrame* input, AVPacket* packet) {
        Check(av.avcodec_send_frame(encoder, input));
        for (;;) {
            const int got = av.avcodec_receive_packet(encoder, packet);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return;
            Check(got);
            av.av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            int written = 0;
            {
                const std::lock_guard<std::mutex> lock(muxing);
                written = av.av_interleaved_write_frame(format, packet);  // takes the packet's data
            }
            Check(written);
        }
    }

    void Convert(AVFrame* picture, const std::uint8_t* pixels, std::ptrdiff_t stride) {
        // The encoders copy what they keep, so the picture is writable as it is.
        Check(av.av_frame_make_writable(picture));
        // BT.709 as the stream says, in the limited range players expect.
        ConvertRgb32ToYuv420(pixels, stride, settings.size.width, settings.size.height,
                             {picture->data[0], picture->data[1], picture->data[2], picture->linesize[0],
                              picture->linesize[1], picture->linesize[2]});
        picture->pts = framesWritten++;
    }

    // Encodes the pictures queued, in order, each back to the pool once the
    // encoder has it.
    void Work() {
        std::unique_lock<std::mutex> lock(handing);
        for (;;) {
            handed.wait(lock, [this] { return !queued.empty() || stopping; });
            // Stopped early (a cancel, an error), what is queued is dropped.
            if (stopping) return;
            AVFrame* picture = queued.front();
            queued.pop_front();
            encoding = true;
            lock.unlock();
            std::exception_ptr failed;
            try {
                Encode(video, videoStream, picture, videoPacket);
            } catch (...) {
                failed = std::current_exception();
            }
            lock.lock();
            encoding = false;
            spare.push_back(picture);
            if (failed) {
                failure = failed;
                // What was queued behind it is encoded by no one.
                spare.insert(spare.end(), queued.begin(), queued.end());
                queued.clear();
                handed.notify_all();
                return;
            }
            handed.notify_all();
        }
    }

    // Waits until every picture queued is encoded; passes on a failure.
    void Settle() {
        std::unique_lock<std::mutex> lock(handing);
        handed.wait(lock, [this] { return (queued.empty() && !encoding) || failure; });
        if (failure) std::rethrow_exception(failure);
    }

    void Stop() {
        if (!worker.joinable()) return;
        {
            const std::lock_guard<std::mutex> lock(handing);
            stopping = true;
        }
        handed.notify_all();
        worker.join();
    }

    // Encodes `frames` frames from the front of `waiting`.
    void SendAudio(int frames) {
        Check(av.av_frame_make_writable(sound));
        sound->nb_samples = frames;
        const std::uint8_t* in[] = {reinterpret_cast<const std::uint8_t*>(waiting.data())};
        Check(av.swr_convert(resampler, sound->data, frames, in, frames));
        sound->pts = samplesSent;
        samplesSent += frames;
        Encode(audio, audioStream, sound, audioPacket);
        waiting.erase(waiting.begin(), waiting.begin() + std::ptrdiff_t(frames) * 2);
    }
};

VideoFileOut::VideoFileOut(const fs::path& target, VideoFormat kind, const VideoSettings& settings,
                           const VideoTags& tags) {
    const FfmpegCalls* av = Ffmpeg();
    if (!av) throw Error("Cannot make a video", FfmpegMissing().value_or(std::string()));
    state_ = std::make_unique<State>(*av, target, settings);
    State& s = *state_;
    // The temporary's name, so that the MP4 muxer can read back what it wrote
    // when it moves its index to the front.
    const std::string url = s.pending.TemporaryPath().string();
    s.Check(av->avformat_alloc_output_context2(&s.format, nullptr, kind == VideoFormat::Mp4 ? "mp4" : "webm",
                                               url.c_str()));
    auto* buffer = static_cast<unsigned char*>(av->av_malloc(kIoBufferSize));
    if (!buffer) throw std::bad_alloc();
    s.io = av->avio_alloc_context(buffer, kIoBufferSize, 1, &s, nullptr, &State::WritePacket, &State::Seek);
    if (!s.io) {
        av->av_free(buffer);
        throw std::bad_alloc();
    }
    s.format->pb = s.io;
    s.format->flags |= AVFMT_FLAG_CUSTOM_IO;
    s.videoPacket = av->av_packet_alloc();
    s.audioPacket = av->av_packet_alloc();
    if (!s.videoPacket || !s.audioPacket) throw std::bad_alloc();
    s.OpenVideo(kind);
    s.OpenAudio(kind);
    if (kind == VideoFormat::Mp4) av->av_opt_set(s.format->priv_data, "movflags", "+faststart", 0);
    for (const auto& [key, value] : tags)
        if (!value.empty()) s.Check(av->av_dict_set(&s.format->metadata, key.c_str(), value.c_str(), 0));
    s.Check(av->avformat_write_header(s.format, nullptr));
    s.worker = std::thread([&s] { s.Work(); });
}

VideoFileOut::~VideoFileOut() = default;

void VideoFileOut::WriteFrame(const std::uint8_t* pixels, std::ptrdiff_t stride) {
    State& s = *state_;
    AVFrame* picture = nullptr;
    {
        std::unique_lock<std::mutex> lock(s.handing);
        s.handed.wait(lock, [&s] { return !s.spare.empty() || s.failure; });
        if (s.failure) std::rethrow_exception(s.failure);
        picture = s.spare.back();
        s.spare.pop_back();
    }
    try {
        s.Convert(picture, pixels, stride);
    } catch (...) {
        const std::lock_guard<std::mutex> lock(s.handing);
        s.spare.push_back(picture);
        throw;
    }
    {
        const std::lock_guard<std::mutex> lock(s.handing);
        s.queued.push_back(picture);
    }
    s.handed.notify_all();
}

void VideoFileOut::WriteAudio(const float* interleaved, std::size_t frames) {
    State& s = *state_;
    {
        // A failed frame stops the sound too.
        const std::lock_guard<std::mutex> lock(s.handing);
        if (s.failure) std::rethrow_exception(s.failure);
    }
    s.waiting.insert(s.waiting.end(), interleaved, interleaved + frames * 2);
    // Whole codec frames only: both encoders take frames of their fixed size.
    const int whole = s.audioFrameSize;
    while (s.waiting.size() / 2 >= std::size_t(whole)) s.SendAudio(whole);
}

void VideoFileOut::Commit() {
    State& s = *state_;
    s.Settle();
    s.Stop();
    // Both encoders take a short last frame; the muxer records its length,
    // so the sound is as long as what went in.
    if (!s.waiting.empty()) s.SendAudio(static_cast<int>(s.waiting.size() / 2));
    s.Encode(s.audio, s.audioStream, nullptr, s.audioPacket);
    s.Encode(s.video, s.videoStream, nullptr, s.videoPacket);
    s.Check(s.av.av_write_trailer(s.format));
    s.av.avio_flush(s.io);
    if (s.io->error < 0) s.Fail(s.io->error);
    s.pending.Commit();
}

std::string ReadVideoComment(const fs::path& file) {
    const FfmpegCalls* av = Ffmpeg();
    if (!av) throw Error("cannot read " + QuotedPathText(file), FfmpegMissing().value_or(std::string()));
    AVFormatContext* format = nullptr;
    const int opened = av->avformat_open_input(&format, PathText(file).c_str(), nullptr, nullptr);
    if (opened < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av->av_strerror(opened, text, sizeof text);
        throw Error("cannot read " + QuotedPathText(file), text);
    }
    const AVDictionaryEntry* comment = av->av_dict_get(format->metadata, "comment", nullptr, 0);
    std::string text = comment && comment->value ? comment->value : "";
    av->avformat_close_input(&format);
    return text;
}

}  // namespace sonorix
