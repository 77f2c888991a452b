// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_line.h"

#include <charconv>

#include "common/audio_extensions.h"
#include "common/error.h"
#include "numbers/csv.h"
#include "settings/settings_file.h"

namespace sonorix::cli {

namespace {

namespace fs = std::filesystem;

fs::path PathOf(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

bool EndsWithNoCase(const std::string& text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        char c = text[text.size() - suffix.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

std::optional<std::int32_t> ReadPosition(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// "1920x1080": even sides (yuv420p halves them) from 16 to 4096.
bool ReadVideoSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    const char* end = text.data() + text.size();
    const auto a = std::from_chars(text.data(), text.data() + x, w);
    const auto b = std::from_chars(text.data() + x + 1, end, h);
    if (a.ec != std::errc() || a.ptr != text.data() + x || b.ec != std::errc() || b.ptr != end) return false;
    for (const int side : {w, h})
        if (side < 16 || side > 4096 || side % 2 != 0) return false;
    width = w;
    height = h;
    return true;
}

[[noreturn]] void Fail(const std::string& why) { throw Error(why); }

std::string ToLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

Options ParseArguments(const std::vector<std::string>& args) {
    Options o;
    bool exportGiven = false, eventsGiven = false, timingGiven = false, videoSizeGiven = false, fpsGiven = false, threadsGiven = false;
    std::optional<std::string> plainFile;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h" || a == "--version") {
            Options only;
            only.mode = a == "--version" ? Mode::Version : Mode::Help;
            return only;
        } else if (a == "--pi") {
            o.pi = true;
        } else if (a == "--data") {
            if (!value(v)) Fail("--data needs a file");
            if (o.data) Fail("--data given twice");
            o.data = PathOf(v);
        } else if (a == "--settings") {
            if (!value(v)) Fail("--settings needs a file");
            if (o.settings) Fail("--settings given twice");
            o.settings = PathOf(v);
        } else if (a == "--from" || a == "--to") {
            if (!value(v)) Fail(a + " needs a position");
            const auto n = ReadPosition(v);
            if (!n) Fail(a + " needs a whole number, not \"" + v + "\"");
            (a == "--from" ? o.from : o.to) = *n;
        } else if (a == "--export") {
            if (!value(v)) Fail("--export needs an output file");
            if (exportGiven) Fail("--export given twice");
            exportGiven = true;
            o.output = PathOf(v);
            if (v == "-") continue;  // the kind comes from --format
            o.audio = AudioFormatOf(o.output).has_value();
            o.video = EndsWithNoCase(v, ".mp4") || EndsWithNoCase(v, ".webm");
            if (!o.audio && !o.video && !EndsWithNoCase(v, ".mid") && !EndsWithNoCase(v, ".midi"))
                Fail("--export writes MIDI (.mid), audio files (.wav, .flac, .ogg, .opus, .mp3) "
                            "or videos (.mp4, .webm): the name must end in one of these");
        } else if (a == "--video-size") {
            if (!value(v) || !ReadVideoSize(v, o.videoWidth, o.videoHeight))
                Fail("--video-size needs a width and height such as 1920x1080, even, from 16 to 4096" +
                            (v.empty() ? std::string() : ", not \"" + v + "\""));
            videoSizeGiven = true;
        } else if (a == "--fps") {
            const auto n = value(v) ? ReadPosition(v) : std::nullopt;
            if (!n || *n < 1 || *n > 120)
                Fail("--fps needs a whole number of frames a second from 1 to 120" +
                            (v.empty() ? std::string() : ", not \"" + v + "\""));
            o.fps = *n;
            fpsGiven = true;
        } else if (a == "--format") {
            if (!value(v)) Fail("--format needs flac, wav, ogg, opus, mp3 or mid");
            if (!o.format.empty()) Fail("--format given twice");
            const std::string extension = "." + v;
            if (v != "mid" && (v.empty() || !AudioFormatOf(fs::path("x" + extension)) || v != ToLower(v)))
                Fail("--format is flac, wav, ogg, opus, mp3 or mid, not \"" + v + "\"");
            o.format = extension;
        } else if (a == "--seconds") {
            if (!value(v)) Fail("--seconds needs a length in seconds");
            const auto n = ParseNumber(v, false);
            if (!n || !(*n > 0.0) || *n > kMaxClipSeconds)
                Fail("--seconds needs a number of seconds above 0, up to a week, not \"" + v + "\"");
            if (o.seconds) Fail("--seconds given twice");
            o.seconds = *n;
        } else if (a == "--loudness") {
            if (!value(v)) Fail("--loudness needs a target in LUFS (such as -16) or off");
            if (o.loudness.given) Fail("--loudness given twice");
            o.loudness.given = true;
            if (v != "off") {
                const auto n = ParseNumber(v, false);
                if (!n || !(*n >= -70.0 && *n <= -5.0))
                    Fail("--loudness needs a target from -70 to -5 LUFS, or off, not \"" + v + "\"");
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
                Fail("--voice needs a voice from 1 to " + std::to_string(kMaxVoices) +
                            (v.empty() ? std::string() : ", not \"" + v + "\""));
            if (o.voice) Fail("--voice given twice");
            o.voice = *n;
        } else if (a == "--quiet" || a == "-q") {
            o.quiet = true;
        } else if (a == "--timing") {
            if (!value(v)) Fail("--timing needs fixed or heard");
            if (v == "fixed") {
                o.timing = Timing::Fixed;
            } else if (v == "heard") {
                o.timing = Timing::Heard;
            } else {
                Fail("--timing is fixed or heard, not \"" + v + "\"");
            }
            timingGiven = true;
        } else if (a == "--soundfont") {
            if (!value(v)) Fail("--soundfont needs a file");
            if (o.soundFont) Fail("--soundfont given twice");
            o.soundFont = PathOf(v);
        } else if (a == "--force") {
            o.force = true;
        } else if (a == "--numbers") {
            if (!value(v)) Fail("--numbers needs a file");
            if (o.numbers) Fail("--numbers given twice");
            o.numbers = PathOf(v);
        } else if (a == "--column") {
            if (!value(v)) Fail("--column needs a column's name or number");
            if (o.column) Fail("--column given twice");
            o.column = v;
        } else if (a == "--bands") {
            const auto n = value(v) ? ReadPosition(v) : std::nullopt;
            if (!n || *n < kMinBands || *n > kMaxBands)
                Fail("--bands needs a whole number from 2 to 62" + (v.empty() ? std::string() : ", not \"" + v + "\""));
            o.bands = *n;
        } else if (a == "--log") {
            o.log = true;
        } else if (a == "--min" || a == "--max") {
            if (!value(v)) Fail(a + " needs a number");
            const auto n = ParseNumber(v, false);
            if (!n) Fail(a + " needs a number, not \"" + v + "\"");
            (a == "--min" ? o.min : o.max) = *n;
        } else if (a == "--events") {
            eventsGiven = true;
        } else if (a.size() > 1 && a[0] == '-') {
            Fail("unknown option " + a);
        } else {
            if (plainFile) Fail("more than one file given: " + *plainFile + ", " + a);
            plainFile = a;
        }
    }
    if (exportGiven && eventsGiven) Fail("--export and --events cannot be combined");
    if (exportGiven && o.output == fs::path("-")) {
        if (o.format.empty()) Fail("--export - writes to standard output and needs --format");
        o.audio = o.format != ".mid";
    } else if (!o.format.empty()) {
        Fail("--format goes with --export - (standard output)");
    }
    const bool sound = exportGiven && (o.audio || o.video);
    if (threadsGiven && !sound) Fail("--threads goes with --export to an audio file or a video");
    if (o.loudness.given && !sound) Fail("--loudness goes with --export to an audio file or a video");
    if (o.seconds && !exportGiven && !eventsGiven) Fail("--seconds goes with --export or --events");
    if (o.voice && !exportGiven && !eventsGiven) Fail("--voice goes with --export or --events");
    if (timingGiven && (!exportGiven || o.audio || o.video)) Fail("--timing goes with --export to a MIDI file");
    if (o.soundFont && (eventsGiven || (exportGiven && !o.audio && !o.video)))
        Fail("--soundfont goes with --export to an audio file or a video");
    if ((videoSizeGiven || fpsGiven) && !o.video) Fail("--video-size and --fps go with --export to a video");
    if (o.force && !(exportGiven && o.audio)) Fail("--force goes with --export to an audio file");
    if (plainFile) {
        if (EndsWithNoCase(*plainFile, ".314")) {
            if (o.settings) Fail("two settings files given");
            o.settings = PathOf(*plainFile);
        } else {
            if (o.data) Fail("two data files given");
            o.data = PathOf(*plainFile);
        }
    }
    if (o.pi && o.data) Fail("--pi and a data file cannot be combined");
    if (DataFromStdin(o) && !exportGiven && !eventsGiven) Fail("--data - (standard input) goes with --export or --events");
    if (o.numbers && (o.pi || o.data)) Fail("--numbers and another data file cannot be combined");
    if (!o.numbers && (o.column || o.bands || o.log || o.min || o.max))
        Fail("--column, --bands, --log, --min and --max go with --numbers");
    if (o.min && o.max && !(*o.min < *o.max)) Fail("--min must be below --max");
    o.mode = exportGiven ? Mode::Export : eventsGiven ? Mode::Events : Mode::Window;
    return o;
}

bool DataFromStdin(const Options& o) { return o.data && *o.data == fs::path("-"); }
bool ExportToStdout(const Options& o) { return o.mode == Mode::Export && o.output == fs::path("-"); }

std::optional<double> LoudnessTarget(const Options& o) {
    if (o.loudness.given) return o.loudness.target;
    return o.seconds ? std::optional<double>(-16.0) : std::nullopt;
}

NumberRules NumberRulesOf(const Options& o, const std::optional<NumberRules>& fromSettings) {
    NumberRules rules = fromSettings.value_or(NumberRules{});
    if (o.column) rules.column = *o.column;
    if (o.bands) rules.bands = *o.bands;
    if (o.log) rules.scale = BandScale::Log;
    if (o.min) rules.min = o.min;
    if (o.max) rules.max = o.max;
    return rules;
}

std::string UsageText() {
    return "Usage: sonorix [--pi | --data FILE] [--settings FILE.314] [--from N] [--to M] [FILE]\n"
           "       sonorix --numbers FILE.csv [--column C] [--bands N] [--log] [--min X] [--max Y] ...\n"
           "       sonorix ... --export OUT.mid [--timing fixed|heard] [--seconds S]\n"
           "       sonorix ... --export OUT.wav|.flac|.ogg|.opus|.mp3 [--seconds S]\n"
           "                   [--loudness LUFS|off] [--soundfont FILE] [--force] [--threads N]\n"
           "       sonorix ... --export OUT.mp4|.webm [--video-size WxH] [--fps N] [--seconds S]\n"
           "                   [--loudness LUFS|off] [--soundfont FILE] [--threads N]\n"
           "       sonorix ... --export - --format flac|wav|ogg|opus|mp3|mid\n"
           "       sonorix ... --events [--seconds S]\n"
           "       sonorix ... --export ... | --events ... [--voice N]\n"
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
           "                     for every voice\n"
           "  FILE               a .314 file as --settings, any other as --data\n"
           "  --numbers FILE     use a column of numbers (CSV, TSV, or one number a\n"
           "                     line) as data: each row becomes the symbol of the\n"
           "                     band its number falls in (0-9, a-z, A-Z), an empty\n"
           "                     cell or text a space\n"
           "  --column C         the column by header name or number (default: the\n"
           "                     first column of numbers, or the settings file's)\n"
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
           "                     --numbers a value column gives each row's number;\n"
           "                     with several voices a first column gives the voice\n"
           "                     and the rows come in the order the notes sound\n"
           "  --voice N          only voice N of a setup of several voices (muted or\n"
           "                     not), on its channel and after its delay\n"
           "  --quiet, -q        no warnings (settings lines that play nothing, a\n"
           "                     silent range) and no summary on standard error\n"
           "\n"
           "Exit status: 0 done, 1 failed (nothing written; an empty range or clip\n"
           "is a failure), 2 a command line that is not valid, 128 + N stopped by\n"
           "signal N (130 SIGINT, 143 SIGTERM, 129 SIGHUP; nothing written).\n";
}

std::string VersionText() {
#ifdef SONORIX_VERSION
    return std::string("sonorix ") + SONORIX_VERSION + "\n";
#else
    return "sonorix\n";
#endif
}

}  // namespace sonorix::cli
