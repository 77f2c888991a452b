// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Export audio as a job beside everything else: the render runs on a thread
// of its own from copies of the data and setup, and reports through signals
// on the window's thread. No event loop waits for it.
#include <QElapsedTimer>
#include <QObject>
#include <QProgressDialog>
#include <QString>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "render/render.h"
#include "score/setup.h"
#include "video/render_video.h"

namespace sonorix {

// 75 -> "1:15".
QString TimeText(std::int64_t seconds);

class AudioExportJob final : public QObject {
    Q_OBJECT
public:
    // Throws Error at once for a target that cannot be written (an unknown
    // format, a missing folder), before any thread starts.
    static void CheckTarget(const std::filesystem::path& target);
    // The same for a video's target (.mp4, .webm).
    static void CheckVideoTarget(const std::filesystem::path& target);

    // What the job's thread makes of the setup's sounding voices, the
    // first of them (`picture`) for a video's roll; RenderAudio by default.
    using Render = std::function<RenderResult(SynthEngine& engine, Score& picture, VoiceScores& voices,
                                              const std::filesystem::path& target, const RenderHooks& hooks)>;

    // `engine` outlives the job.
    AudioExportJob(SynthEngine& engine, std::string data, Setup setup, std::filesystem::path target,
                   RenderOptions options, QObject* parent = nullptr);
    // Cancels a render still under way and waits for its thread, which a
    // cancel ends within a few ms at any stage.
    ~AudioExportJob() override;

    // Asked on the window's thread, the render waiting meanwhile, when the
    // file may not fit in the free space: true goes on, false stops the
    // render as Cancel does. Without it the render goes on.
    void setSpaceQuestion(std::function<bool(const QString& text)> ask) { askSpace_ = std::move(ask); }

    // Makes the job a video export with `options`; before start().
    void makeVideo(const VideoOptions& options);
    bool isVideo() const { return video_; }

    void start();
    void cancel();
    bool running() const { return started_ && !done_; }
    const std::filesystem::path& target() const { return target_; }
    // What it renders: the range of this setup.
    const Setup& setup() const { return state_->setup; }

    // After finished(): what was written, or the error's text (empty when none).
    const RenderResult& result() const { return state_->result; }
    const QString& errorText() const { return errorText_; }

signals:
    // Every 50 ms: how far in thousandths, and the seconds still to go;
    // both -1 while unknown.
    void progressed(int permille, qint64 secondsLeft);
    void finished();

private:
    struct State {
        std::string data;
        Setup setup;
        std::atomic<std::int64_t> doneMs{0};
        std::atomic<std::int64_t> totalMs{0};
        std::atomic<bool> cancel{false};
        std::atomic<bool> finished{false};
        // The worker's question about free space and the window's answer.
        std::mutex mutex;
        std::condition_variable answered;
        std::optional<SpaceShortage> shortage;
        std::optional<bool> goOn;
        RenderResult result;
        std::exception_ptr error;
    };
    void poll();
    void askAboutSpace();

    SynthEngine& engine_;
    std::shared_ptr<State> state_;
    std::filesystem::path target_;
    RenderOptions options_;
    std::thread worker_;
    QTimer poll_;
    QElapsedTimer clock_;
    QString errorText_;
    std::function<bool(const QString&)> askSpace_;
    Render render_;
    bool video_ = false;
    bool askedSpace_ = false;
    bool started_ = false;
    bool done_ = false;
};

// A progress window for the job, not modal (the window, Play among it,
// stays usable beside it): how far, how long still, and Cancel. Named
// "AudioProgress", or "VideoProgress" for a video; the window owns it.
QProgressDialog* ShowProgress(AudioExportJob& job, QWidget* parent);

}  // namespace sonorix
