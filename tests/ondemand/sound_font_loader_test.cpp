// SPDX-License-Identifier: GPL-3.0-or-later
#include "ondemand/sound_font_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "common/system_paths.h"
#include "ondemand/audio_libraries.h"

namespace sonorix {
namespace {

// FluidSynth as the program reaches it; the fixtures check it has loaded.
struct Synth {
    // Members are built in this order and destroyed in reverse. The table must come first because
    // the settings are made through it, and the synth must go before the settings it was made
    // from. The dereference needs the library to be loaded.
    const FluidSynthCalls& fluid = *FluidSynth();
    std::unique_ptr<fluid_settings_t, FluidSynthDelete> settings{fluid.new_fluid_settings()};
    std::unique_ptr<fluid_synth_t, FluidSynthDelete> synth;

    Synth(bool ownLoader, bool dynamicSamples) {
        // The settings are filled in before the synth is created from them.
        fluid.fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", dynamicSamples ? 1 : 0);
        fluid.fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
        synth.reset(fluid.new_fluid_synth(settings.get()));
        // The loader has to be in place before load is called, or FluidSynth's own would read the
        // file.
        if (ownLoader) UseSampleLoader(synth.get(), settings.get());
    }

    // The final 1 makes the channels choose their presets again from the font just loaded. The
    // result is the font's id or FLUID_FAILED.
    int load(const std::filesystem::path& file) { return fluid.fluid_synth_sfload(synth.get(), file.c_str(), 1); }

    // A short phrase on two programs, as the synth renders it.
    std::vector<float> phrase() {
        // Room for 8192 stereo frames, two floats each.
        std::vector<float> out(2 * 8192);
        fluid.fluid_synth_program_change(synth.get(), 0, 0);
        fluid.fluid_synth_program_change(synth.get(), 1, 40);
        fluid.fluid_synth_noteon(synth.get(), 0, 60, 110);
        fluid.fluid_synth_noteon(synth.get(), 1, 67, 90);
        // Both channels go into one buffer: left from index 0 and right from index 1, each in
        // steps of 2.
        fluid.fluid_synth_write_float(synth.get(), 8192, out.data(), 0, 2, out.data(), 1, 2);
        return out;
    }
};

class SoundFontLoaderTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // A fatal failure or a skip in SetUp keeps the test body from running, so no Synth is
        // built without the library.
        ASSERT_EQ(FluidSynthMissing(), std::nullopt);
        const auto found = FindSystemFile(GmSoundFont());
        if (!found) GTEST_SKIP() << "no General MIDI SoundFont installed";
        soundFont_ = *found;
    }
    std::filesystem::path soundFont_;
};

// Whole or preset by preset, the samples read are the ones FluidSynth reads.
TEST_P(SoundFontLoaderTest, SoundsAsFluidSynthsOwnLoader) {
    Synth plain(false, GetParam());
    Synth own(true, GetParam());
    ASSERT_NE(plain.load(soundFont_), FLUID_FAILED);
    ASSERT_NE(own.load(soundFont_), FLUID_FAILED);
    const std::vector<float> expected = plain.phrase();
    // Two silent synths would compare equal and prove nothing, so the reference must hold some
    // sound.
    ASSERT_NE(expected, std::vector<float>(expected.size(), 0.0f));
    EXPECT_EQ(own.phrase(), expected);
}

INSTANTIATE_TEST_SUITE_P(Samples, SoundFontLoaderTest, ::testing::Values(false, true),
                         [](const auto& test) { return test.param ? "ByPreset" : "Whole"; });

TEST(SoundFontLoader, RefusesWhatIsNoSoundFont) {
    // This test has no fixture and must check the library itself before it builds a Synth.
    ASSERT_EQ(FluidSynthMissing(), std::nullopt);
    const auto folder = std::filesystem::path(::testing::TempDir()) / "sound_font_loader";
    std::filesystem::create_directories(folder);
    // A path that does not exist, and the folder itself, which exists but is no file.
    std::vector<std::filesystem::path> files = {folder / "missing.sf2", folder};
    files.push_back(folder / "text.sf2");
    // The temporary stream closes at the end of the statement, so the text is on disk before any
    // load.
    std::ofstream(files.back()) << "RIFF, but not a SoundFont\n";
    // A real SoundFont's start: its reads run past the end of the file.
    if (const auto found = FindSystemFile(GmSoundFont())) {
        // The first 64 KiB keep a genuine header whose sizes promise more data than the file has.
        // This case is added only where a SoundFont is installed.
        std::vector<char> head(64 * 1024);
        std::ifstream(*found, std::ios::binary).read(head.data(), static_cast<std::streamsize>(head.size()));
        files.push_back(folder / "cut.sf2");
        std::ofstream(files.back(), std::ios::binary).write(head.data(), static_cast<std::streamsize>(head.size()));
    }
    for (const auto& file : files) {
        // A new synth for each file, so that no load depends on the one before.
        Synth own(true, false);
        EXPECT_EQ(own.load(file), FLUID_FAILED) << file;
    }
}

}  // namespace
}  // namespace sonorix
