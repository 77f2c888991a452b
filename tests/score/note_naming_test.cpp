// SPDX-License-Identifier: GPL-3.0-or-later
// A settings file chooses the note table's middle C with
// note_names=scientific; without it the tables read as stored files do.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "mapping/note_names.h"
#include "mapping/scales.h"
#include "score/note_event.h"
#include "score/setup.h"
#include "temp_folder.h"

namespace sonorix {
namespace {

// Checks that a note table can be read under two conventions for middle C, and that the choice
// survives from the settings file to the sounding note. The same text C4 means 72 in the stored
// naming and 60 in the scientific one. The naming belongs to a voice, so the tests follow it
// through name and number conversion, a score, the table fillers and a saved file that holds two
// voices with their own choice.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    // Copies the whole file in one go; binary mode keeps the CR LF pairs that the searches below
    // include.
    text << in.rdbuf();
    return text.str();
}

struct NamingCase {
    const char* name;
    NoteNaming naming;
    std::int32_t number;
};

class TableNamingTest : public ::testing::TestWithParam<NamingCase> {};

TEST_P(TableNamingTest, ReadsAndWritesTheSameNote) {
    const NamingCase& c = GetParam();
    EXPECT_EQ(TableNoteNumber(c.name, c.naming), c.number);
    EXPECT_EQ(TableNoteName(c.number, c.naming), c.name);
}

// A scientific octave n starts at (n + 1) * 12, so A0 is 12 + 9 = 21, and a stored one at (n + 2)
// * 12. B-2 works out to -1, the same number that stands for no note.
INSTANTIATE_TEST_SUITE_P(Names, TableNamingTest,
                         ::testing::Values(NamingCase{"C4", NoteNaming::Stored, 72}, NamingCase{"C3", NoteNaming::Stored, 60},
                                           NamingCase{"C4", NoteNaming::Scientific, 60},
                                           NamingCase{"A0", NoteNaming::Scientific, 21},
                                           NamingCase{"G9", NoteNaming::Scientific, 127},
                                           NamingCase{"C-1", NoteNaming::Scientific, 0},
                                           NamingCase{"B-2", NoteNaming::Scientific, -1}),
                         [](const auto& p) {
                             // C4 is listed under both conventions, so the convention is added to
                             // keep the test names unique.
                             std::string n = std::string(p.param.name) +
                                             (p.param.naming == NoteNaming::Stored ? "Stored" : "Scientific");
                             // Test names may not contain a minus sign, so C-1 becomes Cm1.
                             for (char& ch : n)
                                 if (ch == '-') ch = 'm';
                             return n;
                         });

TEST(TableNaming, NoNoteStaysNoNoteInEither) {
    for (const NoteNaming naming : {NoteNaming::Stored, NoteNaming::Scientific}) {
        EXPECT_EQ(TableNoteNumber("", naming), -1);
        EXPECT_EQ(TableNoteNumber("H4", naming), -1);
        // A leading space is not skipped: the name must match from its first character.
        EXPECT_EQ(TableNoteNumber(" C4", naming), -1);
    }
}

TEST(TableNaming, ScoreSoundsTheVoicesConvention) {
    VoiceSetup voice = StartupVoice();
    voice.tables[mkNote] = {"0=C4", "1=A0"};
    voice.range = {1, 2, 1, 1, 1};
    const std::string data = "01\r\n";
    {
        Score stored(data, voice);
        EXPECT_EQ(stored.Resolve(1).note, 72);
    }
    // The table is untouched; only the way it is read changes, so the text stays C4 while the
    // number drops by an octave, from 72 to 60.
    voice.noteNames = NoteNaming::Scientific;
    Score scientific(data, voice);
    EXPECT_EQ(scientific.Resolve(1).note, 60);
    EXPECT_EQ(scientific.Resolve(2).note, 21);
    EXPECT_EQ(scientific.Resolve(1).noteText, "C4");
}

TEST(TableNaming, FillFromScaleWritesTheConvention) {
    ScaleFill fill;
    fill.symbols = "01";
    fill.lowest = 60;
    // 60 is C3 in the stored naming and C4 in the scientific one, so the fill must write different
    // text for the same note.
    EXPECT_EQ(FillFromScale(fill).lines, (std::vector<std::string>{"0=C3", "1=D3"}));
    fill.naming = NoteNaming::Scientific;
    EXPECT_EQ(FillFromScale(fill).lines, (std::vector<std::string>{"0=C4", "1=D4"}));
    // Both drum fills mean note 36: scientific C2 is (2 + 1) * 12, stored C1 is (1 + 2) * 12.
    EXPECT_EQ(FillDrums("0", NoteNaming::Scientific).lines, (std::vector<std::string>{"0=C2"}));
    EXPECT_EQ(FillDrums("0").lines, (std::vector<std::string>{"0=C1"}));
}

TEST(TableNaming, ASettingsFileRoundTripsTheChoice) {
    test::TempFolder folder;
    const auto file = folder / "sci.314";
    {
        std::ofstream out(file, std::ios::binary);
        // The second voice has no key of its own and must read as stored, not take over the first
        // voice's choice. The surrounding block closes the file, so the text is written out before
        // it is loaded.
        out << "[pi]\r\nnote_names=scientific\r\n[notes]\r\n0=C4\r\n[voice2]\r\nchannel=2\r\n";
    }
    sonorix::Setup s = LoadSetup(file);
    ASSERT_EQ(s.voices.size(), 2u);
    EXPECT_EQ(s.voices[0].noteNames, NoteNaming::Scientific);
    EXPECT_EQ(s.voices[1].noteNames, NoteNaming::Stored);
    s.voices[1].noteNames = NoteNaming::Scientific;
    SaveSetup(file, s);
    EXPECT_EQ(LoadSetup(file), s);
    const std::string text = ReadText(file);
    // The header in the search ties the key to the first voice; the next search uses the line
    // solo=0 in the same way for the second.
    EXPECT_NE(text.find("[pi]\r\nnote_names=scientific\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("solo=0\r\nnote_names=scientific\r\n"), std::string::npos) << text;

    // Written only when set: a file of the stored files' names has no key.
    const auto plain = folder / "plain.314";
    SaveSetup(plain, StartupSetup());
    EXPECT_EQ(ReadText(plain).find("note_names"), std::string::npos);
    // Set back in a file that had it, the file says so.
    s.voices[0].noteNames = NoteNaming::Stored;
    s.voices[1].noteNames = NoteNaming::Stored;
    SaveSetup(file, s);
    EXPECT_EQ(LoadSetup(file), s);
    EXPECT_EQ(ReadText(file).find("scientific"), std::string::npos);
}

}  // namespace
}  // namespace sonorix
