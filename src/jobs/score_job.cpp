// SPDX-License-Identifier: GPL-3.0-or-later
#include "jobs/score_job.h"

#include <utility>

#include "score/note_event.h"
#include "score/voices.h"

namespace sonorix {

// Notates the voices, then writes the score, and marks the result completed only when both steps
// succeed. A cancel reaches each step through the hooks, and a step that does not succeed ends the
// work with the untouched result.
RenderJob::Work ScoreWork(ScoreFormat format, ScoreInfo info, NotationTime time, std::shared_ptr<ScoreReport> report) {
    return [format, info = std::move(info), time, report = std::move(report)](
               SynthEngine&, Score&, VoiceScores& voices, const std::filesystem::path& target,
               const RenderHooks& hooks) {
        std::int64_t total = 0;
        // Each voice adds its span with both ends counted: positions 3 to 10 add 8, an empty range
        // 0.
        for (std::size_t k = 0; k < voices.Count(); ++k)
            total += std::max<std::int64_t>(0, voices.ScoreOf(k).Last() - voices.ScoreOf(k).First() + 1);
        RenderResult result;
        const auto notated = Notate(voices, time, hooks.cancelled, [&](std::int64_t done) {
            if (hooks.progress) hooks.progress(std::min(done, total), total);
        });
        if (!notated) return result;
        if (!WriteScore(target, format, *notated, info, hooks.cancelled)) return result;
        if (hooks.progress) hooks.progress(total, total);
        if (report) report->rounding = RoundingText(*notated);
        result.completed = true;
        result.notes = notated->notes;
        return result;
    };
}

}  // namespace sonorix
