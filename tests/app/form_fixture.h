// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window with every outside dependency faked: scripted dialog answers, a
// recording MIDI system, waits that return at once, a fake browser lookup.
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "app/dialogs.h"

namespace sonorix::testing {

class FakeDialogs : public DialogService {
public:
    struct FileCall {
        bool save;
        FileDialogRequest request;
    };

    QStringList fileAnswers;  // taken in turn; none left, or an empty name: cancel
    std::deque<bool> yesNoAnswers;                    // empty queue: No
    std::vector<FileCall> fileCalls;
    QStringList questions;
    QStringList messages;
    QStringList errors;

    std::optional<QString> openFile(QWidget*, const FileDialogRequest& r) override { return nextFile(false, r); }
    std::optional<QString> saveFile(QWidget*, const FileDialogRequest& r) override { return nextFile(true, r); }
    bool askYesNo(QWidget*, const QString& text) override {
        questions.push_back(text);
        if (yesNoAnswers.empty()) return false;
        const bool yes = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return yes;
    }
    void showMessage(QWidget*, const QString& text) override { messages.push_back(text); }
    void showError(QWidget*, const QString& text) override { errors.push_back(text); }
    // Taken in turn; none left: cancel.
    QStringList textAnswers;
    QStringList textQuestions;
    std::optional<QString> askText(QWidget*, const QString& label, const QString&) override {
        textQuestions.push_back(label);
        if (textAnswers.isEmpty()) return std::nullopt;
        return textAnswers.takeFirst();
    }
    // Taken in turn; none left: cancel. What was offered is kept.
    std::deque<ScaleRequest> scaleAnswers;
    std::vector<ScaleRequest> scaleOffers;
    std::optional<ScaleRequest> askScale(QWidget*, const ScaleRequest& offered) override {
        scaleOffers.push_back(offered);
        if (scaleAnswers.empty()) return std::nullopt;
        const ScaleRequest answer = scaleAnswers.front();
        scaleAnswers.pop_front();
        return answer;
    }

    // Taken in turn; none left: cancel. What was offered, the formats and
    // what the dialog would have shown for the answer are kept.
    std::deque<ClipRequest> clipAnswers;
    std::vector<ClipRequest> clipOffers;
    QList<ClipFormatChoice> clipFormats;
    QStringList clipSummaries;
    std::optional<ClipRequest> askClip(QWidget*, const ClipRequest& offered, const QList<ClipFormatChoice>& formats,
                                       const std::function<QString(const ClipRequest&)>& describe) override {
        clipOffers.push_back(offered);
        clipFormats = formats;
        if (clipAnswers.empty()) return std::nullopt;
        const ClipRequest answer = clipAnswers.front();
        clipAnswers.pop_front();
        clipSummaries.push_back(describe(answer));
        return answer;
    }

private:
    std::optional<QString> nextFile(bool save, const FileDialogRequest& r) {
        fileCalls.push_back({save, r});
        const QString answer = fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
        if (answer.isEmpty()) return std::nullopt;
        return std::make_optional(answer);
    }
};

}  // namespace sonorix::testing

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QDeadlineTimer>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>

#include "app/application.h"
#include "app/tform1.h"
#include "info/open_url.h"
#include "midi/precise_wait.h"
#include "midi/recording_midi.h"
#include "ondemand/synth_engine.h"
#include "ui_TForm1.h"

namespace sonorix::testing {

// The time of the test note and of runs: records the length of every note
// instead of waiting it; `onWait` lets a test act while a note sounds.
class FakeWaiter : public Waiter, public TransportClock {
public:
    void Wait(std::int64_t milliseconds) override {
        waits.push_back(milliseconds);
        if (onWait) onWait(milliseconds);
    }
    std::int64_t NowMs() override { return now; }
    void WakeAt(std::int64_t dueMs, std::int64_t noteMs) override {
        wake = dueMs;
        if (noteMs == 0) return;
        waits.push_back(noteMs);
        noteStarted = true;
    }
    void CancelWake() override { wake.reset(); }

    // Lets `onWait` act while a note that has just started sounds, then
    // moves the time to the wake asked for and lets the run go on. False
    // when nothing is waiting.
    bool RunNext(Transport& transport) {
        if (std::exchange(noteStarted, false) && onWait) onWait(waits.back());
        if (!wake) return false;
        now = std::max(now, *std::exchange(wake, std::nullopt));
        transport.Advance();
        return true;
    }
    bool pending() const { return wake.has_value() || noteStarted; }

