// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include "parse_result.h"

namespace sonorix::cli {
namespace {

// Feeds argument lists to Parse and compares what comes back: the fields of the options on
// success, the exact error text on refusal. The larger suites are tables whose rows run through
// one shared test body, each row reported under its own name. Later tests loop over small local
// tables or check a few command lines one by one. Some of them pass the parsed options on to
// DataFromStdin, ExportToStdout, LoudnessTarget or NumberRulesOf, which draw a conclusion from
// several fields. The tests share no state of their own, so their order does not matter.
struct ParseCase {
    // Becomes the last part of the googletest name, so it must be unique within its suite and
    // consist of letters, digits or underscores.
    const char* name;
    // Holds the arguments alone, without the program's name in front. The row Nothing passes an
    // empty list and expects the window.
    std::vector<std::string> args;
    Mode mode;
    // From here on members have defaults, so a row can stop at the last value it cares about. Rows
    // are filled by position: to reach a late member, all those before it must be written out, as
    // AudioForced does with its empty strings and std::nullopt. Add a new member at the end, or
    // the existing rows shift.
    bool pi = false;
    // An empty string here means the option was not given.
    std::string data = {}, settings = {}, output = {};
    // Optional, so that "not given" differs from 0. The row ExportHeard expects 3 and -7: negative
    // numbers are accepted, and to may lie below from.
    std::optional<std::int32_t> from = {}, to = {};
    Timing timing = Timing::Fixed;
    bool audio = false;
    std::string soundFont = {};
    bool force = false;
};

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

// Compares the full set of fields for each row, including those the row leaves at their defaults.
// A row thus also proves what its arguments must not touch: PiWindow expects no data file, no
// output and Timing::Fixed.
TEST_P(ParseTest, ReadsTheCommandLine) {
    const ParseCase& c = GetParam();
    const ParseResult r = Parse(c.args);
    // ASSERT rather than EXPECT: the lines below dereference options, which is empty after a
    // refusal. The parser's message is printed to show why.
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->mode, c.mode);
    EXPECT_EQ(r.options->pi, c.pi);
    // The optional path is flattened to a string to match the row, so an absent path and an empty
    // one compare alike.
    EXPECT_EQ(r.options->data.value_or("").string(), c.data);
    EXPECT_EQ(r.options->settings.value_or("").string(), c.settings);
    // Not optional, unlike the other paths: without --export it is expected to be an empty path.
    EXPECT_EQ(r.options->output.string(), c.output);
    EXPECT_EQ(r.options->from, c.from);
    EXPECT_EQ(r.options->to, c.to);
    EXPECT_EQ(r.options->timing, c.timing);
    EXPECT_EQ(r.options->audio, c.audio);
    EXPECT_EQ(r.options->soundFont.value_or("").string(), c.soundFont);
    EXPECT_EQ(r.options->force, c.force);
}

// Bare file names are sorted by their ending, in any letter case: my.314 and MY.314 become
// settings, poem.txt becomes data. In FileAndSettings a bare d.txt is still data after a settings
// file was named by option. Help has --pi before and the unknown --bogus after it, yet succeeds
// with pi false, so --help must win over both. AudioForced puts --force before the --export it
// depends on, so such pairs can only be judged once the other arguments are known.
INSTANTIATE_TEST_SUITE_P(
    Valid, ParseTest,
    ::testing::Values(
        ParseCase{"Nothing", {}, Mode::Window},
        ParseCase{"PiWindow", {"--pi"}, Mode::Window, true},
        ParseCase{"SettingsFile", {"my.314"}, Mode::Window, false, "", "my.314"},
        ParseCase{"SettingsFileAnyCase", {"MY.314"}, Mode::Window, false, "", "MY.314"},
        ParseCase{"DataFile", {"poem.txt"}, Mode::Window, false, "poem.txt"},
        ParseCase{"Export", {"--pi", "--export", "x.mid"}, Mode::Export, true, "", "", "x.mid"},
        ParseCase{"ExportHeard",
                  {"--data", "d.dat", "--settings", "s.314", "--from", "3", "--to", "-7", "--export", "X.MIDI",
                   "--timing", "heard"},
                  Mode::Export, false, "d.dat", "s.314", "X.MIDI", 3, -7, Timing::Heard},
        ParseCase{"Events", {"--events", "--to", "20"}, Mode::Events, false, "", "", "", std::nullopt, 20},
        ParseCase{"FileAndSettings", {"--settings", "a.314", "d.txt", "--events"}, Mode::Events, false, "d.txt",
                  "a.314"},
        ParseCase{"Audio", {"--export", "pi.FLAC"}, Mode::Export, false, "", "", "pi.FLAC", std::nullopt,
                  std::nullopt, Timing::Fixed, true},
        ParseCase{"AudioWithSoundFont", {"--soundfont", "my.sf2", "--pi", "--export", "pi.mp3"}, Mode::Export, true,
                  "", "", "pi.mp3", std::nullopt, std::nullopt, Timing::Fixed, true, "my.sf2"},
        ParseCase{"AudioForced", {"--force", "--export", "pi.wav"}, Mode::Export, false, "", "", "pi.wav",
                  std::nullopt, std::nullopt, Timing::Fixed, true, "", true},
        ParseCase{"Help", {"--pi", "--help", "--bogus"}, Mode::Help},
        ParseCase{"Version", {"--version"}, Mode::Version}),
    [](const auto& p) { return std::string(p.param.name); });

// One command line that must be refused. The error is compared character for character, so
// rewording a message in the parser means changing its rows here too.
struct BadCase {
    const char* name;
    std::vector<std::string> args;
    std::string error;
};

class BadUsageTest : public ::testing::TestWithParam<BadCase> {};

// Checks both sides of a refusal: no options, and the expected message. Nothing here dereferences
// options, so EXPECT suffices and both results are reported.
TEST_P(BadUsageTest, SaysWhatIsWrong) {
    const ParseResult r = Parse(GetParam().args);
    EXPECT_FALSE(r.options);
    EXPECT_EQ(r.error, GetParam().error);
}

// Limits are probed just outside their range: --bands with 1 and 63 around 2 to 62, --voice with 0
// and 17 around 1 to 16, and --to with 2147483648, one above the largest 32-bit signed integer. A
// bad value is quoted at the end of the message, while a missing one leaves that part off: compare
// NoFps with FpsMissing. Other rows give valid values in the wrong company, such as
// SecondsInTheWindow, where 60 is fine but no output is chosen.
INSTANTIATE_TEST_SUITE_P(
    Invalid, BadUsageTest,
    ::testing::Values(
        // --play is an option now; the case needs one there is none of.
        BadCase{"UnknownOption", {"--fly"}, "unknown option --fly"},
        BadCase{"PortWithoutPlay", {"--events", "--port", "2"}, "--port goes with --play"},
        BadCase{"PlayAndExport", {"--play", "--export", "x.mid"}, "--play cannot be combined with --export or --events"},
        BadCase{"RecipeAndData", {"--recipe", "a.flac", "--data", "d.txt"},
                "a recipe brings its own settings and data: it cannot be combined with --pi, --data, --numbers or "
                "--settings"},
        BadCase{"TwoRecipes", {"--recipe", "a.flac", "b.mp4"}, "two files with a recipe given"},
        BadCase{"MissingValue", {"--data"}, "--data needs a file"},
        BadCase{"NotANumber", {"--from", "abc"}, "--from needs a whole number, not \"abc\""},
        BadCase{"TooLarge", {"--to", "2147483648"}, "--to needs a whole number, not \"2147483648\""},
        BadCase{"TrailingText", {"--to", "12x"}, "--to needs a whole number, not \"12x\""},
        BadCase{"NeitherMidiNorAudio", {"--export", "x.aiff"},
                "--export writes MIDI (.mid), audio files (.wav, .flac, .ogg, .opus, .mp3) or videos (.mp4, .webm): "
                "the name must end in one of these"},
        BadCase{"TimingOfAudio", {"--export", "x.wav", "--timing", "heard"}, "--timing goes with --export to a MIDI file"},
        BadCase{"SoundFontForMidi", {"--export", "x.mid", "--soundfont", "a.sf2"},
                "--soundfont goes with --export to an audio file or a video"},
        BadCase{"ForceForVideo", {"--export", "x.mp4", "--force"}, "--force goes with --export to an audio file"},
        BadCase{"TimingOfVideo", {"--export", "x.webm", "--timing", "heard"},
                "--timing goes with --export to a MIDI file"},
        BadCase{"FpsForAudio", {"--export", "x.wav", "--fps", "30"}, "--video-size and --fps go with --export to a video"},
        BadCase{"SizeAlone", {"--video-size", "640x360"}, "--video-size and --fps go with --export to a video"},
        BadCase{"OddSize", {"--export", "x.mp4", "--video-size", "1281x720"},
                "--video-size needs a width and height such as 1920x1080, even, from 16 to 4096, not \"1281x720\""},
        BadCase{"SizeWithoutHeight", {"--export", "x.mp4", "--video-size", "1280x"},
                "--video-size needs a width and height such as 1920x1080, even, from 16 to 4096, not \"1280x\""},
        BadCase{"HugeSize", {"--export", "x.mp4", "--video-size", "8192x4320"},
                "--video-size needs a width and height such as 1920x1080, even, from 16 to 4096, not \"8192x4320\""},
        BadCase{"NoFps", {"--export", "x.mp4", "--fps", "0"},
                "--fps needs a whole number of frames a second from 1 to 120, not \"0\""},
        BadCase{"FpsMissing", {"--export", "x.mp4", "--fps"}, "--fps needs a whole number of frames a second from 1 to 120"},
        BadCase{"ForceForMidi", {"--export", "x.mid", "--force"}, "--force goes with --export to an audio file"},
        BadCase{"ForceForEvents", {"--events", "--force"}, "--force goes with --export to an audio file"},
        BadCase{"LabelAlone", {"--events", "--label", "date"}, "--label goes with --numbers"},
        BadCase{"TitleForAudio", {"--export", "x.flac", "--title", "Rain"}, "--title goes with --export to a video or a score"},
        BadCase{"TitleMissing", {"--export", "x.mp4", "--title"}, "--title needs a text"},
        BadCase{"SoundFontTwice", {"--soundfont", "a.sf2", "--soundfont", "b.sf2"}, "--soundfont given twice"},
        BadCase{"BadTiming", {"--export", "x.mid", "--timing", "slow"}, "--timing is fixed or heard, not \"slow\""},
        BadCase{"TimingAlone", {"--timing", "heard"}, "--timing goes with --export to a MIDI file"},
        BadCase{"ExportAndEvents", {"--export", "x.mid", "--events"}, "--export and --events cannot be combined"},
        BadCase{"PiAndData", {"--pi", "--data", "x"}, "--pi and a data file cannot be combined"},
        BadCase{"PiAndFile", {"--pi", "x.txt"}, "--pi and a data file cannot be combined"},
        BadCase{"TwoFiles", {"a.txt", "b.txt"}, "more than one file given: a.txt, b.txt"},
        BadCase{"TwoSettings", {"--settings", "a.314", "b.314"}, "two settings files given"},
        BadCase{"NumbersAndPi", {"--numbers", "t.csv", "--pi"}, "--numbers and another data file cannot be combined"},
        BadCase{"NumbersAndFile", {"--numbers", "t.csv", "d.txt"}, "--numbers and another data file cannot be combined"},
        BadCase{"NumbersTwice", {"--numbers", "a.csv", "--numbers", "b.csv"}, "--numbers given twice"},
        BadCase{"ColumnAlone", {"--column", "temp"}, "--column, --bands, --log, --min and --max go with --numbers"},
        BadCase{"LogAlone", {"--pi", "--log"}, "--column, --bands, --log, --min and --max go with --numbers"},
        BadCase{"TooFewBands", {"--numbers", "t.csv", "--bands", "1"}, "--bands needs a whole number from 2 to 62, not \"1\""},
        BadCase{"TooManyBands", {"--numbers", "t.csv", "--bands", "63"}, "--bands needs a whole number from 2 to 62, not \"63\""},
        BadCase{"BandsMissing", {"--numbers", "t.csv", "--bands"}, "--bands needs a whole number from 2 to 62"},
        BadCase{"MinNotANumber", {"--numbers", "t.csv", "--min", "cold"}, "--min needs a number, not \"cold\""},
        BadCase{"MaxMissing", {"--numbers", "t.csv", "--max"}, "--max needs a number"},
        BadCase{"MinAboveMax", {"--numbers", "t.csv", "--min", "5", "--max", "-5"}, "--min must be below --max"},
        BadCase{"SecondsZero", {"--export", "x.wav", "--seconds", "0"},
                "--seconds needs a number of seconds above 0, up to a week, not \"0\""},
        BadCase{"SecondsNotANumber", {"--events", "--seconds", "1m"},
                "--seconds needs a number of seconds above 0, up to a week, not \"1m\""},
        BadCase{"SecondsInTheWindow", {"--pi", "--seconds", "60"}, "--seconds goes with --export or --events"},
        BadCase{"VoiceZero", {"--events", "--voice", "0"}, "--voice needs a voice from 1 to 16, not \"0\""},
        BadCase{"VoiceSeventeen", {"--events", "--voice", "17"}, "--voice needs a voice from 1 to 16, not \"17\""},
        BadCase{"VoiceMissing", {"--events", "--voice"}, "--voice needs a voice from 1 to 16"},
        BadCase{"VoiceTwice", {"--events", "--voice", "1", "--voice", "2"}, "--voice given twice"},
        BadCase{"VoiceInTheWindow", {"--pi", "--voice", "2"}, "--voice goes with --export or --events"},
        BadCase{"NoThreads", {"--export", "x.flac", "--threads", "0"},
                "--threads needs a whole number of threads from 1 to 256, not \"0\""},
        BadCase{"ThreadsOfMidi", {"--export", "x.mid", "--threads", "2"},
                "--threads goes with --export to an audio file or a video"},
        BadCase{"LoudnessOfMidi", {"--export", "x.mid", "--loudness", "-16"}, "--loudness goes with --export to an audio file or a video"},
        BadCase{"LoudnessTooHigh", {"--export", "x.wav", "--loudness", "3"},
                "--loudness needs a target from -70 to -5 LUFS, or off, not \"3\""},
        BadCase{"StdoutWithoutFormat", {"--export", "-"}, "--export - writes to standard output and needs --format"},
        BadCase{"FormatOfAFile", {"--export", "x.wav", "--format", "wav"}, "--format goes with --export - (standard output)"},
        BadCase{"UnknownFormat", {"--export", "-", "--format", "aiff"},
                "--format is flac, wav, ogg, opus, mp3 or mid, not \"aiff\""},
        BadCase{"StdinInTheWindow", {"--data", "-"}, "--data - (standard input) goes with --export or --events"}),
    [](const auto& p) { return std::string(p.param.name); });

struct VideoCase {
    const char* name;
    std::vector<std::string> args;
    // Filled by position in this order, so 1920, 1080, 60 means 1920 by 1080 at 60 frames a
    // second.
    int width, height, fps;
};

class VideoOptionsTest : public ::testing::TestWithParam<VideoCase> {};

// Besides size and rate, checks that a video is an ordinary Mode::Export told apart by its own
// flag.
TEST_P(VideoOptionsTest, ReadsSizeAndRate) {
    const VideoCase& c = GetParam();
    const ParseResult r = Parse(c.args);
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->mode, Mode::Export);
    EXPECT_TRUE(r.options->video);
    // The flag marks an export to an audio file, not the presence of sound: the row WithSoundFont
    // takes --soundfont and still expects false.
    EXPECT_FALSE(r.options->audio);
    EXPECT_EQ(r.options->videoWidth, c.width);
    EXPECT_EQ(r.options->videoHeight, c.height);
    EXPECT_EQ(r.options->fps, c.fps);
}

