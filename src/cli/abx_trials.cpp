// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/abx_trials.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <system_error>

#include "cli/cli_text.h"
#include "common/atomic_file.h"
#include "common/error.h"
#include "common/path_text.h"
#include "render/render.h"
#include "score/navigation.h"
#include "score/voices.h"
#include "stats/abx.h"

namespace sonorix::cli {

namespace fs = std::filesystem;

namespace {

// Renders a blind listening test: for each planned trial, one clip through the given setup, the
// same clip with every voice on the control source, and a third file that repeats one of the two.
// WriteAbxTrials settles all that can be refused early (control, voices, range) before it makes
// the folder. PlanAbx then fixes positions and letters for the whole run, and each trial cuts its
// clip, renders twice and copies. The key goes out after the last trial.
std::string TrialName(std::size_t k, char letter) {
    return "trial-" + std::to_string(k + 1) + "-" + std::string(1, letter) + ".flac";
}

}  // namespace

bool WriteAbxTrials(SynthEngine& engine, const SharedData& shared, const Setup& setup, std::optional<std::size_t> only,
                    const AbxRequest& request, const std::function<bool()>& cancelled) {
    // The request carries the control as plain text, so it is parsed here for its kind and its
    // seed; other kinds of source can parse well and still be no control.
    const std::optional<VoiceSource> control = ParseSource(request.control);
    if (!control || (control->kind != VoiceSource::Kind::Shuffle && control->kind != VoiceSource::Kind::Random))
        throw Error(translate("CommandLine", "--control needs shuffle:SEED or random:SEED"));
    VoiceScores whole(shared, setup, only);
    if (whole.Count() == 0)
        throw Error(translate("CommandLine", "every voice of the setup is muted (or another is soloed); nothing written"));
    // Positions count from 1, so a range that begins lower is cut to start there.
    const std::int64_t first = std::max<std::int64_t>(whole.ScoreOf(0).First(), 1);
    const std::int64_t last = whole.ScoreOf(0).Last();
    if (last < first) throw Error(translate("CommandLine", "the range holds no position of the data; nothing written"));
    const std::vector<AbxTrial> plan = PlanAbx(control->seed, request.trials, first, last);
    std::error_code ec;
    fs::create_directories(request.folder, ec);
    if (ec) throw Error("cannot make the folder " + QuotedPathText(request.folder), ec.message());
    const auto ms = static_cast<std::int64_t>(std::llround(request.seconds * 1000.0));
    RenderOptions options;
    options.soundFont = request.soundFont;
    options.loudnessTarget = request.loudnessTarget;
    RenderHooks hooks;
    hooks.cancelled = cancelled;
    for (std::size_t k = 0; k < plan.size(); ++k) {
        const AbxTrial& trial = plan[k];
        // No clip at all means the work was cancelled; a clip without notes is an error instead.
        const std::optional<VoicesClip> clip = ClipVoicesFrom(whole, 0, trial.position, ms, cancelled);
        if (!clip) return false;
        if (clip->Empty())
            throw Error("the clip of trial " + std::to_string(k + 1) + " from position " + FormatCount(trial.position) +
                        " has no note; nothing written");
        // Both as long as the data's clip, so that length tells nothing.
        options.clipMs = clip->lengthMs;
        const Setup dataSetup = ClipSetup(setup, whole, *clip);
        // Copied from the data's clip setup, so the two renders differ in the voices' source
        // alone.
        Setup controlSetup = dataSetup;
        for (VoiceSetup& v : controlSetup.voices) v.source = request.control;
        for (const bool data : {true, false}) {
            VoiceScores voices(shared, data ? dataSetup : controlSetup, only);
            // The data is rendered first in each trial, but its letter varies: with dataIsA false,
            // data true gives 'B' and data false gives 'A'.
            const char letter = data == trial.dataIsA ? 'A' : 'B';
            const RenderResult result = RenderAudio(engine, voices, request.folder / TrialName(k, letter), options, hooks);
            if (!result.completed) return false;
        }
        std::string bytes;
        // Copying the bytes, rather than rendering again, makes X identical to the file it
        // repeats.
        const fs::path named = request.folder / TrialName(k, trial.XLetter());
        if (!ReadWholeFile(named, bytes)) throw Error("cannot read " + QuotedPathText(named), std::strerror(errno));
        WriteFileAtomically(request.folder / TrialName(k, 'X'), bytes);
    }
    WriteFileAtomically(request.folder / "key.tsv", AbxKeyTsv(plan));
    return true;
}

}  // namespace sonorix::cli
