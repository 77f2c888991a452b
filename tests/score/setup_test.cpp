// SPDX-License-Identifier: GPL-3.0-or-later
#include "score/setup.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "temp_folder.h"

namespace sonorix {
namespace {

// Checks that a Setup survives both its conversion to settings values and a trip through a file,
// and works out which of its voices are heard. The in-memory path runs through SettingsFromSetup
// and SetupFromSettings, the file path through SaveSetup and LoadSetup in a temporary folder; both
// compare whole Setup values. The tests start from StartupSetup, which holds one voice, and grow
// it with AddedVoice, whose argument is the zero-based place of the new voice.
TEST(Setup, SettingsRoundTripKeepsEverything) {
    sonorix::Setup s = StartupSetup();
    s.voices[0].useDurationTable = true;
    s.voices[0].useVolumeTable = true;
    s.loop = true;
    s.voices[0].durationConstant = 90;
    // 300 is above the MIDI maximum of 127, yet the comparisons below need it back unchanged, so
    // neither path may clamp it.
    s.voices[0].volumeConstant = 300;
    s.voices[0].instrumentConstant = 42;
    s.voices[0].tables[mkNote].push_back("a=C#3");
    // The -3 makes the sign part of what has to survive in the file's text.
    s.voices[0].range = {5, 70, -3, 2, 1000};
    s.soundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    EXPECT_EQ(SetupFromSettings(SettingsFromSetup(s)), s);

    test::TempFolder folder;
    SaveSetup(folder / "all.314", s);
    EXPECT_EQ(LoadSetup(folder / "all.314"), s);
}

TEST(Setup, ReadsAsTheWindowShowsIt) {
    struct Case {
        std::int32_t stored;
        std::int32_t selected;
    };
    // An instrument the list does not have selects none.
    for (const Case c : {Case{0, 0}, Case{127, 127}, Case{128, -1}, Case{-1, -1}, Case{-7, -1}}) {
        SettingsValues v;
        v.voices[0].instrumentValue = c.stored;
        // MIDI programs run from 0 to 127, so 128 is the first value past the end; it and both
        // negative values collapse to the same -1.
        EXPECT_EQ(SetupFromSettings(v).voices[0].instrumentConstant, c.selected) << c.stored;
    }
    // A memo holds lines, so a value with a line break makes two and a
    // final empty line does not count.
    SettingsValues v;
    v.voices[0].notes = {"1=C4", "2=D4\n3=E4", ""};
    EXPECT_EQ(SetupFromSettings(v).voices[0].tables[mkNote], (std::vector<std::string>{"1=C4", "2=D4", "3=E4"}));
}

TEST(Setup, AFileWithoutKeysGivesTheSettingsDefaultsAndEmptyTables) {
    test::TempFolder folder;
    // Nothing was saved under this name, so loading must fall back to defaults instead of
    // throwing.
    const sonorix::Setup s = LoadSetup(folder / "missing.314");
    EXPECT_EQ(s.voices[0].durationConstant, 250);
    EXPECT_EQ(s.voices[0].volumeConstant, 127);
    EXPECT_EQ(s.voices[0].range.noteTo, 500);
    for (const auto& table : s.voices[0].tables) EXPECT_TRUE(table.empty());
}


TEST(Setup, FourVoicesRoundTripThroughAFile) {
    sonorix::Setup s = StartupSetup();
    s.voices[0].pan = 20;
    for (std::size_t i = 1; i < 4; ++i) {
        VoiceSetup v = AddedVoice(i);
        EXPECT_EQ(v.channel, static_cast<std::int32_t>(i) + 1);
        v.tables[mkNote] = {"0=C" + std::to_string(i)};
        v.useDurationTable = true;
        v.instrumentConstant = -1;
        v.range.durationFrom = 7;
        v.delayMs = 2000;
        v.pan = 0;
        // Mute and solo are set on different voices, so a path that swapped the two flags would
        // fail the comparison.
        v.mute = i == 2;
        v.solo = i == 1;
        s.voices.push_back(v);
    }
    // Replaces the 4 that AddedVoice(3) gave, so a loader that derived the channel from the
    // voice's place would fail.
    s.voices[3].channel = 10;
    EXPECT_EQ(SetupFromSettings(SettingsFromSetup(s)), s);
    test::TempFolder folder;
    SaveSetup(folder / "four.314", s);
    EXPECT_EQ(LoadSetup(folder / "four.314"), s);
}

TEST(Setup, EveryVoiceIsOneOfTheListAndItsFieldsAreItsOwn) {
    sonorix::Setup s = StartupSetup();
    s.loop = true;
    s.soundFont = "gm.sf2";
    VoiceSetup second = AddedVoice(1);
    second.tables[mkNote] = {"0=C2"};
    second.delayMs = 2000;
    s.voices.insert(s.voices.end(), {second, AddedVoice(2)});
    ASSERT_EQ(s.voices.size(), 3u);
    EXPECT_EQ(s.voices.at(1), second);
    EXPECT_TRUE(s.loop);
    EXPECT_EQ(s.soundFont, "gm.sf2");
    EXPECT_EQ(s.voices.at(0), StartupSetup().voices.at(0));
    EXPECT_EQ(&s.voices.at(2), &s.voices[2]);
    EXPECT_THROW(s.voices.at(3), std::out_of_range);
}

TEST(Setup, SoloWinsAndMuteSilences) {
    struct Case {
        const char* voices;  // per voice: '.' plain, 'm' muted, 's' soloed, 'b' both
        std::vector<std::size_t> sounding;
    };
    const Case cases[] = {
        {".", {0}},           {"m", {}},           {"....", {0, 1, 2, 3}}, {".m.m", {0, 2}},
        {"..s.", {2}},        {"s..s", {0, 3}},    {"m.s.", {2}},          {"b.s.", {2}},
        {"b...", {}},         {"mmmm", {}},
    };
    for (const Case& c : cases) {
        sonorix::Setup s = StartupSetup();
        for (std::size_t i = 0; c.voices[i]; ++i) {
            if (i > 0) s.voices.push_back(AddedVoice(i));
            // A muted voice stays silent even when soloed, but its solo still shuts out the plain
            // voices: "b..." gives nothing, while "b.s." leaves only voice 2.
            s.voices.at(i).mute = c.voices[i] == 'm' || c.voices[i] == 'b';
            s.voices.at(i).solo = c.voices[i] == 's' || c.voices[i] == 'b';
        }
        EXPECT_EQ(SoundingVoices(s), c.sounding) << c.voices;
    }
}

}  // namespace
}  // namespace sonorix