// Size and rate fall back separately: WithSoundFont gives only --fps 24 and keeps 1280 by 720. The
// name a.WEBM shows that the ending counts in any letter case.
INSTANTIATE_TEST_SUITE_P(
    Video, VideoOptionsTest,
    ::testing::Values(VideoCase{"Defaults", {"--pi", "--export", "feynman.mp4"}, 1280, 720, 30},
                      VideoCase{"FullHd", {"--export", "a.WEBM", "--video-size", "1920x1080", "--fps", "60"}, 1920,
                                1080, 60},
                      VideoCase{"WithSoundFont", {"--export", "a.mp4", "--soundfont", "x.sf2", "--fps", "24"}, 1280,
                                720, 24}),
    [](const auto& p) { return std::string(p.param.name); });

// Mixes plain fields with answers the helpers derive, because the loudness target and the use of
// standard streams depend on more than one option.
TEST(ClipOptions, ChooseTheClipTheLoudnessAndTheStreams) {
    struct Case {
        std::vector<std::string> args;
        // For seconds, std::nullopt means no limit was given; for loudness, that no target
        // applies.
        std::optional<double> seconds, loudness;
        bool audio, fromStdin, toStdout;
    };
    // The loudness target depends on --seconds unless set outright: a bare a.flac has none,
    // --seconds 60 brings -16, --loudness off removes it again, and --loudness -14 sets it without
    // --seconds. A lone "-" reads standard input just as "--data -" does. When the export goes to
    // "-" there is no ending to judge by, so --format decides: opus counts as audio, mid does not.
    const Case cases[] = {
        {{"--export", "a.flac"}, std::nullopt, std::nullopt, true, false, false},
        {{"--export", "a.flac", "--seconds", "60"}, 60.0, -16.0, true, false, false},
        {{"--export", "a.flac", "--seconds", "2.5", "--loudness", "off"}, 2.5, std::nullopt, true, false, false},
        {{"--export", "a.wav", "--loudness", "-14"}, std::nullopt, -14.0, true, false, false},
        {{"--data", "-", "--export", "-", "--format", "opus", "--seconds", "3"}, 3.0, -16.0, true, true, true},
        {{"-", "--export", "-", "--format", "mid", "--quiet"}, std::nullopt, std::nullopt, false, true, true},
        {{"--events", "--seconds", "1"}, 1.0, -16.0, false, false, false},
    };
    for (const Case& c : cases) {
        const ParseResult r = Parse(c.args);
        ASSERT_TRUE(r.options) << r.error;
        // The second argument labels a failure, so each row needs at least two.
        EXPECT_EQ(r.options->seconds, c.seconds) << c.args[1];
        EXPECT_EQ(r.options->audio, c.audio) << c.args[1];
        EXPECT_EQ(DataFromStdin(*r.options), c.fromStdin) << c.args[1];
        EXPECT_EQ(ExportToStdout(*r.options), c.toStdout) << c.args[1];
        // Only rows that write an audio file are held to a loudness; the value listed in the
        // others has no effect on the result.
        if (c.audio) {
            EXPECT_EQ(LoudnessTarget(*r.options), c.loudness) << c.args[1];
        }
    }
}

