// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/audio_export_job.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include "common/atomic_file.h"
#include "common/error.h"
#include "jobs/video_job.h"
#include "render/audio_format.h"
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

AudioExportJob::AudioExportJob(SynthEngine& engine, std::string data, Setup setup, std::filesystem::path target,
                               const RenderOptions& options, QObject* parent)
    : AudioExportJob(engine, std::move(data), std::move(setup), std::move(target), AudioWork(options), false, parent) {}

AudioExportJob::AudioExportJob(SynthEngine& engine, std::string data, Setup setup, std::filesystem::path target,
                               const VideoOptions& options, QObject* parent)
    : AudioExportJob(engine, std::move(data), std::move(setup), std::move(target), VideoWork(options), true, parent) {}

AudioExportJob::AudioExportJob(SynthEngine& engine, std::string data, Setup setup, std::filesystem::path target,
                               RenderJob::Work work, bool video, QObject* parent)
    : QObject(parent), video_(video) {
    // Each callback comes on the job's thread and goes on as a queued call
    // to this object: one deleted meanwhile drops it, and the destructor
    // joins the thread before the object is gone.
    RenderJob::Callbacks callbacks;
    callbacks.progress = [this](const JobProgress& p) {
        QMetaObject::invokeMethod(
            this, [this, p] { emit progressed(p.permille, p.secondsLeft); }, Qt::QueuedConnection);
    };
    callbacks.finished = [this](const RenderResult& result) {
        QMetaObject::invokeMethod(this, [this, result] { finish(result, QString()); }, Qt::QueuedConnection);
    };
    callbacks.failed = [this](const Error& e) {
        QString text = QString::fromUtf8(e.what());
        if (!e.reason().empty()) text += QStringLiteral(": ") + QString::fromUtf8(e.reason());
        QMetaObject::invokeMethod(this, [this, text] { finish({}, text); }, Qt::QueuedConnection);
    };
    callbacks.shortOfSpace = [this](const SpaceShortage& shortage) {
        QMetaObject::invokeMethod(this, [this, shortage] { askAboutSpace(shortage); }, Qt::QueuedConnection);
    };
    job_ = std::make_unique<RenderJob>(engine, std::move(data), std::move(setup), std::move(target), std::move(work),
                                       std::move(callbacks));
}

AudioExportJob::~AudioExportJob() { job_.reset(); }

void AudioExportJob::start() {
    started_ = true;
    job_->Start();
}

void AudioExportJob::askAboutSpace(const SpaceShortage& shortage) {
    const QString name = QString::fromStdU16String(target().filename().u16string());
    // The question's own event loop may see this job cancelled, finished
    // and deleted before it returns.
    const QPointer<AudioExportJob> self(this);
    const auto ask = askSpace_;
    const bool goOn = !ask || ask(QCoreApplication::translate("Sonorix", "%1 may not fit on its disk: %2.\n\nRender it anyway?")
                                        .arg(name, QString::fromStdString(SpaceShortageText(shortage))));
    if (self) job_->AnswerSpace(goOn);
}

void AudioExportJob::finish(const RenderResult& result, const QString& errorText) {
    result_ = result;
    errorText_ = errorText;
    done_ = true;
    emit finished();
}

QString TimeText(std::int64_t seconds) {
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

namespace {

// Cancels the job when its progress window is hidden by the program (the
// dialog's own cancel(), Escape), which emits no canceled(); a hide by the
// window system, as when the main window is minimised, leaves it running.
class CancelWhenHidden final : public QObject {
public:
    CancelWhenHidden(AudioExportJob& job, QObject* dialog) : QObject(dialog), job_(&job) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide && !event->spontaneous() && job_) job_->cancel();
        return false;
    }

private:
    // The window may outlive the job: it goes with its parent.
    QPointer<AudioExportJob> job_;
};

}  // namespace

QProgressDialog* ShowProgress(AudioExportJob& job, QWidget* parent) {
    const QString name = QString::fromStdU16String(job.target().filename().u16string());
    auto* progress = new QProgressDialog(QCoreApplication::translate("Sonorix", "Rendering %1…").arg(name), QCoreApplication::translate("Sonorix", "Cancel"), 0, 1000, parent);
    progress->setObjectName(job.isVideo() ? QStringLiteral("VideoProgress") : QStringLiteral("AudioProgress"));
    progress->setWindowTitle(job.isVideo() ? QCoreApplication::translate("Sonorix", "Export video") : QCoreApplication::translate("Sonorix", "Export audio"));
    progress->setWindowModality(Qt::NonModal);
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setMinimumDuration(0);
    progress->setValue(0);
    // At once, not at the next report: the job's thread ends within a few
    // ms and its end closes this window.
    QObject::connect(progress, &QProgressDialog::canceled, &job, &AudioExportJob::cancel);
    progress->installEventFilter(new CancelWhenHidden(job, progress));
    QObject::connect(&job, &AudioExportJob::progressed, progress, [progress, name](int permille, qint64 left) {
        progress->setValue(permille);
        progress->setLabelText(
            QCoreApplication::translate("Sonorix", "Rendering %1…\n%2 % done, about %3 left").arg(name).arg(permille / 10).arg(TimeText(left)));
    });
    progress->show();
    return progress;
}

}  // namespace sonorix
