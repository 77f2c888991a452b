// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Several voices over one data text. Each voice is a Score of its own
// on its own timeline: its delay, then its own durations from
// its own range. VoiceMerge walks them together in the order the notes
// sound, resolving each position when it is reached, so that a million
// positions of four voices need no more than one event a voice.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "score/clip.h"
#include "score/note_event.h"
#include "score/setup.h"
#include "score/sources.h"
#include "score/timeline.h"

namespace sonorix {

// A voice's event where it sounds on the run's time.
struct VoiceEvent {
    std::size_t voice = 0;     // the voice's index in the setup (0 is voice 1)
    std::int64_t startMs = 0;  // the voice's delay plus the times of its positions before
    NoteEvent event;

    bool operator==(const VoiceEvent&) const = default;
};

class VoiceScores {
public:
    // The voices of `setup` that sound (SoundingVoices), or voice `only`
    // alone, heard whatever its mute and solo say, each reading its source
    // with what the setup says of the shared text. The data text must
    // outlive it. Throws std::out_of_range for an `only` the setup lacks.
    VoiceScores(std::string_view dataText, const Setup& setup, std::optional<std::size_t> only = std::nullopt);
    // As above, each voice reading its own source (ResolveSource). The
    // shared text must outlive it; what a source reads, it keeps.
    VoiceScores(const SharedData& shared, const Setup& setup, std::optional<std::size_t> only = std::nullopt);
    // `score` as the one voice of a setup of one voice, on channel 1; the
    // score must outlive it.
    explicit VoiceScores(Score& score);
    VoiceScores(const VoiceScores&) = delete;
    VoiceScores& operator=(const VoiceScores&) = delete;

    // The voices taken, k = 0..Count()-1, in the setup's order.
    std::size_t Count() const { return voices_.size(); }
    // Whether the setup has several voices, so that outputs say which voice
    // each note is of (also when only one of them is taken).
    bool Several() const { return several_; }
    std::size_t IndexOf(std::size_t k) const { return voices_[k].index; }
    Score& ScoreOf(std::size_t k) { return *voices_[k].score; }
    const VoiceSetup& VoiceOf(std::size_t k) const { return voices_[k].setup; }
    // Voice k's delay as heard, at the speed.
    std::int64_t DelayOf(std::size_t k) const { return HeardDelayMs(time_, voices_[k].setup); }
    const MusicalTime& Time() const { return time_; }
    // The shared text's size.
    std::int32_t DataSize() const { return dataSize_; }
    // What voice k reads: its text, whether it is rows, its numbers.
    const VoiceText& TextOf(std::size_t k) const { return voices_[k].text; }
    // The number of voice k's row `position` as text; empty where it has none.
    std::string ValueText(std::size_t k, std::int64_t position) const;
    // Why sources could not be read, one line a voice taken; those voices
    // are silent.
    std::vector<std::string> Problems() const;

private:
    struct Voice {
        std::size_t index;
        VoiceSetup setup;
        std::unique_ptr<Score> owned;
        Score* score;
        VoiceText text;
    };
    std::vector<Voice> voices_;
    bool several_ = false;
    std::int32_t dataSize_ = 0;
    MusicalTime time_;
};

// The events of every voice taken, each position of each voice's range
// once, by start and, at the same start, by voice; a voice's own positions
// stay in their order. Positions without a note come too, at the start of
// the position after them.
class VoiceMerge {
public:
    explicit VoiceMerge(VoiceScores& voices);
    // The next event; false after the last.
    bool Next(VoiceEvent& out);
    // Positions resolved so far, for a caller that asks for a cancel every
    // so many.
    std::int64_t Resolved() const { return resolved_; }

private:
    struct Head {
        std::int64_t position;
        std::int64_t last;
        std::int64_t delayMs;
        std::int64_t playedUs;  // of the positions before `position`
        VoiceEvent next;
    };
    void Load(std::size_t k);

    VoiceScores& voices_;
    std::vector<Head> heads_;  // by k; `position` past `last` once done
    std::int64_t resolved_ = 0;
};

// One timeline a voice taken, or nullopt once `cancelled` answered true
// (asked as Timeline::Build asks).
std::optional<std::vector<Timeline>> VoiceTimelines(VoiceScores& voices, const std::function<bool()>& cancelled = {});
// When the last voice ends: the latest of each voice's delay plus its time.
// A voice that takes no time ends at 0, not at its delay.
std::int64_t VoicesEndMs(const VoiceScores& voices, const std::vector<Timeline>& timelines);

// The speed (to 0.01 %) at which the voices taken of `setup` last
// `lengthMs` from the first position's start to the end of the last note
// (VoicesEndMs), as near as the speed can bring them; nullopt when no
// speed from kMinSpeed to kMaxSpeed brings them within kFitSlackMs, or
// nothing takes time.
inline constexpr std::int64_t kFitSlackMs = 5;
std::optional<double> SpeedForLength(std::string_view dataText, const Setup& setup, std::int64_t lengthMs,
                                     std::optional<std::size_t> only = std::nullopt);

// A clip over several voices: a stretch of the run's time. Each voice
// taken gives the positions that start in it (on its own timeline, its
// delay included), walking past its "Note to" up to the end of the data as
// a clip of one voice does, and enters the clip as late as its first such
// position starts in it. The clip lasts as long as the latest voice in it,
// at most the length asked.
struct VoicesClip {
    struct Voice {
        Clip clip;
        std::int64_t delayMs = 0;  // from the clip's start to the voice's first position
    };
    std::vector<Voice> voices;  // by k
    std::int64_t lengthMs = 0;
    bool Empty() const;
};
// The first `lengthMs` of the run: each voice from its range's first
// position, entering after its own delay. One voice gives ClipFor's clip.
std::optional<VoicesClip> ClipVoices(VoiceScores& voices, std::int64_t lengthMs,
                                     const std::function<bool()>& cancelled = {});
// From when voice k's position `first` starts: that voice exactly as ClipFor
// (or, with `last`, ClipBetween) clips it from `first`, the others over
// the same stretch of time.
std::optional<VoicesClip> ClipVoicesFrom(VoiceScores& voices, std::size_t k, std::int64_t first, std::int64_t lengthMs,
                                         const std::function<bool()>& cancelled = {});
std::optional<VoicesClip> ClipVoicesBetween(VoiceScores& voices, std::size_t k, std::int64_t first, std::int64_t last,
                                            const std::function<bool()>& cancelled = {});
// `setup` with each voice the clip has on the clip's range and delay.
Setup ClipSetup(const Setup& setup, const VoiceScores& voices, const VoicesClip& clip);

}  // namespace sonorix
