// SPDX-License-Identifier: GPL-3.0-or-later
#include "notation/musicxml.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <limits>

#include "common/error.h"

namespace sonorix {

namespace {

// Writes a score as MusicXML 4.0 text and packs such text into a zip archive. MusicXmlText writes
// the titles, the metadata and the part list, then has WritePart add the measures, which it builds
// from the pieces ForEachPiece hands it. The list and the measures both take their ids from
// PartId, so that references match. Names, titles and symbols pass through AppendEscaped, which
// keeps markup characters from breaking elements or quoted attributes. MxlArchive works on
// finished text: it writes the entries first, then a directory that points back at them.
void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
}

// `type` is the denominator of the note value, as ForEachPiece sets it: 1 for a whole note down to
// 32. The default covers 32.
const char* TypeName(std::int32_t type) {
    switch (type) {
        case 1: return "whole";
        case 2: return "half";
        case 4: return "quarter";
        case 8: return "eighth";
        case 16: return "16th";
        default: return "32nd";
    }
}

// A staff position in MusicXML's terms: a capital letter, semitones of alteration (here 0 or 1)
// and an octave in which middle C is C4.
struct Spelling {
    char step;
    int alter;
    int octave;
};

// The note as its table names it: "C#4" is written C sharp, not D flat. A
// name the number does not match (none) falls back to sharps.
Spelling SpellingOf(std::int32_t note, std::string_view text) {
    static constexpr std::array<int, 7> semitones{9, 11, 0, 2, 4, 5, 7};  // A..G
    static constexpr std::array<char, 12> sharpSteps{'C', 'C', 'D', 'D', 'E', 'F', 'F', 'G', 'G', 'A', 'A', 'B'};
    if (!text.empty()) {
        // Clearing this bit makes a lower-case ASCII letter a capital, so "c#4" is read as "C#4".
        const char letter = static_cast<char>(text[0] & ~0x20);
        if (letter >= 'A' && letter <= 'G') {
            const int base = semitones[static_cast<std::size_t>(letter - 'A')];
            const int alter = text.size() > 1 && text[1] == '#' && letter != 'E' && letter != 'B' ? 1 : 0;
            const int rest = note - alter - base;
            // The name fits if whole octaves remain once the letter and the sharp are taken off.
            // For 61 and "C#4", 61 - 1 - 0 = 60, so C, 1 and octave 60 / 12 - 1 = 4. The octave
            // written in the text is not read; the number decides it.
            if (rest % 12 == 0 && rest >= 0) return {letter, alter, rest / 12 - 1};
        }
    }
    // Keys 1, 3, 6, 8 and 10 of an octave are the sharps, which share the step of the key below:
    // 70 is 10 above a C, so A with alter 1 in octave 4.
    const char step = sharpSteps[static_cast<std::size_t>(note % 12)];
    return {step, note % 12 == 1 || note % 12 == 3 || note % 12 == 6 || note % 12 == 8 || note % 12 == 10 ? 1 : 0,
            note / 12 - 1};
}

// Where a drum sits on the five lines: one step a key, around the staff.
Spelling DrumDisplay(std::int32_t note) {
    // The key modulo 9 picks a place from F4 to G5: key 38 gives A4 and key 42 gives E5. Keys nine
    // apart share a place, and the instrument id on the note tells them apart.
    static constexpr std::array<Spelling, 9> places{
        {{'F', 0, 4}, {'G', 0, 4}, {'A', 0, 4}, {'B', 0, 4}, {'C', 0, 5}, {'D', 0, 5}, {'E', 0, 5}, {'F', 0, 5}, {'G', 0, 5}}};
    return places[static_cast<std::size_t>(note) % places.size()];
}

// Counted from 1, after a letter, because an XML id may not begin with a digit.
std::string PartId(std::size_t k) {
    return "P" + std::to_string(k + 1);
}

// Adding an integer straight to a std::string would append one character with that code, not its
// digits.
void AppendNumber(std::string& out, std::int64_t n) {
    out += std::to_string(n);
}

// Appends one part as a run of measures. A measure stays open until the next piece that starts a
// bar, and the last is closed after the walk. This relies on ForEachPiece giving at least one
// piece, which it does even for an empty part, as a bar of rests.
void WritePart(std::string& out, const NotatedScore& score, const NotatedPart& part, std::size_t k) {
    const std::string id = PartId(k);
    out += "  <part id=\"" + id + "\">\n";
    const bool grand = part.clef == Clef::Grand;
    const bool drums = part.clef == Clef::Percussion;
    bool positionShown = false;
    ForEachPiece(score, part, [&](const NotatedPiece& p) {
        if (p.barStart) {
            if (p.bar > 0) out += "    </measure>\n";
            out += "    <measure number=\"";
            // Bars are counted from 0 and measure numbers from 1.
            AppendNumber(out, p.bar + 1);
            out += "\">\n";
            // Divisions, key, meter, staves and clefs stay in force until changed, so the first
            // measure alone states them. Their order is the one the MusicXML schema requires.
            if (p.bar == 0) {
                out += "      <attributes>\n        <divisions>" + std::to_string(kDivisions) + "</divisions>\n";
                if (!drums) out += "        <key><fifths>0</fifths></key>\n";
                out += "        <time><beats>" + std::to_string(score.time.beats) + "</beats><beat-type>" +
                       std::to_string(score.time.beatUnit) + "</beat-type></time>\n";
                if (grand) out += "        <staves>2</staves>\n";
                switch (part.clef) {
                    case Clef::Treble: out += "        <clef><sign>G</sign><line>2</line></clef>\n"; break;
                    case Clef::Bass: out += "        <clef><sign>F</sign><line>4</line></clef>\n"; break;
                    // The numbers 1 and 2 match the staff element of each note further down.
                    case Clef::Grand:
                        out += "        <clef number=\"1\"><sign>G</sign><line>2</line></clef>\n"
                               "        <clef number=\"2\"><sign>F</sign><line>4</line></clef>\n";
                        break;
                    case Clef::Percussion: out += "        <clef><sign>percussion</sign></clef>\n"; break;
                }
                out += "      </attributes>\n";
                // Only the first part carries the tempo: the metronome element is the printed
                // mark, the sound element is for playback.
                if (k == 0) {
                    const std::string bpm = std::to_string(score.time.tempoBpm);
                    out += "      <direction placement=\"above\">\n        <direction-type><metronome><beat-unit>"
                           "quarter</beat-unit><per-minute>" + bpm + "</per-minute></metronome></direction-type>\n"
                           "        <sound tempo=\"" + bpm + "\"/>\n      </direction>\n";
                }
            }
        }
        // The event is null for the rests that fill a part up to the end of the score, so the null
        // test must come before IsRest.
        const NotatedEvent* e = p.event;
        const bool rest = e == nullptr || e->IsRest();
        // The position of a bar's first note, small, above the staff.
        if (p.barStart) positionShown = false;
        // A bar may open with a piece tied over from the bar before; the mark then waits for the
        // first note that begins here.
        if (!rest && p.firstOfEvent && !positionShown) {
            positionShown = true;
            out += "      <direction placement=\"above\"><direction-type><words font-size=\"6\">";
            AppendNumber(out, e->position);
            out += "</words></direction-type></direction>\n";
        }
        // A later piece of a sounding note continues the one before, which ForEachPiece has marked
        // tieToNext, so every stop has its start.
        const bool tiedFrom = !rest && !p.firstOfEvent;
        // The children of a note have a fixed order in the schema: pitch, duration, tie,
        // instrument, voice, type, dot, accidental, time-modification, staff, notations, lyric.
        // Anything new has to go in its place there.
        out += "      <note>\n";
        Spelling spelling{};
        if (rest) {
            out += "        <rest/>\n";
        } else if (drums) {
            spelling = DrumDisplay(e->note);
            out += "        <unpitched><display-step>";
            out += spelling.step;
            out += "</display-step><display-octave>" + std::to_string(spelling.octave) +
                   "</display-octave></unpitched>\n";
        } else {
            spelling = SpellingOf(e->note, e->noteText);
            out += "        <pitch><step>";
            out += spelling.step;
            out += "</step>";
            if (spelling.alter != 0) out += "<alter>" + std::to_string(spelling.alter) + "</alter>";
            out += "<octave>" + std::to_string(spelling.octave) + "</octave></pitch>\n";
        }
        // The length in ticks, counted in the divisions stated in the first measure. It is the
        // true length, while type, dot and triplet below say how it is drawn.
        out += "        <duration>";
        AppendNumber(out, p.ticks);
        out += "</duration>\n";
        if (tiedFrom) out += "        <tie type=\"stop\"/>\n";
        if (p.tieToNext) out += "        <tie type=\"start\"/>\n";
        // Must equal an id declared in the part list: key 38 of the first part is "P1-I39" in both
        // places.
        if (drums && !rest) out += "        <instrument id=\"" + PartId(k) + "-I" + std::to_string(e->note + 1) + "\"/>\n";
        out += "        <voice>1</voice>\n        <type>";
        out += TypeName(p.type);
        out += "</type>\n";
        if (p.dotted) out += "        <dot/>\n";
        // Printed at every sharp piece, even when an earlier note in the bar already showed it;
        // the key signature holds no sharps.
        if (!rest && !drums && spelling.alter == 1) out += "        <accidental>sharp</accidental>\n";
        // Three are played in the time of two: a triplet quarter has type "quarter" but a duration
        // of 16 ticks instead of 24.
        if (p.triplet) out += "        <time-modification><actual-notes>3</actual-notes><normal-notes>2</normal-notes></time-modification>\n";
        // The grand staff splits at middle C, 60, as in the LilyPond text; rests go on the upper
        // staff.
        if (grand) out += std::string("        <staff>") + (!rest && e->note < 60 ? "2" : "1") + "</staff>\n";
        // The tie elements above concern the sound and these draw the curve, so both are needed. A
        // middle piece of a long note has a stop and a start.
        if (tiedFrom || p.tieToNext) {
            out += "        <notations>";
            if (tiedFrom) out += "<tied type=\"stop\"/>";
            if (p.tieToNext) out += "<tied type=\"start\"/>";
            out += "</notations>\n";
        }
        // The symbol goes under the first piece only, so a note cut at a bar line is not labelled
        // twice.
        if (!rest && p.firstOfEvent) {
            out += "        <lyric number=\"1\"><syllabic>single</syllabic><text>";
            AppendEscaped(out, e->symbol);
            out += "</text></lyric>\n";
        }
        out += "      </note>\n";
    });
    out += "    </measure>\n  </part>\n";
}

// Writes the low byte first, as zip requires: 0x04034b50 comes out as 50 4b 03 04. With two bytes
// the upper half of the value is dropped.
void PutLE(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string Deflated(std::string_view data) {
    z_stream z{};
    // Raw deflate: the zip's own headers frame it.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw Error("cannot write the compressed score", "zlib cannot start");
    // deflateBound gives the largest size the result can have, so a single call with Z_FINISH has
    // room to end the stream.
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
    // The cast only satisfies zlib's type for input; deflate does not write to it.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    // zlib counts this in 32 bits. The size check in MxlArchive comes first and keeps the cast
    // from cutting the length.
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    // Frees zlib's state before the result is tested, so that the throw below does not leak it.
    deflateEnd(&z);
    if (result != Z_STREAM_END) throw Error("cannot write the compressed score", "zlib failed");
    return out;
}

}  // namespace

// The order of the blocks is the schema's: work, identification, credit, part list, parts. Empty
// setup names and ranges leave no field behind.
std::string MusicXmlText(const NotatedScore& score, const ScoreInfo& info) {
    std::string out;
    out.reserve(1024 + 300 * static_cast<std::size_t>(score.notes));
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
           "<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 4.0 Partwise//EN\" "
           "\"http://www.musicxml.org/dtds/partwise.dtd\">\n"
           "<score-partwise version=\"4.0\">\n  <work><work-title>";
    AppendEscaped(out, info.title);
    out += "</work-title></work>\n  <identification>\n    <encoding><software>Sonorix</software></encoding>\n"
           "    <miscellaneous>\n";
    auto field = [&](std::string_view name, std::string_view value) {
        out += "      <miscellaneous-field name=\"";
        AppendEscaped(out, name);
        out += "\">";
        AppendEscaped(out, value);
        out += "</miscellaneous-field>\n";
    };
    if (!info.setupName.empty()) field("setup", info.setupName);
    if (!info.range.empty()) field("range", info.range);
    // The recipe: every export's metadata carries it in the same fields.
    for (const auto& [name, value] : info.recipe) field(name, value);
    out += "    </miscellaneous>\n  </identification>\n";
    if (!info.setupName.empty() || !info.range.empty()) {
        out += "  <credit page=\"1\"><credit-type>subtitle</credit-type><credit-words>";
        AppendEscaped(out, info.setupName);
        // The comma is added only between two texts, so one alone stands without it.
        if (!info.setupName.empty() && !info.range.empty()) out += ", ";
        AppendEscaped(out, info.range);
        out += "</credit-words></credit>\n";
    }
    out += "  <part-list>\n";
    for (std::size_t k = 0; k < score.parts.size(); ++k) {
        const NotatedPart& part = score.parts[k];
        const std::string id = PartId(k);
        out += "    <score-part id=\"" + id + "\">\n      <part-name>";
        AppendEscaped(out, part.name);
        out += "</part-name>\n";
        // Declares one sound of the part. A key of 0 or more makes it a drum; -1 makes it a
        // pitched instrument with the part's program. MusicXML counts programs and drum keys from
        // 1, hence the + 1, while the channel is already counted that way.
        auto instrument = [&](const std::string& iid, const std::string& name, std::int32_t unpitched) {
            out += "      <score-instrument id=\"" + iid + "\"><instrument-name>";
            AppendEscaped(out, name);
            out += "</instrument-name></score-instrument>\n      <midi-instrument id=\"" + iid + "\"><midi-channel>" +
                   std::to_string(part.channel) + "</midi-channel>";
            if (unpitched >= 0)
                out += "<midi-unpitched>" + std::to_string(unpitched + 1) + "</midi-unpitched>";
            else
                out += "<midi-program>" + std::to_string(part.program + 1) + "</midi-program>";
            // Maps MIDI pan to degrees: 0 gives -90, 64 gives 0 and 127 gives 63 * 90 / 64 = 88,
            // cut to a whole number.
            out += "<pan>" + std::to_string((part.pan - 64) * 90 / 64) + "</pan></midi-instrument>\n";
        };
        if (part.clef == Clef::Percussion) {
            // One instrument for each key that sounds, however often it is played, in rising
            // order. The index needs notes of 0 to 127, which Notate ensures.
            std::array<bool, 128> used{};
            for (const NotatedEvent& e : part.events)
                if (!e.IsRest()) used[static_cast<std::size_t>(e.note)] = true;
            for (std::int32_t note = 0; note < 128; ++note)
                if (used[static_cast<std::size_t>(note)]) instrument(id + "-I" + std::to_string(note + 1), DrumName(note), note);
        } else {
            // One instrument serves the whole part, so its notes need no instrument element.
            instrument(id + "-I1", part.name, -1);
        }
        out += "    </score-part>\n";
    }
    out += "  </part-list>\n";
    for (std::size_t k = 0; k < score.parts.size(); ++k) WritePart(out, score, score.parts[k], k);
    out += "</score-partwise>\n";
    return out;
}

// Lays the archive out as zip does: each entry with its local header, then the central directory,
// then the end record. With the fixed date, the same text and the same zlib give the same bytes.
std::string MxlArchive(std::string_view musicXml) {
    static constexpr std::string_view kMime = "application/vnd.recordare.musicxml";
    // The full-path here must stay the same as the name of the third entry below, or a reader will
    // not find the score.
    static constexpr std::string_view kContainer =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<container><rootfiles><rootfile full-path=\"score.musicxml\" "
        "media-type=\"application/vnd.recordare.musicxml+xml\"/></rootfiles></container>\n";
    // Zip stores sizes in 32 bits, and the largest value is reserved as the sign of an extended
    // archive, so it is refused as well.
    if (musicXml.size() >= std::numeric_limits<std::uint32_t>::max())
        throw Error("cannot write the compressed score", "it is larger than a zip without extensions holds");
    // Offset, checksum and stored bytes are filled in by the first loop and read again for the
    // directory. Name and data are views, and the text they refer to outlives the archive's
    // making.
    struct Entry {
        std::string_view name;
        std::string_view data;
        bool deflate;
        std::uint32_t offset = 0;
        std::uint32_t crc = 0;
        std::string stored;
    };
    // The mimetype comes first and uncompressed, so its text can be read at a fixed place: 30
    // bytes of header and 8 of name put it at byte 38.
    std::array<Entry, 3> entries{{{"mimetype", kMime, false, 0, 0, {}},
                                  {"META-INF/container.xml", kContainer, true, 0, 0, {}},
                                  {"score.musicxml", musicXml, true, 0, 0, {}}}};
    std::string zip;
    for (Entry& e : entries) {
        // The checksum covers the data before compression, as the format asks.
        e.crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size())));
        e.stored = e.deflate ? Deflated(e.data) : std::string(e.data);
        // Taken before the header is written, as the directory must point at the header's first
        // byte.
        e.offset = static_cast<std::uint32_t>(zip.size());
        PutLE(zip, 0x04034b50, 4);
        PutLE(zip, 20, 2);  // version needed
        PutLE(zip, 0, 2);   // flags
        PutLE(zip, e.deflate ? 8 : 0, 2);
        PutLE(zip, 0, 2);        // time
        PutLE(zip, 0x21, 2);     // date: 1980-01-01, so the bytes do not depend on the clock
        PutLE(zip, e.crc, 4);
        // The stored size comes before the original one. For the uncompressed mimetype they are
        // equal.
        PutLE(zip, static_cast<std::uint32_t>(e.stored.size()), 4);
        PutLE(zip, static_cast<std::uint32_t>(e.data.size()), 4);
        PutLE(zip, static_cast<std::uint32_t>(e.name.size()), 2);
        PutLE(zip, 0, 2);
        zip += e.name;
        zip += e.stored;
    }
    const auto directory = static_cast<std::uint32_t>(zip.size());
    // Repeats the entries in the same order. Method, checksum and sizes must agree with the local
    // headers, which readers may compare.
    for (const Entry& e : entries) {
        PutLE(zip, 0x02014b50, 4);
        PutLE(zip, 20, 2);
        PutLE(zip, 20, 2);
        PutLE(zip, 0, 2);
        PutLE(zip, e.deflate ? 8 : 0, 2);
        PutLE(zip, 0, 2);
        PutLE(zip, 0x21, 2);
        PutLE(zip, e.crc, 4);
        PutLE(zip, static_cast<std::uint32_t>(e.stored.size()), 4);
        PutLE(zip, static_cast<std::uint32_t>(e.data.size()), 4);
        PutLE(zip, static_cast<std::uint32_t>(e.name.size()), 2);
        PutLE(zip, 0, 2);  // extra
        PutLE(zip, 0, 2);  // comment
        PutLE(zip, 0, 2);  // disk
        PutLE(zip, 0, 2);  // internal attributes
        PutLE(zip, 0, 4);  // external attributes
        // The link from the directory back to the entry's local header.
        PutLE(zip, e.offset, 4);
        zip += e.name;
    }
    // Must be taken before the end record is added, so that it counts the directory alone.
    const auto size = static_cast<std::uint32_t>(zip.size()) - directory;
    // The end record, from which readers find the directory: two disk numbers, the entries on this
    // disk and in all (both 3), the directory's size and offset, and an empty comment.
    PutLE(zip, 0x06054b50, 4);
    PutLE(zip, 0, 2);
    PutLE(zip, 0, 2);
    PutLE(zip, entries.size(), 2);
    PutLE(zip, entries.size(), 2);
    PutLE(zip, size, 4);
    PutLE(zip, directory, 4);
    PutLE(zip, 0, 2);
    return zip;
}

}  // namespace sonorix
