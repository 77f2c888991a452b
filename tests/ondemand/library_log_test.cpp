// SPDX-License-Identifier: GPL-3.0-or-later
#include "ondemand/library_log.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/system_paths.h"
#include "ondemand/audio_libraries.h"
#include "temp_folder.h"

namespace sonorix {
namespace {

// A SoundFont cut short: FluidSynth and libinstpatch both have something to
// say, and the program's sink hears it all while stderr stays for the
// program's own line.
TEST(LibraryLog, ATruncatedSoundFontsMessagesReachTheSinkNotStderr) {
    const auto font = FindSystemFile(GmSoundFont());
    if (!font) GTEST_SKIP() << "no General MIDI SoundFont installed";
    test::TempFolder folder;
    std::string head(64 * 1024, '\0');
    std::ifstream(*font, std::ios::binary).read(head.data(), std::streamsize(head.size()));
    const std::filesystem::path cut = folder.Put("cut.sf2", head);

    ASSERT_NE(FluidSynth(), nullptr) << FluidSynthMissing().value_or("");
    const FluidSynthCalls& fluid = *FluidSynth();
    std::vector<LibraryMessage> heard;
    const LibraryLogSink before = SetLibraryLogSink([&heard](const LibraryMessage& m) { heard.push_back(m); });
    ::testing::internal::CaptureStderr();
    {
        std::unique_ptr<fluid_settings_t, FluidSynthDelete> settings{fluid.new_fluid_settings()};
        fluid.fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
        std::unique_ptr<fluid_synth_t, FluidSynthDelete> synth{fluid.new_fluid_synth(settings.get())};
        ASSERT_TRUE(synth);
        EXPECT_EQ(fluid.fluid_synth_sfload(synth.get(), cut.c_str(), 0), FLUID_FAILED);
    }
    const std::string printed = ::testing::internal::GetCapturedStderr();
    SetLibraryLogSink(before);
    EXPECT_EQ(printed, "");
    std::set<std::string> libraries;
    bool anError = false;
    for (const LibraryMessage& m : heard) {
        EXPECT_FALSE(m.text.empty()) << m.library;
        libraries.insert(m.library);
        anError = anError || m.level == LibraryLogLevel::Error;
    }
    EXPECT_TRUE(anError);
    EXPECT_TRUE(libraries.count("FluidSynth"));
    // Debian's FluidSynth reads DLS files through libinstpatch, which asserts
    // on the cut file through GLib's log.
    if (::dlopen("libinstpatch-1.0.so.2", RTLD_LAZY | RTLD_NOLOAD)) {
        EXPECT_TRUE(libraries.count("libinstpatch"));
    }
}

}  // namespace
}  // namespace sonorix
