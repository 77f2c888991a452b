// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Export clip: the formats it offers, and the clip a request makes of the
// window's data and setup.
#include <QList>
#include <QString>
#include <optional>
#include <string>

#include "app/dialogs.h"
#include "score/clip.h"
#include "score/setup.h"

namespace sonorix {

// Every audio format this system's libsndfile writes, FLAC first, then
// the videos: MP4 and WebM.
QList<ClipFormatChoice> ClipFormats();
// A choice's extension that makes a video.
bool IsVideoChoice(const QString& extension);

// The clip `request` makes of `data` under `setup`: from its start for its
// length, past "Note to" when needed, or up to its end position, on the
// positions of voice 1 (of the first voice heard when voice 1 is not); the
// other voices heard over the same stretch of time.
struct WindowClip {
    Clip clip;          // of the voice the request's positions are
    Setup setup;        // every voice on its part of the clip
    std::int64_t lengthMs = 0;
    bool Empty() const { return clip.Empty() || lengthMs <= 0; }
};
WindowClip ClipOf(const std::string& data, const Setup& setup, const ClipRequest& request);

}  // namespace sonorix
