// SPDX-License-Identifier: GPL-3.0-or-later
#include "score/musical_time.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "mapping/note_value.h"

namespace sonorix {

// Converts between typed text, note values and heard time. The public readers trim blanks, want
// the whole text to parse and check its range, answering nullopt rather than a corrected value.
// BarMs and BarBeatText both build on BeatMs, so bars stretch with the speed just as durations do.
// The check here guards the factor 8 in MsToMilliTicks: 480 ticks times 1000, over 60000 ms, is 8
// thousandths of a tick for each ms at tempo 1.
static_assert(kTicksPerQuarter * 1000 * 1000 / 60000 == 8000, "MsToMilliTicks counts 480 ticks a quarter");

std::int64_t NoteValueUs(double wholes, const VoiceTime& time) {
    const double tempo = time.tempo > 0 ? time.tempo : kDefaultTempo;
    // A whole note is four quarters, so 240,000,000 microseconds at tempo 1. An eighth at tempo
    // 120 takes 0.125 * 240,000,000 / 120 = 250,000, and 500,000 at speed 50.
    return Rounded(wholes * 240'000'000.0 / tempo * kNormalSpeed / time.speed);
}

namespace {

std::optional<double> ReadDecimalIn(std::string_view text, double min, double max) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    // from_chars would also take a minus sign, an exponent, "inf" or "nan"; letting only digits
    // and points through keeps these out. A second point passes here but stops the parse early,
    // which the end check below refuses.
    for (const char c : text)
        if (c != '.' && (c < '0' || c > '9')) return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (!(value >= min && value <= max)) return std::nullopt;
    return value;
}

// Takes a leading minus, but no plus and no blanks, so "3 /4" is no meter. Callers check the sign
// and range themselves.
std::optional<int> ReadWhole(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> ReadSpeed(std::string_view text) { return ReadDecimalIn(text, kMinSpeed, kMaxSpeed); }
std::optional<double> ReadTempo(std::string_view text) { return ReadDecimalIn(text, kMinTempo, kMaxTempo); }

std::optional<std::int64_t> ReadLengthMs(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    const auto colon = text.find(':');
    std::optional<double> seconds;
    if (colon == std::string_view::npos) {
        seconds = ReadDecimalIn(text, 0.0, 1e9);
    } else {
        const std::optional<int> minutes = ReadWhole(text.substr(0, colon));
        // Behind a colon the seconds must stay below a minute: "1:15" is 75 s, while "1:75" is
        // refused.
        const std::optional<double> rest = ReadDecimalIn(text.substr(colon + 1), 0.0, 59.999);
        // ReadDecimalIn trims its text, so "1: 15" would pass without the look at the character
        // after the colon; the size test keeps that index inside the text.
        if (minutes && *minutes >= 0 && rest && text.size() > colon + 1 && text[colon + 1] != ' ')
            seconds = *minutes * 60.0 + *rest;
    }
    if (!seconds || !(*seconds > 0)) return std::nullopt;
    return static_cast<std::int64_t>(std::llround(*seconds * 1000.0));
}

std::optional<Meter> ReadMeter(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    const auto slash = text.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::optional<int> beats = ReadWhole(text.substr(0, slash));
    const std::optional<int> unit = ReadWhole(text.substr(slash + 1));
    if (!beats || !unit || *beats < 1 || *beats > 32) return std::nullopt;
    if (*unit != 1 && *unit != 2 && *unit != 4 && *unit != 8 && *unit != 16 && *unit != 32) return std::nullopt;
    return Meter{*beats, *unit};
}

std::string FormatDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string out = text;
    while (!out.empty() && out.back() == '0') out.pop_back();
    // The zeros stop at the point, so "100.00" becomes "100." and then "100", keeping the zeros of
    // the whole part.
    if (!out.empty() && out.back() == '.') out.pop_back();
    return out;
}

std::string FormatMeter(const Meter& meter) { return std::to_string(meter.beats) + "/" + std::to_string(meter.unit); }

double BeatMs(const MusicalTime& time) {
    // 0 stands for no tempo; BarBeatText tests for it before dividing by the beat.
    if (!time.tempo) return 0;
    const Meter meter = time.meter.value_or(Meter{});
    // A beat is the meter's unit: a quarter at 4/4, an eighth at 6/8.
    return 60000.0 / *time.tempo * 4.0 / meter.unit * kNormalSpeed / time.speed;
}

double BarMs(const MusicalTime& time) { return BeatMs(time) * time.meter.value_or(Meter{}).beats; }

std::string BarBeatText(std::int64_t ms, const MusicalTime& time) {
    const double beat = BeatMs(time);
    if (beat <= 0) return {};
    const int beats = time.meter.value_or(Meter{}).beats;
    // A hair of slack, so a note on a beat that rounding put a ms early counts as on it.
    const auto counted = static_cast<std::int64_t>(std::floor((static_cast<double>(std::max<std::int64_t>(ms, 0)) + 0.5) / beat));
    // Beats are counted from 0 and shown from 1. At 4/4 and tempo 120 a beat is 500 ms, so 2500 ms
    // gives 5 counted beats: bar 5 / 4 + 1 = 2, beat 5 % 4 + 1 = 2.
    return "bar " + std::to_string(counted / beats + 1) + " \u00b7 beat " + std::to_string(counted % beats + 1);
}

}  // namespace sonorix
