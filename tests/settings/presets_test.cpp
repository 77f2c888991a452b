// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/presets.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace sonorix {
namespace {

using PresetsTest = test::TempFolderTest;

struct FolderCase {
    const char* label;
    std::vector<std::pair<std::string, std::string>> files;  // name, bytes
    std::vector<std::string> expected;                       // "file: name | description" in menu order
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.label; }

class PresetFolders : public test::TempFolderTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(PresetFolders, ListsNamesInOrder) {
    for (const auto& [name, bytes] : GetParam().files) Put(name, bytes);
    std::vector<std::string> listed;
    for (const Preset& p : ListPresets(dir_))
        listed.push_back(p.file.filename().string() + ": " + p.name + " | " + p.description);
    EXPECT_EQ(listed, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PresetFolders,
    ::testing::Values(
        FolderCase{"Empty", {}, {}},
        FolderCase{"NamedAndDescribed",
                   {{"a.314", "[preset]\r\nname=Slow ambient\r\ndescription=Long notes.\r\n[pi]\r\nloop=0\r\n"}},
                   {"a.314: Slow ambient | Long notes."}},
        FolderCase{"WithoutPresetSectionTheFileNameNamesIt",
                   {{"my setup.314", "[pi]\r\nloop=1\r\n"}},
                   {"my setup.314: my setup | "}},
        FolderCase{"SortedByNameRegardlessOfCase",
                   {{"1.314", "[preset]\nname=blues\n"}, {"2.314", "[preset]\nname=Ambient\n"},
                    {"3.314", "[preset]\nname=C major\n"}},
                   {"2.314: Ambient | ", "1.314: blues | ", "3.314: C major | "}},
        FolderCase{"OnlySettingsFiles",
                   {{"pi.dat", "3.14"}, {"notes.txt", "[preset]\nname=x\n"}, {"UPPER.314", ""}},
                   {"UPPER.314: UPPER | "}},
        FolderCase{"NamesInUtf8",
                   {{"d.314", "[preset]\nname=D\xC3\xA9j\xC3\xA0 vu\n"}},
                   {"d.314: D\xC3\xA9j\xC3\xA0 vu | "}}),
    [](const auto& c) { return std::string(c.param.label); });

TEST_F(PresetsTest, MissingFolderListsNothing) { EXPECT_TRUE(ListPresets(dir_ / "absent").empty()); }

}  // namespace
}  // namespace sonorix
