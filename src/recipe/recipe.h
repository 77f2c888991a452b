// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A recipe: how a file was made, enough to make it again. Every writer but
// the fixed-timing Export MIDI stores it in its format's own metadata as
// the text of RecipeComment, which begins with the range in words for a
// reader's eye and holds the recipe between two marker lines, so it
// survives any tag that keeps a multi-line text.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "recipe/sha256.h"
#include "score/setup.h"

namespace sonorix {

struct Recipe {
    // The settings file as Save settings writes it, every voice, in UTF-8
    // with LF line ends.
    std::string settings;
    // The data: its file name, the folder it was read from (UTF-8), its
    // size and SHA-256 in lower-case hex. `numbers`: a file of numbers read
    // by the settings' rules rather than a text of symbols.
    std::string dataName;
    std::string dataFolder;
    std::uint64_t dataSize = 0;
    std::string dataSha256;
    bool numbers = false;
    // The first voice's range, as the run took it.
    std::int32_t from = 1;
    std::int32_t to = 500;
    // A clip of this many ms from `from`; none for the whole range.
    std::optional<std::int64_t> clipMs;
    // The one voice (1-based) the run took, none for all it sounds.
    std::optional<int> voice;
    // Musical time is not yet part of a setup: the field is read and
    // written as text so files made once it is keep it.
    std::optional<std::string> speed;
    std::string version = ProgramVersion();

    bool operator==(const Recipe&) const = default;

    static std::string ProgramVersion();
};

// The recipe's text: a "[Sonorix recipe]" line, its fields, the settings
// lines, and an "[end of Sonorix recipe]" line.
std::string RecipeText(const Recipe& recipe);

// "Positions 1 to 500 of pi.dat, a clip of 30 s from position 1".
std::string RangeInWords(const Recipe& recipe);

// What the writers store: the range in words, a blank line, the recipe's
// text.
std::string RecipeComment(const Recipe& recipe);

// "Sonorix: pi.dat 1 to 500", a title for the formats' title tags.
std::string RecipeTitle(const Recipe& recipe);

// The recipe found anywhere in `text` (CR LF or LF lines); nullopt when
// there is none. Throws Error("the recipe is damaged", why) when its
// markers are there but what lies between them cannot be read.
std::optional<Recipe> FindRecipe(std::string_view text);

// The settings text of a setup as SaveSetup writes it, and the setup that
// text loads as. Both go through a temporary file, so they are the very
// rules of Save settings and Load settings. Throw Error when the
// temporary cannot be written.
std::string SettingsTextOf(const Setup& setup);
Setup SetupOfSettingsText(const std::string& settings);

// The recipe of a run: `setup` as it was run (its ranges already the run's),
// the data file it read, and the clip.
Recipe MakeRecipe(const Setup& setup, const std::filesystem::path& dataFile, bool numbers,
                  std::optional<std::int64_t> clipMs);
// The same with the data file's digest already taken while it was read.
Recipe MakeRecipe(const Setup& setup, const std::filesystem::path& dataFile, const FileDigest& digest, bool numbers,
                  std::optional<std::int64_t> clipMs);

// Where the recipe's data is now: for pi.dat first where the program finds
// it, then beside `openedFile`, then in the folder the data was read from;
// the first file of that name whose size and SHA-256 match. Throws Error
// naming the file when none is there ("data file "x.dat" of the recipe is
// not found", with where it looked) or the ones there differ ("... has
// changed since the recipe was made"). `programData`: the folders pi.dat
// is looked for in.
std::filesystem::path FindRecipeData(const Recipe& recipe, const std::filesystem::path& openedFile,
                                     const std::vector<std::filesystem::path>& programData);

}  // namespace sonorix
