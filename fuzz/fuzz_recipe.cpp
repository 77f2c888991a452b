// SPDX-License-Identifier: GPL-3.0-or-later
// Any text as a file's comment: it holds no recipe, a recipe, or one the
// reader calls damaged; a recipe read writes back as itself.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/error.h"
#include "fuzz_check.h"
#include "recipe/recipe.h"

using sonorix::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<sonorix::Recipe> recipe;
    try {
        recipe = sonorix::FindRecipe(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const sonorix::Error&) {
        return 0;
    }
    if (!recipe) return 0;
    try {
        const std::optional<sonorix::Recipe> again = sonorix::FindRecipe(sonorix::RecipeComment(*recipe));
        Check(again.has_value() && *again == *recipe, "a recipe read writes back as itself");
    } catch (const sonorix::Error&) {
        Check(false, "a recipe written reads back");
    }
    return 0;
}
