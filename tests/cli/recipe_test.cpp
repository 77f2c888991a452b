// SPDX-License-Identifier: GPL-3.0-or-later
// Every file Sonorix writes but the fixed-timing MIDI carries its recipe,
// and --recipe makes the same run again from it.
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/headless.h"
#include "cli/recipe_file.h"
#include "ondemand/synth_engine.h"
#include "common/path_text.h"
#include "recipe/recipe.h"
#include "score/setup.h"
#include "temp_folder.h"

namespace sonorix::cli {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The tests here make a file with Export, run again from that file alone through FromRecipe, and
// compare the two event listings from EventsOf. The data and settings files stay in folder_
// between the two runs, because the recipe leads back to the data by name.
class RecipeRun : public ::testing::Test {
protected:
    RecipeRun() {
        data_ = folder_.Put("digits.txt", "3.14159265358979323846264338327950288419716939937510\r\n");
        // Two voices of their own ranges, one with a table line outside ASCII.
        sonorix::Setup setup = StartupSetup();
        setup.voices.push_back(AddedVoice(1));
        setup.voices[1].range.noteFrom = 9;
        setup.voices[1].delayMs = 120;
        // These two bytes are one UTF-8 letter. The hex escape ends at the equals sign, which is
        // no hex digit.
        setup.voices[1].tables[0].push_back("\xC3\xA9=E5");
        settings_ = folder_ / "two.314";
        SaveSetup(settings_, setup);
    }
    // Both streams are emptied first, so an expectation sees the output of the latest run only.
    int Run(const Options& o) {
        out_.str({});
        err_.str({});
        return RunHeadless(engine_, o, out_, err_, false);
    }
    // The run that made a file: its data, settings, start and clip.
    Options Made() const {
        // No mode or output is set here: EventsOf and Export add them, so both work on the same
        // run.
        Options o;
        o.data = data_;
        o.settings = settings_;
        o.from = 4;
        o.seconds = 2.5;
        return o;
    }
    // The options are taken by value, so the caller's copy keeps its mode. The check is an EXPECT
    // because an ASSERT cannot be used in a function that returns a value.
    std::string EventsOf(Options o) {
        o.mode = Mode::Events;
        EXPECT_EQ(Run(o), kExitOk) << err_.str();
        return out_.str();
    }
    fs::path Export(const std::string& name, Options o) {
        o.mode = Mode::Export;
        o.output = folder_ / name;
        // These options do not pass through the argument parser, so the kind of output has to be
        // set here from the file name's ending.
        o.audio = name.ends_with(".flac") || name.ends_with(".wav") || name.ends_with(".ogg") ||
                  name.ends_with(".opus") || name.ends_with(".mp3");
        o.video = name.ends_with(".mp4") || name.ends_with(".webm");
        if (o.video) o.videoWidth = o.videoHeight = 64;
        // MIDI with the default timing holds no recipe, as FilesWithoutARecipeSaySo checks, so a
        // .mid made here needs heard timing.
        if (name.ends_with(".mid")) o.timing = Timing::Heard;
        o.quiet = true;
        EXPECT_EQ(Run(o), kExitOk) << err_.str();
        return o.output;
    }
    // Only the recipe is set. Data, settings, start and clip must all come out of the file, or the
    // listings would differ.
    Options FromRecipe(const fs::path& file) const {
        Options o;
        o.recipe = file;
        return o;
    }

