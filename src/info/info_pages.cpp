// SPDX-License-Identifier: GPL-3.0-or-later
#include "info/info_pages.h"

#include <cstdint>
#include <string_view>

#include "mapping/instrument_names.h"
#include "mapping/note_names.h"

namespace sonorix {

namespace {

std::vector<InfoLine> IdeaPage() {
    std::vector<InfoLine> lines = {{"The idea ", lsHeading}};
    constexpr std::string_view body[] = {
        "of this simple program is to allow you to hear how the PI (3.1415926535...) sounds.",
        "",
        "This is basically an educational and experimental tool.",
        "",
        "The sound is produced via MIDI and it can be saved as *.mid file. The PI itself is not "
        "calculated by the program, instead it is precalculated and loaded from text file (approx. 1E6 "
        "digits). You can set yourself various parameters, like mapping digits (0-9) to music notes, "
        "instruments, etc.",
        "",
        "Beyond the basic concept of listening to PI you can also load other input text data "
        "(0-9 or other ASCII, eg. A-Z or whatever) and experiment with it (try some poetry or "
        "other texts...).",
        "",
        "Mapping is self-explanatory, I think. Valid notes are: A0 - C8, valid instruments: 0-127, "
        "valid volume: 0-255.",
        "",
        "Enjoy your experiments!",
        "",
        "",
        "The Author, ",
        "The Sonorix developers",
        "",
        "Copyright (c) 2026 the Sonorix developers. All rights reserved.",
        "",
        // What the program does beyond the lines above, after them.
        "Beside MIDI devices, the sound plays on the built-in synthesizer and can be rendered as audio "
        "(WAV, FLAC, Ogg Vorbis, Opus, MP3). Export clip makes a minute from any position, as sound or as "
        "a video of the piano roll, faded out at its end and as loud as music players expect, ready to share.",
        "",
        "The presets (File \u2192 Presets) give a start; in the tables C4 is MIDI note 72. The piano roll on "
        "the Visualisation tab draws the whole range, and Find (Ctrl+F) finds a date or any string of "
        "symbols in the data.",
        "",
        "Does pi sound any different from chance? The Statistics tab counts the range: each symbol, "
        "\u03c7\u00b2 against equal counts with its p-value, the longest run, the pairs and triples that "
        "repeat most. Play \u2192 Describe (Ctrl+Shift+D) tells the range in a paragraph a screen reader "
        "speaks; Play \u2192 Listening test\u2026 plays a blind test of the data against a shuffled or "
        "random control, and sonorix --abx writes one for a class to hear.",
    };
    for (std::string_view text : body) lines.push_back({std::string(text), lsPlain});
    return lines;
}

std::vector<InfoLine> MidiTechPage() {
    std::vector<InfoLine> lines = {{"MIDI instruments:", lsHeading}};
    for (std::string_view caption : InstrumentNames) lines.push_back({std::string(caption), lsPlain});
    lines.push_back({"", lsPlain});
    lines.push_back({"MIDI notes:", lsHeading});
    for (std::int32_t n = 21; n <= 108; ++n) lines.push_back({std::to_string(n) + " = " + ShownNoteName(n), lsPlain});
    return lines;
}

std::vector<InfoLine> LinksPage() {
    constexpr std::string_view texts[] = {
        "Author's homepage:",
        "https://sonorix.org/",
        "",
        "Useful MIDI links:",
        "https://en.wikipedia.org/wiki/MIDI",
        "https://www.ccarh.org/courses/253/handout/smf/",
        "https://www.midi.org/specifications/file-format-specifications/standard-midi-files",
        "https://www.music.mcgill.ca/~ich/classes/mumt306/StandardMIDIfileformat.html",
        "https://ccrma.stanford.edu/~craig/14q/midifile/MidiFileFormat.html",
        "https://www.loc.gov/preservation/digital/formats/fdd/fdd000119.shtml",
        "https://www.music.mcgill.ca/~gary/306/week9/smf.html",
        "https://pages.mtu.edu/~suits/notefreqs.html",
        "https://stackoverflow.com/questions/tagged/midi",
        "",
        "PI:",
        "https://en.wikipedia.org/wiki/Pi",
        "https://www.angio.net/pi/digits.html",
        "https://www.piday.org/million/",
        "https://www.iflscience.com/musician-composes-pi-song-piano-24107",
    };
    std::vector<InfoLine> lines;
    for (std::string_view text : texts) lines.push_back({std::string(text), lsInherit});
    return lines;
}

}  // namespace

std::vector<InfoLine> InfoPageLines(int page) {
    switch (page) {
        case 0: return IdeaPage();
        case 1: return MidiTechPage();
        case 2: return LinksPage();
        default: return {};
    }
}

std::vector<InfoLine> QuickGuideLines() {
    std::vector<InfoLine> lines = {{"Quick guide: how a position becomes a note", lsHeading}, {"", lsPlain}};
    constexpr std::string_view body[] = {
        "1. Load data: File \u2192 Load predefined PI data (Ctrl+Q) for the digits of pi, or Load any data "
        "(Ctrl+L) for any text. Every byte is a symbol at a position; each line ends in CR LF.",
        "",
        "2. The note table maps a symbol to a note. A line such as 5=A4 means: every 5 in the data "
        "sounds A4. Notes are a letter A to G, an optional #, and an octave. The first line for a "
        "symbol wins; letters match in either case.",
        "",
        "Note names and numbers: in the tables C4 is MIDI note 72 (A4 is 81, C5 is 84), as stored "
        "settings files expect. The Tools tab's readouts and the MIDI tech page name notes the "
        "other common way, where MIDI note 60 is C4. The roll's hover and the Visualisation list "
        "give the table's name with the number sent, such as E5 (MIDI 88).",
        "",
        "A symbol the note table does not name is silent: it takes no time and sounds nothing. The "
        "start-up table names only the digits 0 to 9, so a poem plays in silence until you add lines "
        "for its letters (for example e=E4).",
        "",
        "3. Duration, instrument and volume each come from their own table when its switch is on, "
        "else from the constant below the tables. Durations are milliseconds, instruments General "
        "MIDI programs 0 to 127, volumes 0 to 255 (above 127 sounds as 127). With \"note values\" "
        "beside the constant duration a voice's durations are 1 (a whole note), 1/2, 1/4, 1/8, 1/16, "
        "dotted (3/8 or 1/4.), triplets (1/12) or decimals (0.125), timed by the Tempo (120 when empty).",
        "",
        "4. Ranges: Note from - to chooses the positions that play. Duration from, Instrum. from and "
        "Volume from shift where the other tables look: with Duration from 3, the note at position 1 "
        "takes the duration of the symbol at position 3, wrapping round at the end of the data.",
        "",
        "5. Play (Ctrl+P), Stop (Ctrl+D), Loop to repeat. Edits to the tables are heard at the next "
        "position. The Visualisation tab shows the piano roll and the latest positions; a row "
        "without a note is a silent position. Speed beside the ranges (25 to 400 %) makes every "
        "duration and delay faster or slower, in Play and in every export; Play \u2192 Fit to length "
        "sets it so the range lasts a length you type (1:00 or 60). A Tempo (quarter notes a minute) "
        "and a Meter (3/4, 6/8) add bars and beats to the roll and the position, and Export MIDI as "
        "heard then writes the notes on the tempo's grid, with its time signature.",
        "",
        "6. Export MIDI (Ctrl+E) writes the range as a MIDI file; Save settings (Ctrl+S) keeps the "
        "whole setup in a .314 file. File \u2192 Presets loads one of thirteen setups made for pi; "
        "chosen while Play runs, it is heard from the next position.",
        "",
        "7. Export audio (Ctrl+Alt+E) renders the range as Play sounds it into a WAV, FLAC, Ogg "
        "Vorbis, Opus or MP3 file, far faster than real time, while the window stays usable; "
        "Cancel stops it with no file written.",
        "",
        "8. The piano roll draws the whole range, pitch upwards and time to the right; the wheel "
        "zooms, hovering a note names it, a click goes there. Find (Ctrl+F) finds a string of "
        "symbols, such as a birthday (14031879) or 999999, and Go to (Ctrl+G) a position.",
        "",
        "9. Export clip (Ctrl+Alt+C, or its button beside the roll) starts at the roll's current "
        "position, the found or clicked one, and lasts a number of seconds (60 to start with) or "
        "runs to a position, past \"Note to\" when it needs to. Its last two seconds fade out, and "
        "Normalise loudness brings it to \u221216 LUFS with peaks at most \u22121 dBTP, as loud as "
        "music players expect. The dialog shows what it will make before it starts, and the "
        "status bar tells the file's length and loudness when it is done.",
        "",
        "10. A clip can also be a video: MP4 or WebM, 1280 \u00d7 720 or 1920 \u00d7 1080, 30 or 60 frames a "
        "second. It shows the piano roll moving under a play head, the sounding note lit, the data "
        "file, the settings and the current position above it and the symbols passing below, with "
        "the same sound an audio clip has. Phones and web pages play both. A video renders beside "
        "an audio export, each with its own progress and Cancel.",
        "",
        "11. Voices: Add voice above the tables makes up to 16 voices that read the same data, "
        "each in its own way. The voice chooser picks which voice the tables, switches, constants "
        "and ranges show; beside it are its MIDI channel, pan, a delay before it enters (a canon "
        "enters later), Mute and Solo. All voices heard play together, each on its own timeline, "
        "and every export holds them all: MIDI files then have a track a voice. Fill from scale "
        "offers General MIDI drums too, which puts the voice on channel 10, where every note is a "
        "drum. The roll colours notes by voice and the Visualisation list names the voice of each "
        "row. File \u2192 Presets has five setups of several voices to start from, among them a waltz in "
        "3/4 and a groove of sixteenth notes in note values.",
        "",
        "12. The listening lab: the Statistics tab counts each voice's range (every symbol, \u03c7\u00b2 "
        "against equal counts, over the ten digits when the range holds only digits, with its degrees "
        "of freedom and p-value; the longest run and where it starts; the pairs and triples that repeat "
        "most) and counts again when the range, the data or a source changes. Play \u2192 Describe "
        "(Ctrl+Shift+D) gives a short paragraph of the range (the data, how long it lasts, the most and "
        "least common symbols, the longest run, the notes' range; for numbers the lowest and highest "
        "with their labels) and hands it to a screen reader. "
        "With the roll focused, R jumps to the next longest run and T to where the three symbols from "
        "the position come again; with numbers loaded N jumps to the range's lowest number and M to "
        "its highest, pressed again to the next row that holds it; each jump is heard and announced "
        "as a step is. "
        "A control voice reads shuffle:SEED or random:SEED as its source; sonorix --abx DIR --control "
        "shuffle:7 writes twelve blind trials (A, B and X, eight seconds each) and their key, so a "
        "class can hear whether pi and its control can be told apart. Play \u2192 Listening test\u2026 "
        "runs the same test in the window, answered from the keyboard alone: Space starts, each trial "
        "plays A, B and X, 1, 2 and 3 play them again, A and B answer \"X is A\" or \"X is B\", and the "
        "end shows the score, its one-sided p-value (\"9 of 12 right: p = 0.073; not enough to tell them "
        "apart at 5 %\") and the key; Save answers (Ctrl+S) writes them as TSV. A screen reader hears "
        "every step.",
    };
    for (const std::string_view text : body) lines.push_back({std::string(text), lsPlain});
    return lines;
}

}  // namespace sonorix
