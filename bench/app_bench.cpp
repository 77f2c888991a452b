// SPDX-License-Identifier: GPL-3.0-or-later
// The window's long commands with the real window (offscreen platform):
// playback timing against the recording output, the largest export, and
// the window's start-up with and without the built-in synthesizer.
#include <benchmark/benchmark.h>

#include <QImage>
#include <atomic>
#include <thread>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QKeyEvent>
#include <QPointer>
#include <QProgressDialog>
#include <QSpinBox>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "app/application.h"
#include "app/dialogs.h"
#include "app/piano_roll.h"
#include "app/tform1.h"
#include "midi/platform_midi.h"
#include "midi/precise_wait.h"
#include "midi/recording_midi.h"
#include "ondemand/synth_engine.h"
#include "pi_text.h"
#include "score/setup.h"
#include "ui_TForm1.h"

namespace {

using Clock = std::chrono::steady_clock;

// Answers every file dialog with one name and every question with Yes.
class ScriptedDialogs : public sonorix::DialogService {
public:
    QString file;
    std::optional<QString> openFile(QWidget*, const sonorix::FileDialogRequest&) override { return file; }
    std::optional<QString> saveFile(QWidget*, const sonorix::FileDialogRequest&) override { return file; }
    bool askYesNo(QWidget*, const QString&) override { return true; }
    void showMessage(QWidget*, const QString&) override {}
    QString error;  // the last error box's text
    void showError(QWidget*, const QString& text) override { error = text; }
    std::optional<QString> askText(QWidget*, const QString&, const QString&) override { return std::nullopt; }
    std::optional<sonorix::ScaleRequest> askScale(QWidget*, const sonorix::ScaleRequest&) override { return std::nullopt; }
    std::optional<sonorix::ClipRequest> askClip(QWidget*, const sonorix::ClipRequest&, const QList<sonorix::ClipFormatChoice>&,
                                                const std::function<QString(const sonorix::ClipRequest&)>&) override {
        return std::nullopt;
    }
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * double(v.size() - 1) + 0.5))];
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

using sonorix::bench::kPiFile;

// A shown window over the given MIDI system, with real note waits.
struct BenchWindow {
    ScriptedDialogs dialogs;
    std::unique_ptr<sonorix::TForm1> form;

