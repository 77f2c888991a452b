// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/system_paths.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace sonorix {
namespace {

namespace fs = std::filesystem;

struct FindCase {
    std::string name;
    std::vector<std::string> files;    // made in the temporary folder
    std::vector<std::string> folders;  // likewise
    std::optional<std::string> found;  // relative to the temporary folder
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class FindSystemFileTest : public ::testing::TestWithParam<FindCase> {};

// The Debian path is "debian/sf.sf2" and the data folders are "one" and
// "two", all inside the temporary folder.
TEST_P(FindSystemFileTest, TakesTheFirstFileInSearchOrder) {
    const FindCase& c = GetParam();
    test::TempFolder root;
    for (const std::string& folder : c.folders) fs::create_directories(root / folder);
    for (const std::string& file : c.files) {
        fs::create_directories((root / file).parent_path());
        root.Put(file, "sf");
    }
    const std::string debian = (root / "debian/sf.sf2").string();
    const SystemFile file{"test SoundFont", debian, "test-package", {"sf2/first.sf2", "sf2/second.sf2"}};
    const auto found = FindSystemFile(file, {root / "one", root / "two"});
    if (c.found)
        EXPECT_EQ(found, root / *c.found);
    else
        EXPECT_EQ(found, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindSystemFileTest,
    ::testing::Values(
        FindCase{"DebianPathFirst", {"debian/sf.sf2", "one/sf2/first.sf2"}, {}, "debian/sf.sf2"},
        FindCase{"FirstFolderFirst", {"two/sf2/first.sf2", "one/sf2/second.sf2"}, {}, "one/sf2/second.sf2"},
        FindCase{"NamesInOrderWithinAFolder", {"two/sf2/second.sf2", "two/sf2/first.sf2"}, {}, "two/sf2/first.sf2"},
        FindCase{"AFolderIsNoFile", {"two/sf2/second.sf2"}, {"debian/sf.sf2", "one/sf2/first.sf2"},
                 "two/sf2/second.sf2"},
        FindCase{"NowhereGivesNothing", {"one/first.sf2", "three/sf2/first.sf2"}, {}, std::nullopt}),
    [](const auto& p) { return p.param.name; });

TEST(MissingSystemFileMessage, SaysWhatWhereAndWhichPackage) {
    EXPECT_EQ(MissingSystemFileMessage(GmSoundFont()),
              "Sonorix: no General MIDI SoundFont found at /usr/share/sounds/sf2/default-GM.sf2 or in the other "
              "usual places; install Debian's package fluid-soundfont-gm.");
}

}  // namespace
}  // namespace sonorix
