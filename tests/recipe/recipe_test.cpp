// SPDX-License-Identifier: GPL-3.0-or-later
#include "recipe/recipe.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "common/error.h"
#include "recipe/sha256.h"
#include "temp_folder.h"

namespace sonorix {
namespace {

namespace fs = std::filesystem;

// Three voices, one with a table name outside ASCII (saved in
// Windows-1252) and a range of its own.
Setup SeveralVoices() {
    Setup setup = StartupSetup();
    setup.voices.push_back(AddedVoice(1));
    setup.voices.push_back(AddedVoice(2));
    setup.voices[1].tables[0].push_back("\xC3\xA9=C5");  // é
    setup.voices[1].range.noteFrom = 40;
    setup.voices[2].pan = 20;
    setup.voices[2].mute = true;
    setup.loop = true;
    return setup;
}

Recipe Sample() {
    Recipe r;
    r.settings = SettingsTextOf(SeveralVoices());
    r.dataName = "pi.dat";
    r.dataFolder = "/usr/share/sonorix";
    r.dataSize = 1000002;
    r.dataSha256 = std::string(64, 'a');
    r.from = 7;
    r.to = 900;
    return r;
}

TEST(Recipe, SettingsTextLoadsAsTheSetupItWasMadeOf) {
    const sonorix::Setup setup = SeveralVoices();
    const std::string text = SettingsTextOf(setup);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_NE(text.find("[voice3]"), std::string::npos);
    EXPECT_NE(text.find("\xC3\xA9=C5"), std::string::npos) << "kept in UTF-8";
    EXPECT_EQ(SetupOfSettingsText(text), setup);
}

// A recipe is text in memory: no temporary folder (a read-only or missing
// one made every heard export fail), and the same text a settings file of
// the setup holds.
TEST(Recipe, SettingsTextNeedsNoTemporaryFolder) {
    const char* was = std::getenv("TMPDIR");
    const std::string saved = was ? was : "";
    ::setenv("TMPDIR", "/nonexistent/sonorix-no-temp", 1);
    const sonorix::Setup setup = SeveralVoices();
    std::string text;
    EXPECT_NO_THROW(text = SettingsTextOf(setup));
    EXPECT_EQ(SetupOfSettingsText(text), setup);
    if (was) ::setenv("TMPDIR", saved.c_str(), 1);
    else ::unsetenv("TMPDIR");

    const test::TempFolder folder;
    const fs::path file = folder.path() / "setup.314";
    SaveSetup(file, setup);
    EXPECT_EQ(SetupOfSettingsText(text), LoadSetup(file));
}

TEST(Recipe, SettingsTooLargeForAFileAreRefusedAsAFileIs) {
    std::string huge = "[pi]\nduration=1\n";
    huge.resize(3u << 20, ';');
    try {
        (void)SetupOfSettingsText(huge);
        FAIL() << "loaded";
    } catch (const Error& e) {
        EXPECT_NE(e.reason().find("more than the 2 MB"), std::string::npos) << e.reason();
    }
}

TEST(Recipe, TextRoundTrips) {
    std::vector<Recipe> cases;
    cases.push_back(Sample());
    Recipe clip = Sample();
    clip.clipMs = 30000;
    clip.speed = "1.5";
    clip.voice = 3;
    cases.push_back(clip);
    Recipe odd = Sample();
    odd.dataName = "100% of\nit.txt";  // a name can hold what the text form escapes
    odd.dataFolder = "C:\\data %0A";
    odd.numbers = true;
    odd.settings.clear();
    cases.push_back(odd);
    odd.settings = "[notes]\n\xC3\xA9=C5\n";
    cases.push_back(odd);
    odd.settings = "a line with CR\r\n";
    odd.dataName = "x\n[Sonorix recipe]\nversion=0";  // a name that looks like the marker
    cases.push_back(odd);
    for (const Recipe& r : cases) {
        // ASCII alone, whatever the names and tables: a tag that re-encodes its text cannot change it.
        for (const char c : RecipeText(r))
            ASSERT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << RecipeText(r);
        const auto back = FindRecipe(RecipeComment(r));
        ASSERT_TRUE(back) << RecipeText(r);
        EXPECT_EQ(*back, r) << RecipeText(r);
    }
}

TEST(Recipe, FoundAmidOtherTextWithEitherLineEnd) {
    Recipe r = Sample();
    r.clipMs = 1500;
    std::string crlf;
    for (const char c : RecipeText(r)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const std::string& text : {"before\n" + RecipeText(r) + "after", "x\r\n" + crlf}) {
        const auto back = FindRecipe(text);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, r);
    }
    EXPECT_EQ(RangeInWords(r), "Positions 7 to 900 of pi.dat, a clip of 0:02 from position 7");
}

TEST(Recipe, NoneInTextWithoutItsMarker) {
    EXPECT_FALSE(FindRecipe(""));
    EXPECT_FALSE(FindRecipe("Positions 1 to 500 of pi.dat\nversion=1\n"));
}

TEST(Recipe, DamagedRecipesSaySo) {
    const std::string good = RecipeText(Sample());
    const auto without = [&](std::string_view field) {
        std::string text = good;
        const std::size_t at = text.find(std::string("\n") + std::string(field) + "=");
        text.erase(at + 1, text.find('\n', at + 1) - at);
        return text;
    };
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::vector<std::string> damaged = {
        good.substr(0, good.size() / 2),                 // cut short
        good.substr(0, good.find("[end of")),            // no end marker
        without("data-sha256"),
        without("from"),
        replaced("data-size=1000002", "data-size=lots"),
        replaced("from=7", "from=7x"),
        replaced("settings-lines=", "settings-lines=9999"),
        replaced("to=900\n", "to=900\nclip-ms=0\n"),
        replaced("to=900\n", "to=900\nvoice=17\n"),
        replaced("data=pi.dat", "data=../../etc/passwd"),
        replaced("data=pi.dat", "data=..%5Csecret.dat"),
        replaced("data=pi.dat", "data=.."),
    };
    for (const std::string& text : damaged) EXPECT_THROW(FindRecipe(text), Error) << text;
}

TEST(Recipe, MadeFromARun) {
    const test::TempFolder folder;
    const fs::path data = folder.Put("digits.txt", "31415926535\r\n");
    sonorix::Setup setup = SeveralVoices();
    setup.voices[0].range.noteFrom = 3;
    setup.voices[0].range.noteTo = 9;
    const Recipe r = MakeRecipe(setup, data, false, 4000);
    EXPECT_EQ(r.dataName, "digits.txt");
    EXPECT_EQ(fs::path(r.dataFolder), folder.path());
    EXPECT_EQ(r.dataSize, 13u);
    EXPECT_EQ(r.dataSha256, Sha256Hex("31415926535\r\n"));
    EXPECT_EQ(r.from, 3);
    EXPECT_EQ(r.to, 9);
    EXPECT_EQ(r.clipMs, 4000);
    EXPECT_EQ(SetupOfSettingsText(r.settings), setup);
}

// Where the data is found: the folders in the order they are looked in,
// each holding the right bytes, other bytes, or nothing.
TEST(Recipe, DataFoundByNameAndHash) {
    const test::TempFolder folder;
    const std::string bytes = "2718281828\r\n";
    for (const char* sub : {"program", "opened", "made"}) fs::create_directories(folder / sub);
    Recipe r;
    r.dataName = "pi.dat";
    r.dataFolder = (folder / "made").string();
    r.dataSize = bytes.size();
    r.dataSha256 = Sha256Hex(bytes);
    const fs::path opened = folder / "opened" / "clip.flac";
    const std::vector<fs::path> program = {folder / "program"};

    // Only in the folder it was made in.
    folder.Put("made/pi.dat", bytes);
    EXPECT_EQ(FindRecipeData(r, opened, program), folder / "made" / "pi.dat");
    // A changed file beside the clip is passed over for the right one.
    folder.Put("opened/pi.dat", "2718281829\r\n");
    EXPECT_EQ(FindRecipeData(r, opened, program), folder / "made" / "pi.dat");
    // pi.dat where the program keeps it comes first.
    folder.Put("program/pi.dat", bytes);
    EXPECT_EQ(FindRecipeData(r, opened, program), folder / "program" / "pi.dat");
    // Another file is never looked for among the program's.
    Recipe other = r;
    other.dataName = "e.dat";
    folder.Put("program/e.dat", bytes);
    EXPECT_THROW(FindRecipeData(other, opened, program), Error);

    fs::remove(folder / "program" / "pi.dat");
    fs::remove(folder / "made" / "pi.dat");
    try {
        FindRecipeData(r, opened, program);
        FAIL() << "a changed file is no match";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("pi.dat"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("changed"), std::string::npos) << e.what();
    }
    fs::remove(folder / "opened" / "pi.dat");
    try {
        FindRecipeData(r, opened, program);
        FAIL() << "no file is no match";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("\"pi.dat\""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("not found"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace sonorix
