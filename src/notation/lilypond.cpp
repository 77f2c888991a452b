// SPDX-License-Identifier: GPL-3.0-or-later
#include "notation/lilypond.h"

#include <array>
#include <cstdint>

namespace sonorix {

namespace {

// A LilyPond string: quoted, with its backslashes and quotes escaped.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Without the backslash, a quote in a title would end the string early and the rest would
        // be read as LilyPond input.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// A header field's name as LilyPond reads one: letters, with hyphens
// between words ("data hash" -> "data-hash").
std::string HeaderKey(std::string_view name) {
    // Digits and punctuation count as separators: leading ones are skipped, a run of them gives
    // one hyphen, and trailing hyphens are cut, so "2nd take 3" becomes "nd-take".
    std::string key;
    for (const char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (letter)
            key += c;
        else if (!key.empty() && key.back() != '-')
            key += '-';
    }
    while (!key.empty() && key.back() == '-') key.pop_back();
    return key.empty() ? std::string("field") : key;
}

// A part's name, its voice under it, so that the staves keep their width.
std::string NameMarkup(const std::string& name) {
    // Searches from the end, so that only the last bracket is split off: "Violin (voice 2)" puts
    // "Violin" over "(voice 2)". The space between them is dropped.
    const std::size_t open = name.rfind(" (");
    if (open == std::string::npos) return Quoted(name);
    return "\\markup \\center-column { " + Quoted(name.substr(0, open)) + " " + Quoted(name.substr(open + 1)) + " }";
}

// Spells the note by its own name where that agrees with its number, and with sharps otherwise.
// "C#4" with 61 gives "cis'"; "Db4" with 61 does not match, as 61 - 2 = 59 is no multiple of 12,
// and gives "cis'" too. Call it only for notes, not rests: the number is used as a table index.
std::string PitchOf(const NotatedEvent& e) {
    static constexpr std::array<std::string_view, 7> letters{"a", "b", "c", "d", "e", "f", "g"};
    static constexpr std::array<int, 7> semitones{9, 11, 0, 2, 4, 5, 7};
    static constexpr std::array<std::string_view, 12> sharps{"c", "cis", "d", "dis", "e", "f", "fis", "g", "gis", "a", "ais", "b"};
    std::string name;
    int base = -1;
    if (!e.noteText.empty()) {
        // Clearing this bit turns a lower-case ASCII letter into its capital, so "c4" and "C4" are
        // read alike.
        const char letter = static_cast<char>(e.noteText[0] & ~0x20);
        if (letter >= 'A' && letter <= 'G') {
            const auto i = static_cast<std::size_t>(letter - 'A');
            const int alter = e.noteText.size() > 1 && e.noteText[1] == '#' && letter != 'E' && letter != 'B' ? 1 : 0;
            const int rest = e.note - alter - semitones[i];
            if (rest >= 0 && rest % 12 == 0) {
                name = std::string(letters[i]) + (alter ? "is" : "");
                base = e.note - alter;
            }
        }
    }
    // No usable name was found. The sharps table names the key, and a name longer than one letter
    // is a sharp, whose natural lies one key lower.
    if (base < 0) {
        name = sharps[static_cast<std::size_t>(e.note % 12)];
        base = e.note - (name.size() > 1 ? 1 : 0);
    }
    // c' is middle C, MIDI 60; c (no mark) the octave below it.
    const int octave = base / 12 - 4;
    // 60 / 12 - 4 = 1 gives one quote mark, 48 gives none, and 36 gives -1, one comma.
    for (int i = 0; i < octave; ++i) name += '\'';
    for (int i = 0; i > octave; --i) name += ',';
    return name;
}

std::string DrumOf(std::int32_t note) {
    static constexpr std::array<std::string_view, 47> names{
        "acousticbassdrum", "bassdrum",     "sidestick",    "acousticsnare", "handclap",     "electricsnare",
        "lowfloortom",      "closedhihat",  "highfloortom", "pedalhihat",    "lowtom",       "openhihat",
        "lowmidtom",        "himidtom",     "crashcymbala", "hightom",       "ridecymbala",  "chinesecymbal",
        "ridebell",         "tambourine",   "splashcymbal", "cowbell",       "crashcymbalb", "vibraslap",
        "ridecymbalb",      "hibongo",      "lobongo",      "mutehiconga",   "openhiconga",  "loconga",
        "hitimbale",        "lotimbale",    "hiagogo",      "loagogo",       "cabasa",       "maracas",
        "shortwhistle",     "longwhistle",  "shortguiro",   "longguiro",     "claves",       "hiwoodblock",
        "lowoodblock",      "mutecuica",    "opencuica",    "mutetriangle",  "opentriangle"};
    // Keys General MIDI names no drum for are drawn as the nearest it does.
    const std::int32_t key = note < 35 ? 35 : note > 81 ? 81 : note;
    return std::string(names[static_cast<std::size_t>(key - 35)]);
}

}  // namespace

// Builds the whole file in one string: header, paper, then a staff or piano staff for each part.
// ForEachPiece supplies the pieces in time order; notes and lyrics are gathered side by side and
// written once the part is complete, since the lyrics follow the staff they belong to.
std::string LilyPondText(const NotatedScore& score, const ScoreInfo& info) {
    std::string out;
    // Only an estimate from the note count, to save reallocations; the string still grows if it
    // falls short.
    out.reserve(1024 + 24 * static_cast<std::size_t>(score.notes));
    out += "\\version \"2.24.0\"\n\n\\header {\n  title = " + Quoted(info.title) + "\n";
    if (!info.setupName.empty()) out += "  subtitle = " + Quoted(info.setupName) + "\n";
    if (!info.range.empty()) out += "  subsubtitle = " + Quoted(info.range) + "\n";
    out += "  tagline = ##f\n";
    // The recipe: every export's metadata carries it in the same fields.
    for (const auto& [name, value] : info.recipe) out += "  sonorix-" + HeaderKey(name) + " = " + Quoted(value) + "\n";
    // Room at the left for the parts' names, which are long ("String Ensemble 1").
    out += "}\n\n\\paper {\n  indent = 35\\mm\n}\n\n\\score {\n  <<\n";
    for (std::size_t k = 0; k < score.parts.size(); ++k) {
        const NotatedPart& part = score.parts[k];
        const bool drums = part.clef == Clef::Percussion;
        const bool grand = part.clef == Clef::Grand;
        // The name must be unique in the file, because \lyricsto finds its voice by it. Part 0 is
        // "voiceA0" and part 27 is "voiceB1"; the number keeps names apart after 26 parts.
        const std::string voice = "voice" + std::string(1, static_cast<char>('A' + k % 26)) + std::to_string(k / 26);
        // A grand staff is two staves: each note on the one its pitch
        // suits, a spacer of its length on the other.
        struct Line {
            std::string notes;
            std::string lyrics;
            bool positionShown = false;  // the position of the bar's first note is, above it
        };
        std::array<Line, 2> lines;
        ForEachPiece(score, part, [&](const NotatedPiece& p) {
            const NotatedEvent* e = p.event;
            const bool rest = e == nullptr || e->IsRest();
            // Middle C and above go on the upper staff and lower notes on the second. Rests are
            // drawn on the upper staff only.
            const std::size_t staff = grand && !rest && e->note < 60 ? 1 : 0;
            for (std::size_t i = 0; i < (grand ? 2u : 1u); ++i) {
                Line& line = lines[i];
                // A bar check before every bar but the first, which lets LilyPond report a bar
                // whose lengths do not add up.
                if (p.barStart && p.bar > 0) line.notes += "|\n      ";
                if (p.barStart) line.positionShown = false;
                const bool here = i == staff;
                // Both staves get an entry of equal length for each piece; without the spacer "s"
                // the two would drift apart in time.
                line.notes += !here ? std::string("s") : rest ? std::string("r") : drums ? DrumOf(e->note) : PitchOf(*e);
                line.notes += std::to_string(p.type);
                if (p.dotted) line.notes += '.';
                // The written value is scaled to two thirds: a triplet quarter prints as "4" but
                // lasts 16 ticks instead of 24.
                if (p.triplet) line.notes += "*2/3";
                // A piece tied over from the last bar does not take the mark; it waits for the
                // first note that begins in this bar on this staff.
                if (here && !rest && p.firstOfEvent && !line.positionShown) {
                    line.positionShown = true;
                    line.notes += "^\\markup \\tiny " + Quoted(std::to_string(e->position));
                }
                if (here && p.tieToNext) line.notes += '~';
                line.notes += ' ';
                // One syllable for each note, not for each piece: \lyricsto passes over tied
                // continuations, so more would push later syllables onto the wrong notes.
                if (here && !rest && p.firstOfEvent) line.lyrics += Quoted(e->symbol) + ' ';
            }
        });
        // Each staff states the meter, but only the first part carries the tempo.
        const std::string time = "\\time " + std::to_string(score.time.beats) + "/" + std::to_string(score.time.beatUnit) + " " +
                                 (k == 0 ? "\\tempo 4 = " + std::to_string(score.time.tempoBpm) + " " : std::string());
        // Writes one staff and, right after it, its lyrics, tied together by `name`. A null clef
        // leaves the choice to DrumStaff, which has its own.
        auto staff = [&](const Line& line, const std::string& name, const char* clef, const std::string& with) {
            out += std::string("    \\new ") + (drums ? "DrumStaff" : "Staff") + with + "\n    \\new " +
                   (drums ? "DrumVoice" : "Voice") + " = \"" + name + "\" " + (drums ? "\\drummode " : "") + "{\n      " +
                   (clef != nullptr ? std::string("\\clef ") + clef + " " : std::string()) + time + "\n      " +
                   line.notes + "\\bar \"|.\"\n    }\n";
            out += "    \\new Lyrics \\lyricsto \"" + name + "\" { " + line.lyrics + "}\n";
        };
        // On a grand staff the name goes to the PianoStaff, so that it is printed once for both
        // staves; a single staff carries it itself.
        const std::string with = " \\with { instrumentName = " + NameMarkup(part.name) + " }";
        if (grand) {
            out += "    \\new PianoStaff" + with + " <<\n";
            staff(lines[0], voice, "treble", "");
            staff(lines[1], voice + "low", "bass", "");
            out += "    >>\n";
        } else {
            staff(lines[0], voice, drums ? nullptr : part.clef == Clef::Bass ? "bass" : "treble", with);
        }
    }
    out += "  >>\n  \\layout { }\n}\n";
    return out;
}

}  // namespace sonorix
