// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Musical time: the speed every duration and delay is heard at, and the
// tempo and meter the heard MIDI file and the roll count bars by. Every
// output takes its times from here, so none can run at another speed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sonorix {

inline constexpr double kMinSpeed = 25.0;
inline constexpr double kMaxSpeed = 400.0;
inline constexpr double kNormalSpeed = 100.0;
inline constexpr double kMinTempo = 20.0;
inline constexpr double kMaxTempo = 400.0;
// Note values without a tempo are timed at this one.
inline constexpr double kDefaultTempo = 120.0;

struct Meter {
    int beats = 4;  // 1..32
    int unit = 4;   // 1, 2, 4, 8, 16, 32

    bool operator==(const Meter&) const = default;
};

// What all voices share of time.
struct MusicalTime {
    double speed = kNormalSpeed;  // percent, kMinSpeed..kMaxSpeed
    std::optional<double> tempo;  // quarter notes a minute, kMinTempo..kMaxTempo
    std::optional<Meter> meter;

    bool operator==(const MusicalTime&) const = default;
};

// How one voice's positions are timed, as a resolve reads it.
struct VoiceTime {
    double speed = kNormalSpeed;
    double tempo = 0;  // 0: no tempo is set (note values then count at kDefaultTempo)
    bool noteValues = false;

    bool operator==(const VoiceTime&) const = default;
};

// Heard times are summed in microseconds and rounded to ms where they are
// used, so that a speed or a note value that falls between ms does not
// drift over a long range.
constexpr std::int64_t UsToMs(std::int64_t us) { return us >= 0 ? (us + 500) / 1000 : -((-us + 500) / 1000); }

// To the nearest whole, halves away from zero; inline, since every
// position of a run takes a few.
constexpr std::int64_t Rounded(double x) {
    return x >= 0 ? static_cast<std::int64_t>(x + 0.5) : -static_cast<std::int64_t>(-x + 0.5);
}

// `ms` as heard at `speed`, to the nearest ms; unchanged at 100.
inline std::int64_t HeardMs(std::int64_t ms, double speed) {
    return speed == kNormalSpeed ? ms : Rounded(static_cast<double>(ms) * kNormalSpeed / speed);
}
// A duration in ms at `tempo` in thousandths of a tick of kTicksPerQuarter (480).
inline std::int64_t MsToMilliTicks(std::int64_t ms, double tempo) { return Rounded(static_cast<double>(ms) * tempo * 8.0); }
// `ms` as heard at `speed`, in microseconds.
inline std::int64_t HeardUs(std::int64_t ms, double speed) {
    return speed == kNormalSpeed ? ms * 1000 : Rounded(static_cast<double>(ms) * (1000.0 * kNormalSpeed) / speed);
}
// A note value of `wholes` as heard at `time`, in microseconds.
std::int64_t NoteValueUs(double wholes, const VoiceTime& time);

// Reads of typed or stored values: a decimal number (a point, no sign),
// within its range; nullopt otherwise.
std::optional<double> ReadSpeed(std::string_view text);
std::optional<double> ReadTempo(std::string_view text);
// "3/4", "6/8": beats 1..32 over a unit of 1, 2, 4, 8, 16 or 32.
std::optional<Meter> ReadMeter(std::string_view text);
// The shortest text that reads back as the value, to two decimals: "137.5".
std::string FormatDecimal(double value);
// A length typed as seconds ("75", "75.5") or minutes and seconds ("1:15"),
// in ms; nullopt for none, zero or a negative one.
std::optional<std::int64_t> ReadLengthMs(std::string_view text);
std::string FormatMeter(const Meter& meter);

// Where `ms` of the run's time falls at a tempo (at the speed heard) and
// meter (4/4 when none): "bar 12 · beat 3", counted from bar 1 beat 1.
std::string BarBeatText(std::int64_t ms, const MusicalTime& time);
// The length in ms of one beat and of one bar as heard; 0 without a tempo.
double BeatMs(const MusicalTime& time);
double BarMs(const MusicalTime& time);

}  // namespace sonorix
