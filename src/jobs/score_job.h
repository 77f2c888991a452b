// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sheet music as a job: a RenderJob whose work notates the voices and
// writes the score, so that the window shows its progress and Cancel as it
// does a render's.
#include <memory>
#include <string>

#include "jobs/render_job.h"
#include "notation/notation.h"
#include "notation/score_export.h"

namespace sonorix {

// What a score job says beside its result, set on the job's thread before
// it finishes.
struct ScoreReport {
    std::string rounding;  // RoundingText, empty when nothing was rounded
};

// The work of a score job in `format` and `time`. RenderResult.notes is the
// notes written; the progress is in positions, not ms.
RenderJob::Work ScoreWork(ScoreFormat format, ScoreInfo info, NotationTime time, std::shared_ptr<ScoreReport> report);

}  // namespace sonorix
