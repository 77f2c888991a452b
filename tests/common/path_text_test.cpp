// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/path_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace sonorix {
namespace {

std::filesystem::path FromUtf8(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// A path made from UTF-8 text gives that text back, whatever the system's
// own encoding of file names.
TEST(PathText, GivesBackTheUtf8ThePathWasMadeFrom) {
    const char* const cases[] = {"pi.dat", "", "dir/sub/π.dat", "Müller – Übung.314", "日本語/音楽.mid",
                                 "with space/and \"quotes\".wav", "emoji 🎹.flac"};
    for (const std::string text : cases) {
        EXPECT_EQ(PathText(FromUtf8(text)), text);
        EXPECT_EQ(QuotedPathText(FromUtf8(text)), "\"" + text + "\"");
    }
}

TEST(PathText, PartsOfAPathAreText) {
    const std::filesystem::path p = FromUtf8("Ordner/Stück.FLAC");
    EXPECT_EQ(PathText(p.filename()), "Stück.FLAC");
    EXPECT_EQ(PathText(p.stem()), "Stück");
    EXPECT_EQ(PathText(p.extension()), ".FLAC");
}

}  // namespace
}  // namespace sonorix
