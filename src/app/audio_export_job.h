// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's side of a render job (jobs/render_job.h): the job's
// callbacks come to the window's thread as signals, and its progress window.
#include <QObject>
#include <QProgressDialog>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "jobs/render_job.h"
#include "render/render.h"
#include "score/setup.h"

namespace sonorix {

struct VideoOptions;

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

    // An audio render with `options`; `engine` outlives the job.
    AudioExportJob(SynthEngine& engine, std::string data, Setup setup, std::filesystem::path target,
                   const RenderOptions& options, QObject* parent = nullptr);
    // A video with `options`.
    AudioExportJob(SynthEngine& engine, std::string data, Setup setup, std::filesystem::path target,
                   const VideoOptions& options, QObject* parent = nullptr);
    // Any other work of a render job's shape (a score).
    AudioExportJob(SynthEngine& engine, std::string data, Setup setup, std::filesystem::path target,
                   RenderJob::Work work, bool video, QObject* parent = nullptr);
    // Cancels a render still under way and waits for its thread; nothing
    // it reported afterwards reaches the window.
    ~AudioExportJob() override;

    // Asked on the window's thread, the render waiting meanwhile, when the
    // file may not fit in the free space: true goes on, false stops the
    // render as Cancel does. Without it the render goes on.
    void setSpaceQuestion(std::function<bool(const QString& text)> ask) { askSpace_ = std::move(ask); }

    bool isVideo() const { return video_; }

    void start();
    void cancel() { job_->Cancel(); }
    // From start() until finished() has been emitted.
    bool running() const { return started_ && !done_; }
    const std::filesystem::path& target() const { return job_->Target(); }
    // What it renders: the range of this setup.
    const Setup& setup() const { return job_->JobSetup(); }

    // After finished(): what was written, or the error's text (empty when none).
    const RenderResult& result() const { return result_; }
    const QString& errorText() const { return errorText_; }

signals:
    // How far in thousandths, and the seconds still to go.
    void progressed(int permille, qint64 secondsLeft);
    void finished();

private:
    void askAboutSpace(const SpaceShortage& shortage);
    void finish(const RenderResult& result, const QString& errorText);

    std::function<bool(const QString&)> askSpace_;
    RenderResult result_;
    QString errorText_;
    bool video_ = false;
    bool started_ = false;
    bool done_ = false;
    // Last: it stops its thread before the rest goes.
    std::unique_ptr<RenderJob> job_;
};

// A progress window for the job, not modal (the window, Play among it,
// stays usable beside it): how far, how long still, and Cancel. Named
// "AudioProgress", or "VideoProgress" for a video; the window owns it.
QProgressDialog* ShowProgress(AudioExportJob& job, QWidget* parent);

}  // namespace sonorix
