// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every modal box and file dialog of the window goes through this seam, so
// tests can answer them without a display.
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace sonorix {

struct FileDialogRequest {
    QString filter;         // Qt form: "Data files (*.dat);;Text files (*.txt)"
    QString defaultSuffix;  // save dialogs: added to a name typed without one
    QString fileName;       // the name chosen last in this dialog, offered again
    QString directory;      // the folder last used for this kind of file; empty: the name's folder
};

// What "Fill from scale..." asks for.
struct ScaleRequest {
    int key = 0;    // index into KeyNames(): C
    int scale = 0;  // index into Scales(): major
    QString lowest = QStringLiteral("C4");
    QString symbols = QStringLiteral("0123456789");
    // General MIDI drums instead of a scale: key and lowest note do not
    // count, and the voice goes to channel 10.
    bool drums = false;
};

// One entry of Export clip's format list: what it shows and the extension
// it writes (without the dot).
struct ClipFormatChoice {
    QString label;      // "FLAC audio"
    QString extension;  // "flac"
};

// What "Export clip..." asks for.
struct ClipRequest {
    qint64 start = 1;         // the first position
    bool toPosition = false;  // false: `seconds` long; true: up to `end`
    double seconds = 60.0;
    qint64 end = 1;
    QString format = QStringLiteral("flac");  // a ClipFormatChoice's extension
    bool normalise = true;
    // A video's frame size and frames a second (for "mp4" and "webm").
    int videoWidth = 1280;
    int videoHeight = 720;
    int fps = 30;
    QString title;  // a video's header, and empty for the file names
    bool operator==(const ClipRequest&) const = default;
};

class DialogService {
public:
    virtual ~DialogService() = default;
    // The chosen file (which must exist), or nullopt when cancelled.
    virtual std::optional<QString> openFile(QWidget* parent, const FileDialogRequest& request) = 0;
    // The chosen file after any overwrite confirmation, or nullopt.
    virtual std::optional<QString> saveFile(QWidget* parent, const FileDialogRequest& request) = 0;
    // A Yes/No question; true only for Yes.
    virtual bool askYesNo(QWidget* parent, const QString& text) = 0;
    // A plain box with OK.
    virtual void showMessage(QWidget* parent, const QString& text) = 0;
    // The application's error box with OK.
    virtual void showError(QWidget* parent, const QString& text) = 0;
    // A line of text asked for under `label`, offering `text`; nullopt when cancelled.
    virtual std::optional<QString> askText(QWidget* parent, const QString& label, const QString& text) = 0;
    // Key, scale, lowest note and symbols, offering `offered`; nullopt when cancelled.
    virtual std::optional<ScaleRequest> askScale(QWidget* parent, const ScaleRequest& offered) = 0;
    // The clip to export, offering `offered`, with `formats` to choose from;
    // `describe` says what a request makes ("Positions 764–1,003 ·
    // 1:00.000 · pi.dat · blues.314"), shown before the export starts, and
    // is empty when it makes nothing. nullopt when cancelled.
    virtual std::optional<ClipRequest> askClip(QWidget* parent, const ClipRequest& offered,
                                               const QList<ClipFormatChoice>& formats,
                                               const std::function<QString(const ClipRequest&)>& describe) = 0;
};

class QtDialogService final : public DialogService {
public:
    std::optional<QString> openFile(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QString> saveFile(QWidget* parent, const FileDialogRequest& request) override;
    bool askYesNo(QWidget* parent, const QString& text) override;
    void showMessage(QWidget* parent, const QString& text) override;
    void showError(QWidget* parent, const QString& text) override;
    std::optional<QString> askText(QWidget* parent, const QString& label, const QString& text) override;
    std::optional<ScaleRequest> askScale(QWidget* parent, const ScaleRequest& offered) override;
    std::optional<ClipRequest> askClip(QWidget* parent, const ClipRequest& offered, const QList<ClipFormatChoice>& formats,
                                       const std::function<QString(const ClipRequest&)>& describe) override;
};

// "Data files (*.dat)|*.dat|Text files (*.txt)|*.txt" -> Qt's filter form.
QString QtFilterFromPairs(const QString& pairs);

// The window's shared open and save dialogs: each command sets its filter
// ("caption|pattern|...") and, to save, its default extension; each kind of
// file starts in the folder last used for it, and both offer the name chosen
// last (a save dialog with the extension of what it saves).
class FileChooser {
public:
    enum class Kind { Data, Settings, Midi, Audio, SoundFont };

    FileChooser(DialogService& dialogs, QWidget* parent) : dialogs_(dialogs), parent_(parent) {}
    std::optional<QString> Open(Kind kind, const QString& filterPairs);
    std::optional<QString> Save(Kind kind, const QString& filterPairs, const QString& defaultSuffix);

private:
    QString& lastFolder(Kind kind) { return lastFolders_[static_cast<int>(kind)]; }

    DialogService& dialogs_;
    QWidget* parent_;
    QString openFileName_;
    QString saveFileName_;
    QString lastFolders_[static_cast<int>(Kind::SoundFont) + 1];
};

}  // namespace sonorix
