// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/clip_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QSize>
#include <QSpinBox>
#include <cmath>
#include <limits>

#include "render/audio_format.h"
#include "score/voices.h"

namespace sonorix {

// Offers the clip formats, asks for a clip in a dialog and works out what a request makes of the
// data. Format choices travel as bare extensions, from the list through the combo box into the
// request, and the extension alone tells a video from audio. The dialog computes no clip itself:
// at each change it watches, it hands the request to the caller's describe function, and an empty
// answer disables Export. ClipOf does the computing from data, setup and request, keeps no state,
// and marks a request that yields nothing by an empty clip of length 0.
QList<ClipFormatChoice> ClipFormats() {
    QList<ClipFormatChoice> formats;
    for (const AudioFormat f : WritableAudioFormats()) {
        // mid(1) drops the leading dot, so ".flac" becomes "flac": the same text serves as combo
        // box data, filter pattern and default suffix.
        const ClipFormatChoice choice{QCoreApplication::translate("Sonorix", "%1 audio").arg(QString::fromStdString(AudioFormatName(f))),
                                      QString::fromStdString(AudioExtension(f)).mid(1)};
        // Put in front wherever the library lists it, since the first entry is also what the
        // dialog falls back to for an unknown format.
        if (f == AudioFormat::Flac) {
            formats.prepend(choice);
        } else {
            formats.append(choice);
        }
    }
    // The videos are added whatever libsndfile can write. Their extensions must stay the ones
    // IsVideoChoice tests.
    formats.append({QCoreApplication::translate("Sonorix", "MP4 video"), QStringLiteral("mp4")});
    formats.append({QCoreApplication::translate("Sonorix", "WebM video"), QStringLiteral("webm")});
    return formats;
}

// An exact match on the bare extension: "mp4" is a video, ".mp4" and "MP4" are not.
bool IsVideoChoice(const QString& extension) {
    return extension == QLatin1String("mp4") || extension == QLatin1String("webm");
}

// Begins with a result that counts as empty (last one below first, length 0) and fills it in once
// the setup is known to have a voice to measure by.
WindowClip ClipOf(const std::string& data, const Setup& setup, const ClipRequest& request) {
    WindowClip out;
    out.clip.first = request.start;
    out.clip.last = request.start - 1;
    out.setup = setup;
    VoiceScores voices(data, setup);
    if (voices.Count() == 0) return out;
    // Rounded to the nearest millisecond, so 60.0 gives 60000; a negative length counts as 0.
    const auto ms = static_cast<std::int64_t>(std::llround(std::max(request.seconds, 0.0) * 1000.0));
    // The request's positions belong to voice index 0 of `voices`, which exists because the count
    // was tested above.
    const VoicesClip clip = request.toPosition ? *ClipVoicesBetween(voices, 0, request.start, request.end)
                                               : *ClipVoicesFrom(voices, 0, request.start, ms);
    out.clip = clip.voices.front().clip;
    out.setup = ClipSetup(setup, voices, clip);
    out.lengthMs = clip.lengthMs;
    return out;
}

// The dialog is a local that owns its widgets, and nothing is remembered here: the caller keeps
// the answer if it is to be offered again.
std::optional<ClipRequest> QtDialogService::askClip(QWidget* parent, const ClipRequest& offered,
                                                    const QList<ClipFormatChoice>& formats,
                                                    const std::function<QString(const ClipRequest&)>& describe) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QCoreApplication::translate("Sonorix", "Export clip"));
    auto* form = new QFormLayout(&dialog);
    constexpr int kMaxPosition = std::numeric_limits<int>::max();
    auto* start = new QSpinBox(&dialog);
    // The range is set before the value: a new spin box spans 0 to 99 and would cut a larger
    // position to 99.
    start->setRange(1, kMaxPosition);
    start->setGroupSeparatorShown(true);
    start->setValue(static_cast<int>(std::clamp<qint64>(offered.start, 1, kMaxPosition)));
    start->setToolTip(QCoreApplication::translate("Sonorix", "The first position: the roll's current one, found by Find or clicked"));

    // Radio buttons with the same parent exclude each other, so checking one unchecks the other
    // without a button group.
    auto* byLength = new QRadioButton(QCoreApplication::translate("Sonorix", "&Seconds:"), &dialog);
    auto* byEnd = new QRadioButton(QCoreApplication::translate("Sonorix", "Up to &position:"), &dialog);
    auto* seconds = new QDoubleSpinBox(&dialog);
    // From a tenth of a second to a week, 604,800 seconds.
    seconds->setRange(0.1, 7 * 24 * 3600.0);
    seconds->setDecimals(1);
    seconds->setValue(offered.seconds);
    seconds->setToolTip(QCoreApplication::translate("Sonorix", "As long as Play takes; the clip runs past \"Note to\" when it needs to"));
    auto* end = new QSpinBox(&dialog);
    end->setRange(1, kMaxPosition);
    end->setGroupSeparatorShown(true);
    end->setValue(static_cast<int>(std::clamp<qint64>(offered.end, 1, kMaxPosition)));
    (offered.toPosition ? byEnd : byLength)->setChecked(true);
    auto* lengthRow = new QHBoxLayout;
    lengthRow->addWidget(byLength);
    lengthRow->addWidget(seconds);
    lengthRow->addSpacing(12);
    lengthRow->addWidget(byEnd);
    lengthRow->addWidget(end);

    auto* format = new QComboBox(&dialog);
    for (const ClipFormatChoice& f : formats) format->addItem(f.label, f.extension);
    // findData gives -1 for a format not in the list; the first entry is chosen then.
    format->setCurrentIndex(std::max<int>(0, format->findData(offered.format)));
    auto* normalise = new QCheckBox(QCoreApplication::translate("Sonorix", "&Normalise loudness (−16 LUFS, peaks at most −1 dBTP)"), &dialog);
    normalise->setChecked(offered.normalise);
    normalise->setToolTip(QCoreApplication::translate("Sonorix", "As loud as music players and sites expect, never clipped"));
    // A video's size and rate: wide, portrait (phones) and square, each at
    // 720 and 1080.
    auto* videoSize = new QComboBox(&dialog);
    videoSize->addItem(QStringLiteral("1280 × 720"), QSize(1280, 720));
    videoSize->addItem(QStringLiteral("1920 × 1080"), QSize(1920, 1080));
    videoSize->addItem(QCoreApplication::translate("Sonorix", "720 × 1280 (portrait)"), QSize(720, 1280));
    videoSize->addItem(QCoreApplication::translate("Sonorix", "1080 × 1920 (portrait)"), QSize(1080, 1920));
    videoSize->addItem(QCoreApplication::translate("Sonorix", "720 × 720 (square)"), QSize(720, 720));
    videoSize->addItem(QCoreApplication::translate("Sonorix", "1080 × 1080 (square)"), QSize(1080, 1080));
    auto* title = new QLineEdit(offered.title, &dialog);
    title->setObjectName(QStringLiteral("ClipTitle"));
    title->setPlaceholderText(QCoreApplication::translate("Sonorix", "The data and settings files' names"));
    title->setToolTip(QCoreApplication::translate("Sonorix", "The video's header"));
    // Width and height must both match an entry: 1080 × 1080 finds the last one, while 800 × 600
    // finds none and falls back to 1280 × 720.
    videoSize->setCurrentIndex(std::max(0, videoSize->findData(QSize(offered.videoWidth, offered.videoHeight))));
    auto* fps = new QComboBox(&dialog);
    fps->addItem(QCoreApplication::translate("Sonorix", "30 frames a second"), 30);
    fps->addItem(QCoreApplication::translate("Sonorix", "60 frames a second"), 60);
    fps->setCurrentIndex(std::max(0, fps->findData(offered.fps)));
    auto* summary = new QLabel(&dialog);
    summary->setObjectName(QStringLiteral("ClipSummary"));

    form->addRow(QCoreApplication::translate("Sonorix", "&From position:"), start);
    form->addRow(QCoreApplication::translate("Sonorix", "Length:"), lengthRow);
    form->addRow(QCoreApplication::translate("Sonorix", "F&ormat:"), format);
    form->addRow(QCoreApplication::translate("Sonorix", "&Video size:"), videoSize);
    form->addRow(QCoreApplication::translate("Sonorix", "Frame &rate:"), fps);
    form->addRow(QCoreApplication::translate("Sonorix", "&Title:"), title);
    form->addRow(QString(), normalise);
    form->addRow(summary);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QCoreApplication::translate("Sonorix", "Export…"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);

    // Reads both the length and the end, whichever is in use, so the idle one is kept for the next
    // offer; toPosition tells which counts. A title of blanks is trimmed to an empty one.
    const auto read = [&] {
        ClipRequest r;
        r.start = start->value();
        r.toPosition = byEnd->isChecked();
        r.seconds = seconds->value();
        r.end = end->value();
        r.format = format->currentData().toString();
        r.normalise = normalise->isChecked();
        const QSize size = videoSize->currentData().toSize();
        r.videoWidth = size.width();
        r.videoHeight = size.height();
        r.fps = fps->currentData().toInt();
        r.title = title->text().trimmed();
        return r;
    };
    // Brings the enabled fields, the summary and the Export button in line with the input. Without
    // a describe function the text is empty too, and Export stays disabled.
    const auto update = [&] {
        seconds->setEnabled(byLength->isChecked());
        end->setEnabled(byEnd->isChecked());
        const bool video = IsVideoChoice(format->currentData().toString());
        videoSize->setEnabled(video);
        fps->setEnabled(video);
        title->setEnabled(video);
        const QString text = describe ? describe(read()) : QString();
        summary->setText(text.isEmpty() ? QCoreApplication::translate("Sonorix", "Nothing to export from there") : text);
        buttons->button(QDialogButtonBox::Ok)->setEnabled(!text.isEmpty());
    };
    // Size, rate, title and loudness are not connected: changing them does not refresh the
    // summary.
    QObject::connect(start, &QSpinBox::valueChanged, &dialog, update);
    QObject::connect(end, &QSpinBox::valueChanged, &dialog, update);
    QObject::connect(seconds, &QDoubleSpinBox::valueChanged, &dialog, update);
    // One radio button is enough: it toggles when checked and when unchecked, so choosing the
    // other one is noticed as well.
    QObject::connect(byLength, &QRadioButton::toggled, &dialog, update);
    QObject::connect(format, &QComboBox::currentIndexChanged, &dialog, update);
    // The offered values were set before the connections were made, so the first summary has to be
    // asked for here.
    update();
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return read();
}

}  // namespace sonorix
