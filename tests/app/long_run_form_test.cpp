// SPDX-License-Identifier: GPL-3.0-or-later
// A long loop must not make the window grow: no memory kept per note, no
// descriptor or thread left behind.
#include <gtest/gtest.h>
#include <malloc.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/piano_roll.h"
#include "app/tform1.h"
#include "form_fixture.h"
#include "ui_TForm1.h"

namespace sonorix {
namespace {

// Counts note-ons and keeps nothing, so the test's own device grows nothing.
class CountingSystem final : public MidiOutSystem {
public:
    std::int32_t DeviceCount() override { return 1; }
    std::optional<MidiDeviceCaps> DeviceCaps(std::int32_t id) override {
        if (id < -1 || id > 0) return std::nullopt;
        MidiDeviceCaps caps{};
        return caps;
    }
    std::unique_ptr<MidiOutPort> Open(std::int32_t) override {
        class Port final : public MidiOutPort {
        public:
            explicit Port(std::int64_t& notes) : notes_(notes) {}
            void ShortMessage(std::uint32_t word) override {
                if ((word & 0xF0u) == 0x90u) ++notes_;
            }
            MidiResult SetVolume(std::uint32_t) override { return MidiResult::ok; }

        private:
            std::int64_t& notes_;
        };
        return std::make_unique<Port>(notes);
    }
    void SetSoundFont(const std::string&) override {}
    std::int64_t notes = 0;
};

int Entries(const char* folder) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

TEST(LongRun, TenThousandLoopedNotesLeaveTheWindowAsItWas) {
    testing::FakeEnvironment env;
    CountingSystem device;
    FormDependencies deps = env.deps();
    deps.midiSystem = &device;
    TForm1 form(deps);
    Ui::TForm1& ui = *form.ui();
    form.LoadData(QStringLiteral(SONORIX_BUILD_DIR "/bin/pi.dat"));
    ASSERT_GT(form.DataSize(), 1002);
    ui.EditDuration->setText(QStringLiteral("5"));
    ui.EditNoteFrom->setText(QStringLiteral("3"));
    ui.EditNoteTo->setText(QStringLiteral("1002"));  // ten passes of 1,000 notes
    ui.cbLoop->setChecked(true);
    ui.AcPlay->trigger();
    const auto playUntil = [&](std::int64_t notes) {
        // Every wake sounds a note or ends one.
        for (std::int64_t wakes = 0; device.notes < notes; ++wakes) {
            ASSERT_LT(wakes, 3 * notes) << "the run stopped sounding notes";
            ASSERT_TRUE(env.waiter.RunNext(form.transport()));
            QCoreApplication::processEvents();
        }
    };
    // The first pass settles what is made once (the list's rows, caches).
    playUntil(1000);
    // The roll's builds for the edits above run on threads of their own; one
    // still running would end, and take its thread and its memory, while the
    // loop is being measured.
    auto* roll = form.findChild<TPianoRoll*>();
    ASSERT_NE(roll, nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (roll->buildsRunning() > 0) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "a roll build never finished";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    QCoreApplication::processEvents();
    const std::size_t heap = mallinfo2().uordblks;
    const int descriptors = Entries("/proc/self/fd");
    const int threads = Entries("/proc/self/task");
    const auto objects = form.findChildren<QObject*>().size();
    playUntil(11000);
    EXPECT_TRUE(form.playing());
    EXPECT_EQ(ui.ListView1->rowCount(), kVisualisationRows);
    EXPECT_EQ(form.findChildren<QObject*>().size(), objects);
    EXPECT_EQ(Entries("/proc/self/fd"), descriptors);
    EXPECT_EQ(Entries("/proc/self/task"), threads);
    // Less than 16 bytes a note: a leak of any object per note shows.
    const std::size_t grown = mallinfo2().uordblks - std::min(heap, mallinfo2().uordblks);
    EXPECT_LT(grown, 160u * 1000u) << grown << " bytes more in use";
    ui.AcStop->trigger();
}

}  // namespace
}  // namespace sonorix
