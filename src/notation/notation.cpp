// SPDX-License-Identifier: GPL-3.0-or-later
#include "notation/notation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <span>

#include "common/error.h"
#include "mapping/instrument_names.h"
#include "score/note_event.h"
#include "score/voices.h"

namespace sonorix {

// Places voices timed in milliseconds on a grid of ticks and cuts them into note values that can
// be printed. NotationTimeOf settles tempo and meter; Notate merges the voices, chooses a straight
// or a triplet grid for each and lays its events end to end. ForEachPiece then walks a finished
// part and gives its callback one value at a time, split at bar lines. It relies on the lengths
// Notate makes: multiples of 3 ticks on the straight grid, of 2 on the triplet one.
NotationTime NotationTimeOf(const MusicalTime& time) {
    NotationTime t;
    // The speed scales the tempo: at twice the normal speed, 120 becomes 240. It is then rounded
    // to a whole number, and Notate refuses a result outside 1 to 1000.
    const double tempo = time.tempo.value_or(kDefaultTempo) * time.speed / kNormalSpeed;
    t.tempoBpm = static_cast<std::int32_t>(std::lround(tempo));
    if (time.meter) {
        t.beats = time.meter->beats;
        t.beatUnit = time.meter->unit;
    }
    return t;
}

namespace {

constexpr std::int64_t kStraightTicks = 3;  // a 1/32
constexpr std::int64_t kTripletTicks = 2;   // a triplet 1/32
constexpr std::int32_t kPercussionChannel = 10;

// A voice's events before the grid: lengths in ms.
struct RawEvent {
    // How long the event lasts, not when it begins; starts come later from adding up the lengths.
    std::int64_t ms;
    NotatedEvent event;
};

// A quarter in ms, divided into ticks. Notate has already refused tempos below 1, so there is no
// division by zero.
double TickMs(const NotationTime& time) {
    return 60000.0 / time.tempoBpm / kDivisions;
}

// Whether `ms` lies on the grid of `unitTicks`, within the millisecond a
// duration in whole ms may be off.
bool OnGrid(std::int64_t ms, double unitMs) {
    // At 120 beats a minute a 1/32 is 62.5 ms: 63 ms is half a millisecond off and passes, 70 ms
    // is 7.5 off and fails. A length that rounds to no units fails too.
    const double units = static_cast<double>(ms) / unitMs;
    return std::abs(units - std::round(units)) * unitMs <= 1.0 && std::round(units) >= 1;
}

// Takes one staff if the range of the notes fits it, else two. A voice between 55 and 64 fits both
// and gets the treble, which is tested first; so does one without notes.
Clef ClefOf(const std::vector<RawEvent>& events, std::int32_t channel) {
    if (channel == kPercussionChannel) return Clef::Percussion;
    std::int32_t low = 127, high = 0;
    bool any = false;
    for (const RawEvent& e : events) {
        if (e.event.IsRest()) continue;
        any = true;
        low = std::min(low, e.event.note);
        high = std::max(high, e.event.note);
    }
    if (!any || low >= 55) return Clef::Treble;  // G3: two ledger lines under the treble staff
    if (high <= 64) return Clef::Bass;            // E4: two above the bass staff
    return Clef::Grand;
}

}  // namespace

// The end of the longest part, rounded up to whole bars: with bars of 96 ticks, an end at 100
// gives (100 + 95) / 96 = 2. Events lie in time order, so the last one ends its part. An empty
// score still has one bar.
std::int64_t NotatedScore::Bars() const {
    std::int64_t end = 0;
    for (const NotatedPart& part : parts)
        if (!part.events.empty()) end = std::max(end, part.events.back().tick + part.events.back().ticks);
    const std::int64_t bar = BarTicks();
    return std::max<std::int64_t>(1, (end + bar - 1) / bar);
}

std::string PartName(const VoiceScores& voices, std::size_t k, std::int32_t program) {
    std::string name;
    if (voices.VoiceOf(k).channel == kPercussionChannel) {
        name = "Percussion";
    } else {
        const std::string_view caption = InstrumentCaption(program);
        // Drops the caption's first word and keeps the rest; a caption of a single word gives
        // "Voice".
        const std::size_t space = caption.find(' ');
        name = space == std::string_view::npos ? std::string("Voice") : std::string(caption.substr(space + 1));
    }
    // Two voices of one instrument stay apart, as their voice numbers.
    if (voices.Several()) name += " (voice " + std::to_string(voices.IndexOf(k) + 1) + ")";
    return name;
}

// Works in two passes, since the choice of clef and grid needs all of a voice's events. Returns
// nothing if cancelled, and throws on a tempo or meter it cannot write.
std::optional<NotatedScore> Notate(VoiceScores& voices, const NotationTime& time,
                                   const std::function<bool()>& cancelled,
                                   const std::function<void(std::int64_t done)>& progress) {
    if (time.tempoBpm < 1 || time.tempoBpm > 1000)
        throw Error("cannot write the score", "a tempo of " + std::to_string(time.tempoBpm) + " cannot be notated");
    const std::array<std::int32_t, 5> beatUnits{1, 2, 4, 8, 16};
    if (time.beats < 1 || time.beats > 64 || std::find(beatUnits.begin(), beatUnits.end(), time.beatUnit) == beatUnits.end())
        throw Error("cannot write the score", "a meter of " + std::to_string(time.beats) + "/" +
                                                  std::to_string(time.beatUnit) + " cannot be notated");
    const std::size_t n = voices.Count();
    std::vector<std::vector<RawEvent>> raw(n);
    std::vector<std::int32_t> programs(n, -1);
    // The merge names voices by their index, while the parts are kept by `k`; this table leads
    // from one to the other.
    std::vector<std::size_t> kOfIndex;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t index = voices.IndexOf(k);
        if (kOfIndex.size() <= index) kOfIndex.resize(index + 1, 0);
        kOfIndex[index] = k;
        // A late start goes in as the voice's first event, before the merge adds any, so all that
        // follows moves back by that length.
        if (voices.DelayOf(k) > 0) raw[k].push_back({voices.DelayOf(k), NotatedEvent{}});
    }
    VoiceMerge merge(voices);
    VoiceEvent v;
    std::int64_t count = 0;
    while (merge.Next(v)) {
        // True once in 4096 events, so that the callbacks cost little. Either of them may be
        // empty.
        if ((++count & 0xFFF) == 0) {
            if (cancelled && cancelled()) return std::nullopt;
            if (progress) progress(merge.Resolved());
        }
        if (!v.event.HasNote()) continue;
        const std::size_t k = kOfIndex[v.voice];
        NotatedEvent e;
        // Numbers outside 0 to 127 become -1, so those that stay can serve as table indexes in the
        // writers.
        e.note = v.event.note >= 0 && v.event.note <= 127 ? v.event.note : -1;
        e.noteText = v.event.noteText;
        e.symbol = SymbolCell(v.event.symbol);
        e.position = v.event.position;
        // The first sounding note sets the part's program; later changes of instrument do not
        // alter it.
        if (!e.IsRest() && programs[k] < 0) programs[k] = v.event.instrument;
        // A note that takes no time in a run still needs a value to be seen.
        raw[k].push_back({v.event.TimeMs(), std::move(e)});
    }