// Unlike --numbers, which is refused when given twice, --column may be repeated. The first lands
// in column, later ones in moreColumns in the order given. A column called "3" stays text here.
TEST(NumberOptions, EachFurtherColumnIsAVoice) {
    const ParseResult r = Parse({"--numbers", "days.csv", "--column", "temp", "--column", "rain", "--column", "3",
                                 "--label", "date", "--export", "days.mp4", "--title", "Three years"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->column, "temp");
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(r.options->moreColumns, (std::vector<std::string>{"rain", "3"}));
    EXPECT_EQ(r.options->label, "date");
    EXPECT_EQ(r.options->title, "Three years");
    std::vector<std::string> seventeen = {"--numbers", "a.csv", "--events"};
    // Adds --column 1 to --column 17, one more than the 16 voices allowed, so the whole line must
    // be refused.
    for (int k = 0; k < 17; ++k) seventeen.insert(seventeen.end(), {"--column", std::to_string(k + 1)});
    EXPECT_EQ(Parse(seventeen).error, "--column given more than 16 times: a setup has at most 16 voices");
}

// Without --threads the field is 0. The option itself refuses 0 (row NoThreads above), so that
// value can only mean "not given".
TEST(ThreadOptions, DefaultToEveryCore) {
    const struct {
        std::vector<std::string> args;
        int threads;
    } cases[] = {
        {{"--export", "a.flac"}, 0},
        {{"--export", "a.flac", "--threads", "1"}, 1},
        {{"--export", "a.mp4", "--threads", "6"}, 6},
    };
    for (const auto& c : cases) {
        const ParseResult r = Parse(c.args);
        ASSERT_TRUE(r.options) << r.error;
        // Labels a failure with the last argument, which works for a row of any length above zero.
        EXPECT_EQ(r.options->threads, c.threads) << c.args.back();
    }
}

// Rules from the command line are laid over those of the settings file one by one. The file has
// column "other" and max 40; the command line names column, bands, log and min. The result takes
// those four from the command line and keeps 40 from the file.
TEST(NumberOptions, OverrideTheSettingsFileRules) {
    // The -1.5 after --min must be read as its value, despite the leading dash.
    const ParseResult r = Parse(
        {"--numbers", "temps.csv", "--column", "temp_c", "--bands", "12", "--log", "--min", "-1.5", "--events"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->numbers.value_or("").string(), "temps.csv");
    // A table of numbers has its own field and must not show up as a data file as well.
    EXPECT_FALSE(r.options->data);
    NumberRules fromFile;
    fromFile.column = "other";
    fromFile.max = 40;
    NumberRules expected;
    expected.column = "temp_c";
    expected.bands = 12;
    expected.scale = BandScale::Log;
    expected.min = -1.5;
    expected.max = 40;
    EXPECT_EQ(NumberRulesOf(*r.options, fromFile), expected);

    // Given nothing, the file's rules hold; without a file, the defaults.
    const ParseResult plain = Parse({"--numbers", "temps.csv", "--settings", "rising.314"});
    ASSERT_TRUE(plain.options) << plain.error;
    EXPECT_EQ(NumberRulesOf(*plain.options, fromFile), fromFile);
    EXPECT_EQ(NumberRulesOf(*plain.options, std::nullopt), NumberRules{});
}

}  // namespace
}  // namespace sonorix::cli

