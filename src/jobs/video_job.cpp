// SPDX-License-Identifier: GPL-3.0-or-later
#include "jobs/video_job.h"

namespace sonorix {

// Binds the options into a work function that hands the job's engine, picture score, voices,
// target and hooks to RenderVideo and returns its result.
RenderJob::Work VideoWork(VideoOptions options) {
    return [options = std::move(options)](SynthEngine& engine, Score& picture, VoiceScores& voices,
                                          const std::filesystem::path& target, const RenderHooks& hooks) {
        return RenderVideo(engine, picture, voices, target, options, hooks);
    };
}

}  // namespace sonorix
