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
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// A header field's name as LilyPond reads one: letters, with hyphens
// between words ("data hash" -> "data-hash").
std::string HeaderKey(std::string_view name) {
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
    const std::size_t open = name.rfind(" (");
    if (open == std::string::npos) return Quoted(name);
    return "\\markup \\center-column { " + Quoted(name.substr(0, open)) + " " + Quoted(name.substr(open + 1)) + " }";
}

std::string PitchOf(const NotatedEvent& e) {
    static constexpr std::array<std::string_view, 7> letters{"a", "b", "c", "d", "e", "f", "g"};
    static constexpr std::array<int, 7> semitones{9, 11, 0, 2, 4, 5, 7};
    static constexpr std::array<std::string_view, 12> sharps{"c", "cis", "d", "dis", "e", "f", "fis", "g", "gis", "a", "ais", "b"};
    std::string name;
    int base = -1;
    if (!e.noteText.empty()) {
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
    if (base < 0) {
        name = sharps[static_cast<std::size_t>(e.note % 12)];
        base = e.note - (name.size() > 1 ? 1 : 0);
    }
    // c' is middle C, MIDI 60; c (no mark) the octave below it.
    const int octave = base / 12 - 4;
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

std::string LilyPondText(const NotatedScore& score, const ScoreInfo& info) {
    std::string out;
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
        const std::string voice = "voice" + std::string(1, static_cast<char>('A' + k % 26)) + std::to_string(k / 26);
        out += std::string("    \\new ") + (drums ? "DrumStaff" : "Staff") + " \\with { instrumentName = " +
               NameMarkup(part.name) + " }\n    \\new " + (drums ? "DrumVoice" : "Voice") + " = \"" + voice + "\" " +
               (drums ? "\\drummode " : "") + "{\n      ";
        if (!drums) {
            // LilyPond has no grand staff of one voice: a wide part takes the clef most of its notes suit.
            std::int64_t low = 0, high = 0;
            for (const NotatedEvent& e : part.events) {
                if (e.IsRest()) continue;
                (e.note < 60 ? low : high) += 1;
            }
            const bool bass = part.clef == Clef::Bass || (part.clef == Clef::Grand && low > high);
            out += bass ? "\\clef bass " : "\\clef treble ";
        }
        out += "\\time " + std::to_string(score.time.beats) + "/" + std::to_string(score.time.beatUnit) + " ";
        if (k == 0) out += "\\tempo 4 = " + std::to_string(score.time.tempoBpm) + " ";
        out += "\n      ";
        std::string lyrics;
        bool positionShown = false;  // the position of the bar's first note is
        ForEachPiece(score, part, [&](const NotatedPiece& p) {
            if (p.barStart && p.bar > 0) out += "|\n      ";
            const NotatedEvent* e = p.event;
            const bool rest = e == nullptr || e->IsRest();
            out += rest ? std::string("r") : drums ? DrumOf(e->note) : PitchOf(*e);
            out += std::to_string(p.type);
            if (p.dotted) out += '.';
            if (p.triplet) out += "*2/3";
            if (p.barStart) positionShown = false;
            if (!rest && p.firstOfEvent && !positionShown) {
                positionShown = true;
                out += "^\\markup \\tiny " + Quoted(std::to_string(e->position));
            }
            if (p.tieToNext) out += '~';
            out += ' ';
            if (!rest && p.firstOfEvent) lyrics += Quoted(e->symbol) + ' ';
        });
        out += "\\bar \"|.\"\n    }\n";
        out += "    \\new Lyrics \\lyricsto \"" + voice + "\" { " + lyrics + "}\n";
    }
    out += "  >>\n  \\layout { }\n}\n";
    return out;
}

}  // namespace sonorix