namespace sonorix::cli {
namespace {

// A bare file with one of these endings goes to recipe instead of data, in any letter case. With
// --recipe the ending does not matter: x.dat is accepted, and --from and --play still apply beside
// it.
TEST(RecipeOption, AFileSonorixWroteStandsForItsRecipe) {
    for (const char* file : {"clip.flac", "clip.WAV", "clip.ogg", "clip.opus", "clip.mp3", "clip.mp4", "clip.webm",
                             "heard.mid", "heard.midi"}) {
        const ParseResult plain = Parse({file, "--events"});
        ASSERT_TRUE(plain.options) << plain.error;
        EXPECT_EQ(plain.options->recipe, std::filesystem::path(file));
        // Must stay empty: a recipe brings its own data, and naming both is an error (row
        // RecipeAndData).
        EXPECT_EQ(plain.options->data, std::nullopt);
    }
    const ParseResult given = Parse({"--recipe", "x.dat", "--from", "9", "--play"});
    ASSERT_TRUE(given.options) << given.error;
    EXPECT_EQ(given.options->recipe, std::filesystem::path("x.dat"));
    EXPECT_EQ(given.options->from, 9);
    EXPECT_EQ(given.options->mode, Mode::Play);
    // Any other file is still data.
    EXPECT_EQ(Parse({"digits.txt", "--events"}).options->data, std::filesystem::path("digits.txt"));
}

// The port is kept as text and stays empty when --port is missing, so whoever plays can tell that
// none was chosen. --seconds and --voice, refused for the window, are accepted with --play.
TEST(PlayOption, PlaysWithNoWindowToAPortByNameOrNumber) {
    const ParseResult synth = Parse({"--pi", "--to", "20", "--play"});
    ASSERT_TRUE(synth.options) << synth.error;
    EXPECT_EQ(synth.options->mode, Mode::Play);
    EXPECT_EQ(synth.options->port, std::nullopt);
    const ParseResult port = Parse({"--play", "--port", "USB MIDI", "--seconds", "4", "--voice", "2"});
    ASSERT_TRUE(port.options) << port.error;
    EXPECT_EQ(port.options->port, "USB MIDI");
    EXPECT_EQ(port.options->seconds, 4.0);
    EXPECT_EQ(port.options->voice, 2);
}

// Covers events, a MIDI file, an audio file and a video, then checks that no voice is set unless
// asked for.
TEST(VoiceOption, NamesOneVoiceOfAnyOutput) {
    // The first list spells out its type so that the element type can be deduced; the bare braces
    // after it then convert to the same type.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--events", "--voice", "4"}, {"--export", "a.mid", "--timing", "heard", "--voice", "4"},
          {"--export", "a.flac", "--voice", "4"}, {"--export", "a.mp4", "--voice", "4"}}) {
        const ParseResult r = Parse(args);
        ASSERT_TRUE(r.options) << r.error;
        EXPECT_EQ(r.options->voice, 4) << args[1];
    }
    EXPECT_EQ(Parse({"--events"}).options->voice, std::nullopt);
}

