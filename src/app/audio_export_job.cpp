// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/audio_export_job.h"

#include "common/atomic_file.h"
#include "common/error.h"
#include "render/audio_format.h"
#include "score/voices.h"
#include "video/render_video.h"

namespace sonorix {

void AudioExportJob::CheckTarget(const std::filesystem::path& target) {
    CheckedAudioFormat(target);
    // The temporary the render will write goes beside the target: made and
    // removed here, it names the reason a render would fail much later.
    PendingFile probe(target);
}

void AudioExportJob::CheckVideoTarget(const std::filesystem::path& target) {
    CheckedVideoFormat(target);
    PendingFile probe(target);
}

void AudioExportJob::makeVideo(const VideoOptions& options) {
    video_ = true;
    render_ = [options](SynthEngine& engine, Score& picture, VoiceScores& voices, const std::filesystem::path& target,
                        const RenderHooks& hooks) { return RenderVideo(engine, picture, voices, target, options, hooks); };
}

AudioExportJob::AudioExportJob(SynthEngine& engine, std::string data, Setup setup, std::filesystem::path target,
                               RenderOptions options, QObject* parent)
    : QObject(parent), engine_(engine), state_(std::make_shared<State>()), target_(std::move(target)), options_(std::move(options)) {
    state_->data = std::move(data);
    state_->setup = std::move(setup);
    poll_.setInterval(50);
    connect(&poll_, &QTimer::timeout, this, &AudioExportJob::poll);
}

AudioExportJob::~AudioExportJob() {
    cancel();
    if (worker_.joinable()) worker_.join();
}

void AudioExportJob::cancel() {
    // Under the lock, so that a render waiting for an answer wakes.
    const std::lock_guard<std::mutex> lock(state_->mutex);
    state_->cancel = true;
    state_->answered.notify_all();
}

void AudioExportJob::start() {
    started_ = true;
    clock_.start();
    if (!render_) {
        render_ = [options = options_](SynthEngine& engine, Score&, VoiceScores& voices,
                                       const std::filesystem::path& target, const RenderHooks& hooks) {
            return RenderAudio(engine, voices, target, options, hooks);
        };
    }
    worker_ = std::thread([this, state = state_, target = target_, render = render_] {
        try {
            VoiceScores voices(state->data, state->setup);
            // A setup whose every voice is muted renders no note; a video still shows voice 1.
            std::optional<Score> silent;
            if (voices.Count() == 0) silent.emplace(state->data, state->setup.voices.front());
            Score& picture = voices.Count() > 0 ? voices.ScoreOf(0) : *silent;
            RenderHooks hooks;
            hooks.progress = [&state](std::int64_t done, std::int64_t total) {
                state->totalMs = total;
                state->doneMs = done;
            };
            hooks.cancelled = [&state] { return state->cancel.load(); };
            hooks.shortOfSpace = [&state](const SpaceShortage& shortage) {
                std::unique_lock<std::mutex> lock(state->mutex);
                state->shortage = shortage;
                state->answered.wait(lock, [&state] { return state->goOn.has_value() || state->cancel; });
                return state->goOn.value_or(false) && !state->cancel;
            };
            state->result = render(engine_, picture, voices, target, hooks);
        } catch (...) {
            state->error = std::current_exception();
        }
        state->finished = true;
        // Told at once rather than at the next poll; the destructor joins
        // this thread before the object goes, so `this` is alive here.
        QMetaObject::invokeMethod(this, &AudioExportJob::poll, Qt::QueuedConnection);
    });
    poll_.start();
}

void AudioExportJob::askAboutSpace() {
    std::optional<SpaceShortage> shortage;
    {
        const std::lock_guard<std::mutex> lock(state_->mutex);
        if (askedSpace_ || !state_->shortage) return;
        shortage = state_->shortage;
        askedSpace_ = true;
    }
    const QString name = QString::fromStdU16String(target_.filename().u16string());
    const bool goOn = !askSpace_ || askSpace_(QStringLiteral("%1 may not fit on its disk: %2.\n\nRender it anyway?")
                                                  .arg(name, QString::fromStdString(SpaceShortageText(*shortage))));
    const std::lock_guard<std::mutex> lock(state_->mutex);
    state_->goOn = goOn;
    state_->answered.notify_all();
}

void AudioExportJob::poll() {
    if (done_) return;
    askAboutSpace();
    if (state_->finished) {
        poll_.stop();
        worker_.join();
        if (state_->error) {
            try {
                std::rethrow_exception(state_->error);
            } catch (const Error& e) {
                errorText_ = QString::fromUtf8(e.what());
                if (!e.reason().empty()) errorText_ += QStringLiteral(": ") + QString::fromUtf8(e.reason());
            } catch (const std::exception& e) {
                errorText_ = QString::fromUtf8(e.what());
            }
        }
        done_ = true;
        emit finished();
        return;
    }
    const std::int64_t total = state_->totalMs, done = state_->doneMs;
    if (total > 0 && done > 0) {
        emit progressed(static_cast<int>(done * 1000 / total), clock_.elapsed() * (total - done) / done / 1000);
    } else {
        emit progressed(-1, -1);
    }
}

QString TimeText(std::int64_t seconds) {
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QProgressDialog* ShowProgress(AudioExportJob& job, QWidget* parent) {
    const QString name = QString::fromStdU16String(job.target().filename().u16string());
    auto* progress = new QProgressDialog(QStringLiteral("Rendering %1…").arg(name), QStringLiteral("Cancel"), 0, 1000, parent);
    progress->setObjectName(job.isVideo() ? QStringLiteral("VideoProgress") : QStringLiteral("AudioProgress"));
    progress->setWindowTitle(job.isVideo() ? QStringLiteral("Export video") : QStringLiteral("Export audio"));
    progress->setWindowModality(Qt::NonModal);
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setMinimumDuration(0);
    progress->setValue(0);
    QObject::connect(progress, &QProgressDialog::canceled, &job, &AudioExportJob::cancel);
    QObject::connect(&job, &AudioExportJob::progressed, progress, [&job, progress, name](int permille, qint64 left) {
        // Asked here too: cancel() called on the dialog itself emits nothing.
        if (progress->wasCanceled()) job.cancel();
        if (permille < 0) return;
        progress->setValue(permille);
        progress->setLabelText(
            QStringLiteral("Rendering %1…\n%2 % done, about %3 left").arg(name).arg(permille / 10).arg(TimeText(left)));
    });
    progress->show();
    return progress;
}

}  // namespace sonorix
