// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The video a RenderJob makes: built only where the video library is.
#include "jobs/render_job.h"
#include "video/render_video.h"

namespace sonorix {

// Renders a video: RenderVideo of the voices with `options`, the roll
// showing the first of them. A QGuiApplication must exist while it runs.
RenderJob::Work VideoWork(VideoOptions options);

}  // namespace sonorix