// A score has its own flag, with audio and video left false, so a caller can tell the export kinds
// apart. A MIDI file must not set it.
TEST(ScoreOptions, AScoreIsNamedByItsExtension) {
    for (const char* name : {"pi.musicxml", "pi.MXL", "pi.ly", "pi.pdf"}) {
        // --force is accepted for a score, though the rows above refuse it for video, MIDI and
        // events.
        const ParseResult r = Parse({"--export", name, "--title", "Pi", "--voice", "2", "--seconds", "5", "--force"});
        ASSERT_TRUE(r.options) << name << ": " << r.error;
        EXPECT_TRUE(r.options->score) << name;
        EXPECT_FALSE(r.options->audio || r.options->video) << name;
        EXPECT_EQ(r.options->title, "Pi");
    }
    EXPECT_FALSE(Parse({"--export", "pi.mid"}).options->score);
    // Options that fit other exports are refused here by the same messages: --timing belongs to
    // MIDI, --soundfont to audio and video. --title works the other way round, fitting a score but
    // not a MIDI file.
    const std::vector<std::pair<std::vector<std::string>, std::string>> bad{
        {{"--export", "pi.mid", "--title", "x"}, "--title goes with --export to a video or a score"},
        {{"--export", "pi.ly", "--title"}, "--title needs a text"},
        {{"--export", "pi.pdf", "--timing", "heard"}, "--timing goes with --export to a MIDI file"},
        {{"--export", "pi.musicxml", "--soundfont", "a.sf2"}, "--soundfont goes with --export to an audio file or a video"},
    };
    for (const auto& [args, error] : bad) EXPECT_EQ(Parse(args).error, error) << args[1];
}

}  // namespace
}  // namespace sonorix::cli
