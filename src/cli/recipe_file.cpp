// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/recipe_file.h"

#include "cli/cli_text.h"
#include "common/audio_extensions.h"
#include "common/error.h"
#include "common/path_text.h"
#include "render/render.h"
#include "smf/midi_file.h"

#ifdef SONORIX_VIDEO
#include "video/video_file.h"
#endif

namespace sonorix::cli {

namespace {

namespace fs = std::filesystem;

// Finds the recipe text by the file's kind, then parses it. Audio formats and video extensions are
// tried first, and whatever is left is loaded as MIDI, whatever its extension. ReadRecipeFile
// passes the text to FindRecipe and rewords an Error from either step to name the file;
// RecipeOfFile builds on it and makes a missing recipe an Error too.
std::string RecipeTextOf(const fs::path& file) {
    if (AudioFormatOf(file)) return ReadAudioComment(file);
    std::string ext = PathText(file.extension());
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (ext == ".mp4" || ext == ".webm") {
#ifdef SONORIX_VIDEO
        return ReadVideoComment(file);
#else
        throw Error(Arg(translate("CommandLine", "cannot read %1"), QuotedPathText(file)),
                    translate("CommandLine", "this build of sonorix reads no videos"));
#endif
    }
    TMidiFile midi;
    midi.LoadFromFile(file);
    std::string text;
    midi.ForEachEvent([&text](const MidiFileEvent& e) {
        // Status 0xFF with type 0x01 is a text meta event. The first one with content wins; an
        // empty one doesn't end the search.
        if (e.track == 0 && e.status == 0xFF && e.metaType == 0x01 && text.empty())
            text.assign(e.payload.begin(), e.payload.end());
    });
    return text;
}

}  // namespace

std::optional<Recipe> ReadRecipeFile(const fs::path& file) {
    try {
        return FindRecipe(RecipeTextOf(file));
    } catch (const Error& e) {
        const std::string what = Arg(translate("CommandLine", "cannot read the recipe of %1"), QuotedPathText(file));
        // The inner reason is kept when there is one, so the new message doesn't repeat the old
        // heading; otherwise the whole inner message becomes the reason.
        throw Error(what, e.reason().empty() ? std::string(e.what()) : e.reason());
    }
}

Recipe RecipeOfFile(const fs::path& file) {
    std::optional<Recipe> recipe = ReadRecipeFile(file);
    if (!recipe)
        throw Error(Arg(translate("CommandLine", "%1 holds no recipe"), QuotedPathText(file)),
                    translate("CommandLine", "Sonorix writes one into heard MIDI, audio and video files, not into Export "
                                             "MIDI's fixed timing"));
    return *recipe;
}

}  // namespace sonorix::cli
