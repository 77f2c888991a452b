// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini_file.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/error.h"
#include "owner_file_rights.h"
#include "temp_folder.h"

namespace sonorix {
namespace {

using namespace std::string_literals;
using IniFileTest = test::TempFolderTest;

struct ReadCase {
    std::string name;
    std::string file;
    std::string section;
    std::string key;
    std::string expected;  // "<none>" for the fallback
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class IniRead : public test::TempFolderTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(IniRead, ReadsAsTheWindowsProfileFunctionsDo) {
    const auto& c = GetParam();
    IniFile ini(Put("a.ini", c.file));
    EXPECT_EQ(ini.ReadString(c.section, c.key, "<none>"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniRead,
    ::testing::Values(
        ReadCase{"CrLf", "[s]\r\nk=v\r\n", "s", "k", "v"},
        ReadCase{"Lf", "[s]\nk=v\n", "s", "k", "v"},
        ReadCase{"LoneCr", "[s]\rk=v", "s", "k", "v"},
        ReadCase{"MixedEnds", "[t]\r\n\n[s]\rx=1\nk=v", "s", "k", "v"},
        ReadCase{"BlanksTrimmed", "  [ s ]  \r\n \t k \t=  v w \t\r\n", "s", "k", "v w"},
        ReadCase{"SectionCase", "[PI]\r\nk=v\r\n", "Pi", "k", "v"},
        ReadCase{"KeyCase", "[s]\r\nNote_To=v\r\n", "s", "note_to", "v"},
        ReadCase{"Cp1252LetterCase", "[s]\r\n\xC9=v\r\n", "s", "\xC3\xA9", "v"},
        ReadCase{"DoubleQuotes", "[s]\r\nk=\" v \"\r\n", "s", "k", " v "},
        ReadCase{"SingleQuotes", "[s]\r\nk='v'\r\n", "s", "k", "v"},
        ReadCase{"UnmatchedQuotes", "[s]\r\nk=\"v'\r\n", "s", "k", "\"v'"},
        ReadCase{"LoneQuote", "[s]\r\nk=\"\r\n", "s", "k", "\""},
        ReadCase{"FirstEqualsSplits", "[s]\r\nk=a=b\r\n", "s", "k", "a=b"},
        ReadCase{"EmptyValue", "[s]\r\nk=\r\n", "s", "k", ""},
        ReadCase{"EmptyKey", "[s]\r\n=v\r\n", "s", "", "v"},
        ReadCase{"Bom", "\xEF\xBB\xBF[s]\r\nk=v\r\n", "s", "k", "v"},
        ReadCase{"CommentIsNoKey", "[s]\r\n;k=v\r\n", "s", ";k", "<none>"},
        ReadCase{"LineWithoutEqualsIsNoKey", "[s]\r\nk\r\n", "s", "k", "<none>"},
        ReadCase{"FirstKeyWins", "[s]\r\nk=1\r\nK=2\r\n", "s", "k", "1"},
        ReadCase{"FirstSectionWins", "[s]\r\nk=1\r\n[S]\r\nk=2\r\nj=3\r\n", "s", "j", "<none>"},
        ReadCase{"KeyBeforeAnySection", "k=v\r\n[s]\r\n", "s", "k", "<none>"},
        ReadCase{"HeaderRunsToLastBracket", "[a]b]x\r\nk=v\r\n", "a]b", "k", "v"},
        ReadCase{"BracketWithoutCloseIsAKey", "[s]\r\n[k=v\r\n", "s", "[k", "v"},
        ReadCase{"MissingSection", "[s]\r\nk=v\r\n", "t", "k", "<none>"},
        ReadCase{"EmptyFile", "", "s", "k", "<none>"},
        ReadCase{"ZeroByteIsText", "[s]\r\nk=a\0b\r\nj=c\r\n"s, "s", "j", "c"}),
    [](const auto& p) { return p.param.name; });

TEST_F(IniFileTest, MissingFileReadsAsEmptyAndIsNotCreated) {
    const auto file = dir_ / "none.ini";
    IniFile ini(file);
    EXPECT_EQ(ini.ReadString("s", "k", "d"), "d");
    EXPECT_EQ(ini.ReadInteger("s", "k", 7), 7);
    EXPECT_TRUE(ini.ReadBool("s", "k", true));
    EXPECT_TRUE(ini.ReadSectionValues("s").empty());
    ini.EraseSection("s");
    ini.Close();
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(IniFileTest, ReadsIntegersStrictly) {
    IniFile ini(Put("a.ini", "[s]\r\na=0x1F4\r\nb=$1f4\r\nc=12a\r\nd= -5 \r\ne=\r\nf=2\r\ng=yes\r\n"));
    EXPECT_EQ(ini.ReadInteger("s", "a", 1), 500);
    EXPECT_EQ(ini.ReadInteger("s", "b", 1), 500);
    EXPECT_EQ(ini.ReadInteger("s", "c", 1), 1);
    EXPECT_EQ(ini.ReadInteger("s", "d", 1), -5);
    EXPECT_EQ(ini.ReadInteger("s", "e", 1), 1);
    EXPECT_TRUE(ini.ReadBool("s", "f", false));
    EXPECT_FALSE(ini.ReadBool("s", "g", false));
    EXPECT_TRUE(ini.ReadBool("s", "g", true));
}

TEST_F(IniFileTest, SectionValuesInFileOrderEachKeyOnce) {
    IniFile ini(Put("a.ini", "[s]\r\nb = 2\r\n; c=3\r\n\r\na=\"1 \"\r\nB=4\r\nx\r\n=e\r\n[t]\r\nz=9\r\n"));
    EXPECT_EQ(ini.ReadSectionValues("S"), (std::vector<std::string>{"b=2", "a=1 ", "=e"}));
}

// In memory, the same bytes as the file the same changes write, in both
// encodings, and nothing written anywhere.
TEST_F(IniFileTest, HeldInMemoryGivesTheBytesTheFileWouldHold) {
    struct Case {
        const char* name;
        std::string start;
        std::string value;
    };
    const std::vector<Case> cases = {
        {"new", "", "plain"},
        {"merged, Windows-1252", "; note\n[pi]\nLoop=1\n\n[x]\nk=v\n", "caf\xC3\xA9"},
        {"merged, UTF-8 kept", "[pi]\nname=\xE2\x82\xAC\n", "\xE2\x82\xAC" "2"},
        {"no text", std::string("MThd\0\0\0\6", 8), "fresh"},
    };
    for (const Case& c : cases) {
        const auto file = Put("a.ini", c.start);
        IniFile onDisk(file);
        IniFile inMemory = IniFile::OfBytes(c.start);
        for (IniFile* ini : {&onDisk, &inMemory}) {
            ini->WriteString("pi", "loop", "0");
            ini->WriteString("pi", "name", c.value);
            ini->WriteString("fresh", "a", "b");
        }
        onDisk.Close();
        inMemory.Close();
        EXPECT_EQ(inMemory.Bytes(), Bytes(file)) << c.name;
        EXPECT_EQ(inMemory.ReadString("PI", "Name", ""), c.value) << c.name;
    }
    IniFile tooLarge = IniFile::OfBytes(std::string(IniFile::kMaxFileSize + 1, ';'));
    EXPECT_NE(tooLarge.ReadProblem(), "");
}

TEST_F(IniFileTest, UpdatesInPlaceAndKeepsEverythingElse) {
    const auto file = Put("a.ini",
                          "; top comment\n"
                          "[pi]\n"
                          "Loop = 1\n"
                          "; keep me\n"
                          "unknown=x\n"
                          "\n"
                          "[Other]\n"
                          "k=v\n"
                          "junk line\n"
                          "\n");
    IniFile ini(file);
    ini.WriteString("PI", "loop", "0");
    ini.WriteString("pi", "new", "n");
    ini.WriteString("other", "k2", "v2");
    ini.WriteString("fresh", "a", "b");
    ini.Close();
    EXPECT_EQ(Bytes(file),
              "; top comment\r\n"
              "[pi]\r\n"
              "Loop=0\r\n"
              "; keep me\r\n"
              "unknown=x\r\n"
              "new=n\r\n"
              "\r\n"
              "[Other]\r\n"
              "k=v\r\n"
              "junk line\r\n"
              "k2=v2\r\n"
              "\r\n"
              "[fresh]\r\n"
              "a=b\r\n");
}

TEST_F(IniFileTest, WritesGoToTheFirstOfDuplicates) {
    const auto file = Put("a.ini", "[s]\r\nk=1\r\nk=2\r\n[s]\r\nk=3\r\n");
    IniFile ini(file);
    ini.WriteString("s", "K", "9");
    ini.Close();
    EXPECT_EQ(Bytes(file), "[s]\r\nk=9\r\nk=2\r\n[s]\r\nk=3\r\n");
}

TEST_F(IniFileTest, EraseRemovesEveryOccurrenceAndNewSectionGoesLast) {
    const auto file = Put("a.ini", "[a]\r\nx=1\r\n[notes]\r\n0=C4\r\n[b]\r\ny=2\r\n[Notes]\r\n1=D4\r\n");
    IniFile ini(file);
    ini.EraseSection("notes");
    EXPECT_TRUE(ini.ReadSectionValues("notes").empty());
    ini.WriteString("notes", "5", "A4");
    ini.EraseSection("missing");
    ini.Close();
    EXPECT_EQ(Bytes(file), "[a]\r\nx=1\r\n[b]\r\ny=2\r\n[notes]\r\n5=A4\r\n");
}

TEST_F(IniFileTest, CloseWithoutChangesLeavesTheFileAlone) {
    const std::string bytes = "[s]\nk=\xE9\n";  // LF and Windows-1252: any rewrite would show
    const auto file = Put("a.ini", bytes);
    IniFile ini(file);
    ini.WriteString("s", "k", "\xC3\xA9");  // the same value
    ini.Close();
    EXPECT_EQ(Bytes(file), bytes);
}

TEST_F(IniFileTest, ValuesReadBackAsWritten) {
    const std::vector<std::string> values = {"", " C4", "C4 ", "\t", "\"x\"", "'y'", "\"", "\"'",
                                             "a=b", "=", "]", ";", "[s]", "\"\"", "'  '"};
    const auto file = dir_ / "a.ini";
    {
        IniFile ini(file);
        for (std::size_t i = 0; i < values.size(); ++i) ini.WriteString("s", std::to_string(i), values[i]);
        ini.Close();
    }
    IniFile ini(file);
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(ini.ReadString("s", std::to_string(i), "<none>"), values[i]) << i;
}

struct KeyCase {
    std::string name;
    std::string key;
    std::string value;
    bool storable;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class IniKeys : public test::TempFolderTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(IniKeys, StorableKeysReadBackAndOthersAreRefused) {
    const auto& c = GetParam();
    ASSERT_EQ(IniFile::IsStorable(c.key, c.value), c.storable);
    const auto file = dir_ / "a.ini";
    IniFile ini(file);
    if (!c.storable) {
        EXPECT_THROW(ini.WriteString("s", c.key, c.value), std::invalid_argument);
        return;
    }
    ini.WriteString("s", c.key, c.value);
    ini.WriteString("s", "after", "ok");
    ini.Close();
    IniFile back(file);
    EXPECT_EQ(back.ReadSectionValues("s"), (std::vector<std::string>{c.key + "=" + c.value, "after=ok"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniKeys,
    ::testing::Values(KeyCase{"Plain", "0", "C4", true}, KeyCase{"EmptyKey", "", "x", true},
                      KeyCase{"EmptyKeyAndValue", "", "", true}, KeyCase{"InnerBlanks", "a b", " v ", true},
                      KeyCase{"OpeningBracket", "[", "C4", true}, KeyCase{"Quote", "'", "'", true},
                      KeyCase{"ClosingBracket", "]", "[", true}, KeyCase{"WouldOpenSection", "[", "]", false},
                      KeyCase{"SectionHeader", "[x]", "1", false}, KeyCase{"Comment", ";", "C4", false},
                      KeyCase{"Blank", " ", "C4", false}, KeyCase{"TrailingBlank", "a ", "1", false},
                      KeyCase{"Equals", "a=b", "1", false}, KeyCase{"BreakInKey", "a\nb", "1", false},
                      KeyCase{"BreakInValue", "a", "1\r\n[x]", false}),
    [](const auto& p) { return p.param.name; });

TEST_F(IniFileTest, WritesWindows1252WhenItHoldsEveryCharacter) {
    const auto file = dir_ / "a.ini";
    IniFile ini(file);
    ini.WriteString("s", "\xC3\xA9", "\xE2\x82\xAC");  // é = €
    ini.Close();
    EXPECT_EQ(Bytes(file), "[s]\r\n\xE9=\x80\r\n");
}

TEST_F(IniFileTest, WritesUtf8OtherwiseAndKeepsOldCharacters) {
    const auto file = Put("a.ini", "[s]\r\na=\xE9\r\n");
    {
        IniFile ini(file);
        ini.WriteString("s", "b", "\xE2\x99\xAA");  // a note sign, not in Windows-1252
        ini.Close();
    }
    EXPECT_EQ(Bytes(file), "[s]\r\na=\xC3\xA9\r\nb=\xE2\x99\xAA\r\n");
    IniFile ini(file);
    EXPECT_EQ(ini.ReadString("s", "a", ""), "\xC3\xA9");
}

TEST_F(IniFileTest, TextWhoseWindows1252BytesLookLikeUtf8IsWrittenAsUtf8) {
    const std::string value = "\xC3\x83\xC2\xA9";  // "Ã©": Windows-1252 C3 A9 would read as "é"
    const auto file = dir_ / "a.ini";
    {
        IniFile ini(file);
        ini.WriteString("s", "k", value);
        ini.Close();
    }
    IniFile ini(file);
    EXPECT_EQ(ini.ReadString("s", "k", ""), value);
}

TEST_F(IniFileTest, DamagedUtf8AfterAByteOrderMarkKeepsWhatDecodes) {
    IniFile ini(Put("a.ini", "\xEF\xBB\xBF[s]\r\nk=\xC3\xA9\xFF\r\n"));
    EXPECT_EQ(ini.ReadString("s", "k", ""), "\xC3\xA9\xEF\xBF\xBD");
}

// Found by the INI fuzzer: a text that itself begins with what looks like a
// byte-order mark lost it on the next read, and a "[s]" line behind it
// turned into a section.
TEST_F(IniFileTest, TextBeginningWithAByteOrderMarkKeepsIt) {
    for (const std::string start : {"\xEF\xBB\xBF\xEF\xBB\xBF", "\xEF\xBB\xBF\xC3\xAF\xC2\xBB\xC2\xBF"}) {
        const auto file = Put("a.ini", start + "[s]\r\nk=1\r\n");
        {
            IniFile ini(file);
            ini.WriteString("t", "x", "2");
            ini.Close();
        }
        IniFile ini(file);
        EXPECT_EQ(ini.ReadString("s", "k", "none"), "none");
        EXPECT_EQ(ini.ReadString("t", "x", ""), "2");
    }
}

TEST_F(IniFileTest, WriteFailureLeavesNoFileAndNamesIt) {
    const auto file = dir_ / "no such folder" / "a.ini";
    IniFile ini(file);
    ini.WriteString("s", "k", "v");
    try {
        ini.Close();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + file.string());
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(IniFileTest, AFileThatCannotBeReadIsNotOverwritten) {
    const std::string bytes = "[other]\r\nkeep=1\r\n";
    const auto file = Put("a.ini", bytes);
    std::filesystem::permissions(file, std::filesystem::perms::owner_write);
    {
        test::OwnerFileRights rights;
        if (std::ifstream(file).good()) GTEST_SKIP() << "running with rights that read any file";
        IniFile ini(file);
        EXPECT_EQ(ini.ReadString("other", "keep", "missing"), "missing");
        ini.WriteString("s", "k", "v");
        EXPECT_THROW(ini.Close(), Error);
    }
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(Bytes(file), bytes);
}

std::string Numbered(const char* prefix, int i) {
    std::string s = prefix;
    s += std::to_string(i);
    return s;
}

TEST_F(IniFileTest, ManyKeysAndSections) {
    std::string text = "[big]\r\n";
    for (int i = 0; i < 100000; ++i) text += Numbered("k", i) + "=" + std::to_string(i) + "\r\n";
    for (int i = 0; i < 20000; ++i) text += Numbered("[s", i) + "]\r\n";
    const auto file = Put("a.ini", text);
    IniFile ini(file);
    const auto values = ini.ReadSectionValues("big");
    ASSERT_EQ(values.size(), 100000u);
    EXPECT_EQ(values.back(), "k99999=99999");
    EXPECT_EQ(ini.ReadInteger("BIG", "K54321", 0), 54321);
    for (int i = 0; i < 100000; i += 2) ini.WriteInteger("big", Numbered("k", i), -i);
    for (int i = 0; i < 1000; ++i) ini.WriteInteger("s19999", Numbered("n", i), i);
    ini.Close();
    IniFile back(file);
    EXPECT_EQ(back.ReadInteger("big", "k99998", 0), -99998);
    EXPECT_EQ(back.ReadSectionValues("s19999").size(), 1000u);
}

}  // namespace
}  // namespace sonorix
