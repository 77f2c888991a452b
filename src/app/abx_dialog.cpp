// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/abx_dialog.h"

#include <QAccessible>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeySequence>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "app/dialogs.h"
#include "app/handler_guard.h"
#include "app/setup_fields.h"
#include "app/tform1.h"
#include "common/atomic_file.h"
#include "common/error.h"
#include "score/note_output.h"
#include "score/sources.h"
#include "score/voices.h"
#include "transport/transport.h"

namespace sonorix {

namespace {

// Silence before every clip, on the run's own clock: A, B and X are heard
// apart, and the readout is spoken before the music starts.
constexpr std::int64_t kLeadInMs = 1000;

}  // namespace

// Whether the difference counts is read from score.Told(), not from the printed figure. A p under
// 0.001 would round to 0.000 at three decimals, so it is shown as a bound instead; 9 right of 12
// gives 299/4096, printed as 0.073.
QString AbxVerdict(const AbxScore& score) {
    const QString p = score.p < 0.001 ? QStringLiteral("p < 0.001") : QStringLiteral("p = ") + QString::number(score.p, 'f', 3);
    return score.Told() ? QCoreApplication::translate("Sonorix", "%1 of %2 right: %3; enough to tell them apart at 5 %")
                              .arg(score.right)
                              .arg(score.trials)
                              .arg(p)
                        : QCoreApplication::translate("Sonorix", "%1 of %2 right: %3; not enough to tell them apart at 5 %")
                              .arg(score.right)
                              .arg(score.trials)
                              .arg(p);
}

// The plan decides the number of rows. A trial without an answer, or with a letter other than A or
// B, gets '-', which cannot match X and so scores 0. Trial 3 with X as B, the data as A and the
// answer B becomes "3", "B", "A", "B", "1".
std::string AbxAnswersTsv(const std::vector<AbxTrial>& plan, const std::string& answers) {
    std::string out = "trial\tx\tdata\tanswer\tright\n";
    for (std::size_t k = 0; k < plan.size(); ++k) {
        const char answer = k < answers.size() && (answers[k] == 'A' || answers[k] == 'B') ? answers[k] : '-';
        // The std::string from to_string must stay leftmost: it makes each + append, where two
        // chars on their own would be added as integers.
        out += std::to_string(k + 1) + '\t' + plan[k].XLetter() + '\t' + plan[k].DataLetter() + '\t' + answer + '\t' +
               (answer == plan[k].XLetter() ? '1' : '0') + '\n';
    }
    return out;
}

// Voice 1 reading the control with the window's tables, as a voice whose
// source is the control would.
class AbxDialog::ControlLookup final : public SetupLookup {
public:
    // Keeps references, not copies, so the fields and the text must outlive the lookup. Start
    // takes the text from control_scores_, which is declared before lookup_ and therefore
    // destroyed after it.
    ControlLookup(SetupFields& fields, std::size_t index, const VoiceText& text)
        : fields_(fields), index_(index), text_(text) {}
    std::int32_t DataSize() override { return static_cast<std::int32_t>(text_.text.size()); }
    // Reads the position in the control's text but through the tables of the voice it stands in
    // for, so data and control pass through the same mapping.
    MapResult Map(std::int64_t position, TMapKind kind) override {
        return fields_.MapVoice(index_, text_.text, position, kind);
    }
    VoiceTime Time() override { return fields_.TimeOfVoice(index_); }
    bool Rows() override { return text_.rows; }
    std::size_t index() const { return index_; }

private:
    SetupFields& fields_;
    std::size_t index_;
    const VoiceText& text_;
};

// The parts sit behind a pointer because HostGone drops them while the dialog may still exist;
// methods that reach the transport, the host or the dialogs test parts_ first.
AbxDialog::AbxDialog(Parts parts, QWidget* parent) : QDialog(parent), parts_(std::make_unique<Parts>(std::move(parts))) {
    setObjectName(QStringLiteral("AbxDialog"));
    setWindowTitle(QCoreApplication::translate("Sonorix", "Listening test"));
    setModal(true);

    control_ = new QComboBox(this);
    control_->setObjectName(QStringLiteral("AbxControl"));
    control_->addItem(QCoreApplication::translate("Sonorix", "Shuffled data"), QStringLiteral("shuffle"));
    control_->addItem(QCoreApplication::translate("Sonorix", "Random with the data's frequencies"), QStringLiteral("random"));
    // A random default from 0 to 999999 varies the test from one opening to the next, while typing
    // a known seed again asks for the same control and plan.
    seed_ = new QLineEdit(QString::number(QRandomGenerator::global()->bounded(1000000)), this);
    seed_->setObjectName(QStringLiteral("AbxSeed"));
    trials_ = new QSpinBox(this);
    trials_->setObjectName(QStringLiteral("AbxTrials"));
    trials_->setRange(1, 100);
    trials_->setValue(12);
    seconds_ = new QSpinBox(this);
    seconds_->setObjectName(QStringLiteral("AbxSeconds"));
    seconds_->setRange(1, 60);
    seconds_->setValue(8);
    seconds_->setSuffix(QCoreApplication::translate("Sonorix", " s"));
    auto* form = new QFormLayout;
    const std::pair<QWidget*, QString> fields[] = {
        {control_, QCoreApplication::translate("Sonorix", "&Control:")},
        {seed_, QCoreApplication::translate("Sonorix", "S&eed:")},
        {trials_, QCoreApplication::translate("Sonorix", "&Trials:")},
        {seconds_, QCoreApplication::translate("Sonorix", "Seco&nds a clip:")},
    };
    for (const auto& [field, label] : fields) {
        form->addRow(label, field);
        // Copies the label before stripping the mnemonic and the colon, since remove() edits in
        // place: "S&eed:" is read out as "Seed".
        field->setAccessibleName(QString(label).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    }

    // Focused through the test: what it says is what a screen reader hears.
    readout_ = new QLabel(this);
    readout_->setObjectName(QStringLiteral("AbxReadout"));
    readout_->setFocusPolicy(Qt::StrongFocus);
    readout_->setWordWrap(true);
    readout_->setMinimumWidth(420);

    auto* buttons = new QGridLayout;
    start_ = new QPushButton(QCoreApplication::translate("Sonorix", "&Start (Space)"), this);
    start_->setObjectName(QStringLiteral("AbxStart"));
    // Enter presses this button. The others turn autoDefault off, because a dialog's push button
    // would otherwise take over the default role whenever it has the focus.
    start_->setDefault(true);
    buttons->addWidget(start_, 0, 0);
    const char letters[3] = {'A', 'B', 'X'};
    const QString hearTexts[3] = {QCoreApplication::translate("Sonorix", "Hear A again (1)"),
                                  QCoreApplication::translate("Sonorix", "Hear B again (2)"),
                                  QCoreApplication::translate("Sonorix", "Hear X again (3)")};
    for (int k = 0; k < 3; ++k) {
        hear_[k] = new QPushButton(hearTexts[k], this);
        hear_[k]->setObjectName(QStringLiteral("AbxHear") + QLatin1Char(letters[k]));
        hear_[k]->setAutoDefault(false);
        buttons->addWidget(hear_[k], 1, k);
        // The letter is captured by value, as the loop and its array are gone by the time of a
        // click. Guard keeps an exception from leaving the slot.
        connect(hear_[k], &QPushButton::clicked, this, [this, letter = letters[k]] { Guard([&] { Hear(letter); }); });
    }
    const QString answerTexts[2] = {QCoreApplication::translate("Sonorix", "X is A (A)"),
                                    QCoreApplication::translate("Sonorix", "X is B (B)")};
    for (int k = 0; k < 2; ++k) {
        answer_[k] = new QPushButton(answerTexts[k], this);
        answer_[k]->setObjectName(QStringLiteral("AbxAnswer") + QLatin1Char(letters[k]));
        answer_[k]->setAutoDefault(false);
        buttons->addWidget(answer_[k], 2, k);
        connect(answer_[k], &QPushButton::clicked, this, [this, letter = letters[k]] { Guard([&] { Answer(letter); }); });
    }
    key_ = new QPlainTextEdit(this);
    key_->setObjectName(QStringLiteral("AbxKey"));
    key_->setReadOnly(true);
    key_->setAccessibleName(QCoreApplication::translate("Sonorix", "Key"));
    key_->setMinimumHeight(120);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Close, this);
    save_ = box->addButton(QCoreApplication::translate("Sonorix", "Sa&ve answers… (Ctrl+S)"), QDialogButtonBox::ActionRole);
    save_->setObjectName(QStringLiteral("AbxSave"));
    save_->setAutoDefault(false);
    box->button(QDialogButtonBox::Close)->setAutoDefault(false);
    connect(start_, &QPushButton::clicked, this, [this] { Guard([this] { Start(); }); });
    connect(save_, &QPushButton::clicked, this, [this] { Guard([this] { SaveAnswers(); }); });
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(readout_);
    layout->addLayout(buttons);
    layout->addWidget(key_, 1);
    layout->addWidget(box);
    Announce(QCoreApplication::translate(
        "Sonorix", "Choose the control, then Space starts: each trial plays A, B and X from one place; "
                   "A and B are the data and the control in some order, X is one of them"));
    UpdateButtons();
    // Registered last: from here the host may call in, and all the widgets exist. A constructor
    // that throws earlier leaves no dangling guest behind, as the destructor would not run.
    parts_->host.SetGuest(this);
}

AbxDialog::~AbxDialog() {
    // After HostGone there is neither a transport to halt nor a host to sign off from. Otherwise
    // the clip is stopped while this object is still the guest.
    if (!parts_) return;
    StopSound();
    parts_->host.EndGuest(this);
}

QString AbxDialog::readout() const { return readout_->text(); }

void AbxDialog::Announce(const QString& text) {
    // The prefix is used up by one announcement, so an answer and what follows reach the screen
    // reader as one text: "Answered: X is A. Trial 2 of 12: playing A".
    const QString said = std::exchange(prefix_, QString()) + text;
    readout_->setText(said);
    readout_->setAccessibleName(said);
    QAccessibleEvent changed(readout_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    emit announced(said);
}

QString AbxDialog::TrialText() const {
    return QCoreApplication::translate("Sonorix", "Trial %1 of %2").arg(trial_ + 1).arg(plan_.size());
}

// Derives every button's state from stage_ and heardX_, so it has to run after either changes. The
// choices are locked during a trial because the plan and the scores were already built from them.
void AbxDialog::UpdateButtons() {
    const bool trial = stage_ == Stage::trial;
    for (QPushButton* b : hear_) b->setEnabled(trial);
    for (QPushButton* b : answer_) b->setEnabled(trial && heardX_);
    save_->setEnabled(stage_ == Stage::finished);
    for (QWidget* w : {static_cast<QWidget*>(control_), static_cast<QWidget*>(seed_), static_cast<QWidget*>(trials_),
                       static_cast<QWidget*>(seconds_), static_cast<QWidget*>(start_)})
        w->setEnabled(!trial);
    // A button disabled under the focus would hand it to whatever comes next.
    if (trial || !focusWidget() || !focusWidget()->isEnabled()) readout_->setFocus();
}

void AbxDialog::Start() {
    if (!parts_) return;
    // The sound stops before anything is replaced, since a control clip still running may be
    // reading through lookup_ and the scores behind it.
    StopSound();
    // Builds a source text such as "shuffle:42", so that ParseSource, which reads voice sources,
    // also judges the seed. The same text later becomes the control voice's source.
    const QString controlText = control_->currentData().toString() + QLatin1Char(':') + seed_->text().trimmed();
    const std::optional<VoiceSource> source = ParseSource(controlText.toStdString());
    if (!source || (source->kind != VoiceSource::Kind::Shuffle && source->kind != VoiceSource::Kind::Random)) {
        Announce(QCoreApplication::translate("Sonorix", "The seed must be a whole number from 0 to 18446744073709551615"));
        seed_->setFocus();
        return;
    }
    // The test works on its own copy of the text and the setup, taken once here. SharedData refers
    // to *text_, so text_ has to live as long as the scores made from it.
    text_ = std::make_shared<const std::string>(parts_->dataText());
    setup_ = parts_->setup();
    const SharedData shared{*text_, setup_.sharedRows, nullptr, setup_.numbersFile, setup_.sourceFolder};
    data_ = std::make_unique<VoiceScores>(shared, setup_);
    QString problem;
    // The order matters: ScoreOf(0) needs a voice that is heard, so Count() is tested before it.
    // Positions count from 1, so a range from -3 to 0 is empty: 0 is less than max(-3, 1).
    if (text_->empty())
        problem = QCoreApplication::translate("Sonorix", "No data loaded");
    else if (data_->Count() == 0)
        problem = QCoreApplication::translate("Sonorix", "Every voice is muted: nothing to listen to");
    else if (data_->ScoreOf(0).Last() < std::max<std::int64_t>(data_->ScoreOf(0).First(), 1))
        problem = QCoreApplication::translate("Sonorix", "The range holds no position of the data");
    if (!problem.isEmpty()) {
        // Back to idle, which also disables saving, so a refused start does not leave an earlier
        // test's answers on offer.
        data_.reset();
        stage_ = Stage::idle;
        UpdateButtons();
        Announce(problem);
        return;
    }
    // The control takes voice 1's place (the first voice heard), made from its range.
    const std::size_t index = data_->IndexOf(0);
    controlSetup_ = setup_;
    // Only this source differs between the two setups, so any other voices sound alike in both.
    // IndexOf turns a place among the heard voices into an index into setup_.voices.
    controlSetup_.voices[index].source = controlText.toStdString();
    control_scores_ = std::make_unique<VoiceScores>(shared, controlSetup_);
    lookup_ = std::make_unique<ControlLookup>(parts_->fields, index, control_scores_->TextOf(0));
    const std::int64_t first = std::max<std::int64_t>(data_->ScoreOf(0).First(), 1);
    // One seed drives both the control and the plan. The start is raised to 1 as in the check
    // above, so no trial is placed before the first position.
    plan_ = PlanAbx(source->seed, trials_->value(), first, data_->ScoreOf(0).Last());
    clipMs_ = std::int64_t{seconds_->value()} * 1000;
    answers_.clear();
    key_->clear();
    finished_ = false;
    trial_ = 0;
    // Set before NextTrial, because Play does nothing in any other stage.
    stage_ = Stage::trial;
    NextTrial();
}

// Plays A at once and leaves B and X in the queue, from which ClipEnded takes one letter after
// each clip. heardX_ is cleared first, so the answer buttons are off until X begins.
void AbxDialog::NextTrial() {
    heardX_ = false;
    queue_ = "BX";
    UpdateButtons();
    Play('A');
}

// Reduces X to the letter it stands for, then asks whether that letter is the data. With dataIsA
// false and xIsA true, 'X' counts as A and gives false, so the control sounds; 'B' gives true.
bool AbxDialog::DataIn(char letter) const {
    const AbxTrial& t = plan_[trial_];
    const bool a = letter == 'A' || (letter == 'X' && t.xIsA);
    return a == t.dataIsA;
}

void AbxDialog::Play(char letter) {
    if (!parts_ || stage_ != Stage::trial) return;
    StopSound();
    // Set when X begins, not when it ends, so the listener can answer while it still sounds. An X
    // with no notes counts as heard too.
    if (letter == 'X') heardX_ = true;
    // VoiceLookup reads this flag during the run, so it must be right before the transport starts.
    clipIsData_ = DataIn(letter);
    VoiceScores& scores = clipIsData_ ? *data_ : *control_scores_;
    const std::optional<VoicesClip> clip = ClipVoicesFrom(scores, 0, plan_[trial_].position, clipMs_);
    UpdateButtons();
    Announce(TrialText() + QStringLiteral(": ") +
             (letter == 'A'   ? QCoreApplication::translate("Sonorix", "playing A")
              : letter == 'B' ? QCoreApplication::translate("Sonorix", "playing B")
                              : QCoreApplication::translate("Sonorix", "playing X")));
    // A new number cancels any ClipEnded still queued for an earlier clip. If clip 5 is cut off by
    // a replay, its call arrives with 5, finds 6 and does nothing.
    const std::uint64_t generation = ++generation_;
    // No run starts here, so clip_ stays 0 and RunEnded will not come. The end is queued rather
    // than called, which keeps a series of empty clips from nesting Play inside Play.
    if (!clip || clip->Empty()) {
        // Silence is an answer too: the trial goes on as if it had sounded.
        QMetaObject::invokeMethod(
            this, [this, generation] { Guard([&] { ClipEnded(generation); }); }, Qt::QueuedConnection);
        return;
    }
    const Setup& base = clipIsData_ ? setup_ : controlSetup_;
    const Setup clipped = ClipSetup(base, scores, *clip);
    const bool several = clipped.voices.size() > 1;
    std::vector<RunVoice> voices;
    // Walks the heard voices, bounded by the shorter of the two lists, and maps each back to its
    // place in the setup. A voice with a heard delay of 250 ms starts 1250 ms into the run.
    for (std::size_t k = 0; k < scores.Count() && k < clip->voices.size(); ++k) {
        const VoiceSetup& v = clipped.voices[scores.IndexOf(k)];
        voices.push_back(
            RunVoice{scores.IndexOf(k), v.range, kLeadInMs + HeardDelayMs(clipped.time, v), NoteRule(v, several)});
    }
    // The window's own run gives way: a clip never plays nested under it.
    if (parts_->transport.Playing()) parts_->transport.Halt();
    parts_->beforePlay();
    // Set after the halt above, so an end reported for the window's own run finds 0 and is
    // ignored, and before Play, so Running() is already true as the clip starts. If Play throws,
    // Guard's StopSound clears it.
    clip_ = letter;
    parts_->transport.Play(voices);
}

// Offers the control's text for the one voice it replaces, and only for a control clip. A data
// clip, or another voice of a control clip, gets null.
SetupLookup* AbxDialog::VoiceLookup(std::size_t index) {
    return !clipIsData_ && lookup_ && index == lookup_->index() ? lookup_.get() : nullptr;
}

void AbxDialog::RunEnded() {
    // Zero means that StopSound ended the clip on purpose, or that the run was not a clip; neither
    // may move the trial on.
    if (clip_ == 0) return;
    clip_ = 0;
    // Not from inside the run's own call: the next clip starts afresh.
    const std::uint64_t generation = generation_;
    QMetaObject::invokeMethod(
        this, [this, generation] { Guard([&] { ClipEnded(generation); }); }, Qt::QueuedConnection);
}

void AbxDialog::ClipEnded(std::uint64_t generation) {
    // Drops calls that a later clip, an answer or closing the dialog has overtaken, so each clip
    // moves the queue on once at most.
    if (generation != generation_ || stage_ != Stage::trial) return;
    if (!queue_.empty()) {
        const char next = queue_.front();
        queue_.erase(0, 1);
        Play(next);
        return;
    }
    UpdateButtons();
    // A clip heard again may have cut the trial's X short of starting.
    Announce(TrialText() + QStringLiteral(": ") +
             (heardX_ ? QCoreApplication::translate("Sonorix", "is X A or B? Keys A and B answer; 1, 2 and 3 play A, B and X again")
                      : QCoreApplication::translate("Sonorix", "3 plays X; then keys A and B answer")));
}

void AbxDialog::Hear(char letter) {
    if (stage_ != Stage::trial) return;
    // A replay gives up the rest of the automatic sequence: pressing 2 while A sounds plays B and
    // then stops, and X has to be asked for with 3.
    queue_.clear();
    Play(letter);
}

void AbxDialog::Answer(char letter) {
    if (stage_ != Stage::trial) return;
    if (!heardX_) {
        Announce(TrialText() + QStringLiteral(": ") + QCoreApplication::translate("Sonorix", "listen to X first"));
        return;
    }
    // Cancels an end already queued for this trial, which could otherwise take a letter from the
    // next trial's queue.
    ++generation_;
    queue_.clear();
    StopSound();
    // One letter is added per trial, in order, so answers_[k] always belongs to plan_[k].
    answers_ += letter;
    prefix_ = (letter == 'A' ? QCoreApplication::translate("Sonorix", "Answered: X is A.")
                             : QCoreApplication::translate("Sonorix", "Answered: X is B.")) +
              QLatin1Char(' ');
    // After the last answer trial_ equals the plan's size and no longer indexes a trial; Finish
    // leaves the trial stage, so Play cannot use it.
    if (++trial_ < plan_.size()) {
        NextTrial();
        return;
    }
    Finish();
}

void AbxDialog::Finish() {
    // The stage changes before UpdateButtons, which then enables saving and unlocks the choices
    // for a new test.
    stage_ = Stage::finished;
    finished_ = true;
    const QString verdict = AbxVerdict(ScoreAbx(plan_, answers_));
    QString key = verdict + QStringLiteral("\n\n");
    for (std::size_t k = 0; k < plan_.size(); ++k) {
        const AbxTrial& t = plan_[k];
        const char answer = k < answers_.size() ? answers_[k] : '-';
        key += QCoreApplication::translate("Sonorix", "Trial %1: the data was %2, X was %3, answered %4: %5")
                   .arg(k + 1)
                   .arg(QLatin1Char(t.DataLetter()))
                   .arg(QLatin1Char(t.XLetter()))
                   .arg(QLatin1Char(answer))
                   .arg(answer == t.XLetter() ? QCoreApplication::translate("Sonorix", "right")
                                              : QCoreApplication::translate("Sonorix", "wrong")) +
               QLatin1Char('\n');
    }
    key_->setPlainText(key.trimmed());
    UpdateButtons();
    Announce(verdict + QStringLiteral(". ") +
             QCoreApplication::translate("Sonorix", "The key is below; Space starts a new test"));
}

void AbxDialog::SaveAnswers() {
    // Ctrl+S arrives here in every stage, so the test for a finished run is what keeps the answers
    // from being written midway.
    if (!parts_ || stage_ != Stage::finished) return;
    FileDialogRequest request;
    request.filter = QCoreApplication::translate("Sonorix", "Tab-separated values (*.tsv)");
    request.defaultSuffix = QStringLiteral("tsv");
    request.fileName = QStringLiteral("listening-test.tsv");
    const std::optional<QString> file = parts_->dialogs.saveFile(this, request);
    if (!file) return;
    try {
        // Going through UTF-16 keeps characters in the file name that a narrow path encoding might
        // lose.
        WriteFileAtomically(std::filesystem::path(file->toStdU16String()), AbxAnswersTsv(plan_, answers_));
    } catch (const Error& e) {
        // An Error from writing is shown here and the finished test stays, so saving can be tried
        // again. Other exceptions pass on to Guard or keyPressEvent.
        parts_->dialogs.showError(this, ErrorText(e));
        return;
    }
    Announce(QCoreApplication::translate("Sonorix", "Answers saved to %1").arg(*file));
}

void AbxDialog::StopSound() {
    if (!parts_ || clip_ == 0) return;
    // Cleared before the halt, so that a RunEnded it brings about returns at once instead of
    // queueing the next clip. The test above also leaves a run of the window's own alone.
    clip_ = 0;
    // Every note of the clip ends now, as Stop's would not until the note has.
    parts_->transport.Halt();
}

// The keyboard's counterpart of Guard: an exception is caught here and does not travel on through
// Qt's event delivery.
void AbxDialog::keyPressEvent(QKeyEvent* event) {
    try {
        Key(event);
    } catch (...) {
        StopSound();
        ShowCurrentException();
    }
}

void AbxDialog::Key(QKeyEvent* event) {
    if (event->matches(QKeySequence::Save)) {
        SaveAnswers();
        return;
    }
    // The keypad flag is masked out so that 1, 2 and 3 work from the number pad too. With Shift,
    // Ctrl or Alt held, a letter is not taken as an answer.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && stage_ == Stage::trial) {
        switch (event->key()) {
        case Qt::Key_A: Answer('A'); return;
        case Qt::Key_B: Answer('B'); return;
        case Qt::Key_1: Hear('A'); return;
        case Qt::Key_2: Hear('B'); return;
        case Qt::Key_3: Hear('X'); return;
        default: break;
        }
    }
    if (plain && stage_ != Stage::trial && event->key() == Qt::Key_Space) {
        Start();
        return;
    }
    // Keys not used by the test keep their usual dialog meaning, such as Escape to close.
    QDialog::keyPressEvent(event);
}

void AbxDialog::done(int result) {
    // Closing in any way that ends in done() cancels queued clip ends and leaves the trial stage,
    // so no further clip starts behind a hidden dialog. A finished test stays finished.
    ++generation_;
    stage_ = stage_ == Stage::trial ? Stage::idle : stage_;
    StopSound();
    QDialog::done(result);
}

// A closed dialog remains a child of the window until its deferred deletion runs, so only a
// visible one counts as open.
void TForm1::AcListeningTestExecute() {
    // One test at a time: asked again, the open one comes to the front.
    for (AbxDialog* open : findChildren<AbxDialog*>(QStringLiteral("AbxDialog"), Qt::FindDirectChildrenOnly))
        if (open->isVisible()) {
            open->raise();
            open->activateWindow();
            return;
        }
    // The setup and the text are passed as functions, so each Start takes them as they stand at
    // that moment rather than as they were when the dialog opened.
    auto* dialog = new AbxDialog(
        {*transport_, *transportHost_, *fields_, *deps_.dialogs, [this] { return ReadSetup(); },
         [this] { return dataText_; },
         [this] {
             devices_->ReconnectLostOutput();
             devices_->KeepTimeByDevice();
         }},
        this);
    // show() returns at once, so no caller is left to delete the dialog; it deletes itself when
    // closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

}  // namespace sonorix
