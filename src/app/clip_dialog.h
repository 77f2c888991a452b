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
// length, past "Note to" when needed, or up to its end position.
Clip ClipOf(const std::string& data, const Setup& setup, const ClipRequest& request);

}  // namespace sonorix