    SynthEngine engine_;
    test::TempFolder folder_;
    fs::path data_, settings_;
    std::ostringstream out_, err_;
};

class RecipeRoundTrip : public RecipeRun, public ::testing::WithParamInterface<const char*> {};

TEST_P(RecipeRoundTrip, TheFileMakesTheSameRunAgain) {
    const fs::path file = Export(GetParam(), Made());
    const std::optional<Recipe> recipe = ReadRecipeFile(file);
    ASSERT_TRUE(recipe) << file;
    // Made starts at 4, and that start replaces each voice's own. The second voice's 9 must
    // therefore read 4 in the recipe's settings, while the rest equals the settings file.
    sonorix::Setup made = LoadSetup(settings_);
    for (VoiceSetup& v : made.voices) v.range.noteFrom = 4;
    EXPECT_EQ(SetupOfSettingsText(recipe->settings), made);
    EXPECT_EQ(recipe->dataName, "digits.txt");
    EXPECT_EQ(recipe->from, 4);
    EXPECT_EQ(recipe->clipMs, 2500);
    EXPECT_EQ(recipe->version, Recipe::ProgramVersion());
    EXPECT_EQ(EventsOf(FromRecipe(file)), EventsOf(Made()));
}

const char* const kFormats[] = {"heard.mid", "a.flac", "a.wav", "a.ogg", "a.opus", "a.mp3",
#ifdef SONORIX_VIDEO
                                 "a.mp4", "a.webm"
#endif
};

// Test names may hold only letters, digits and underscores, so the part after the dot is used:
// heard.mid becomes mid. The endings in kFormats must stay distinct, since names may not repeat.
std::string FormatName(const ::testing::TestParamInfo<const char*>& param) {
    const std::string name = param.param;
    return name.substr(name.find('.') + 1);
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, RecipeRoundTrip, ::testing::ValuesIn(kFormats), FormatName);

TEST_F(RecipeRun, AWholeRangeAndOneVoiceAreKept) {
    Options made = Made();
    made.seconds.reset();
    made.voice = 2;
    made.to = 30;
    const fs::path file = Export("heard.mid", made);
    EXPECT_EQ(EventsOf(FromRecipe(file)), EventsOf(made));
    // What the command line gives beside the recipe counts instead.
    Options later = FromRecipe(file);
    // The recipe says 30 and the options say 12. The listing must match a direct run that ends at
    // 12.
    later.to = 12;
    made.to = 12;
    EXPECT_EQ(EventsOf(later), EventsOf(made));
}

// Without --from every voice keeps its own range, and so does the recipe.
TEST_F(RecipeRun, EachVoiceKeepsItsOwnRange) {
    Options made = Made();
    made.from.reset();
    made.seconds = 1.5;
    const fs::path file = Export("own.flac", made);
    EXPECT_EQ(EventsOf(FromRecipe(file)), EventsOf(made));
    // With no start given, the settings must come back unchanged, the second voice's 9 included,
    // unlike in the round trip above.
    EXPECT_EQ(SetupOfSettingsText(ReadRecipeFile(file)->settings), LoadSetup(settings_));
}

TEST_F(RecipeRun, DataGoneOrChangedFailsNamingTheFile) {
    const fs::path file = Export("a.flac", Made());
    {
        // The temporary stream closes at the end of this statement, so the added byte is on disk
        // before the run reads the data.
        std::ofstream(data_, std::ios::binary | std::ios::app) << "1";
        Options o = FromRecipe(file);
        o.mode = Mode::Events;
        EXPECT_EQ(Run(o), kExitFailure);
        EXPECT_THAT(err_.str(), HasSubstr("digits.txt"));
        EXPECT_THAT(err_.str(), HasSubstr("has changed"));
        EXPECT_EQ(out_.str(), "");
    }
    {
        // Removal has to come second: appending to a removed file would create a new one, and the
        // case would no longer be about missing data.
        fs::remove(data_);
        Options o = FromRecipe(file);
        o.mode = Mode::Events;
        EXPECT_EQ(Run(o), kExitFailure);
        EXPECT_THAT(err_.str(), HasSubstr("\"digits.txt\""));
        EXPECT_THAT(err_.str(), HasSubstr("not found"));
        EXPECT_EQ(out_.str(), "");
    }
}

TEST_F(RecipeRun, FilesWithoutARecipeSaySo) {
    Options fixed = Made();
    fixed.seconds.reset();
    fixed.mode = Mode::Export;
    fixed.output = folder_ / "fixed.mid";
    ASSERT_EQ(Run(fixed), kExitOk) << err_.str();
    // The text begins with the FLAC stream marker but has no metadata block after it, so the file
    // counts as unreadable, not as one without a recipe.
    const fs::path noise = folder_.Put("noise.flac", "fLaC but nothing more");
    struct Case {
        fs::path file;
        const char* says;
    };
    for (const Case& c : {Case{fixed.output, "holds no recipe"}, Case{noise, "cannot read"},
                          Case{folder_ / "missing.mp3", "cannot read"}}) {
        Options o = FromRecipe(c.file);
        o.mode = Mode::Events;
        EXPECT_EQ(Run(o), kExitFailure) << c.file;
        EXPECT_THAT(err_.str(), HasSubstr(c.says)) << c.file;
        EXPECT_THAT(err_.str(), HasSubstr(PathText(c.file.filename()))) << c.file;
    }
}

}  // namespace
}  // namespace sonorix::cli
