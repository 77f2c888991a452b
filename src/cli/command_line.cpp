// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_line.h"

#include <charconv>

#include <cmath>
#include <functional>
#include <ostream>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "cli/cli_text.h"
#include "common/audio_extensions.h"
#include "common/error.h"
#include "numbers/csv.h"
#include "score/musical_time.h"
#include "score/sources.h"
#include "settings/settings_file.h"

namespace sonorix::cli {

namespace {

namespace fs = std::filesystem;

// Turns the argument list into one checked Options, or into an Error that says what is wrong.
// ParseArguments works in two steps: a loop reads the arguments with their values and refuses a
// bad value on the spot, then a run of checks compares the options with each other, which has to
// wait because they may come in any order. A plain file name is sorted into settings, recipe or
// data in the middle of those checks. ParseOrTell wraps this for callers that want a message and
// the usage text on a stream instead of an exception.
fs::path PathOf(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

// Only `text` is folded, and only its A to Z, so `suffix` has to be given in lower case:
// "CLIP.MID" ends with ".mid", while a suffix of ".MID" would match nothing. The locale has no say
// in it.
bool EndsWithNoCase(const std::string& text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        // For "CLIP.MID" and ".mid" this starts at 8 - 4 + 0 = 4, the dot. The size check above
        // keeps the subtraction from wrapping below zero.
        char c = text[text.size() - suffix.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

// Reads a whole number of 32 bits, minus sign allowed, but no plus sign or leading space, which
// from_chars refuses. It also serves --fps, --threads, --voice, --bands and --trials, which add
// their own limits.
std::optional<std::int32_t> ReadPosition(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars is content with "12x" and stops at the x, so the end has to be compared too. A
    // number too big for 32 bits, such as 3000000000, comes back as an error in ec.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// "1920x1080": even sides (yuv420p halves them) from 16 to 4096.
bool ReadVideoSize(const std::string& text, int& width, int& height) {
    // The first lower-case x divides the text, so "1920X1080" is refused here.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    const char* end = text.data() + text.size();
    const auto a = std::from_chars(text.data(), text.data() + x, w);
    const auto b = std::from_chars(text.data() + x + 1, end, h);
    // Each number must fill its whole side: "1920x1080p" stops short of the end at the p, and
    // "1920x" leaves nothing to read for the height.
    if (a.ec != std::errc() || a.ptr != text.data() + x || b.ec != std::errc() || b.ptr != end) return false;
    for (const int side : {w, h})
        if (side < 16 || side > 4096 || side % 2 != 0) return false;
    // Written only after both sides have passed, so a refused size leaves the caller's width and
    // height as they were.
    width = w;
    height = h;
    return true;
}

// Being noreturn, it lets the callers use an optional straight after `if (!n) Fail(...)` without
// an else.
[[noreturn]] void Fail(const std::string& why) { throw Error(why); }

// `why` when no value came, `whyNot` with the value given in its "%1".
[[noreturn]] void FailValue(const std::string& why, const std::string& whyNot, const std::string& v) {
    // An empty `v` stands for a missing value as well as for an empty argument, because the reader
    // of values leaves `v` alone when nothing follows the option.
    Fail(v.empty() ? why : Arg(whyNot, v));
}

// Folds A to Z only, whatever the locale. It serves to compare port names without regard to case
// and to notice capitals in a --format.
std::string ToLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// --speed, --length, --tempo and --meter; false for another argument.
bool ParseTimeArgument(const std::string& a, const std::function<bool(std::string&)>& value, Options& o) {
    // Filled by `value`, which also moves the caller's loop on by one argument. So it is called
    // only after an option's name has matched; calling it before returning false would swallow an
    // argument that belongs to another option.
    std::string v;
    if (a == "--speed") {
        if (!value(v)) Fail(translate("CommandLine", "--speed needs a speed in percent"));
        const auto n = ReadSpeed(v);
        if (!n) Fail(Arg(translate("CommandLine", "--speed needs a percent from 25 to 400, not \"%1\""), v));
        if (o.speed) Fail(translate("CommandLine", "--speed given twice"));
        o.speed = *n;
    } else if (a == "--length") {
        if (!value(v)) Fail(translate("CommandLine", "--length needs a length (m:ss or seconds)"));
        const auto n = ReadLengthMs(v);
        // The length is in milliseconds and the limit in seconds, hence the 1000; --seconds has
        // the same limit.
        if (!n || *n > static_cast<std::int64_t>(kMaxClipSeconds * 1000)) Fail(Arg(translate("CommandLine", "--length needs a length such as 1:30 or 90 (seconds), not \"%1\""), v));
        if (o.lengthMs) Fail(translate("CommandLine", "--length given twice"));
        o.lengthMs = *n;
    } else if (a == "--tempo") {
        if (!value(v)) Fail(translate("CommandLine", "--tempo needs quarter notes a minute"));
        const auto n = ReadTempo(v);
        if (!n) Fail(Arg(translate("CommandLine", "--tempo needs quarter notes a minute from 20 to 400, not \"%1\""), v));
        // A second --tempo replaces the first, and so does a second --meter, unlike --speed and
        // --length, which may come only once.
        o.tempo = *n;
    } else if (a == "--meter") {
        if (!value(v)) Fail(translate("CommandLine", "--meter needs a meter such as 3/4"));
        if (!ReadMeter(v)) Fail(Arg(translate("CommandLine", "--meter needs a meter such as 4/4, 3/4 or 6/8, not \"%1\""), v));
        // ReadMeter serves only as a check here; the text itself is kept, and whoever uses it has
        // to read it again.
        o.meter = v;
    } else {
        return false;
    }
    return true;
}

}  // namespace

// Takes the arguments without the program's name and either returns options that agree with each
// other or throws Error. An empty list passes all checks and gives Mode::Window.
Options ParseArguments(const std::vector<std::string>& args) {
    Options o;
    // These remember that an option was written, which its value alone can't show: --fps with the
    // default number looks the same in Options as no --fps, yet without a video it still has to be
    // refused.
    bool exportGiven = false, eventsGiven = false, playGiven = false, timingGiven = false, videoSizeGiven = false,
         fpsGiven = false, threadsGiven = false;
    bool statsGiven = false, describeGiven = false, trialsGiven = false;
    // Held back until the loop is done, since what the file is taken for is checked against
    // options that may come after it.
    std::optional<std::string> plainFile;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A reference to the element, not to the place `i`, so it still names the option after
        // `value` has moved `i` on to the next argument.
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, so "--from -5" reads -5 and "--export -"
        // reads the dash instead of an unknown option. At the end of the list it returns false and
        // leaves `out` and `i` alone.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        // Tried first; true means the option and its value are used up, and false means nothing
        // was taken, so the chain below can look at the same argument.
        if (ParseTimeArgument(a, value, o)) continue;
        if (a == "--help" || a == "-h" || a == "--version") {
            // A fresh Options drops whatever was read before, and the return skips the rest and
            // all the checks. "--help --foo" therefore gives the help, while "--foo --help" fails
            // at --foo.
            Options only;
            only.mode = a == "--version" ? Mode::Version : Mode::Help;
            return only;
        } else if (a == "--lang") {
            if (!value(v) || (v != "de" && v != "fr" && v != "es" && v != "en"))
                Fail(translate("CommandLine", "--lang needs de, fr, es or en"));
            // Only checked and kept here: sonorix_window_main has already picked the language from
            // the raw arguments, so that errors from this parser come out in it.
            o.language = v;
        } else if (a == "--theme") {
            if (!value(v) || (v != "system" && v != "light" && v != "dark"))
                Fail(translate("CommandLine", "--theme needs system, light or dark"));
            o.theme = v;
        } else if (a == "--pi") {
            o.pi = true;
        } else if (a == "--data") {
            if (!value(v)) Fail(translate("CommandLine", "--data needs a file"));
            if (o.data) Fail(translate("CommandLine", "--data given twice"));
            o.data = PathOf(v);
        } else if (a == "--settings") {
            if (!value(v)) Fail(translate("CommandLine", "--settings needs a file"));
            if (o.settings) Fail(translate("CommandLine", "--settings given twice"));
            o.settings = PathOf(v);
        } else if (a == "--recipe") {
            if (!value(v)) Fail(translate("CommandLine", "--recipe needs a file"));
            if (o.recipe) Fail(translate("CommandLine", "--recipe given twice"));
            o.recipe = PathOf(v);
        } else if (a == "--from" || a == "--to") {
            if (!value(v)) Fail(Arg(translate("CommandLine", "%1 needs a position"), a));
            const auto n = ReadPosition(v);
            // The list form of Arg fills both places in one pass. Two single calls in a row could
            // put the second value into a "%2" typed by the user as the first.
            if (!n) Fail(Arg(translate("CommandLine", "%1 needs a whole number, not \"%2\""), {a, v}));
            (a == "--from" ? o.from : o.to) = *n;
        } else if (a == "--export") {
            if (!value(v)) Fail(translate("CommandLine", "--export needs an output file"));
            if (exportGiven) Fail(translate("CommandLine", "--export given twice"));
            exportGiven = true;
            o.output = PathOf(v);
            // No name to judge by, so audio, video and score all stay false until the format is
            // looked at after the loop.
            if (v == "-") continue;  // the kind comes from --format
            // The ending decides the kind. MIDI has no flag of its own: once the test below has
            // refused unknown endings, a named export with all three flags false is a MIDI file,
            // and the later checks count on that.
            o.audio = AudioFormatOf(o.output).has_value();
            o.video = EndsWithNoCase(v, ".mp4") || EndsWithNoCase(v, ".webm");
            o.score = EndsWithNoCase(v, ".musicxml") || EndsWithNoCase(v, ".mxl") || EndsWithNoCase(v, ".ly") ||
                      EndsWithNoCase(v, ".pdf");
            if (!o.audio && !o.video && !o.score && !EndsWithNoCase(v, ".mid") && !EndsWithNoCase(v, ".midi"))
                Fail(translate("CommandLine", "--export writes MIDI (.mid), audio files (.wav, .flac, .ogg, .opus, .mp3) "
                                              "or videos (.mp4, .webm): the name must end in one of these"));
        } else if (a == "--video-size") {
            // The order matters: `value` fills `v` before ReadVideoSize looks at it, and with no
            // value `v` stays empty, which picks the first of the two messages.
            if (!value(v) || !ReadVideoSize(v, o.videoWidth, o.videoHeight))
                FailValue(translate("CommandLine", "--video-size needs a width and height such as 1920x1080, even, from 16 to 4096"),
                          translate("CommandLine", "--video-size needs a width and height such as 1920x1080, even, from 16 to 4096, not \"%1\""), v);
            videoSizeGiven = true;
        } else if (a == "--fps") {
            // A missing value and one that is no number both end as nullopt, so one test covers
            // them with the limits; FailValue tells them apart by whether `v` is empty.
            const auto n = value(v) ? ReadPosition(v) : std::nullopt;
            if (!n || *n < 1 || *n > 120)
                FailValue(translate("CommandLine", "--fps needs a whole number of frames a second from 1 to 120"),
                          translate("CommandLine", "--fps needs a whole number of frames a second from 1 to 120, not \"%1\""), v);
            o.fps = *n;
            fpsGiven = true;
        } else if (a == "--format") {
            if (!value(v)) Fail(translate("CommandLine", "--format needs flac, wav, ogg, opus, mp3 or mid"));
            if (!o.format.empty()) Fail(translate("CommandLine", "--format given twice"));
            const std::string extension = "." + v;
            // AudioFormatOf judges a path, so the format is tried as the ending of a made-up name,
            // "x.flac" for flac. The comparison with ToLower refuses "FLAC", and "mid" is named
            // apart because it is no audio format.
            if (v != "mid" && (v.empty() || !AudioFormatOf(fs::path("x" + extension)) || v != ToLower(v)))
                Fail(Arg(translate("CommandLine", "--format is flac, wav, ogg, opus, mp3 or mid, not \"%1\""), v));
            // Kept with its dot, so later tests compare with ".mid" and not "mid".
            o.format = extension;
        } else if (a == "--seconds") {
            if (!value(v)) Fail(translate("CommandLine", "--seconds needs a length in seconds"));
            const auto n = ParseNumber(v, false);
            // Written as !(n > 0) rather than n <= 0 so that a NaN, for which every such
            // comparison is false, is refused as well.
            if (!n || !(*n > 0.0) || *n > kMaxClipSeconds)
                Fail(Arg(translate("CommandLine", "--seconds needs a number of seconds above 0, up to a week, not \"%1\""), v));
            if (o.seconds) Fail(translate("CommandLine", "--seconds given twice"));
            o.seconds = *n;
        } else if (a == "--loudness") {
            if (!value(v)) Fail(translate("CommandLine", "--loudness needs a target in LUFS (such as -16) or off"));
            if (o.loudness.given) Fail(translate("CommandLine", "--loudness given twice"));
            o.loudness.given = true;
            // "off" sets `given` but no target. LoudnessTarget needs that difference: without it,
            // "off" would look like no option at all and a clip would get its default loudness.
            if (v != "off") {
                const auto n = ParseNumber(v, false);
                // The range stands inside the negation for the same reason as with --seconds: a
                // NaN must not slip through.
                if (!n || !(*n >= -70.0 && *n <= -5.0))
                    Fail(Arg(translate("CommandLine", "--loudness needs a target from -70 to -5 LUFS, or off, not \"%1\""), v));
                o.loudness.target = *n;
            }
        } else if (a == "--threads") {
            const auto n = value(v) ? ReadPosition(v) : std::nullopt;
            if (!n || *n < 1 || *n > 256)
                Fail("--threads needs a whole number of threads from 1 to 256" +
                     (v.empty() ? std::string() : ", not \"" + v + "\""));
            o.threads = *n;
            threadsGiven = true;
        } else if (a == "--voice") {
            const auto n = value(v) ? ReadPosition(v) : std::nullopt;
            if (!n || *n < 1 || *n > kMaxVoices)
                Fail(v.empty() ? Arg(translate("CommandLine", "--voice needs a voice from 1 to %1"), std::to_string(kMaxVoices))
                               : Arg(translate("CommandLine", "--voice needs a voice from 1 to %1, not \"%2\""),
                                     {std::to_string(kMaxVoices), v}));
            if (o.voice) Fail(translate("CommandLine", "--voice given twice"));
            o.voice = *n;
        } else if (a == "--quiet" || a == "-q") {
            o.quiet = true;
        } else if (a == "--timing") {
            if (!value(v)) Fail(translate("CommandLine", "--timing needs fixed or heard"));
            if (v == "fixed") {
                o.timing = Timing::Fixed;
            } else if (v == "heard") {
                o.timing = Timing::Heard;
            } else {
                Fail(Arg(translate("CommandLine", "--timing is fixed or heard, not \"%1\""), v));
            }
            timingGiven = true;
        } else if (a == "--soundfont") {
            if (!value(v)) Fail(translate("CommandLine", "--soundfont needs a file"));
            if (o.soundFont) Fail(translate("CommandLine", "--soundfont given twice"));
            o.soundFont = PathOf(v);
        } else if (a == "--force") {
            o.force = true;
        } else if (a == "--numbers") {
            if (!value(v)) Fail(translate("CommandLine", "--numbers needs a file"));
            if (o.numbers) Fail(translate("CommandLine", "--numbers given twice"));
            o.numbers = PathOf(v);
        } else if (a == "--column") {
            if (!value(v)) Fail(translate("CommandLine", "--column needs a column's name or number"));
            // The first name goes to `column`, later ones to `moreColumns`. The + 1 counts the
            // first, so the two together never hold more than kMaxVoices names, one voice each.
            if (!o.column) o.column = v;
            else if (o.moreColumns.size() + 1 < static_cast<std::size_t>(kMaxVoices)) o.moreColumns.push_back(v);
            else Fail(translate("CommandLine", "--column given more than 16 times: a setup has at most 16 voices"));
        } else if (a == "--title") {
            if (!value(v)) Fail(translate("CommandLine", "--title needs a text"));
            if (o.title) Fail(translate("CommandLine", "--title given twice"));
            o.title = v;
        } else if (a == "--label") {
            if (!value(v)) Fail(translate("CommandLine", "--label needs a column's name or number"));
            if (o.label) Fail(translate("CommandLine", "--label given twice"));
            o.label = v;
        } else if (a == "--bands") {
            const auto n = value(v) ? ReadPosition(v) : std::nullopt;
            if (!n || *n < kMinBands || *n > kMaxBands)
                FailValue(translate("CommandLine", "--bands needs a whole number from 2 to 62"),
                          translate("CommandLine", "--bands needs a whole number from 2 to 62, not \"%1\""), v);
            o.bands = *n;
        } else if (a == "--log") {
            o.log = true;
        } else if (a == "--min" || a == "--max") {
            if (!value(v)) Fail(Arg(translate("CommandLine", "%1 needs a number"), a));
            const auto n = ParseNumber(v, false);
            if (!n) Fail(Arg(translate("CommandLine", "%1 needs a number, not \"%2\""), {a, v}));
            (a == "--min" ? o.min : o.max) = *n;
        } else if (a == "--title") {
            if (!value(v)) Fail("--title needs a text");
            o.title = v;
        } else if (a == "--events") {
            // Only noted here. Whether it clashes with another kind of run, and the mode itself,
            // are settled after the loop, so the order of the arguments makes no difference.
            eventsGiven = true;
        } else if (a == "--play") {
            playGiven = true;
        } else if (a == "--abx") {
            if (!value(v)) Fail(translate("CommandLine", "--abx needs a folder"));
            if (o.abx) Fail(translate("CommandLine", "--abx given twice"));
            o.abx = PathOf(v);
        } else if (a == "--trials") {
            const auto n = value(v) ? ReadPosition(v) : std::nullopt;
            if (!n || *n < 1 || *n > kMaxAbxTrials)
                Fail(Arg(translate("CommandLine", "--trials needs a whole number from 1 to %1"), std::to_string(kMaxAbxTrials)));
            o.trials = *n;
            trialsGiven = true;
        } else if (a == "--control") {
            if (!value(v)) Fail(translate("CommandLine", "--control needs shuffle:SEED or random:SEED"));
            // Parsed only to refuse a bad control before any work starts. The text is what is
            // kept, since WriteAbxTrials takes the control as text and parses it itself.
            const std::optional<VoiceSource> source = ParseSource(v);
            if (!source || (source->kind != VoiceSource::Kind::Shuffle && source->kind != VoiceSource::Kind::Random))
                Fail(translate("CommandLine", "--control needs shuffle:SEED or random:SEED"));
            o.control = v;
        } else if (a == "--stats" || a == "--describe") {
            (a == "--stats" ? statsGiven : describeGiven) = true;
        } else if (a == "--connect") {
            if (!value(v)) Fail(translate("CommandLine", "--connect needs a part of another program's port name"));
            if (o.connect) Fail(translate("CommandLine", "--connect given twice"));
            o.connect = v;
        } else if (a == "--port") {
            if (!value(v)) Fail(translate("CommandLine", "--port needs an output's number or name"));
            if (o.port) Fail(translate("CommandLine", "--port given twice"));
            o.port = v;
        } else if (a.size() > 1 && a[0] == '-') {
            // Has to come after all the known names. A lone "-" is too short for this test, so it
            // falls through to the plain file below and ends up as data from standard input.
            Fail(Arg(translate("CommandLine", "unknown option %1"), a));
        } else {
            if (plainFile) Fail(Arg(translate("CommandLine", "more than one file given: %1, %2"), {*plainFile, a}));
            plainFile = a;
        }
    }
    // From here on the options are compared with each other. When several rules are broken, the
    // first check that fails gives the message, so their order decides what the user is told.
    if (exportGiven && eventsGiven) Fail(translate("CommandLine", "--export and --events cannot be combined"));
    if (playGiven && (exportGiven || eventsGiven)) Fail(translate("CommandLine", "--play cannot be combined with --export or --events"));
    // Besides the runs that each of the two excludes, the last term refuses --stats together with
    // --describe.
    if ((statsGiven || describeGiven) && (exportGiven || eventsGiven || playGiven || (statsGiven && describeGiven)))
        Fail(translate("CommandLine", "--stats and --describe cannot be combined with each other, --export, --events or --play"));
    if (o.abx && (exportGiven || eventsGiven || playGiven || statsGiven || describeGiven))
        Fail(translate("CommandLine", "--abx cannot be combined with --export, --events, --play, --stats or --describe"));
    // The control has no default, unlike the number of trials and the length, because its seed
    // determines the plan of the test.
    if (o.abx && !o.control) Fail(translate("CommandLine", "--abx needs --control shuffle:SEED or random:SEED"));
    // Asks `trialsGiven` and not the number, which has a default and so is there even when
    // --trials was not written.
    if (!o.abx && (o.control || trialsGiven)) Fail(translate("CommandLine", "--trials and --control go with --abx"));
    // Filled in only when --seconds is missing, and late enough that the user's own value wins
    // wherever it stood. From here on a blind test counts as a clip, for LoudnessTarget too.
    if (o.abx && !o.seconds) o.seconds = kDefaultAbxSeconds;
    if (o.port && !playGiven) Fail(translate("CommandLine", "--port goes with --play"));
    // A missing --port fails here as well, and a --port without --play has failed just above, so
    // --connect needs all three. The names are compared in lower case, so "JACK" will do.
    if (o.connect && (!o.port || (ToLower(*o.port) != "jack" && ToLower(*o.port) != "alsa")))
        Fail(translate("CommandLine", "--connect goes with --play --port jack or --port alsa"));
    // --play takes what --events takes.
    const bool listed = eventsGiven || playGiven || statsGiven || describeGiven || o.abx.has_value();
    // Settles the kind of an export to standard output. It has to come before the checks below,
    // which read o.audio and would otherwise take "--export - --format flac" for a MIDI file.
    if (exportGiven && o.output == fs::path("-")) {
        if (o.format.empty()) Fail(translate("CommandLine", "--export - writes to standard output and needs --format"));
        // Every format but MIDI is audio, because --format has let nothing else through; a video
        // or a score can't go to standard output.
        o.audio = o.format != ".mid";
    } else if (!o.format.empty()) {
        // Reached with a named output file as well as with no export at all, so a format can never
        // contradict a file's ending.
        Fail(translate("CommandLine", "--format goes with --export - (standard output)"));
    }
    // True for exports that have to render sound: audio files, audio on standard output, and
    // videos.
    const bool sound = exportGiven && (o.audio || o.video);
    if (threadsGiven && !sound) Fail(translate("CommandLine", "--threads goes with --export to an audio file or a video"));
    if (o.loudness.given && !sound) Fail(translate("CommandLine", "--loudness goes with --export to an audio file or a video"));
    // `listed` covers --events, --play, --stats, --describe and --abx. With an export ruled out as
    // well, what this and the next two checks refuse is a run that would open the window.
    if (o.seconds && !exportGiven && !listed) Fail(translate("CommandLine", "--seconds goes with --export or --events"));
    if (o.voice && !exportGiven && !listed) Fail(translate("CommandLine", "--voice goes with --export or --events"));
    if ((o.speed || o.lengthMs || o.tempo || o.meter) && !exportGiven && !listed)
        Fail(translate("CommandLine", "--speed, --length, --tempo and --meter go with --export or --events"));
    // Both settle the speed, so only one may be given; --tempo may go with either.
    if (o.speed && o.lengthMs) Fail(translate("CommandLine", "--speed and --length cannot be combined: the length sets the speed"));
    // MIDI is what remains when the export is no audio, no video and no score.
    if (timingGiven && (!exportGiven || o.audio || o.video || o.score)) Fail(translate("CommandLine", "--timing goes with --export to a MIDI file"));
    // Allowed with audio, video and --abx, which render, and in a run with the window. --play is
    // in `listed` and so is refused, as are MIDI and score exports.
    if (o.soundFont && ((listed && !o.abx) || (exportGiven && !o.audio && !o.video)))
        Fail(translate("CommandLine", "--soundfont goes with --export to an audio file or a video"));
    // Asks whether the options were written, since the size and the rate have defaults in every
    // run.
    if ((videoSizeGiven || fpsGiven) && !o.video) Fail(translate("CommandLine", "--video-size and --fps go with --export to a video"));
    if (o.title && !o.video && !o.score) Fail(translate("CommandLine", "--title goes with --export to a video or a score"));
    // A video is left out here although it has sound; only audio files and scores take --force.
    if (o.force && !(exportGiven && (o.audio || o.score))) Fail(translate("CommandLine", "--force goes with --export to an audio file"));
    // Sorts the one plain file by its name into the field its option would have filled. The checks
    // below then treat "song.mid" just like "--recipe song.mid".
    if (plainFile) {
        if (EndsWithNoCase(*plainFile, ".314")) {
            // The doubled file is caught here because the check in the loop only sees --settings
            // given twice, not once by option and once as a plain file.
            if (o.settings) Fail(translate("CommandLine", "two settings files given"));
            o.settings = PathOf(*plainFile);
        } else if (IsRecipeFileKind(PathOf(*plainFile))) {
            if (o.recipe) Fail(translate("CommandLine", "two files with a recipe given"));
            o.recipe = PathOf(*plainFile);
        } else {
            if (o.data) Fail(translate("CommandLine", "two data files given"));
            o.data = PathOf(*plainFile);
        }
    }
    // This and the checks after it need the plain file to be in place already: "--pi notes.txt"
    // clashes only because notes.txt has become o.data above.
    if (o.pi && o.data) Fail(translate("CommandLine", "--pi and a data file cannot be combined"));
    if (o.recipe && (o.pi || o.data || o.settings || o.numbers))
        Fail(translate("CommandLine", "a recipe brings its own settings and data: it cannot be combined with --pi, "
                                      "--data, --numbers or --settings"));
    // Covers "--data -" and a lone "-" alike. Only a run without the window may read its data from
    // standard input.
    if (DataFromStdin(o) && !exportGiven && !listed) Fail(translate("CommandLine", "--data - (standard input) goes with --export or --events"));
    if (o.numbers && (o.pi || o.data)) Fail(translate("CommandLine", "--numbers and another data file cannot be combined"));
    // `moreColumns` needs no test of its own, as it is filled only once `column` has a value.
    if (!o.numbers && (o.column || o.bands || o.log || o.min || o.max))
        Fail(translate("CommandLine", "--column, --bands, --log, --min and --max go with --numbers"));
    if (!o.numbers && o.label) Fail(translate("CommandLine", "--label goes with --numbers"));
    // Equal ends are refused too: --min 5 --max 5 would leave no width to divide into bands. With
    // just one of them given there is nothing to compare.
    if (o.min && o.max && !(*o.min < *o.max)) Fail(translate("CommandLine", "--min must be below --max"));
    // The checks above let at most one of these be set, so the order of the chain doesn't choose
    // between them; with none set the window opens.
    o.mode = exportGiven ? Mode::Export : eventsGiven ? Mode::Events : playGiven ? Mode::Play
           : statsGiven ? Mode::Stats : describeGiven ? Mode::Describe : o.abx ? Mode::Abx : Mode::Window;
    return o;
}

// Goes by the name alone and doesn't open the file. Scores are not among the kinds, so a plain
// .musicxml or .pdf is taken as data.
bool IsRecipeFileKind(const fs::path& file) {
    const std::string name = file.filename().string();
    return AudioFormatOf(file).has_value() || EndsWithNoCase(name, ".mid") || EndsWithNoCase(name, ".midi") ||
           EndsWithNoCase(name, ".mp4") || EndsWithNoCase(name, ".webm");
}

bool DataFromStdin(const Options& o) { return o.data && *o.data == fs::path("-"); }
// Needs the mode, which ParseArguments sets as its last step, so it holds only for options that
// function has returned.
bool ExportToStdout(const Options& o) { return o.mode == Mode::Export && o.output == fs::path("-"); }

// Three cases: a number from --loudness is used as given; "off" returns the target the parser left
// unset, so the clip's default stays out; without the option a clip, that is any run with
// `seconds`, gets -16 and a whole range gets nothing.
std::optional<double> LoudnessTarget(const Options& o) {
    if (o.loudness.given) return o.loudness.target;
    return o.seconds ? std::optional<double>(-16.0) : std::nullopt;
}

// Lays the command line over the rules of the settings file, field by field, so "--bands 12"
// changes the number of bands and keeps the file's column and scale. Only the first --column is
// used here; `moreColumns` and the label are not part of the result.
NumberRules NumberRulesOf(const Options& o, const std::optional<NumberRules>& fromSettings) {
    NumberRules rules = fromSettings.value_or(NumberRules{});
    if (o.column) rules.column = *o.column;
    if (o.bands) rules.bands = *o.bands;
    // The option can only turn the scale to Log. Without it the settings file's scale stands,
    // whichever it is.
    if (o.log) rules.scale = BandScale::Log;
    if (o.min) rules.min = o.min;
    if (o.max) rules.max = o.max;
    return rules;
}

// Built anew on each call, so it comes in the language of the translator set at that moment.
std::string UsageText() {
    // The whole English text is what the translator is asked for, so changing even one character
    // here asks for a different text, and translate falls back to English where it has no answer.
    // Limits and defaults are written out by hand: the -16 for a clip is the number in
    // LoudnessTarget and has to change with it.
    return translate("CommandLine",
        "Usage: sonorix [--pi | --data FILE] [--settings FILE.314] [--from N] [--to M] [FILE]\n"
           "       sonorix --recipe CLIP [--from N] [--to M] [--seconds S] ...\n"
           "       sonorix --numbers FILE.csv [--column C] [--bands N] [--log] [--min X] [--max Y] ...\n"
           "       sonorix ... --export OUT.mid [--timing fixed|heard] [--seconds S]\n"
           "       sonorix ... --export OUT.wav|.flac|.ogg|.opus|.mp3 [--seconds S]\n"
           "                   [--loudness LUFS|off] [--soundfont FILE] [--force] [--threads N]\n"
           "       sonorix ... --export OUT.mp4|.webm [--video-size WxH] [--fps N] [--seconds S]\n"
           "                   [--loudness LUFS|off] [--soundfont FILE]\n"
           "       sonorix ... --export OUT.musicxml|.mxl|.ly|.pdf [--title T] [--seconds S]\n"
           "                   [--force]\n"
           "       sonorix ... --export - --format flac|wav|ogg|opus|mp3|mid\n"
           "       sonorix ... --events [--seconds S]\n"
           "       sonorix ... --play [--port N|NAME|jack|alsa [--connect PORT]] [--seconds S]\n"
           "       sonorix ... --export ... | --events ... [--voice N]\n"
           "       sonorix ... --export ... | --events ... [--speed P | --length L]\n"
           "                   [--tempo BPM] [--meter N/D]\n"
           "       sonorix ... [--lang de|fr|es|en] [--theme system|light|dark]\n"
           "       sonorix --help | --version\n"
           "\n"
           "Without --export or --events the window opens with the files loaded.\n"
           "\n"
           "  --pi               use pi.dat, installed with the program (the default\n"
           "                     for --export and --events)\n"
           "  --data FILE        use any file as data, one symbol per byte; - reads\n"
           "                     standard input\n"
           "  --settings FILE    load a .314 settings file (else the start-up setup)\n"
           "  --from N, --to M   the positions to play, after the settings are read,\n"
           "                     for every voice; with --numbers every row by default\n"
           "  --recipe CLIP      what made CLIP (a heard .mid, audio or video Sonorix\n"
           "                     wrote): its settings, its data (found by its name\n"
           "                     and checked by its SHA-256), its range and clip\n"
           "  FILE               a .314 file as --settings, a .mid, audio or video\n"
           "                     file as --recipe, any other as --data\n"
           "  --numbers FILE     use a column of numbers (CSV, TSV, or one number a\n"
           "                     line) as data: each row becomes the symbol of the\n"
           "                     band its number falls in (0-9, a-z, A-Z), an empty\n"
           "                     cell or text a space\n"
           "  --column C         the column by header name or number (default: the\n"
           "                     first column of numbers, or the settings file's);\n"
           "                     each further --column adds a voice that reads its\n"
           "                     column, with voice 1's tables on the next channel\n"
           "  --label L          the column that labels each row, by name or number\n"
           "                     (default: the first column without numbers)\n"
           "  --bands N          how many bands, 2 to 62 (default 10)\n"
           "  --log              bands of equal ratio rather than equal width\n"
           "  --min X, --max Y   the range the bands divide (default: the column's\n"
           "                     own); numbers outside it go to the end bands\n"
           "  --export OUT.mid   write the range as a MIDI file, with no window\n"
           "  --timing fixed     every note 127 ticks at 110 BPM, as Export MIDI (default)\n"
           "  --timing heard     every note as long as Play sounds it (1 tick = 1 ms)\n"
           "  --export OUT.wav   render the range as Play sounds it, 48 kHz stereo;\n"
           "                     also .flac, .ogg (Vorbis), .opus and .mp3\n"
           "  --export OUT.mp4   a video of the piano roll with the sound: MP4 (H.264,\n"
           "                     AAC) or .webm (VP9, Opus); needs no display\n"
           "  --video-size WxH   the video's frame size (default 1280x720)\n"
           "  --fps N            the video's frames a second (default 30)\n"
           "  --export OUT.musicxml  the range as sheet music, each symbol under its\n"
           "                     note: MusicXML, compressed MusicXML (.mxl), LilyPond\n"
           "                     (.ly), or a PDF engraved by LilyPond (the package\n"
           "                     lilypond); more than 100,000 notes want --force\n"
           "  --title TEXT       a video's header in place of the file names, or a\n"
           "                     score's title (default: the data's name)\n"
           "  --export -         write to standard output, in the --format given;\n"
           "                     messages go to standard error\n"
           "  --format F         flac, wav, ogg, opus, mp3 or mid, for --export -\n"
           "  --seconds S        a clip: S seconds of Play's time from the range's\n"
           "                     first position (--from, else the settings' \"Note\n"
           "                     from\"), past \"Note to\" if need be, up to the end of\n"
           "                     the data; audio fades out over its last 2 seconds\n"
           "  --loudness LUFS    normalise the sound of audio and video to this\n"
           "                     loudness (EBU R128), its true peak at most -1 dBTP;\n"
           "                     --loudness off keeps the render's own level\n"
           "                     (default: -16 for a clip, off for the whole range)\n"
           "  --soundfont FILE   the SoundFont (.sf2, .sf3) to render with, or of the\n"
           "                     window's synthesizer; else the settings file's, else\n"
           "                     the General MIDI one\n"
           "  --threads N        render a long sound on N threads (default: one a\n"
           "                     core); 1 renders it on one\n"
           "  --force            render even when the file may not fit in the free\n"
           "                     space (without it that stops the export)\n"
           "  --events           print one tab-separated line per position; with\n"
           "                     --numbers a value column gives each row's number\n"
           "                     and a label column its label;\n"
           "                     with several voices a first column gives the voice\n"
           "                     and the rows come in the order the notes sound\n"
           "  --play             play the range live with no window, to the built-in\n"
           "                     synthesizer; Ctrl+C stops it with every note off\n"
           "  --port N|NAME      --play to another MIDI output: its number or a part\n"
           "                     of its name; jack or alsa for Sonorix's own port,\n"
           "                     which other programs record from\n"
           "  --connect PORT     connect Sonorix's own port to another program's port\n"
           "                     (a part of its name) before the first note\n"
           "  --speed P          play at P percent, 25 to 400 (default 100, or the\n"
           "                     settings file's): every duration and delay\n"
           "  --length L         the speed at which the range, every voice, lasts L\n"
           "                     (m:ss or seconds) from its start to its last note\n"
           "  --tempo BPM        quarter notes a minute, 20 to 400: note values are\n"
           "                     timed by it, and --timing heard writes 480 ticks a\n"
           "                     quarter at the tempo times the speed\n"
           "  --meter N/D        the time signature of --timing heard (4/4, 3/4, 6/8)\n"
           "  --voice N          only voice N of a setup of several voices (muted or\n"
           "                     not), on its channel and after its delay\n"
           "  --lang L           the language of the window and of these messages,\n"
           "                     de, fr, es or en (default: the system's)\n"
           "  --theme T          the window's colours: system, light or dark\n"
           "  --quiet, -q        no warnings (settings lines that play nothing, a\n"
           "                     silent range) and no summary on standard error\n"
           "\n"
           "Exit status: 0 done, 1 failed (nothing written; an empty range or clip\n"
           "is a failure), 2 a command line that is not valid, 128 + N stopped by\n"
           "signal N (130 SIGINT, 143 SIGTERM, 129 SIGHUP; nothing written).\n") +
           // A text of its own, so that the translations of the rest stand.
           translate("CommandLine",
               "\n"
               "The listening lab:\n"
               "  --stats            print each voice's statistics over its range, one\n"
               "                     tab-separated line each: count SYMBOL N; chi2 X df D\n"
               "                     p P over digits|symbols (against equal counts of the\n"
               "                     ten digits, or of the range's own symbols); longest_run\n"
               "                     SYMBOL LENGTH POSITION (the first of equal runs); pair\n"
               "                     and triple SYMBOLS N FIRST, the most repeated; with\n"
               "                     several voices a first column gives the voice\n"
               "  --describe         print a short paragraph of the range, for a screen\n"
               "                     reader or a caption\n"
               "  --abx DIR          write a blind test: trial-K-A.flac, trial-K-B.flac and\n"
               "                     trial-K-X.flac for each trial, and key.tsv (trial, the\n"
               "                     letter X is, the letter that is the data)\n"
               "  --control C        the --abx control: shuffle:SEED (the clip's symbols\n"
               "                     in another order) or random:SEED (drawn with their\n"
               "                     frequencies); the same seed gives the same trials\n"
               "  --trials N         how many trials, 1 to 1000 (default 12); --seconds\n"
               "                     gives each clip's length (default 8)\n");
}

// Not translated, so the output is the same in every language. The version comes from the build as
// a macro; without it the name stands alone.
std::string VersionText() {
#ifdef SONORIX_VERSION
    return std::string("sonorix ") + SONORIX_VERSION + "\n";
#else
    return "sonorix\n";
#endif
}

// For callers that turn a bad command line into an exit status: an empty result means the message
// has already been written, and they return kExitUsage. RunWindow calls it a second time, on the
// arguments Qt has left.
std::optional<Options> ParseOrTell(const std::vector<std::string>& args, std::ostream& err) {
    try {
        return ParseArguments(args);
    } catch (const Error& e) {
        // Only Error is caught, the type Fail throws; anything else, such as a failed allocation,
        // passes on to the caller. The reason comes first and the usage after a blank line.
        err << "sonorix: " << e.what() << "\n\n" << UsageText();
        return std::nullopt;
    }
}

// Looks through the raw arguments before any parsing, because the choice between the two ways to
// run has to be made before Qt objects exist. A new kind of run without a window needs its name
// here as well as in ParseArguments, or it would go on to RunWindow.
bool WantsNoWindow(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        // Compared as a whole, without a copy, so "--exports" doesn't count; the parser refuses it
        // later.
        const std::string_view a = argv[i];
        if (a == "--export" || a == "--events" || a == "--play" || a == "--stats" || a == "--describe" || a == "--abx" ||
            a == "--help" || a == "-h" || a == "--version")
            return true;
    }
    return false;
}

// False on Windows whatever stderr is, so callers there take the path for output that is not a
// terminal.
bool StderrIsTerminal() {
#ifdef _WIN32
    return false;
#else
    return ::isatty(STDERR_FILENO) == 1;
#endif
}

}  // namespace sonorix::cli