    NotatedScore score;
    score.time = time;
    const double tickMs = TickMs(time);
    for (std::size_t k = 0; k < n; ++k) {
        NotatedPart part;
        part.channel = voices.VoiceOf(k).channel;
        part.pan = voices.VoiceOf(k).pan;
        // A voice in which no note set a program uses its own instrument constant, and the result
        // is held to MIDI's range.
        part.program = std::clamp(programs[k] < 0 ? voices.VoiceOf(k).instrumentConstant : programs[k], 0, 127);
        part.name = PartName(voices, k, part.program);
        part.clef = ClefOf(raw[k], part.channel);
        // Triplets only when every length is one, and some is not also straight.
        bool triplets = false;
        // At 120 beats a minute the units are 41.67 ms (triplet) and 62.5 ms (straight). A length
        // of 167 ms fits only the first and asks for triplets, 500 ms fits both and decides
        // nothing, and a single 63 ms fits only the second and settles the voice as straight.
        for (const RawEvent& r : raw[k]) {
            if (!OnGrid(r.ms, tickMs * kTripletTicks)) {
                triplets = false;
                break;
            }
            if (!OnGrid(r.ms, tickMs * kStraightTicks)) triplets = true;
        }
        const std::int64_t unit = triplets ? kTripletTicks : kStraightTicks;
        const double unitMs = tickMs * static_cast<double>(unit);
        std::int64_t tick = 0;
        part.events.reserve(raw[k].size());
        for (RawEvent& r : raw[k]) {
            // At least one unit, so an event of 0 ms still gets a value that can be drawn.
            const auto units = std::max<std::int64_t>(1, std::llround(static_cast<double>(r.ms) / unitMs));
            const double off = std::abs(static_cast<double>(units) * unitMs - static_cast<double>(r.ms));
            // A millisecond is how exact a duration in whole ms can be.
            if (off > 1.0) score.largestRoundingMs = std::max(score.largestRoundingMs, off);
            r.event.tick = tick;
            r.event.ticks = units * unit;
            // Each event begins where the rounded one before it ends, so a voice has no gaps or
            // overlaps.
            tick += r.event.ticks;
            if (!r.event.IsRest()) ++score.notes;
            part.events.push_back(std::move(r.event));
        }
        score.parts.push_back(std::move(part));
    }
    return score;
}

std::string RoundingText(const NotatedScore& score) {
    if (score.largestRoundingMs <= 0) return {};
    // The fraction is cut off: 7.5 ms is reported as 7.
    const auto ms = static_cast<std::int64_t>(score.largestRoundingMs);
    return "notes rounded by up to " + std::to_string(std::max<std::int64_t>(ms, 1)) +
           " ms; a tempo and note values give exact notation";
}

