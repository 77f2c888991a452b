// SPDX-License-Identifier: GPL-3.0-or-later
// A night of looping, shortened: the window (offscreen) loops over 100,000
// positions of pi with notes of 5 ms through the built-in synth for the
// given minutes, and every minute prints its resident memory, open file
// descriptors and threads, with how far the latest note started from its
// place on the run's grid (the first note's start plus 5 ms per note since;
// the synth's own clock once it plays by its schedule) and how far ahead of
// the heard sound the notes were handed over. A note more than 250 ms
// behind makes the run start its timing anew; such restarts are counted,
// and the grid starts again from them.
//   sonorix_soak [MINUTES]      (scripts/soak_bench.sh gives it a sink)
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <string>

#include "app/application.h"
#include "app/dialogs.h"
#include "app/tform1.h"
#include "midi/platform_midi.h"
#include "midi/precise_wait.h"
#include "ondemand/synth_engine.h"
#include "pi_text.h"
#include "ui_TForm1.h"

namespace {

using Clock = std::chrono::steady_clock;

class NoDialogs final : public sonorix::DialogService {
public:
    std::optional<QString> openFile(QWidget*, const sonorix::FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> saveFile(QWidget*, const sonorix::FileDialogRequest&) override { return std::nullopt; }
    bool askYesNo(QWidget*, const QString&) override { return true; }
    void showMessage(QWidget*, const QString&) override {}
    void showError(QWidget*, const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
    std::optional<QString> askText(QWidget*, const QString&, const QString&) override { return std::nullopt; }
    std::optional<sonorix::ScaleRequest> askScale(QWidget*, const sonorix::ScaleRequest&) override { return std::nullopt; }
    std::optional<sonorix::ClipRequest> askClip(QWidget*, const sonorix::ClipRequest&, const QList<sonorix::ClipFormatChoice>&,
                                                const std::function<QString(const sonorix::ClipRequest&)>&) override {
        return std::nullopt;
    }
};

// The device the window opens: the built-in synth, with every note-on
// placed against the grid as it is handed over: on the synth's own clock
// (the millisecond it is scheduled for) once the synth plays through its
// schedule, by the steady clock as it is sent otherwise. Keeps no list, so
// it grows nothing.
class TimedSystem final : public sonorix::MidiOutSystem {
public:
    explicit TimedSystem(sonorix::MidiOutSystem& real) : real_(real) {}
    std::int32_t DeviceCount() override { return real_.DeviceCount(); }
    std::optional<sonorix::MidiDeviceCaps> DeviceCaps(std::int32_t id) override { return real_.DeviceCaps(id); }
    void SetSoundFont(const std::string& file) override { real_.SetSoundFont(file); }
    std::unique_ptr<sonorix::MidiOutPort> Open(std::int32_t id) override {
        class TimedSchedule final : public sonorix::MidiSchedule {
        public:
            TimedSchedule(sonorix::MidiSchedule& inner, TimedSystem& system) : inner_(inner), system_(system) {}
            std::int64_t EarliestMs() override { return inner_.EarliestMs(); }
            std::int64_t HeardMs() override { return inner_.HeardMs(); }
            void ShortMessageAt(std::int64_t ms, std::uint32_t word) override {
                if ((word & 0xF0u) == 0x90u) system_.NoteOn(double(ms), double(ms - inner_.HeardMs()));
                inner_.ShortMessageAt(ms, word);
            }
            std::int64_t Withdraw() override { return inner_.Withdraw(); }

        private:
            sonorix::MidiSchedule& inner_;
            TimedSystem& system_;
        };
        class Port final : public sonorix::MidiOutPort {
        public:
            Port(std::unique_ptr<sonorix::MidiOutPort> inner, TimedSystem& system)
                : inner_(std::move(inner)), system_(system) {}
            sonorix::MidiSchedule* Schedule() override {
                sonorix::MidiSchedule* inner = inner_->Schedule();
                if (!inner) return nullptr;
                if (!schedule_) schedule_.emplace(*inner, system_);
                return &*schedule_;
            }
            bool OutputLost() override { return inner_->OutputLost(); }
            bool ReconnectOutput() override { return inner_->ReconnectOutput(); }
            bool Loading() override { return inner_->Loading(); }
            std::optional<std::string> LoadProblem() override { return inner_->LoadProblem(); }
            void ShortMessage(std::uint32_t word) override {
                if ((word & 0xF0u) == 0x90u) system_.NoteOn(Elapsed(), 0);
                inner_->ShortMessage(word);
            }
            sonorix::MidiResult SetVolume(std::uint32_t v) override { return inner_->SetVolume(v); }

        private:
            static double Elapsed() {
                static const auto origin = Clock::now();
                return std::chrono::duration<double, std::milli>(Clock::now() - origin).count();
            }
            std::unique_ptr<sonorix::MidiOutPort> inner_;
            TimedSystem& system_;
            std::optional<TimedSchedule> schedule_;
        };
        auto inner = real_.Open(id);
        if (!inner) return nullptr;
        return std::make_unique<Port>(std::move(inner), *this);
    }

    // `ms` is the note's start on its clock; `aheadMs` how far ahead of what
    // is heard it was handed over (0 for a note sent at once).
    void NoteOn(double ms, double aheadMs) {
        if (notes_ == 0) gridStartMs_ = ms;
        const double late = ms - gridStartMs_ - 5.0 * double(notes_ - sinceRestart_);
        if (late > 250.0) {
            // The run starts its timing anew here, as it does after a stall.
            ++restarts_;
            gridStartMs_ = ms;
            sinceRestart_ = notes_;
            lateMs_ = 0;
        } else {
            lateMs_ = late;
            worstMs_ = std::max(worstMs_, std::abs(late));
        }
        aheadMs_ = aheadMs;
        minAheadMs_ = notes_ == 0 ? aheadMs : std::min(minAheadMs_, aheadMs);
        ++notes_;
    }

    std::int64_t notes_ = 0;
    std::int64_t sinceRestart_ = 0;
    int restarts_ = 0;
    double lateMs_ = 0;
    double worstMs_ = 0;
    double aheadMs_ = 0;
    double minAheadMs_ = 0;

private:
    sonorix::MidiOutSystem& real_;
    double gridStartMs_ = 0;
};

long StatusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0) return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    return -1;
}

int CountEntries(const char* folder) {
    DIR* dir = opendir(folder);
    if (!dir) return -1;
    int n = 0;
    while (const dirent* e = readdir(dir))
        if (e->d_name[0] != '.') ++n;
    closedir(dir);
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    const int minutes = argc > 1 ? std::atoi(argv[1]) : 30;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    sonorix::SynthEngine engine;
    sonorix::TApplication app(argc, argv);
    sonorix::SynthOptions options;
    sonorix::PlatformMidiOutSystem platform(engine, options);
    TimedSystem timed(platform);
    NoDialogs dialogs;
    sonorix::FormDependencies deps;
    deps.dialogs = &dialogs;
    deps.midiSystem = &timed;
    deps.synthEngine = &engine;
    sonorix::TForm1 form(deps);
    form.show();
    form.LoadData(QString::fromUtf8(sonorix::bench::kPiFile));
    Ui::TForm1& ui = *form.ui();
    ui.EditDuration->setText(QStringLiteral("5"));
    ui.EditNoteFrom->setText(QStringLiteral("3"));  // the digits after "3."
    ui.EditNoteTo->setText(QStringLiteral("100002"));
    ui.cbLoop->setChecked(true);

    const auto start = Clock::now();
    int minute = 0;
    long firstMinuteKb = -1;
    std::printf("minute  rss_kb  growth_kb  fds  threads  notes  late_ms  worst_ms  restarts  ahead_ms  min_ahead_ms\n");
    QTimer sampler;
    const auto sample = [&] {
        const long rss = StatusKb("VmRSS");
        if (minute == 1) firstMinuteKb = rss;
        std::printf("%6d  %6ld  %9ld  %3d  %7d  %7lld  %7.2f  %8.2f  %8d  %8.1f  %12.1f\n", minute, rss,
                    firstMinuteKb < 0 ? 0 : rss - firstMinuteKb, CountEntries("/proc/self/fd"),
                    CountEntries("/proc/self/task"), static_cast<long long>(timed.notes_), timed.lateMs_,
                    timed.worstMs_, timed.restarts_, timed.aheadMs_, timed.minAheadMs_);
        std::fflush(stdout);
        if (minute++ >= minutes) {
            ui.AcStop->trigger();
            QApplication::quit();
        }
    };
    QObject::connect(&sampler, &QTimer::timeout, sample);
    // The synth loads first; the run starts once it is there.
    QTimer::singleShot(3000, &form, [&] {
        ui.AcPlay->trigger();
        sample();
        sampler.start(60 * 1000);
    });
    const int status = QApplication::exec();
    std::printf("ran %.1f min\n", std::chrono::duration<double>(Clock::now() - start).count() / 60.0);
    return status;
}
