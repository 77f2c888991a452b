// SPDX-License-Identifier: GPL-3.0-or-later
// A whole video job (the roll's frames painted, both streams encoded, the
// sound rendered, the file written) beside the encoder's own floor: the
// same number of blank frames and as much silence through the same
// encoders and settings, in the same run. Figures are "x_realtime",
// seconds of video per second, for 1280x720 at 30 fps and 1920x1080 at
// 60 fps, MP4 and WebM; the job needs 4 at 720p30. CPU is the whole
// process's, every thread's: steadier than the wall clock on a busy
// machine, and what the job costs.
#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>
#include <cstring>
#include <filesystem>
#include <vector>

#include "ondemand/synth_engine.h"
#include "pi_text.h"
#include "score/timeline.h"
#include "video/painting_application.h"
#include "video/render_video.h"
#include "video/video_frame.h"
#include "video/yuv420.h"

namespace {

using namespace sonorix;
namespace fs = std::filesystem;

// Twenty seconds of the start-up setup over pi from the Feynman point.
Setup PiClip() {
    Setup setup = StartupSetup();
    setup.voices[0].range.noteFrom = 764;
    setup.voices[0].range.noteTo = 764 + 20 * 4 - 1;
    return setup;
}

fs::path Target(const char* extension) {
    return fs::temp_directory_path() / (std::string("sonorix-video-bench") + extension);
}

VideoSettings SettingsOf(const benchmark::State& state) {
    VideoSettings settings;
    if (state.range(1) != 0) settings.size = {1920, 1080};
    settings.fps = state.range(1) != 0 ? 60 : 30;
    return settings;
}

const char* ExtensionOf(const benchmark::State& state) { return state.range(0) == 0 ? ".mp4" : ".webm"; }

void SetLabel(benchmark::State& state, double seconds) {
    const VideoSettings s = SettingsOf(state);
    state.SetLabel(std::string(ExtensionOf(state) + 1) + " " + std::to_string(s.size.width) + "x" +
                   std::to_string(s.size.height) + " " + std::to_string(s.fps) + " fps");
    state.counters["x_realtime"] =
        benchmark::Counter(seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_VideoJob(benchmark::State& state) {
    SynthEngine engine;
    VideoOptions options;
    options.video = SettingsOf(state);
    options.caption = {"pi.dat", ""};
    const fs::path target = Target(ExtensionOf(state));
    double seconds = 0;
    for (auto _ : state) {
        Score score(bench::PiText(), PiClip().voices[0]);
        const RenderResult result = RenderVideo(engine, score, target, options);
        seconds = static_cast<double>(result.frames) / kRenderRate;
    }
    fs::remove(target);
    SetLabel(state, seconds);
}

// As many frames and samples as the job above writes.
void BM_BlankFrames(benchmark::State& state) {
    const VideoSettings settings = SettingsOf(state);
    const fs::path target = Target(ExtensionOf(state));
    std::int64_t samples = 0;
    {
        SynthEngine engine;
        Score score(bench::PiText(), PiClip().voices[0]);
        VideoOptions options;
        options.video = {{320, 180}, 30};
        samples = RenderVideo(engine, score, target, options).frames;
    }
    const std::int64_t frames = (samples * settings.fps + kRenderRate - 1) / kRenderRate;
    QImage blank(settings.size.width, settings.size.height, QImage::Format_RGB32);
    blank.fill(Qt::white);
    const std::vector<float> silence(std::size_t(kRenderRate / settings.fps + 1) * 2, 0.0f);
    for (auto _ : state) {
        VideoFileOut out(target, *VideoFormatOf(target), settings);
        std::int64_t written = 0;
        for (std::int64_t k = 0; k < frames; ++k) {
            const std::int64_t upTo = std::min(samples, (k + 1) * kRenderRate / settings.fps);
            out.WriteAudio(silence.data(), std::size_t(upTo - written));
            written = upTo;
            out.WriteFrame(blank.constBits(), blank.bytesPerLine());
        }
        out.Commit();
    }
    fs::remove(target);
    SetLabel(state, static_cast<double>(samples) / kRenderRate);
}

// A 720p frame of pi's roll painted, one frame's step of time after the
// last, as the video paints them: beside the conversion and the copy below.
void BM_PaintFrame(benchmark::State& state) {
    Score score(bench::PiText(), PiClip().voices[0]);
    const Timeline timeline(score);
    VideoFramePainter painter(score, timeline, 1280, 720, {"pi.dat", ""});
    QImage frame(1280, 720, QImage::Format_RGB32);
    std::int64_t k = 0;
    for (auto _ : state) {
        painter.Paint(frame, (k++ % 600) * 1000 / 30);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_PaintFrame)->Unit(benchmark::kMicrosecond);

// A 720p frame of the roll's kind to yuv420p, beside copying its pixels:
// the floor of any pass over them.
void BM_ConvertFrame(benchmark::State& state) {
    QImage frame(1280, 720, QImage::Format_RGB32);
    frame.fill(QColor(40, 44, 52));
    for (int y = 0; y < frame.height(); y += 9) frame.setPixel(y % frame.width(), y, qRgb(255, 200, 0));
    std::vector<std::uint8_t> planes(std::size_t(1280 * 720 * 3 / 2));
    std::uint8_t* y = planes.data();
    for (auto _ : state) {
        ConvertRgb32ToYuv420(frame.constBits(), frame.bytesPerLine(), frame.width(), frame.height(),
                             {y, y + 1280 * 720, y + 1280 * 720 * 5 / 4, 1280, 640, 640});
        benchmark::DoNotOptimize(planes.data());
    }
    state.SetBytesProcessed(state.iterations() * frame.sizeInBytes());
}
BENCHMARK(BM_ConvertFrame)->Unit(benchmark::kMicrosecond);

void BM_CopyFrame(benchmark::State& state) {
    QImage frame(1280, 720, QImage::Format_RGB32);
    frame.fill(QColor(40, 44, 52));
    std::vector<std::uint8_t> copy(std::size_t(frame.sizeInBytes()));
    for (auto _ : state) {
        std::memcpy(copy.data(), frame.constBits(), copy.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * frame.sizeInBytes());
}
BENCHMARK(BM_CopyFrame)->Unit(benchmark::kMicrosecond);

// {format (0 MP4, 1 WebM), size and rate (0 720p30, 1 1080p60)}
#define SONORIX_VIDEO_ARGS ->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kSecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(1)
BENCHMARK(BM_BlankFrames) SONORIX_VIDEO_ARGS;
BENCHMARK(BM_VideoJob) SONORIX_VIDEO_ARGS;

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const sonorix::PaintingApplication painting;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