    explicit BenchWindow(sonorix::MidiOutSystem& midi, bool loadPi = true, sonorix::SynthEngine* engine = nullptr) {
        sonorix::FormDependencies deps;
        deps.dialogs = &dialogs;
        deps.synthEngine = engine;
        deps.midiSystem = &midi;
        form = std::make_unique<sonorix::TForm1>(deps);
        form->show();
        if (loadPi) form->LoadData(QString::fromUtf8(kPiFile));
    }
    Ui::TForm1& ui() { return *form->ui(); }
    // A run goes on in the event loop, on the window's own timer.
    void PlayToEnd() {
        ui().AcPlay->trigger();
        while (form->playing()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
};

// 500 positions of pi.dat at a constant 5 ms: the gap between a note off and
// the next note on (mapping, list row, events), and each note's length
// against its 5 ms.
void BM_PlaybackTiming(benchmark::State& state) {
    sonorix::FakeMidiOutSystem midi({sonorix::FakeMidiDevice{"Recorder"}});
    BenchWindow w(midi);
    w.ui().EditDuration->setText(QStringLiteral("5"));
    std::vector<double> gaps, errors;
    for (auto _ : state) {
        const std::size_t first = midi.Records().size();
        w.PlayToEnd();
        Clock::time_point lastOff{}, lastOn{};
        for (std::size_t i = first; i < midi.Records().size(); ++i) {
            const auto& r = midi.Records()[i];
            if (r.kind != sonorix::MidiRecord::rkMessage) continue;
            const std::uint32_t status = r.value & 0xF0;
            if (status == 0x90) {
                if (lastOff != Clock::time_point{}) gaps.push_back(Ms(r.time - lastOff));
                lastOn = r.time;
            } else if (status == 0x80) {
                errors.push_back(std::abs(Ms(r.time - lastOn) - 5.0));
                lastOff = r.time;
            }
        }
    }
    state.counters["gap_median_ms"] = Percentile(gaps, 0.5);
    state.counters["gap_p99_ms"] = Percentile(gaps, 0.99);
    state.counters["length_error_median_ms"] = Percentile(errors, 0.5);
    state.counters["length_error_p99_ms"] = Percentile(errors, 0.99);
    state.counters["notes"] = double(errors.size());
}
BENCHMARK(BM_PlaybackTiming)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// 10,000 notes of 5 ms: how far the last note starts from its ideal time
// (the first note's start plus the durations before it). With busy threads
// of its own, both cores are loaded.
template <int kBusyThreads>
void BM_PlaybackDrift(benchmark::State& state) {
    sonorix::FakeMidiOutSystem midi({sonorix::FakeMidiDevice{"Recorder"}});
    BenchWindow w(midi);
    w.ui().EditDuration->setText(QStringLiteral("5"));
    w.ui().EditNoteTo->setText(QStringLiteral("10001"));  // position 2 is the point: 10,000 notes
    std::atomic<bool> done{false};
    std::vector<std::thread> busy;
    for (int i = 0; i < kBusyThreads; ++i)
        busy.emplace_back([&done] {
            volatile std::uint64_t x = 0;
            while (!done.load(std::memory_order_relaxed)) x = x + 1;
        });
    double drift = 0;
    for (auto _ : state) {
        const std::size_t first = midi.Records().size();
        w.PlayToEnd();
        std::vector<Clock::time_point> ons;
        for (std::size_t i = first; i < midi.Records().size(); ++i) {
            const auto& r = midi.Records()[i];
            if (r.kind == sonorix::MidiRecord::rkMessage && (r.value & 0xF0) == 0x90) ons.push_back(r.time);
        }
        if (ons.size() != 10000) state.SkipWithError("expected 10,000 notes");
        drift = Ms(ons.back() - ons.front()) - 5.0 * double(ons.size() - 1);
    }
    done = true;
    for (auto& t : busy) t.join();
    state.counters["last_note_late_ms"] = drift;
}
BENCHMARK(BM_PlaybackDrift<0>)->Name("BM_PlaybackDrift/idle")->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlaybackDrift<2>)->Name("BM_PlaybackDrift/busy")->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of the piano roll over the whole of pi at a zoom (the visible
// span in ms), with one voice or four (a canon of the start-up setup, each
// entering two seconds after the one before), beside a frame of an empty
// widget of the same size.
void BM_RollFrame(benchmark::State& state) {
    sonorix::FakeMidiOutSystem midi({sonorix::FakeMidiDevice{"Recorder"}});
    BenchWindow w(midi);
    w.ui().EditNoteTo->setText(QStringLiteral("1000004"));
    for (std::int64_t voice = 1; voice < state.range(1); ++voice) {
        w.form->fields().AddVoice();
        w.ui().EditNoteTo->setText(QStringLiteral("1000004"));
        w.ui().SpinVoiceDelay->setValue(static_cast<int>(voice * 2000));
    }
    w.form->RebuildRoll();
    sonorix::TPianoRoll* roll = w.form->pianoRoll();
    if (roll->voiceCount() != static_cast<std::size_t>(state.range(1))) state.SkipWithError("voices not drawn");
    roll->resize(900, 300);
    const std::int64_t span = state.range(0) == 0 ? roll->timeline()->TotalMs() : state.range(0);
    roll->setVisibleMs(span);
    roll->scrollToMs(roll->timeline()->TotalMs() / 2);
    QImage frame(roll->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        roll->render(&frame);
        benchmark::DoNotOptimize(frame.bits());
    }
    state.SetLabel((state.range(0) == 0 ? std::string("whole range") : std::to_string(state.range(0)) + " ms in view") +
                   ", " + std::to_string(state.range(1)) + (state.range(1) == 1 ? " voice" : " voices"));
}
BENCHMARK(BM_RollFrame)->ArgsProduct({{0, 3600000, 60000, 1000}, {1, 4}})->Unit(benchmark::kMillisecond);

void BM_EmptyFrame(benchmark::State& state) {
    QWidget empty;
    empty.resize(900, 300);
    QImage frame(empty.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        empty.render(&frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

// A rebuild of the roll over the whole of pi (every table in use): the time
// the GUI thread is held, by setSource against setSourceAsync. For the async
// rebuild that is the call plus, later, the swap of the result; the worker's
// build runs beside, with the GUI thread free, and is reported as worker_ms.
// The async call either copies the text, as after an edit of the data, or
// hands over the one the view already shares, as after an edit of a table.
enum class Rebuild { sync, asyncCopy, asyncShared };
template <Rebuild kMode>
void BM_RollRebuild(benchmark::State& state) {
    constexpr bool kAsync = kMode != Rebuild::sync;
    sonorix::TPianoRoll roll;
    roll.resize(900, 300);
    sonorix::Setup setup = sonorix::StartupSetup();
    setup.voices[0].useDurationTable = setup.voices[0].useInstrumentTable = setup.voices[0].useVolumeTable = true;
    setup.voices[0].range.noteTo = 2000000;
    const std::string& pi = sonorix::bench::PiText();
    const auto shared = std::make_shared<const std::string>(pi);
    std::vector<double> calls, copies, swaps, builds;
    for (auto _ : state) {
        if constexpr (!kAsync) {
            const auto start = Clock::now();
            roll.setSource(pi, setup);
            const auto end = Clock::now();
            calls.push_back(Ms(end - start));
            state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        } else {
            const auto start = Clock::now();
            auto text = kMode == Rebuild::asyncCopy ? std::make_shared<const std::string>(pi) : shared;
            const auto copied = Clock::now();
            roll.setSourceAsync(std::move(text), setup);
            const auto called = Clock::now();
            // Wait for the worker without running events: the result stays
            // posted, so delivering it times the swap alone.
            while (roll.buildsRunning() > 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
            const auto built = Clock::now();
            QCoreApplication::sendPostedEvents();
            const auto swapped = Clock::now();
            if (roll.sourcePending()) state.SkipWithError("the result was not swapped in");
            calls.push_back(Ms(called - start));
            copies.push_back(Ms(copied - start));
            swaps.push_back(Ms(swapped - built));
            builds.push_back(Ms(built - start));
            state.SetIterationTime(std::chrono::duration<double>((called - start) + (swapped - built)).count());
        }
    }
    if (!roll.timeline() || roll.timeline()->Last() < 1000000) state.SkipWithError("not the whole of pi");
    state.counters["call_median_ms"] = Percentile(calls, 0.5);
    state.counters["call_max_ms"] = *std::max_element(calls.begin(), calls.end());
    if constexpr (kAsync) {
        if (kMode == Rebuild::asyncCopy) {
            state.counters["copy_median_ms"] = Percentile(copies, 0.5);
            state.counters["copy_max_ms"] = *std::max_element(copies.begin(), copies.end());
        }
        state.counters["swap_max_ms"] = *std::max_element(swaps.begin(), swaps.end());
        state.counters["worker_ms"] = Percentile(builds, 0.5);
    }
}
BENCHMARK(BM_RollRebuild<Rebuild::sync>)
    ->Name("BM_RollRebuild/sync")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RollRebuild<Rebuild::asyncCopy>)
    ->Name("BM_RollRebuild/async_copy")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RollRebuild<Rebuild::asyncShared>)
    ->Name("BM_RollRebuild/async_shared")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The largest range that fits the writer: 12,797 notes of pi.dat.
void BM_ExportLargest(benchmark::State& state) {
    QTemporaryDir dir;
    sonorix::FakeMidiOutSystem midi({sonorix::FakeMidiDevice{"Recorder"}});
    BenchWindow w(midi);
    w.dialogs.file = dir.filePath(QStringLiteral("pi.mid"));
    // "3." then digits: every position but the "." has a note.
    w.ui().EditNoteTo->setText(QStringLiteral("12798"));
    for (auto _ : state) w.ui().AcExportMidi->trigger();
}
BENCHMARK(BM_ExportLargest)->Unit(benchmark::kMillisecond)->UseRealTime();

// Counts note-ons and presses Stop after a given number, keeping nothing.
class CountingSystem : public sonorix::MidiOutSystem {
public:
    std::function<void()> onLimit;
    std::int64_t limit = 0;
    std::int64_t notes = 0;
    std::int32_t DeviceCount() override { return 1; }
    std::optional<sonorix::MidiDeviceCaps> DeviceCaps(std::int32_t) override { return sonorix::MidiDeviceCaps{}; }
    std::unique_ptr<sonorix::MidiOutPort> Open(std::int32_t) override {
        struct Port : sonorix::MidiOutPort {
            CountingSystem& s;
            explicit Port(CountingSystem& system) : s(system) {}
            void ShortMessage(std::uint32_t word) override {
                if ((word & 0xF0) == 0x90 && ++s.notes == s.limit && s.onLimit) s.onLimit();
            }
            sonorix::MidiResult SetVolume(std::uint32_t) override { return sonorix::MidiResult::ok; }
        };
        return std::make_unique<Port>(*this);
    }
};

// 100,000 positions of a looping playback: memory must stay flat (measure
// the process's peak with /usr/bin/time -v and compare with the load alone).
void BM_LoopPlayback100k(benchmark::State& state) {
    CountingSystem midi;
    BenchWindow w(midi);
    w.ui().EditDuration->setText(QStringLiteral("0"));
    w.ui().EditNoteTo->setText(QStringLiteral("1000"));
    w.ui().cbLoop->setChecked(true);
    midi.onLimit = [&w] { w.form->AcStopExecute(); };
    for (auto _ : state) {
        midi.notes = 0;
        midi.limit = 100000;
        w.PlayToEnd();
    }
    state.counters["notes"] = double(midi.notes);
}
BENCHMARK(BM_LoopPlayback100k)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// From Cancel in Export audio's progress window to the job's end reaching
// the window, which then closes and deletes that window, the render well
// under way, beside the floor of the same window: a call
// queued to it and run. "max_ms" is the longest of the runs; it is to stay
// under 50 ms.
enum class CancelBy { None, Button, Slot, Escape };

template <CancelBy kBy>
void BM_CancelExport(benchmark::State& state) {
    constexpr bool kCancel = kBy != CancelBy::None;
    QTemporaryDir dir;
    sonorix::FakeMidiOutSystem midi({sonorix::FakeMidiDevice{"Recorder"}});
    sonorix::SynthEngine engine;
    BenchWindow w(midi, true, &engine);
    w.ui().EditNoteTo->setText(QStringLiteral("1000000"));
    double longest = 0;
    for (auto _ : state) {
        Clock::time_point start;
        if (kCancel) {
            // The last run's progress window goes first, so that only this run's is found.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            w.dialogs.file = dir.filePath(QStringLiteral("pi.flac"));
            w.ui().AcExportAudio->trigger();
            const QPointer<QProgressDialog> progress =
                w.form->findChild<QProgressDialog*>(QStringLiteral("AudioProgress"));
            // A few reports in: the SoundFont loaded, the sound flowing.
            while (progress && progress->value() < 2) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (!progress) {
                state.SkipWithError(("the export ended by itself: " + w.dialogs.error.toStdString()).c_str());
                break;
            }
            start = Clock::now();
            if (kBy == CancelBy::Button) {
                emit progress->canceled();
            } else if (kBy == CancelBy::Slot) {
                progress->cancel();
            } else {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(progress, &escape);
            }
            // The dialog hides itself at once; it is gone, and the window
            // told, once the job has finished.
            while (w.form->audioExportRunning()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        } else {
            bool ran = false;
            start = Clock::now();
            QMetaObject::invokeMethod(w.form.get(), [&ran] { ran = true; }, Qt::QueuedConnection);
            while (!ran) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        const double ms = Ms(Clock::now() - start);
        longest = std::max(longest, ms);
        state.SetIterationTime(ms / 1000.0);
        while (w.form->audioExportRunning()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    state.counters["max_ms"] = longest;
}
BENCHMARK(BM_CancelExport<CancelBy::None>)->Name("BM_CancelExport/floor_queued_call")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CancelExport<CancelBy::Button>)->Name("BM_CancelExport/audio_cancel_button")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CancelExport<CancelBy::Slot>)->Name("BM_CancelExport/audio_dialog_cancel")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CancelExport<CancelBy::Escape>)->Name("BM_CancelExport/audio_escape_key")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Loading pi.dat into the window alone, for the peak-memory baseline.
void BM_WindowLoadPi(benchmark::State& state) {
    CountingSystem midi;
    BenchWindow w(midi, false);
    for (auto _ : state) w.form->LoadData(QString::fromUtf8(kPiFile));
}
BENCHMARK(BM_WindowLoadPi)->Unit(benchmark::kMillisecond);

// From constructing the window to its first paint being possible.
template <bool kSynth>
void BM_StartUp(benchmark::State& state) {
    ScriptedDialogs dialogs;
    sonorix::SynthEngine engine;
    for (auto _ : state) {
        sonorix::PlatformMidiOutSystem platform(engine);
        sonorix::FakeMidiOutSystem fake({sonorix::FakeMidiDevice{"Recorder"}});
        sonorix::FormDependencies deps;
        deps.dialogs = &dialogs;
        deps.midiSystem = kSynth ? static_cast<sonorix::MidiOutSystem*>(&platform) : &fake;
        const auto start = Clock::now();
        sonorix::TForm1 form(deps);
        form.show();
        QApplication::processEvents();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_StartUp<false>)->Name("BM_StartUp/recorder")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartUp<true>)->Name("BM_StartUp/synthesizer")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    sonorix::TApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
