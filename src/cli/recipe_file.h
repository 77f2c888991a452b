// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recipe a file Sonorix wrote carries, read from its kind's metadata.
#include <filesystem>
#include <optional>

#include "recipe/recipe.h"

namespace sonorix::cli {

// The recipe of a heard MIDI file (the first track's text event), an audio
// file (its comment tag) or a video (its container's comment); nullopt when
// it has none. Throws Error naming the file when it cannot be read or its
// recipe is damaged.
std::optional<Recipe> ReadRecipeFile(const std::filesystem::path& file);

// The same, with a file that has none a failure too: Error("<file> holds
// no recipe", why).
Recipe RecipeOfFile(const std::filesystem::path& file);

}  // namespace sonorix::cli
