// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Play > Listening test: a blind ABX test of the data against a control,
// heard live through the window's run and answered from the keyboard.
#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/form_transport_host.h"
#include "app/handler_guard.h"
#include "score/setup.h"
#include "stats/abx.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace sonorix {

class DialogService;
class SetupFields;
class Transport;
class VoiceScores;

// "9 of 12 right: p = 0.073; not enough to tell them apart at 5 %", in the
// window's language.
QString AbxVerdict(const AbxScore& score);

// "trial\tx\tdata\tanswer\tright\n", then a line a trial: which letter X
// was, which was the data, what was answered ('-' for none) and 1 when
// right, else 0. The same in every language.
std::string AbxAnswersTsv(const std::vector<AbxTrial>& plan, const std::string& answers);

class AbxDialog final : public QDialog, private TransportGuest {
    Q_OBJECT
public:
    struct Parts {
        Transport& transport;
        FormTransportHost& host;
        SetupFields& fields;  // voice tables, read at every position as Play reads them
        DialogService& dialogs;
        std::function<Setup()> setup;
        std::function<std::string()> dataText;
        std::function<void()> beforePlay;  // the output made ready as Play makes it
    };
    AbxDialog(Parts parts, QWidget* parent);
    ~AbxDialog() override;

    // Reads the choices and plays trial 1; a test under way starts anew.
    void Start();
    // 'A', 'B' or 'X' again, from the trial's position.
    void Hear(char letter);
    // "X is A" or "X is B"; taken once X has begun to sound in the trial.
    void Answer(char letter);
    void SaveAnswers();

    // What a screen reader was last told.
    QString readout() const;
    const std::vector<AbxTrial>& plan() const { return plan_; }
    const std::string& answers() const { return answers_; }
    bool finished() const { return finished_; }

signals:
    // Each step as it is handed to a screen reader.
    void announced(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    class ControlLookup;
    enum class Stage { idle, trial, finished };

    bool Running() const override { return clip_ != 0; }
    SetupLookup* VoiceLookup(std::size_t index) override;
    void RunEnded() override;
    void HostGone() override { parts_.reset(); }

    void Key(QKeyEvent* event);
    // An error of a step is shown in the error box, with the sound stopped.
    template <class Step>
    void Guard(Step step) {
        try {
            step();
        } catch (...) {
            StopSound();
            ShowCurrentException();
        }
    }
    void Play(char letter);
    void ClipEnded(std::uint64_t generation);
    void NextTrial();
    void Finish();
    void StopSound();
    // Heard by a screen reader as the readout's name changes; focus stays there.
    void Announce(const QString& text);
    void UpdateButtons();
    QString TrialText() const;
    bool DataIn(char letter) const;

    std::unique_ptr<Parts> parts_;  // null once the window has gone
    QComboBox* control_ = nullptr;
    QLineEdit* seed_ = nullptr;
    QSpinBox* trials_ = nullptr;
    QSpinBox* seconds_ = nullptr;
    QLabel* readout_ = nullptr;
    QPlainTextEdit* key_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* hear_[3] = {};
    QPushButton* answer_[2] = {};
    QPushButton* save_ = nullptr;

    // The test: its texts stay while it runs, whatever the window does.
    std::shared_ptr<const std::string> text_;
    Setup setup_;
    Setup controlSetup_;
    std::unique_ptr<VoiceScores> data_;
    std::unique_ptr<VoiceScores> control_scores_;
    std::unique_ptr<ControlLookup> lookup_;
    std::vector<AbxTrial> plan_;
    std::string answers_;
    std::int64_t clipMs_ = 0;
    std::size_t trial_ = 0;
    Stage stage_ = Stage::idle;
    bool finished_ = false;
    bool heardX_ = false;
    char clip_ = 0;      // the letter sounding, 0 for none
    bool clipIsData_ = false;
    std::string queue_;  // letters still to sound in turn
    std::uint64_t generation_ = 0;
    QString prefix_;  // said before the next announcement
};

}  // namespace sonorix