std::string DrumName(std::int32_t note) {
    static constexpr std::array<std::string_view, 47> names{
        "Acoustic Bass Drum", "Bass Drum 1",    "Side Stick",     "Acoustic Snare", "Hand Clap",
        "Electric Snare",     "Low Floor Tom",  "Closed Hi-Hat",  "High Floor Tom", "Pedal Hi-Hat",
        "Low Tom",            "Open Hi-Hat",    "Low-Mid Tom",    "Hi-Mid Tom",     "Crash Cymbal 1",
        "High Tom",           "Ride Cymbal 1",  "Chinese Cymbal", "Ride Bell",      "Tambourine",
        "Splash Cymbal",      "Cowbell",        "Crash Cymbal 2", "Vibraslap",      "Ride Cymbal 2",
        "Hi Bongo",           "Low Bongo",      "Mute Hi Conga",  "Open Hi Conga",  "Low Conga",
        "High Timbale",       "Low Timbale",    "High Agogo",     "Low Agogo",      "Cabasa",
        "Maracas",            "Short Whistle",  "Long Whistle",   "Short Guiro",    "Long Guiro",
        "Claves",             "Hi Wood Block",  "Low Wood Block", "Mute Cuica",     "Open Cuica",
        "Mute Triangle",      "Open Triangle"};
    // A key outside the table keeps its number in the name, so that two such keys stay distinct.
    if (note < 35 || note > 81) return "Drum " + std::to_string(note);
    return std::string(names[static_cast<std::size_t>(note - 35)]);
}

// Gives the pieces in time order, then rests up to the end of the score. The piece passed to the
// callback lives only during the call.
void ForEachPiece(const NotatedScore& score, const NotatedPart& part,
                  const std::function<void(const NotatedPiece&)>& piece) {
    struct Value {
        std::int64_t ticks;
        std::int32_t type;
        bool dotted;
    };
    // Longest first, because the loop below takes the largest value that still fits. A quarter is
    // 24 ticks, and the last entry, 3, uses up any multiple of 3.
    static constexpr std::array<Value, 10> straight{{{96, 1, false},
                                                     {72, 2, true},
                                                     {48, 2, false},
                                                     {36, 4, true},
                                                     {24, 4, false},
                                                     {18, 8, true},
                                                     {12, 8, false},
                                                     {9, 16, true},
                                                     {6, 16, false},
                                                     {3, 32, false}}};
    // The same values at two thirds of their length, down to 2 ticks, which uses up any even
    // length.
    static constexpr std::array<Value, 6> triplets{
        {{64, 1, false}, {32, 2, false}, {16, 4, false}, {8, 8, false}, {4, 16, false}, {2, 32, false}}};
    const std::int64_t bar = score.BarTicks();
    // No bar has this number, so the very first piece counts as the start of a bar.
    std::int64_t lastBar = -1;
    // Cuts [tick, tick + ticks) of `event` into values, at bar lines.
    auto emit = [&](const NotatedEvent* event, std::int64_t tick, std::int64_t ticks) {
        bool first = true;
        while (ticks > 0) {
            const std::int64_t b = tick / bar;
            // The part of the event before the next bar line: 24 ticks from tick 84, with bars of
            // 96, give 12 here and 12 in the next round.
            const std::int64_t inBar = std::min(ticks, (b + 1) * bar - tick);
            // A length no straight value holds is one of a triplet voice,
            // whose lengths are all even: triplet values hold it.
            const bool triplet = inBar % 3 != 0;
            std::int64_t left = inBar;
            // Collected before any is passed on, as only the full list shows which piece is the
            // last.
            std::vector<NotatedPiece> pieces;
            for (const Value& value : triplet ? std::span<const Value>(triplets) : std::span<const Value>(straight)) {
                // A value may be used more than once; 60 ticks become a half (48) and an eighth
                // (12).
                while (left >= value.ticks) {
                    pieces.push_back({event, b, false, false, false, value.ticks, value.type, value.dotted, triplet});
                    left -= value.ticks;
                }
            }
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                NotatedPiece& p = pieces[i];
                p.barStart = b != lastBar;
                lastBar = b;
                // Set once for each event, outside the loop over bars, so a piece after a bar line
                // is not taken for a new note.
                p.firstOfEvent = first;
                first = false;
                // The event ends here only if this is the bar's last piece and nothing is left for
                // a next bar. Rests and the filler are never tied.
                const bool last = i + 1 == pieces.size() && inBar == ticks;
                p.tieToNext = event != nullptr && !event->IsRest() && !last;
                piece(p);
            }
            tick += inBar;
            ticks -= inBar;
        }
    };
    std::int64_t end = 0;
    for (const NotatedEvent& e : part.events) {
        emit(&e, e.tick, e.ticks);
        end = e.tick + e.ticks;
    }
    // Fills the part to the common number of bars, so that all parts have equally many. A part
    // that already ends there gets nothing more.
    emit(nullptr, end, score.Bars() * bar - end);
}

}  // namespace sonorix