    std::vector<std::int64_t> waits;
    std::function<void(std::int64_t)> onWait;
    std::int64_t now = 0;
    std::optional<std::int64_t> wake;
    bool noteStarted = false;
};

class FakeLookup : public HandlerLookup {
public:
    HandlerKey first{ksNotOpenable, {}};
    HandlerKey ReadFirstKey() override { return first; }
    HandlerKey ReadSecondKey() override { return {}; }
};

// Records what would be started; never starts anything.
class FakeStarter : public ProgramStarter {
public:
    bool Start(const std::string& program, const std::vector<std::string>& arguments) override {
        started.push_back(program);
        started.insert(started.end(), arguments.begin(), arguments.end());
        return true;
    }
    std::vector<std::string> started;
};

// Everything a window needs, faked.
struct FakeEnvironment {
    FakeDialogs dialogs;
    FakeMidiOutSystem midi{{FakeMidiDevice{"Test Synth"}, FakeMidiDevice{"Test Port"}}};
    FakeWaiter waiter;
    FakeLookup lookup;
    FakeStarter starter;
    SynthEngine synth;

    FormDependencies deps() {
        FormDependencies d;
        d.dialogs = &dialogs;
        d.midiSystem = &midi;
        d.synthEngine = &synth;
        d.runClock = &waiter;
        d.browserLookup = &lookup;
        d.starter = &starter;
        d.presetsFolder = std::filesystem::path(SONORIX_BUILD_DIR) / "bin" / "presets";
        return d;
    }
};

// MIDI message words as the recording output keeps them.
constexpr std::uint32_t ProgramChange(std::uint32_t p) { return 0xC0 | p << 8; }
constexpr std::uint32_t NoteOn(std::uint32_t n, std::uint32_t v) { return 0x90 | n << 8 | v << 16; }
constexpr std::uint32_t NoteOff(std::uint32_t n, std::uint32_t v) { return 0x80 | n << 8 | v << 16; }

// A fresh window per test; the application's error box answers into the
// fake dialogs while it lives.
class FormFixture : public ::testing::Test {
protected:
    FormFixture() {
        app()->setDialogs(&env_.dialogs);
        form_ = std::make_unique<TForm1>(env_.deps());
    }
    ~FormFixture() override { app()->setDialogs(nullptr); }

    // Message words sent since start-up.
    std::vector<std::uint32_t> sent() {
        std::vector<std::uint32_t> words;
        for (const MidiRecord& r : env_.midi.Records())
            if (r.kind == MidiRecord::rkMessage) words.push_back(r.value);
        return words;
    }

    static TApplication* app() { return static_cast<TApplication*>(QCoreApplication::instance()); }
    Ui::TForm1& ui() { return *form_->ui(); }

    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    QByteArray readFile(const QString& path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // The roll's view is built at once rather than on its thread.
    void loadText(const QByteArray& bytes) {
        form_->LoadData(writeFile("data.txt", bytes));
        form_->RebuildRoll();
    }

    // Lets a run's time pass, with the window's events between its notes,
    // until nothing is left to wait for.
    void settle() {
        for (int guard = 0; guard < 1000000; ++guard) {
            const bool ran = env_.waiter.RunNext(form_->transport());
            QCoreApplication::processEvents();
            if (!ran && !env_.waiter.pending()) break;
        }
    }
    // Until the audio export under way has ended; its signals come through
    // the event loop.
    void waitForAudioExport() {
        QDeadlineTimer deadline(120000);
        while (form_->audioExportRunning() && !deadline.hasExpired()) QTest::qWait(5);
        ASSERT_FALSE(form_->audioExportRunning());
        QCoreApplication::processEvents();
    }

    // Runs a command by its shortcut, the way a user does: through the
    // event loop.
    void runCommand(QAction* action) {
        form_->show();
        QApplication::setActiveWindow(form_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
        QTest::keyClick(form_.get(), action->shortcut()[0].key(), action->shortcut()[0].keyboardModifiers());
    }

    FakeEnvironment env_;
    FakeDialogs& dialogs_ = env_.dialogs;
    std::unique_ptr<TForm1> form_;
    QTemporaryDir dir_;
};

}  // namespace sonorix::testing
