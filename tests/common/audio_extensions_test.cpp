// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/audio_extensions.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

namespace sonorix {
namespace {

struct ExtensionCase {
    const char* file;
    std::optional<AudioFormat> format;
};

class AudioFormatOfTest : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(AudioFormatOfTest, ReadsTheExtensionInAnyCase) {
    const ExtensionCase c = GetParam();
    EXPECT_EQ(AudioFormatOf(c.file), c.format) << c.file;
}

INSTANTIATE_TEST_SUITE_P(
    Files, AudioFormatOfTest,
    ::testing::Values(ExtensionCase{"pi.wav", AudioFormat::Wav}, ExtensionCase{"PI.WAV", AudioFormat::Wav},
                      ExtensionCase{"/a/b.c/pi.Flac", AudioFormat::Flac},
                      ExtensionCase{"pi.ogg", AudioFormat::OggVorbis}, ExtensionCase{"pi.opus", AudioFormat::Opus},
                      ExtensionCase{"pi.mP3", AudioFormat::Mp3}, ExtensionCase{"pi.mid", std::nullopt},
                      ExtensionCase{"pi.wav.mid", std::nullopt}, ExtensionCase{"pi.aiff", std::nullopt},
                      ExtensionCase{"wav", std::nullopt}, ExtensionCase{".wav", std::nullopt},
                      ExtensionCase{"pi.", std::nullopt}, ExtensionCase{"pi.wavx", std::nullopt},
                      ExtensionCase{"", std::nullopt}));

// Each format's extension leads back to it, and no two share a name.
TEST(AudioExtensions, RoundTripAndAreDistinct) {
    std::set<std::string> extensions, names;
    for (const AudioFormat f : AllAudioFormats()) {
        EXPECT_EQ(AudioFormatOf("x" + AudioExtension(f)), f) << AudioExtension(f);
        extensions.insert(AudioExtension(f));
        names.insert(AudioFormatName(f));
    }
    EXPECT_EQ(extensions.size(), AllAudioFormats().size());
    EXPECT_EQ(names.size(), AllAudioFormats().size());
}

}  // namespace
}  // namespace sonorix
