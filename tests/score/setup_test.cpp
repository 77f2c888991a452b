// SPDX-License-Identifier: GPL-3.0-or-later
#include "score/setup.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace sonorix {
namespace {

TEST(Setup, SettingsRoundTripKeepsEverything) {
    sonorix::Setup s = StartupSetup();
    s.useDurationTable = true;
    s.useVolumeTable = true;
    s.loop = true;
    s.durationConstant = 90;
    s.volumeConstant = 300;
    s.instrumentConstant = 42;
    s.tables[mkNote].push_back("a=C#3");
    s.range = {5, 70, -3, 2, 1000};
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
        v.instrumentValue = c.stored;
        EXPECT_EQ(SetupFromSettings(v).instrumentConstant, c.selected) << c.stored;
    }
    // A memo holds lines, so a value with a line break makes two and a
    // final empty line does not count.
    SettingsValues v;
    v.notes = {"1=C4", "2=D4\n3=E4", ""};
    EXPECT_EQ(SetupFromSettings(v).tables[mkNote], (std::vector<std::string>{"1=C4", "2=D4", "3=E4"}));
}

TEST(Setup, AFileWithoutKeysGivesTheSettingsDefaultsAndEmptyTables) {
    test::TempFolder folder;
    const sonorix::Setup s = LoadSetup(folder / "missing.314");
    EXPECT_EQ(s.durationConstant, 250);
    EXPECT_EQ(s.volumeConstant, 127);
    EXPECT_EQ(s.range.noteTo, 500);
    for (const auto& table : s.tables) EXPECT_TRUE(table.empty());
}

}  // namespace
}  // namespace sonorix
